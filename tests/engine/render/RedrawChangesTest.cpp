// A frame drawn without a GPU is kept and drawn again only where its commands differ from the
// last frame's. Whatever changes between frames, the pixels must be those of a frame drawn
// whole: each frame of a sequence of changes is compared byte for byte with the same frame
// from a raster that draws every frame whole.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/RasterPass.h"
#include "engine/render/RenderDevice.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawKey;
using engine::DrawList;
using engine::DrawVertex;
using engine::Vector2;

constexpr int kW = 160, kH = 120;

std::array<DrawVertex, 4> Quad(Vector2 at, Vector2 size, Color32 c = {255, 255, 255, 255}) {
    return {DrawVertex{{at.x, at.y}, c, {0, 1}}, DrawVertex{{at.x + size.x, at.y}, c, {1, 1}},
            DrawVertex{{at.x + size.x, at.y + size.y}, c, {1, 0}},
            DrawVertex{{at.x, at.y + size.y}, c, {0, 0}}};
}

// What a frame shows; each step of the sequence changes some of it.
struct Scene {
    Vector2 camera;         // everything in the world shifts by it
    Vector2 mover{70, 40};  // a small picture moving over the others
    bool coin = true;       // a picture in the middle of the list, taken away
    bool extra = false;     // a picture added in the middle of the list
    float ropeEnd = 150;    // where the strip's last point is
    float ropeScroll = 0.3f;
    Color32 tint{200, 120, 255, 230};
    float clipWidth = 120;
    Color32 background{10, 20, 30, 255};
};

struct Pictures {
    std::unique_ptr<engine::Texture> picture = render_test::MakeTexture(24, 24, [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 90,
                       static_cast<uint8_t>((x + y) % 7 == 0 ? 0 : 255)};
    });
    std::unique_ptr<engine::Texture> fur = render_test::MakeTexture(16, 8, [](int x, int y) {
        return y < 2 || y >= 6 ? Color32{20, 10, 0, 255}
                               : Color32{static_cast<uint8_t>(x * 16), 160, 60, 255};
    });
};

void Build(const Scene& s, const Pictures& p, DrawList& list) {
    const Vector2 c = s.camera;
    // A picture stretched under most of the frame, and a gradient triangle over it.
    list.AddQuad(p.picture.get(), Quad({c.x + 4, c.y + 3}, {150, 110}), DrawKey{});
    const int32_t tri[3] = {0, 1, 2};
    const DrawVertex shade[3] = {DrawVertex{{c.x + 10, c.y + 10}, {255, 0, 0, 200}, {0, 0}},
                                 DrawVertex{{c.x + 150, c.y + 30}, {0, 255, 0, 120}, {1, 0}},
                                 DrawVertex{{c.x + 60, c.y + 110}, {0, 0, 255, 255}, {0, 1}}};
    list.AddTriangles(p.picture.get(), shade, tri, DrawKey{});
    list.AddTriangles(nullptr, shade, tri, DrawKey{engine::DrawPass::World, 1, 0});
    // Pictures at their size, turned and tinted, under a clip.
    list.AddQuad(p.picture.get(), Quad({c.x + 100, c.y + 70}, {24, 24}), DrawKey{});
    if (s.coin) list.AddQuad(p.picture.get(), Quad({c.x + 30, c.y + 60}, {24, 24}), DrawKey{});
    if (s.extra) list.AddQuad(p.picture.get(), Quad({c.x + 120, c.y + 20}, {30, 18}), DrawKey{});
    std::array<DrawVertex, 4> turned{};
    for (int k = 0; k < 4; ++k) {
        const float a = 0.4f + static_cast<float>(k) * 1.5708f;
        turned[static_cast<size_t>(k)] = {
            {c.x + 90 + 30 * std::cos(a), c.y + 60 + 30 * std::sin(a)},
            s.tint,
            {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f}};
    }
    list.PushClip({5, 5, s.clipWidth, 100});
    list.AddQuad(p.picture.get(), turned, DrawKey{});
    list.PopClip();
    // A filtered strip with an inside strip, whose end moves and whose texture scrolls.
    engine::PolylineStyle style;
    style.width = 14;
    style.tileLength = 11;
    style.textureOffset = s.ropeScroll;
    style.roundCaps = true;
    style.insideWidth = 9;
    style.insideVLeft = 0.25f;
    style.insideVRight = 0.75f;
    style.fringe = 1;
    const Vector2 zigzag[] = {{c.x + 12, c.y + 15},  {c.x + 140, c.y + 35},
                              {c.x + 20, c.y + 60},  {c.x + 140, c.y + 80},
                              {c.x + 25, c.y + 100}, {c.x + s.ropeEnd, c.y + 105}};
    engine::PolylineMesh mesh;
    mesh.Build(zigzag, style);
    mesh.Submit(list, p.fur.get(), DrawKey{engine::DrawPass::World, 2, 0});
    // The moving picture, over everything but the overlay.
    list.AddQuad(p.picture.get(), Quad(s.mover, {13, 11}, {255, 255, 255, 200}),
                 DrawKey{engine::DrawPass::World, 3, 0});
    // Screen-space: a see-through bar that does not move with the camera.
    list.AddQuad(nullptr, Quad({0, 100}, {160, 20}, {0, 0, 0, 120}),
                 DrawKey{engine::DrawPass::Overlay, 0, 0});
}

std::vector<uint32_t> DrawFrame(engine::RasterPass& pass, const Scene& s, const Pictures& p) {
    DrawList list;
    Build(s, p, list);
    list.Sort();
    pass.Begin(s.background);
    pass.Draw(list);
    pass.Finish();
    return {pass.Pixels(), pass.Pixels() + kW * kH};
}

