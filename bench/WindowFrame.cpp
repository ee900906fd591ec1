// Frames a second of the late level in play in a real window (run it under Xvfb where there
// is no screen: `xvfb-run -s "-screen 0 1200x2000x24" bench_WindowFrame`), at the window
// sizes the game opens (540 × 960) and the phone's (1080 × 1920), once through SDL's OpenGL
// renderer and once through its software renderer, where the frame is drawn by our own
// raster and the window only shows it. Nothing waits for the display: the
// frame rate is what drawing and presenting allow. The label names SDL's renderer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "bench/BenchContent.h"
#include "bench/LateLevel.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"

namespace {

void BM_WindowFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    const bool software = state.range(2) != 0;
    // OpenGL by name: the window would otherwise draw in memory where the GL driver itself
    // rasterises on the CPU, as it does under Xvfb.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, software ? "software" : "opengl");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    engine::Application app(bench_support::LevelAppOptions(false, width, height));
    if (!app.Start()) {
        state.SkipWithError(app.Error().c_str());
        return;
    }
    if (std::string error = bench_support::OpenLateLevel(app); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::RenderDevice& device = *app.Render()->Device();
    double rowsSent = 0;
    for (auto _ : state) {
        app.Step(1.0f / 60.0f);
        rowsSent += device.LastRowsPresented();
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(app.Render()->Device()->Native(), &info) == 0)
        state.SetLabel(info.name);
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frame_width"] = device.Width();
    // Without a GPU: the window rows handed to the window system per frame (only those that
    // changed are sent).
    state.counters["rows_sent"] = benchmark::Counter(rowsSent, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowFrame)
    ->ArgNames({"w", "h", "software"})
    ->Args({540, 960, 0})
    ->Args({540, 960, 1})
    ->Args({1080, 1920, 0})
    ->Args({1080, 1920, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // One display connection for the whole run: an X server such as Xvfb resets when its last
    // client leaves and refuses the next window while it does, so each run's own connection
    // must not be the only one.
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    const int result = bench_support::RunWithContent(argc, argv);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return result;
}
