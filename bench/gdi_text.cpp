// Text measuring as a search does it: GetTextExtent of a short list entry.
#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <benchmark/benchmark.h>

namespace {

// Times text work in three separate situations: measuring with a font already selected, drawing
// into a memory surface, and measuring right after a reset. Each benchmark begins from resetGdi,
// and setup done ahead of a loop stays out of its figure.
void measureTwelveCharacters(benchmark::State& state) {
    gdi::resetGdi();
    HDC dc = CreateCompatibleDC(0);
    HFONT font = CreateFont(8, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 2, "MS Sans Serif");
    SelectObject(dc, font);
    const char text[] = "PROGRAMM.LST";
    for (auto _ : state)
        benchmark::DoNotOptimize(GetTextExtent(dc, text, 12));
    // The DC goes first, because a font must not be deleted while a DC still has it selected.
    DeleteDC(dc);
    DeleteObject(font);
}
BENCHMARK(measureTwelveCharacters);

void drawTwelveCharacters(benchmark::State& state) {
    gdi::resetGdi();
    gdi::Surface surface;
    surface.resize(200, 20);
    HDC dc = gdi::createSurfaceDC(&surface, 0, 0, RECT{0, 0, 200, 20});
    const char text[] = "PROGRAMM.LST";
    for (auto _ : state)
        benchmark::DoNotOptimize(TextOut(dc, 0, 0, text, 12));
    DeleteDC(dc);
}
BENCHMARK(drawTwelveCharacters);

void realizeNewFont(benchmark::State& state) {
    for (auto _ : state) {
        gdi::resetGdi(); // drops the realized fonts
        // Made inside the loop, after the reset, so creating and deleting the DC count in the
        // time.
        HDC dc = CreateCompatibleDC(0);
        benchmark::DoNotOptimize(GetTextExtent(dc, "x", 1));
        DeleteDC(dc);
    }
}
BENCHMARK(realizeNewFont);

} // namespace

BENCHMARK_MAIN();
