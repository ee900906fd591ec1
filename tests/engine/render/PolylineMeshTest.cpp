#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/PolylineMesh.h"
#include "engine/render/RasterPass.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace {

using engine::PolylineMesh;
using engine::PolylineStyle;
using engine::Vector2;

int Pieces(const PolylineMesh& m) {
    return static_cast<int>(m.Vertices().size() / 4);
}

// Where in its tile (0..1) a vertex shows the texture: drawn u, read in the two-tile copy
// when the mesh draws from it.
float TileAt(const PolylineMesh& m, const engine::DrawVertex& v) {
    const float u = m.DrawnU(v.uv.x);
    return m.DrawsFromTwoTiles() ? 2 * u - std::floor(2 * u - 1e-5f) : u;
}

TEST(PolylineMesh, CutsTheStripAtFixedTileBoundariesKeepingUvInsideTheTexture) {
    struct Case {
        const char* what;
        float tileLength, offset;
        bool reversed;
        int pieces;
        bool twoTiles;
    };
    const Case cases[] = {
        {"stretched once", 0, 0, false, 1, false},
        {"four whole tiles", 25, 0, false, 4, false},
        {"offset by half a tile: the cuts stay, the texture moves", 25, 0.5f, false, 4, true},
        {"offset by whole tiles changes nothing", 25, -7, false, 4, false},
        {"tile longer than the line", 400, 0, false, 1, false},
        {"reversed, a whole number of tiles long", 25, 0, true, 4, false},
        {"stretched once and scrolled", 0, 0.3f, false, 1, true},
    };
    const Vector2 points[] = {{0, 0}, {100, 0}};
    for (const Case& c : cases) {
        PolylineMesh mesh;
        PolylineStyle style;
        style.width = 10;
        style.tileLength = c.tileLength;
        style.textureOffset = c.offset;
        style.reversed = c.reversed;
        mesh.Build(points, style);
        EXPECT_EQ(Pieces(mesh), c.pieces) << c.what;
        EXPECT_EQ(mesh.DrawsFromTwoTiles(), c.twoTiles) << c.what;
        engine::DrawList list;
        mesh.Submit(list, nullptr, {});
        ASSERT_EQ(list.Vertices().size(), mesh.Vertices().size()) << c.what;
        for (const auto& v : list.Vertices()) {
            EXPECT_GE(v.uv.x, 0.0f) << c.what;
            EXPECT_LE(v.uv.x, 1.0f) << c.what;
        }
        // Every piece spans at most one tile of the texture it is drawn from.
        for (size_t q = 0; q < list.Vertices().size(); q += 4)
            EXPECT_LE(std::abs(list.Vertices()[q + 3].uv.x - list.Vertices()[q].uv.x),
                      c.twoTiles ? 0.5001f : 1.0001f)
                << c.what;
        EXPECT_FLOAT_EQ(mesh.Length(), 100);
    }
}

TEST(PolylineMesh, TileUvFollowsTheDistanceAlongTheLineFromEitherEnd) {
    // Tiles of 40 px over a 100 px line, the texture offset by a quarter of a tile.
    const Vector2 points[] = {{0, 0}, {100, 0}};
    for (bool reversed : {false, true}) {
        PolylineMesh mesh;
        PolylineStyle style;
        style.width = 10;
        style.tileLength = 40;
        style.textureOffset = 0.25f;
        style.reversed = reversed;
        mesh.Build(points, style);
        // Cut where the tiles end, counted from the first point: pieces of 40, 40, 20 px.
        ASSERT_EQ(Pieces(mesh), 3);
        EXPECT_FLOAT_EQ(mesh.Vertices()[3].position.x, 40);
        EXPECT_FLOAT_EQ(mesh.Vertices()[7].position.x, 80);
        for (const auto& v : mesh.Vertices()) {
            // Distance from the end the texture starts at, in tiles, plus the offset.
            const float from = reversed ? 100 - v.position.x : v.position.x;
            float expected = 0.25f + from / 40;
            expected -= std::floor(expected);
            float got = TileAt(mesh, v);
            // A piece's end and the next one's start meet at a tile's edge: 1 is 0.
            if (std::abs(got - 1) < 1e-4f) got = 0;
            if (std::abs(expected - 1) < 1e-4f) expected = 0;
            EXPECT_NEAR(got, expected, 1e-4) << "x " << v.position.x << " reversed " << reversed;
        }
    }
}

