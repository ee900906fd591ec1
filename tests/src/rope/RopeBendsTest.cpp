// The drawn dog body rounds bends sharper than a body can fold, and leaves the rest alone.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "src/rope/RopeBends.h"

using engine::Vector3;
using ropemaze::RoundSharpBends;

namespace {

// The largest change of direction, in degrees, between consecutive pieces of the line.
float SharpestTurn(const std::vector<Vector3>& line) {
    float sharpest = 0;
    for (size_t i = 1; i + 1 < line.size(); ++i) {
        Vector3 a = line[i] - line[i - 1], b = line[i + 1] - line[i];
        if (a.Magnitude() < 1e-6f || b.Magnitude() < 1e-6f) continue;
        float c = std::clamp(Vector3::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f);
        sharpest = std::max(sharpest, std::acos(c) * 180 / std::numbers::pi_v<float>);
    }
    return sharpest;
}

TEST(RopeBends, GentleAndRightAngleBendsAreDrawnAsRecorded) {
    const std::vector<Vector3> rope = {{2, 2, 0}, {2, 0, 0}, {0, 0, 0}, {-1, 0.5f, 0}};
    std::vector<Vector3> drawn;
    RoundSharpBends(rope, 0.3f, drawn);
    EXPECT_EQ(drawn, rope);
}

TEST(RopeBends, SharpBendsBecomeRoundWithinTheirNeighbourSegments) {
    struct Case {
        const char* what;
        std::vector<Vector3> rope;
        float tangent;
    };
    const Case cases[] = {
        {"the start pose beside the dog", {{0, -3, 0}, {1, 0, 0}, {0, 0, 0}}, 0.3f},
        {"a short segment limits the curve", {{0, 0, 0}, {0.2f, 0, 0}, {0.1f, 0.15f, 0}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> drawn;
        RoundSharpBends(c.rope, c.tangent, drawn);
        ASSERT_GT(drawn.size(), c.rope.size());
        EXPECT_EQ(drawn.front(), c.rope.front());
        EXPECT_EQ(drawn.back(), c.rope.back());
        EXPECT_GT(SharpestTurn(c.rope), 100);
        EXPECT_LT(SharpestTurn(drawn), 60) << "no joint of the drawn body folds sharply";
        // The curve stays by the bend: never farther from it than the tangent length.
        const Vector3 bend = c.rope[1];
        float reach = std::min({c.tangent, 0.5f * (bend - c.rope[0]).Magnitude(),
                                0.5f * (c.rope[2] - bend).Magnitude()});
        for (size_t i = 1; i + 1 < drawn.size(); ++i)
            EXPECT_LE((drawn[i] - bend).Magnitude(), reach + 1e-5f) << i;
    }
}

TEST(RopeBends, TurningBackInADeadEndFoldsLessSharply) {
    // Back along the same corridor, a little to the side: a body cannot bend that tightly
    // without spreading, so the tip stays folded, but less sharply than recorded.
    const std::vector<Vector3> rope = {{0, 0.2f, 0}, {3, 0.1f, 0}, {0, 0, 0}};
    std::vector<Vector3> drawn;
    RoundSharpBends(rope, 0.3f, drawn);
    EXPECT_GT(drawn.size(), rope.size());
    EXPECT_LT(SharpestTurn(drawn), SharpestTurn(rope) - 15);
}

TEST(RopeBends, NothingToRoundWithoutAWidthOrABend) {
    std::vector<Vector3> drawn = {{9, 9, 0}};
    const std::vector<Vector3> hairpin = {{0, 0, 0}, {1, 0, 0}, {0, 0.01f, 0}};
    RoundSharpBends(hairpin, 0, drawn);
    EXPECT_EQ(drawn, hairpin) << "no width known: drawn as recorded, the old drawing replaced";
    const std::vector<Vector3> two = {{0, 0, 0}, {1, 0, 0}};
    RoundSharpBends(two, 1, drawn);
    EXPECT_EQ(drawn, two);
}

}  // namespace
