#pragma once
// The UI fixture with an offscreen frame, to look at what the canvases drew.

#include <string>

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

namespace ui_test {

using namespace engine;

// A 270 x 480 frame by default: the canvas shows its 1080 x 1920 reference at a quarter.
class DrawTest : public ui_test::UITest {
protected:
    explicit DrawTest(int width = 270, int height = 480) : scale_(width / 1080.0f) {
        RegisterRenderTypes();
        render = &engine.AddSystem<RenderSystem>(RenderDevice::CreateOffscreen(width, height));
    }
    Image& MakeImage(const std::string& name, Vector2 center, Vector2 size, Color c,
                     SceneObject* parent = nullptr) {
        auto& img = Rect(name, center, size, parent).AddComponent<Image>();
        img.color = c;
        return img;
    }
    // The frame pixel at a reference point given from the canvas centre.
    Color32 At(Vector2 ref) const {
        return render->ReadPixel({(540 + ref.x) * scale_, (960 + ref.y) * scale_});
    }
    // Pixels in a reference rectangle (centre, size) that `pred` accepts.
    template <class P>
    int Count(Vector2 center, Vector2 size, P pred) const {
        int n = 0;
        for (float y = center.y - size.y / 2; y < center.y + size.y / 2; y += 4)
            for (float x = center.x - size.x / 2; x < center.x + size.x / 2; x += 4)
                n += pred(At({x, y}));
        return n;
    }

    RenderSystem* render;

private:
    float scale_;
};

}  // namespace ui_test