TEST(PolylineMesh, UpdatingFromTheFirstChangedPointGivesTheMeshOfAFreshBuild) {
    // A zig-zag with bevelled and welded joints, round ends, an inside strip and tiles, with
    // and without smoothing fringes.
    std::vector<Vector2> line;
    for (int i = 0; i < 40; ++i)
        line.push_back({static_cast<float>(i) * 7.0f, (i % 3 == 0) ? 0.0f : (i % 3) * 9.0f});
    PolylineStyle style;
    style.width = 12;
    style.tileLength = 11;
    style.textureOffset = 0.3f;
    style.roundCaps = true;
    style.reversed = true;
    style.insideWidth = 8;
    style.insideVLeft = 0.2f;
    style.insideVRight = 0.8f;
    struct Case {
        const char* what;
        size_t unchanged;  // points of `line` kept
        std::vector<Vector2> after;
    };
    std::vector<Vector2> grown = line, moved = line, shorter = line, bent = line;
    grown.push_back({300, 40});
    grown.push_back({300, 80});
    moved.back() += Vector2{3, -2};
    shorter.resize(25);
    bent[20] = {140, -30};
    bent.push_back({310, 5});
    const Case cases[] = {
        {"grown at the end", line.size(), grown},
        {"its last point moved", line.size() - 1, moved},
        {"cut back", 25, shorter},
        {"bent in the middle", 20, bent},
        {"nothing kept", 0, grown},
        {"still", line.size(), line},
    };
    for (float fringe : {0.0f, 1.0f})
        for (const Case& c : cases) {
            style.fringe = fringe;
            PolylineMesh updated, fresh;
            updated.Build(line, style);
            updated.Update(c.after, 0, c.unchanged, style);
            fresh.Build(c.after, style);
            // Only the points from the last unchanged one on are worked out again.
            if (c.unchanged >= 2 && c.unchanged < c.after.size()) {
                EXPECT_EQ(updated.RebuiltPoints(), c.after.size() - c.unchanged + 1) << c.what;
            }
            for (int strip : {0, 1}) {
                ASSERT_EQ(updated.Vertices(strip).size(), fresh.Vertices(strip).size()) << c.what;
                EXPECT_EQ(updated.Indices(strip), fresh.Indices(strip)) << c.what;
                for (size_t i = 0; i < fresh.Vertices(strip).size(); ++i) {
                    const auto &a = updated.Vertices(strip)[i], &b = fresh.Vertices(strip)[i];
                    EXPECT_EQ(a.position, b.position) << c.what << " vertex " << i;
                    EXPECT_EQ(a.uv, b.uv) << c.what << " vertex " << i;
                    EXPECT_EQ(a.color, b.color) << c.what << " vertex " << i;
                }
            }
            EXPECT_FLOAT_EQ(updated.DrawnU(0), fresh.DrawnU(0)) << c.what;
            EXPECT_FLOAT_EQ(updated.Length(), fresh.Length()) << c.what;
        }
}

// The frame a mesh draws, for comparing meshes whose pieces are cut apart in other places.
std::vector<uint32_t> Drawn(const PolylineMesh& mesh, const engine::Texture& tile) {
    engine::DrawList list;
    mesh.Submit(list, &tile, {});
    list.Sort();
    engine::RasterPass pass;
    pass.SetBands(1);
    pass.Resize(340, 140);
    pass.Begin({0, 0, 0, 255});
    pass.Draw(list);
    pass.Finish();
    return {pass.Pixels(), pass.Pixels() + 340 * 140};
}

