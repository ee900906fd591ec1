// The raster leaves out what an opaque picture or colour over the whole frame hides, and
// draws a picture made of upright pieces (a sliced panel) piece by piece; either way the
// frame must come out as if everything had been drawn.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RasterPass.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawKey;
using engine::DrawList;
using engine::DrawVertex;
using engine::Texture;

constexpr int kW = 64, kH = 48;
constexpr Color32 kOpaque{255, 255, 255, 255};

struct Frame {
    std::vector<uint32_t> pixels;
    int commands = 0;
};

size_t Differing(const Frame& a, const Frame& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) n += a.pixels[i] != b.pixels[i];
    return n;
}

// Draws `lists` one after the other into one frame, as the last of `frames` alike (from the
// second on, stretches come from the raster's kept copies); the last list's command count
// is kept.
Frame Draw(std::initializer_list<const DrawList*> lists, int frames = 1) {
    engine::RasterPass pass;
    pass.SetBands(1);
    pass.Resize(kW, kH);
    Frame f;
    for (int i = 0; i < frames; ++i) {
        pass.Begin({10, 20, 30, 255});
        for (const DrawList* l : lists) {
            pass.Draw(*l);
            f.commands = pass.LastCommands();
        }
        pass.Finish();
    }
    f.pixels.assign(pass.Pixels(), pass.Pixels() + kW * kH);
    return f;
}

// An upright quad from (x0, y0) to (x1, y1), the picture's top on top.
std::array<DrawVertex, 4> Quad(float x0, float y0, float x1, float y1, Color32 c = kOpaque) {
    return {DrawVertex{{x0, y0}, c, {0, 1}}, DrawVertex{{x1, y0}, c, {1, 1}},
            DrawVertex{{x1, y1}, c, {1, 0}}, DrawVertex{{x0, y1}, c, {0, 0}}};
}

// A level beneath: a picture, a see-through colour and a turned picture.
void AddLevel(DrawList& list, const Texture& picture) {
    list.AddQuad(&picture, Quad(-3, -2, 70, 50), DrawKey{});
    list.AddQuad(nullptr, Quad(5, 5, 40, 30, {0, 0, 255, 120}), DrawKey{});
    list.AddQuad(&picture,
                 {DrawVertex{{30, 4}, kOpaque, {0, 0}}, DrawVertex{{60, 24}, kOpaque, {1, 0}},
                  DrawVertex{{40, 44}, kOpaque, {1, 1}}, DrawVertex{{10, 24}, kOpaque, {0, 1}}},
                 DrawKey{});
}

struct Fixture {
    std::unique_ptr<Texture> picture = render_test::MakeTexture(16, 16, [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 200,
                       static_cast<uint8_t>((x + y) % 4 == 0 ? 90 : 255)};
    });
    std::unique_ptr<Texture> solid = render_test::MakeTexture(8, 8, [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 30), 99, static_cast<uint8_t>(y * 30), 255};
    });
    std::unique_ptr<Texture> holed = render_test::MakeTexture(8, 8, [](int x, int y) {
        return Color32{40, 99, 140, static_cast<uint8_t>(x == 3 && y == 4 ? 0 : 255)};
    });
};

// A cover and a small picture over it, in a list of their own.
using CoverF = void (*)(DrawList&, const Fixture&);

void CompareWithLevelDrawnFirst(const Fixture& fx, CoverF cover, bool hides, const char* what) {
    DrawList level, top, all;
    AddLevel(level, *fx.picture);
    AddLevel(all, *fx.picture);
    for (DrawList* l : {&top, &all}) {
        cover(*l, fx);
        l->AddQuad(fx.picture.get(), Quad(20, 20, 36, 36), DrawKey{});
    }
    const Frame drawnApart = Draw({&level, &top});
    const Frame drawnAtOnce = Draw({&all});
    EXPECT_EQ(Differing(drawnAtOnce, drawnApart), 0u) << what;
    const int total = static_cast<int>(all.Commands().size());
    EXPECT_EQ(drawnAtOnce.commands, hides ? 2 : total) << what;
}

