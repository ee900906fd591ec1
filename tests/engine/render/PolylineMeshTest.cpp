#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/PolylineMesh.h"

namespace {

using engine::PolylineMesh;
using engine::PolylineStyle;
using engine::Vector2;

int Pieces(const PolylineMesh& m) {
    return static_cast<int>(m.Vertices().size() / 4);
}

TEST(PolylineMesh, CutsTheStripAtEveryTileBoundaryKeepingUvInsideTheTexture) {
    struct Case {
        const char* what;
        float tileLength, offset;
        int pieces;
    };
    const Case cases[] = {
        {"stretched once", 0, 0, 1},
        {"four whole tiles", 25, 0, 4},
        {"offset by half a tile", 25, 0.5f, 5},
        {"offset by whole tiles changes nothing", 25, -7, 4},
        {"tile longer than the line", 400, 0, 1},
    };
    const Vector2 points[] = {{0, 0}, {100, 0}};
    for (const Case& c : cases) {
        PolylineMesh mesh;
        PolylineStyle style;
        style.width = 10;
        style.tileLength = c.tileLength;
        style.textureOffset = c.offset;
        mesh.Build(points, style);
        EXPECT_EQ(Pieces(mesh), c.pieces) << c.what;
        for (const auto& v : mesh.Vertices()) {
            EXPECT_GE(v.uv.x, 0.0f) << c.what;
            EXPECT_LE(v.uv.x, 1.0f) << c.what;
        }
        EXPECT_FLOAT_EQ(mesh.Length(), 100);
    }
}

TEST(PolylineMesh, TileUvFollowsTheDistanceAlongTheLine) {
    PolylineMesh mesh;
    PolylineStyle style;
    style.width = 10;
    style.tileLength = 40;
    style.textureOffset = 0.25f;  // the line starts a quarter into a tile
    const Vector2 points[] = {{0, 0}, {100, 0}};
    mesh.Build(points, style);
    // Pieces: u 0.25..1 (30 px), 0..1 (40 px), 0..0.75 (30 px).
    ASSERT_EQ(Pieces(mesh), 3);
    const auto& v = mesh.Vertices();
    EXPECT_FLOAT_EQ(v[0].uv.x, 0.25f);
    EXPECT_FLOAT_EQ(v[3].position.x, 30);
    EXPECT_FLOAT_EQ(v[3].uv.x, 1.0f);
    EXPECT_FLOAT_EQ(v[4].uv.x, 0.0f);
    EXPECT_FLOAT_EQ(v[11].position.x, 100);
    EXPECT_NEAR(v[11].uv.x, 0.75f, 1e-5);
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
        for (const auto& v : mesh.Vertices()) EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1);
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