size_t Differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] != b[i];
    return n;
}

TEST(RedrawChanges, EveryFrameEqualsTheFrameDrawnWhole) {
    struct Step {
        const char* what;
        std::function<void(Scene&, Pictures&)> change;
    };
    const std::vector<Step> steps = {
        {"nothing changed", [](Scene&, Pictures&) {}},
        {"a picture moved a pixel", [](Scene& s, Pictures&) { s.mover.x += 1; }},
        {"a picture moved across the strip",
         [](Scene& s, Pictures&) {
             s.mover = {20, 70};
         }},
        {"a picture taken away", [](Scene& s, Pictures&) { s.coin = false; }},
        {"a picture added", [](Scene& s, Pictures&) { s.extra = true; }},
        {"the camera moved",
         [](Scene& s, Pictures&) {
             s.camera = {3, -2};
         }},
        {"the strip's end moved", [](Scene& s, Pictures&) { s.ropeEnd = 120; }},
        {"the strip's texture scrolled", [](Scene& s, Pictures&) { s.ropeScroll = 0.55f; }},
        {"a tint changed", [](Scene& s, Pictures&) { s.tint.a = 140; }},
        {"a clip changed", [](Scene& s, Pictures&) { s.clipWidth = 90; }},
        {"a picture's pixels changed",
         [](Scene&, Pictures& p) {
             // Redder, with the same clear texels, so only the texels' name tells.
             std::vector<uint8_t> px(24 * 24 * 4);
             for (int y = 0; y < 24; ++y)
                 for (int x = 0; x < 24; ++x) {
                     const engine::Color32 c = p.picture->GetPixel(x, y);
                     uint8_t* t = &px[static_cast<size_t>(y * 24 + x) * 4];
                     t[0] = 255, t[1] = c.g, t[2] = c.b, t[3] = c.a;
                 }
             p.picture->SetPixels(px);
         }},
        {"the background changed",
         [](Scene& s, Pictures&) {
             s.background = {90, 0, 0, 255};
         }},
        {"two pictures moved, one went", [](Scene& s, Pictures&) {
             s.mover.y += 7;
             s.extra = false;
             s.tint.r = 10;
         }}};
    for (int bands : {1, 3}) {
        Pictures pictures;
        engine::RasterPass kept, whole;
        for (engine::RasterPass* pass : {&kept, &whole}) {
            pass->SetBands(bands);
            pass->Resize(kW, kH);
        }
        whole.SetRedrawChangesOnly(false);
        Scene scene;
        for (const Step& step : steps) {
            step.change(scene, pictures);
            // Each state is drawn twice: the second frame changes nothing.
            for (int repeat = 0; repeat < 2; ++repeat) {
                const std::vector<uint32_t> expected = DrawFrame(whole, scene, pictures);
                const std::vector<uint32_t> frame = DrawFrame(kept, scene, pictures);
                EXPECT_EQ(Differing(frame, expected), 0u)
                    << step.what << (repeat ? ", drawn again" : "") << ", " << bands << " bands";
                if (repeat == 1) {
                    EXPECT_EQ(kept.LastRedrawnPixels(), 0) << step.what << ": nothing changed";
                }
            }
        }
    }
}

TEST(RedrawChanges, OnlyWhatChangedIsDrawnAgain) {
    Pictures pictures;
    engine::RasterPass pass;
    pass.SetBands(1);
    pass.Resize(kW, kH);
    Scene scene;
    DrawFrame(pass, scene, pictures);
    EXPECT_EQ(pass.LastRedrawnPixels(), int64_t{kW} * kH) << "the first frame is drawn whole";
    scene.mover.x += 1;
    DrawFrame(pass, scene, pictures);
    EXPECT_GT(pass.LastRedrawnPixels(), 0);
    EXPECT_LT(pass.LastRedrawnPixels(), int64_t{kW} * kH / 4) << "a small picture moved";
    // Only the strip's last piece changes (it spans the frame's width at the top): its
    // triangles elsewhere, across the whole frame, damage nothing.
    scene.ropeEnd = 145;
    DrawFrame(pass, scene, pictures);
    EXPECT_GT(pass.LastRedrawnPixels(), 0);
    EXPECT_LT(pass.LastRedrawnPixels(), int64_t{kW} * kH / 2) << "the strip's end moved";
    pass.Resize(kW, kH);
    DrawFrame(pass, scene, pictures);
    EXPECT_EQ(pass.LastRedrawnPixels(), int64_t{kW} * kH) << "a resized frame is drawn whole";
}

// What is drawn over the frame from outside (the debug panel) is not in the list: the frame
// after it must not keep it.
TEST(RedrawChanges, AFrameDrawnOverFromOutsideIsDrawnWholeNext) {
    auto device = engine::RenderDevice::CreateOffscreen(kW, kH);
    ASSERT_TRUE(device);
    device->SetRasterBands(1);
    Pictures pictures;
    Scene scene;
    for (int frame = 0; frame < 3; ++frame) {
        DrawList list;
        Build(scene, pictures, list);
        device->BeginFrame(engine::Color(0.1f, 0.2f, 0.3f, 1));
        device->Draw(list);
        if (frame == 1) {
            uint32_t* pixels = device->OverlayPixels();
            ASSERT_NE(pixels, nullptr);
            std::fill(pixels, pixels + kW * kH, 0xFF00FF00u);
        }
        device->Present();
    }
    EXPECT_NE(device->ReadPixel(1, 1), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(device->LastRedrawnPixels(), int64_t{kW} * kH);
}

}  // namespace
