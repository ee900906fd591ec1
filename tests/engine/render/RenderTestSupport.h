#pragma once
// Shared by the render tests: an engine with an offscreen frame of a small size and helpers
// to build test pictures.

#include <memory>
#include <vector>

#include "engine/camera/Screen.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Texture.h"
#include "tests/support/TestEngine.h"

namespace render_test {

// A texture of w × h pixels filled by `pixel(x, y)` (top-left origin).
template <class F>
std::unique_ptr<engine::Texture> MakeTexture(int w, int h, F pixel) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color32 c = pixel(x, y);
            px.insert(px.end(), {c.r, c.g, c.b, c.a});
        }
    return engine::Texture::FromPixels(w, h, px);
}

class RenderTest : public testing_support::EngineTest {
protected:
    explicit RenderTest(int width = 200, int height = 200)
        : render(engine.AddSystem<engine::RenderSystem>(
              engine::RenderDevice::CreateOffscreen(width, height))) {
        engine::RegisterRenderTypes();
    }
    ~RenderTest() override { engine::Screen::ResetSize(); }

    engine::Color32 Pixel(float x, float y) const { return render.ReadPixel({x, y}); }

    engine::RenderSystem& render;
};

}  // namespace render_test
