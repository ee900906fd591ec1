// A frame drawn without a GPU comes out the same whether its rows are drawn at once or in
// bands on several threads: every pixel is worked out from its own row and column.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/PolylineMesh.h"
#include "engine/render/RasterPass.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::Color32;
using engine::DrawKey;
using engine::DrawList;
using engine::DrawVertex;
using engine::Vector2;

// Something of every kind the raster draws: a scaled, mirrored picture under a clip, a
// turned and tinted one, a see-through flat quad, a picture at its size, and a tiled strip
// with an inside strip over it.
void FillScene(DrawList& list, const engine::Texture& picture, const engine::Texture& tile,
               int height) {
    const float h = static_cast<float>(height);
    // The clip reads as x, y, width, height, so it spans x 10 to 160 and, in a 97-row frame, y 12
    // to 79. The quad reaches beyond it on each side, so each of its edges is cut.
    list.PushClip({10, 12, 150, h - 30});
    list.AddQuad(
        &picture,
        {DrawVertex{{3.3f, 5.7f}, {}, {1, 1}}, DrawVertex{{170.2f, 5.7f}, {}, {0, 1}},
         DrawVertex{{170.2f, h - 4.1f}, {}, {0, 0}}, DrawVertex{{3.3f, h - 4.1f}, {}, {1, 0}}},
        DrawKey{});
    list.PopClip();
    const Color32 tint{200, 120, 255, 230};
    std::array<DrawVertex, 4> turned{};
    for (int k = 0; k < 4; ++k) {
        // Corners lie a quarter turn apart (1.5708 is about half of pi) on a circle of radius 60,
        // giving a square turned by 0.4 radians. In the 97-row frame two of them fall outside, at
        // y of about -7 and 104, so rows past the top and bottom must be cut off too.
        const float a = 0.4f + static_cast<float>(k) * 1.5708f;
        turned[static_cast<size_t>(k)] = {{90 + 60 * std::cos(a), h * 0.5f + 60 * std::sin(a)},
                                          tint,
                                          {k == 1 || k == 2 ? 1.0f : 0.0f, k >= 2 ? 1.0f : 0.0f}};
    }
    list.AddQuad(&picture, turned, DrawKey{});
    // Alpha 100 blends with what lies beneath, so a pixel drawn twice or in another order would
    // show up in the comparison.
    list.AddQuad(
        nullptr,
        {DrawVertex{{20, 20}, {0, 0, 255, 100}, {}}, DrawVertex{{120.5f, 20}, {0, 0, 255, 100}, {}},
         DrawVertex{{120.5f, 61.25f}, {0, 0, 255, 100}, {}},
         DrawVertex{{20, 61.25f}, {0, 0, 255, 100}, {}}},
        DrawKey{});
    list.AddQuad(&picture,
                 {DrawVertex{{140, 30}, {}, {0, 1}}, DrawVertex{{172, 30}, {}, {1, 1}},
                  DrawVertex{{172, 62}, {}, {1, 0}}, DrawVertex{{140, 62}, {}, {0, 0}}},
                 DrawKey{});
    engine::PolylineStyle style;
    style.width = 18;
    style.tileLength = 13;
    style.textureOffset = 0.3f;
    style.roundCaps = true;
    style.insideWidth = 12;
    style.insideVLeft = 0.2f;
    style.insideVRight = 0.8f;
    // Points two to four scale with the height, so the strip zigzags down through nearly the whole
    // frame whichever height is drawn.
    const Vector2 zigzag[] = {{15, 20}, {160, h * 0.3f}, {30, h * 0.6f}, {165, h - 15}};
    engine::PolylineMesh mesh;
    mesh.Build(zigzag, style);
    mesh.Submit(list, &tile, DrawKey{});
}

TEST(RasterBands, BandsDrawTheSamePixelsAsTheWholeFrame) {
    auto picture = render_test::MakeTexture(32, 32, [](int x, int y) {
        return Color32{static_cast<uint8_t>(x * 8), static_cast<uint8_t>(y * 8), 90,
                       static_cast<uint8_t>((x + y) % 5 == 0 ? 0 : 255)};
    });
    auto tile = render_test::MakeTexture(16, 8, [](int x, int y) {
        return y < 2 || y >= 6 ? Color32{0, 0, 0, 255}
                               : Color32{static_cast<uint8_t>(x * 16), 200, 40, 255};
    });
    // 97 divides evenly by neither 3 nor 4, so the bands cannot all be equally tall; 180 divides
    // by both, into 60 or 45 rows.
    for (int height : {97, 180}) {
        DrawList list;
        FillScene(list, *picture, *tile, height);
        list.Sort();
        std::vector<uint32_t> whole;
        // One band must come first: its frame becomes `whole`, which the later counts are compared
        // with.
        for (int bands : {1, 3, 4}) {
            // A new pass for each count starts with no earlier frame, so no pixels can be carried
            // over from the previous count.
            engine::RasterPass pass;
            pass.SetBands(bands);
            pass.Resize(180, height);
            pass.Begin({10, 20, 30, 255});
            pass.Draw(list);
            pass.Finish();
            std::vector<uint32_t> frame(pass.Pixels(), pass.Pixels() + 180 * height);
            if (bands == 1) {
                whole = frame;
                // Guards against an empty scene, where equal frames would prove nothing. Pixel 0
                // is a corner no shape reaches, so it holds the background colour.
                size_t drawn = 0;
                for (uint32_t p : frame) drawn += p != frame[0];
                EXPECT_GT(drawn, frame.size() / 3) << "the scene covers much of the frame";
                continue;
            }
            size_t differing = 0;
            for (size_t i = 0; i < frame.size(); ++i) differing += frame[i] != whole[i];
            EXPECT_EQ(differing, 0u) << bands << " bands, " << height << " rows";
        }
    }
}

}  // namespace