TEST(PolylineMesh, ChangedAtBothEndsItRedrawsOnlyTheEndsAndLooksAsIfDrawnAfresh) {
    // A long zig-zag drawn as the rope is: anchor first, the texture from the hand's end.
    std::vector<Vector2> line;
    for (int i = 0; i < 60; ++i)
        line.push_back({10 + static_cast<float>(i) * 5.0f, 60 + (i % 2 ? 20.0f : -20.0f)});
    PolylineStyle style;
    style.width = 14;
    style.tileLength = 23;
    style.roundCaps = true;
    style.reversed = true;
    style.insideWidth = 9;
    style.insideVLeft = 0.25f;
    style.insideVRight = 0.75f;
    style.fringe = 1;
    auto tile = render_test::MakeTexture(23, 14, [](int x, int y) {
        return y < 3 || y >= 11 ? engine::Color32{0, 0, 0, 255}
                                : engine::Color32{static_cast<uint8_t>(x * 11), 180, 60, 255};
    });
    PolylineMesh mesh;
    mesh.Update(line, 2, 0, style);  // built whole; its first two points may move later
    // Frame after frame the first point bobs and the last one moves on.
    for (int frame = 1; frame <= 6; ++frame) {
        line.front() += Vector2{0.7f, frame % 2 ? 1.3f : -1.1f};
        line.back() += Vector2{2.1f, 0.4f};
        mesh.Update(line, 1, line.size() - 1, style);
        EXPECT_LE(mesh.RebuiltPoints(), 6u) << "frame " << frame;
        PolylineMesh fresh;
        fresh.Update(line, 2, 0, style);
        EXPECT_FLOAT_EQ(mesh.Length(), fresh.Length());
        const std::vector<uint32_t> a = Drawn(mesh, *tile), b = Drawn(fresh, *tile);
        size_t differing = 0, drawn = 0;
        for (size_t i = 0; i < a.size(); ++i) {
            differing += a[i] != b[i];
            drawn += b[i] != b[0];
        }
        EXPECT_GT(drawn, 4000u);
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
}

TEST(PolylineMesh, AScrollOrAStillLineRebuildsNothingAndAnotherLookRebuildsAll) {
    const Vector2 points[] = {{0, 0}, {50, 0}, {50, 50}, {90, 60}};
    PolylineStyle style;
    style.width = 10;
    style.tileLength = 20;
    PolylineMesh mesh;
    mesh.Build(points, style);
    const auto before = mesh.Vertices();
    const float u0 = mesh.DrawnU(5);
    style.textureOffset = 0.25f;
    mesh.Update(points, 0, 4, style);
    EXPECT_EQ(mesh.RebuiltPoints(), 0u);
    ASSERT_EQ(mesh.Vertices().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(mesh.Vertices()[i].uv, before[i].uv);
    // Only the texture moved: a quarter tile further on, in the two-tile copy.
    EXPECT_TRUE(mesh.DrawsFromTwoTiles());
    EXPECT_NEAR(2 * mesh.DrawnU(5), u0 + 0.25f, 1e-5);
    style.width = 12;
    mesh.Update(points, 0, 4, style);
    EXPECT_EQ(mesh.RebuiltPoints(), 4u);
}

TEST(PolylineMesh, CornerJointIsWeldedAndPushedOutAlongTheMiter) {
    PolylineMesh mesh;
    PolylineStyle style;
    style.width = 10;
    // Right, then up: a left turn of 90 degrees at (50, 0).
    const Vector2 points[] = {{0, 0}, {50, 0}, {50, 50}};
    mesh.Build(points, style);
    ASSERT_EQ(Pieces(mesh), 2);
    const auto& v = mesh.Vertices();
    // End of the first piece (left 3, right 2) and start of the second (left 4, right 5).
    EXPECT_EQ(v[3].position, v[4].position);
    EXPECT_EQ(v[2].position, v[5].position);
    // The outer (right) corner sits on the miter, half the width out on both axes.
    EXPECT_NEAR(v[2].position.x, 55, 1e-4);
    EXPECT_NEAR(v[2].position.y, -5, 1e-4);
    EXPECT_NEAR(v[3].position.x, 45, 1e-4);
    EXPECT_NEAR(v[3].position.y, 5, 1e-4);
    // The end points are not pushed: only joints move.
    EXPECT_NEAR(v[0].position.y, 5, 1e-4);
    EXPECT_NEAR(v[0].position.x, 0, 1e-4);
}

TEST(PolylineMesh, DegenerateInputGivesNoOrFewerPieces) {
    PolylineMesh mesh;
    PolylineStyle style;
    const Vector2 one[] = {{3, 3}};
    mesh.Build(one, style);
    EXPECT_TRUE(mesh.Empty());
    const Vector2 same[] = {{3, 3}, {3, 3}, {3, 3}};
    mesh.Build(same, style);
    EXPECT_TRUE(mesh.Empty());
    // Repeated points are skipped; a line doubling back keeps a finite width.
    const Vector2 back[] = {{0, 0}, {10, 0}, {10, 0}, {0, 0}};
    mesh.Build(back, style);
    ASSERT_EQ(Pieces(mesh), 2);
    for (const auto& v : mesh.Vertices()) {
        EXPECT_TRUE(std::isfinite(v.position.x));
        EXPECT_LE(std::abs(v.position.y), style.width * style.miterLimit);
    }
}

TEST(PolylineMesh, SharpTurnsAreBevelledInsteadOfSpiking) {
    // The line runs right to (100, 0) and turns back by `turn` degrees, up or down.
    struct Case {
        float turn;
        bool left;
    };
    const Case cases[] = {{150, true}, {150, false}, {170, true}, {179, false}, {179.9f, true}};
    for (const Case& c : cases) {
        PolylineMesh mesh;
        PolylineStyle style;
        style.width = 10;
        style.miterLimit = 3;
        const float a = c.turn * 3.14159265f / 180 * (c.left ? 1.0f : -1.0f);
        const Vector2 turnAt{100, 0};
        const Vector2 points[] = {{0, 0}, turnAt, turnAt + Vector2{std::cos(a), std::sin(a)} * 80};
        mesh.Build(points, style);
        // Nothing reaches past the turn further than half the width (a miter, even one cut
        // to the limit, would reach several half-widths out).
        float ahead = 0;
        for (const auto& v : mesh.Vertices()) ahead = std::max(ahead, v.position.x - turnAt.x);
        EXPECT_LE(ahead, 5.001f) << c.turn;
        // The cut's outer corners sit on both segments' edges and a triangle fills between.
        EXPECT_EQ(mesh.Indices().size(), 6u * 2 + 3) << c.turn;
        for (const auto& v : mesh.Vertices()) {
            const float u = mesh.DrawnU(v.uv.x);
            EXPECT_TRUE(u >= 0 && u <= 1);
        }
    }
}

// A line that runs out and turns right back through a tiny segment (a body folded at a turn
// back, as drawn a few pixels wide) keeps within half its width of its points: no vertex of
// a cut joint is thrown out along the fold, whichever way rounding tips the fold's miter.
TEST(PolylineMesh, ATurnRightBackThroughATinySegmentDoesNotSpike) {
    for (float tilt : {1e-4f, -1e-4f, 1e-3f, -1e-3f, 0.0f}) {
        PolylineMesh mesh;
        PolylineStyle style;
        style.width = 50;
        style.miterLimit = 3;
        const Vector2 points[] = {{30, 0}, {60, 0}, {60.3f, tilt}, {60, 2 * tilt}, {30, 3 * tilt}};
        mesh.Build(points, style);
        float ahead = 0, behind = 60;
        for (const auto& v : mesh.Vertices()) {
            ahead = std::max(ahead, v.position.x - 60.3f);
            behind = std::min(behind, v.position.x);
        }
        EXPECT_LE(ahead, 25.01f) << tilt;
        EXPECT_GE(behind, 30 - 25.01f) << tilt;
    }
}

TEST(PolylineMesh, TurnsWithinTheMiterLimitStayWelded) {
    PolylineMesh mesh;
    PolylineStyle style;
    style.width = 10;
    style.miterLimit = 4;
    // 120 degrees: the miter reaches 2 half-widths out, inside the limit.
    const Vector2 points[] = {{0, 0}, {100, 0}, {60, 69.282f}};
    mesh.Build(points, style);
    EXPECT_EQ(mesh.Indices().size(), 12u);
    EXPECT_EQ(mesh.Vertices()[2].position, mesh.Vertices()[5].position);
    EXPECT_NEAR(Vector2::Distance(mesh.Vertices()[2].position, {100, 0}), 10, 1e-3);
}

}  // namespace

namespace {

TEST(PolylineMesh, TileBoundariesStaySquareToTheLineNextToMiters) {
    PolylineMesh mesh;
    PolylineStyle style;
    style.width = 20;
    style.tileLength = 10;
    // A long segment between two 90-degree turns: its edges are a trapezoid.
    const Vector2 points[] = {{0, -50}, {0, 0}, {100, 0}, {100, 50}};
    mesh.Build(points, style);
    const auto& v = mesh.Vertices();
    int checked = 0;
    for (size_t q = 0; q < v.size(); q += 4) {
        // Pieces of the middle segment (its edges lie at y 10 and -10) that end at a cut
        // rather than at the joint.
        Vector2 l1 = v[q + 3].position, r1 = v[q + 2].position;
        bool middle = std::abs(l1.y - 10) < 1e-3 && std::abs(r1.y + 10) < 1e-3;
        if (!middle || l1.x < 1 || r1.x > 99) continue;
        EXPECT_NEAR(l1.x, r1.x, 1e-3) << "piece " << q / 4;
        ++checked;
    }
    EXPECT_GT(checked, 5);
}

}  // namespace
