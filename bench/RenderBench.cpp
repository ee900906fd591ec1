// The cost of drawing one offscreen frame of the phone's size (1080 × 1920) through the whole
// engine, with the software renderer, as headless runs and machines without a GPU draw:
//   BM_OffscreenFrame    1,000 sprites (a few textures, mixed sorting orders, some turned in
//                        3D), 200 UI images on a canvas, and a textured screen-space line of
//                        5,000 points redrawn every frame (the rope's worst case). The
//                        argument picks the parts drawn (1 sprites, 2 UI, 4 line; 7 is the
//                        whole frame), so each part's share shows;
//   BM_LateLevelFrame    a late shipped level in play: its background, maze, coins, traps
//                        and figures, the top bar, and the dog's body along a 3,000-point
//                        rope through the maze, the hand held still or dragged in small
//                        circles; drawn on the main thread alone and in four bands at once.
//                        `redrawn` is the share of the frame drawn anew per frame (the rest
//                        is kept from the frame before).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "bench/BenchContent.h"
#include "bench/LateLevel.h"
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenLine.h"
#include "engine/render/ScreenLineCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "src/player/UserData.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

std::unique_ptr<engine::Texture> Checker(int size, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            bool dark = ((x / 8) + (y / 8)) % 2 == 0;
            px.insert(px.end(), {static_cast<uint8_t>(dark ? r / 2 : r),
                                 static_cast<uint8_t>(dark ? g / 2 : g),
                                 static_cast<uint8_t>(dark ? b / 2 : b), 255});
        }
    return engine::Texture::FromPixels(size, size, px);
}

// Redraws the rope every frame, as the game does after its updates.
class RopeRedraw final : public engine::Component {
    ENGINE_TYPE(RopeRedraw)
public:
    void OnAfterFrame() override {
        line->SetTextureOffset(line->TextureOffset() - 0.05f);
        line->Draw();
    }
    engine::ScreenLine* line = nullptr;
};

void BM_OffscreenFrame(benchmark::State& state) {
    engine::AppOptions options;
    options.headless = true;
    options.width = 1080;
    options.height = 1920;
    engine::Application app(options);
    if (!app.Start()) {
        state.SkipWithError("cannot start the headless application");
        return;
    }
    engine::Random::Seed(7);

    SceneObject& cam = SceneObject::Create("Main Camera");
    cam.GetTransform().SetPosition({0, 0, -10});
    cam.AddComponent<engine::Camera>().SetOrthographicSize(8);

    const auto parts = state.range(0);
    std::vector<std::unique_ptr<engine::Texture>> textures;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    for (int i = 0; i < 4; ++i) {
        textures.push_back(Checker(64, 200, static_cast<uint8_t>(60 * i), 120));
        sprites.push_back(engine::Sprite::Create(textures.back().get(), {0.5f, 0.5f}, 100));
    }
    for (int i = 0; i < ((parts & 1) ? 1000 : 0); ++i) {
        SceneObject& o = SceneObject::Create("sprite");
        o.GetTransform().SetPosition(
            {engine::Random::Range(-4.5f, 4.5f), engine::Random::Range(-8.0f, 8.0f), 0});
        if (i % 10 == 0) o.GetTransform().SetLocalEulerAngles({0, 50, 30});
        auto& sr = o.AddComponent<engine::SpriteRenderer>();
        sr.SetSprite(sprites[static_cast<size_t>(i % 4)].get());
        sr.sortingOrder = i % 3;
    }

    SceneObject& canvasObject = SceneObject::Create("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    for (int i = 0; i < ((parts & 2) ? 200 : 0); ++i) {
        SceneObject& o = SceneObject::Create("image", &canvasObject);
        auto& rt = o.AddComponent<engine::RectTransform>();
        rt.SetSizeDelta({90, 90});
        rt.SetAnchoredPosition(
            {static_cast<float>((i % 10) * 100 - 450), static_cast<float>((i / 10) * 90 - 900)});
        auto& img = o.AddComponent<engine::Image>();
        img.SetSprite(sprites[static_cast<size_t>(i % 4)].get());
        img.color = engine::Color(1, 1, 1, 0.8f);
    }

    // A 5,000-point rope winding up the screen in a tight zig-zag.
    std::vector<Vector3> points;
    for (int i = 0; i < ((parts & 4) ? 5000 : 0); ++i) {
        float t = static_cast<float>(i) / 5000.0f;
        points.push_back({4.0f * std::sin(t * 180.0f), -7.5f + 15.0f * t, 0});
    }
    auto fur = Checker(64, 230, 160, 80);
    engine::ScreenLineCanvas::Get().SetSortingOrder(3);
    engine::ScreenLine& line = engine::ScreenLine::Create("line", points, fur.get(), 40);
    line.SetTextureScale(1);
    SceneObject& rope = SceneObject::Create("rope");
    rope.AddComponent<RopeRedraw>().line = &line;

    app.Step();  // uploads and first-frame work out of the measurement
    for (auto _ : state) app.Step();

    const auto& frame = app.Render()->LastFrame();
    state.counters["triangles"] = static_cast<double>(frame.TriangleCount());
    state.counters["draw_calls"] = app.Render()->Device()->LastDrawCalls();
    const char* dir = std::getenv("ROPEMAZE_SCREENSHOT_DIR");
    if (dir && parts == 7) app.SaveScreenshot(std::filesystem::path(dir) / "render_bench.png");
}
BENCHMARK(BM_OffscreenFrame)->Arg(7)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_LateLevelFrame(benchmark::State& state) {
    engine::Application app(bench_support::LevelAppOptions(true, 1080, 1920));
    if (!app.Start()) {
        state.SkipWithError("cannot start the headless application");
        return;
    }
    app.Render()->Device()->SetRasterBands(static_cast<int>(state.range(0)));
    if (std::string error = bench_support::OpenLateLevel(app); !error.empty()) {
        state.SkipWithError(error.c_str());
        return;
    }
    bench_support::LateLevelDrag finger;
    const bool dragged = state.range(1) != 0;
    if (dragged && !finger.Start()) {
        state.SkipWithError("the level has no hand to drag");
        return;
    }
    engine::RenderDevice* device = app.Render()->Device();
    double redrawn = 0;
    for (auto _ : state) {
        if (dragged) finger.Step();
        app.Step();
        redrawn += static_cast<double>(device->LastRedrawnPixels());
    }

    const auto& frame = app.Render()->LastFrame();
    state.counters["triangles"] = static_cast<double>(frame.TriangleCount());
    state.counters["draw_calls"] = device->LastDrawCalls();
    // The share of the frame drawn anew per frame, on average.
    state.counters["redrawn"] = redrawn / static_cast<double>(state.iterations()) /
                                (static_cast<double>(device->Width()) * device->Height());
    const char* dir = std::getenv("ROPEMAZE_SCREENSHOT_DIR");
    if (dir) app.SaveScreenshot(std::filesystem::path(dir) / "late_level_frame.png");
    ropemaze::UserData::DestroyInstance();
}
// The arguments: bands of the frame drawn at once (1: the main thread alone), and whether the
// finger drags the hand in small circles (the rope's end then changes every frame).
BENCHMARK(BM_LateLevelFrame)
    ->ArgNames({"bands", "dragged"})
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench_support::RunWithContent(argc, argv);
}