TEST(FrameCover, AnOpaqueCoverOfTheWholeFrameLeavesOutWhatItHides) {
    struct Case {
        const char* what;
        CoverF cover;
    };
    const Case cases[] = {
        {"a colour exactly the frame",
         [](DrawList& l, const Fixture&) {
             l.AddQuad(nullptr, Quad(0, 0, kW, kH, {30, 30, 50, 255}), DrawKey{});
         }},
        {"a picture larger than the frame",
         [](DrawList& l, const Fixture& fx) {
             l.AddQuad(fx.solid.get(), Quad(-10.5f, -7, kW + 3, kH + 0.25f), DrawKey{});
         }},
        {"a picture laid on its side, drawn as triangles",
         [](DrawList& l, const Fixture& fx) {
             l.AddQuad(
                 fx.solid.get(),
                 {DrawVertex{{0, 0}, kOpaque, {0, 0}}, DrawVertex{{kW, 0}, kOpaque, {0, 1}},
                  DrawVertex{{kW, kH}, kOpaque, {1, 1}}, DrawVertex{{0, kH}, kOpaque, {1, 0}}},
                 DrawKey{});
         }},
        {"under a clip wider than the frame",
         [](DrawList& l, const Fixture&) {
             l.PushClip({-5, -5, kW + 10, kH + 10});
             l.AddQuad(nullptr, Quad(0, 0, kW, kH, {30, 30, 50, 255}), DrawKey{});
             l.PopClip();
         }},
    };
    const Fixture fx;
    for (const Case& c : cases) CompareWithLevelDrawnFirst(fx, c.cover, true, c.what);
}

TEST(FrameCover, ACoverThatLetsAnyPixelThroughHidesNothing) {
    struct Case {
        const char* what;
        CoverF cover;
    };
    const Case cases[] = {
        {"a colour not quite opaque",
         [](DrawList& l, const Fixture&) {
             l.AddQuad(nullptr, Quad(0, 0, kW, kH, {30, 30, 50, 254}), DrawKey{});
         }},
        {"a picture with one clear texel",
         [](DrawList& l, const Fixture& fx) {
             l.AddQuad(fx.holed.get(), Quad(0, 0, kW, kH), DrawKey{});
         }},
        {"one column short of the frame",
         [](DrawList& l, const Fixture&) {
             l.AddQuad(nullptr, Quad(0, 0, kW - 1, kH, {30, 30, 50, 255}), DrawKey{});
         }},
        {"under a clip inside the frame",
         [](DrawList& l, const Fixture&) {
             l.PushClip({0, 0, kW, kH - 4});
             l.AddQuad(nullptr, Quad(0, 0, kW, kH, {30, 30, 50, 255}), DrawKey{});
             l.PopClip();
         }},
        {"two triangles that overlap and leave a corner open",
         [](DrawList& l, const Fixture&) {
             const std::array<DrawVertex, 4> q = Quad(0, 0, kW, kH, {30, 30, 50, 255});
             static constexpr int32_t kOverlapping[6] = {0, 1, 2, 1, 2, 3};
             l.AddTriangles(nullptr, q, kOverlapping, DrawKey{});
         }},
    };
    const Fixture fx;
    for (const Case& c : cases) CompareWithLevelDrawnFirst(fx, c.cover, false, c.what);
}

// A panel sliced into nine pieces as one mesh of 16 corners, against the same nine pieces
// added as quads of their own: a border of no width, mirrored and stretched pieces, and a
// middle band of no texels (borders that meet), which stretches the texel row it falls on.
TEST(FrameCover, APictureOfUprightPiecesDrawsAsItsPiecesWould) {
    const Fixture fx;
    const float xs[4] = {4, 4, 30.5f, 60}, ys[4] = {3, 9, 40, 45};
    const float us[4] = {1, 0.75f, 0.25f, 0}, vs[4] = {1, 0.5f, 0.5f, 0};
    std::vector<DrawVertex> corners;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) corners.push_back({{xs[x], ys[y]}, kOpaque, {us[x], vs[y]}});
    std::vector<int32_t> indices;
    DrawList pieces, mesh;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const int32_t i = y * 4 + x;
            indices.insert(indices.end(), {i, i + 1, i + 5, i, i + 5, i + 4});
            pieces.AddQuad(
                fx.solid.get(),
                {corners[static_cast<size_t>(i)], corners[static_cast<size_t>(i + 1)],
                 corners[static_cast<size_t>(i + 5)], corners[static_cast<size_t>(i + 4)]},
                DrawKey{});
        }
    mesh.AddTriangles(fx.solid.get(), corners, indices, DrawKey{});
    for (int frames : {1, 2}) {
        const Frame asPieces = Draw({&pieces}, frames);
        EXPECT_EQ(Differing(Draw({&mesh}, frames), asPieces), 0u) << frames << " frames";
        // Row 4 of the picture (blue 120) all across the middle band, mirrored columns.
        const int row = kH - 25;
        for (int x = 5; x < 59; ++x) {
            const uint32_t p = asPieces.pixels[static_cast<size_t>(row * kW + x)];
            EXPECT_EQ(p >> 16 & 0xFFu, 120u) << "column " << x << ", " << frames << " frames";
            EXPECT_EQ(p >> 24, 255u) << "column " << x << ", " << frames << " frames";
        }
    }
}

}  // namespace
