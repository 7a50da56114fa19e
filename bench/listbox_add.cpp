// LB_ADDSTRING into a sorted list box: a tree search may put many thousands
// of results into the result list, one at a time.
#include "platform/display/headless/headless.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int itemCount = 20000;

LRESULT plain(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

// A shown window with the program's result list (sorted, with both bars).
HWND resultList() {
    user::resetUser();
    display::installBackend(std::make_unique<display::HeadlessBackend>());
    user::resetUser();
    WNDCLASS wc;
    wc.lpfnWndProc = plain;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.lpszClassName = "BenchParent";
    RegisterClass(&wc);
    const HWND top = CreateWindow("BenchParent", "Bench", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 500,
                                  400, 0, 0, 0, nullptr);
    const HWND list =
        CreateWindow("ListBox", "", 0x50B00043, 10, 10, 330, 130, top, HMENU(105), 0, nullptr);
    user::flushPaints();
    return list;
}

// Paths as a tree search gives them, in the order a walk finds them.
std::vector<std::string> resultPaths(bool shuffled) {
    std::vector<std::string> out;
    char buffer[64];
    for (int i = 0; i < itemCount; ++i) {
        std::snprintf(buffer, sizeof buffer, "\\PROJEKT\\DIR%03d\\LISTE%04d.LST", i / 100,
                      i % 10000);
        out.emplace_back(buffer);
    }
    if (shuffled) std::shuffle(out.begin(), out.end(), std::mt19937(42));
    return out;
}

void addAll(benchmark::State& state, bool shuffled, bool paint) {
    const HWND list = resultList();
    const std::vector<std::string> paths = resultPaths(shuffled);
    for (auto _ : state) {
        SendMessage(list, LB_RESETCONTENT, 0, 0);
        for (const std::string& p : paths)
            SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(p.c_str()));
        if (paint) user::flushPaints();
        benchmark::DoNotOptimize(SendMessage(list, LB_GETCOUNT, 0, 0));
    }
    state.SetItemsProcessed(state.iterations() * itemCount);
}

void SortedAddShuffled(benchmark::State& state) {
    addAll(state, true, false);
}
BENCHMARK(SortedAddShuffled)->Unit(benchmark::kMillisecond);

void SortedAddInWalkOrder(benchmark::State& state) {
    addAll(state, false, false);
}
BENCHMARK(SortedAddInWalkOrder)->Unit(benchmark::kMillisecond);

// The same, and the list painted once afterwards, as when the search returns.
void SortedAddShuffledThenPaint(benchmark::State& state) {
    addAll(state, true, true);
}
BENCHMARK(SortedAddShuffledThenPaint)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
