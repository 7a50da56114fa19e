// PeekMessage on an idle queue: a search polls three times per listing, so an
// empty poll must cost well under a microsecond.
#include "platform/display/headless/headless.h"
#include "platform/user/testing.h"
#include "platform/user/user.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Times the message poll in three states: nothing queued, nothing queued while a caret is shown,
// and one message posted, fetched and dispatched. idleWindow builds and paints the same window for
// each of them before the timed loop starts. The window procedure passes everything to
// DefWindowProc, so a dispatch carries no work of its own.
LRESULT plain(HWND h, UINT m, WPARAM w, LPARAM l) {
    return DefWindowProc(h, m, w, l);
}

// A shown window with a few children, everything painted.
HWND idleWindow(bool withCaret) {
    user::resetUser();
    display::installBackend(std::make_unique<display::HeadlessBackend>());
    user::resetUser();
    WNDCLASS wc;
    wc.lpfnWndProc = plain;
    wc.hbrBackground = HBRUSH(COLOR_WINDOW + 1);
    wc.lpszClassName = "BenchWindow";
    RegisterClass(&wc);
    const HWND top = CreateWindow("BenchWindow", "Bench", WS_OVERLAPPED | WS_CAPTION, 0, 0, 400,
                                  300, 0, 0, 0, nullptr);
    HWND child = 0;
    // Children are 18 wide at a step of 20: the last one starts at 290 and ends at 308, inside the
    // parent's 400. It is also the one left in child for the caret.
    for (int i = 0; i < 15; ++i)
        child = CreateWindow("BenchWindow", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10 + i * 20, 10,
                             18, 18, top, HMENU(i + 1), 0, nullptr);
    ShowWindow(top, SW_SHOW);
    if (withCaret) {
        SetFocus(child);
        CreateCaret(child, 0, 2, 10);
        ShowCaret(child);
    }
    // Comes after showing the window and caret, since a paint still pending could reach the first
    // poll as WM_PAINT.
    user::flushPaints();
    return top;
}

void PeekEmptyQueue(benchmark::State& state) {
    idleWindow(false);
    MSG m;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}
BENCHMARK(PeekEmptyQueue);

void PeekEmptyQueueWithCaret(benchmark::State& state) {
    idleWindow(true);
    MSG m;
    for (auto _ : state)
        benchmark::DoNotOptimize(PeekMessage(&m, 0, 0, 0, PM_REMOVE));
}
BENCHMARK(PeekEmptyQueueWithCaret);

void PostPeekDispatch(benchmark::State& state) {
    const HWND top = idleWindow(false);
    MSG m;
    for (auto _ : state) {
        // One post per peek keeps the queue from growing over the iterations.
        PostMessage(top, WM_USER, 0, 0);
        PeekMessage(&m, 0, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(DispatchMessage(&m));
    }
}
BENCHMARK(PostPeekDispatch);

} // namespace

BENCHMARK_MAIN();
