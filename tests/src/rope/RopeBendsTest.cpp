// The drawn dog body rounds its corners and turn backs, and leaves gentle bends alone.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "src/rope/RopeBends.h"

using engine::Vector3;
using ropemaze::RoundBends;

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

TEST(RopeBends, GentleBendsAreDrawnAsRecorded) {
    const std::vector<Vector3> rope = {{2, 0.2f, 0}, {1, 0, 0}, {0, 0, 0}, {-1, 0.1f, 0}};
    std::vector<Vector3> drawn;
    RoundBends(rope, 0.3f, drawn);
    EXPECT_EQ(drawn, rope);
}

TEST(RopeBends, RightAngleCornersBendRoundWithAboutTheGivenRadius) {
    // A corner of a maze corridor, both ways round.
    const std::vector<std::vector<Vector3>> corners = {
        {{2, 2, 0}, {2, 0, 0}, {0, 0, 0}},
        {{0, 0, 0}, {2, 0, 0}, {2, -2, 0}},
    };
    const float radius = 0.25f;
    for (const auto& rope : corners) {
        std::vector<Vector3> drawn;
        RoundBends(rope, radius, drawn);
        ASSERT_GT(drawn.size(), rope.size());
        EXPECT_EQ(drawn.front(), rope.front());
        EXPECT_EQ(drawn.back(), rope.back());
        EXPECT_LT(SharpestTurn(drawn), 25) << "the corner turns a little at each joint";
        // A round corner keeps off the corner's point; a quarter circle of the radius passes
        // 0.41 radius from it, and the curve stays within one radius of it.
        const Vector3 corner = rope[1];
        float nearest = 1e9f;
        for (size_t i = 1; i + 1 < drawn.size(); ++i) {
            float d = (drawn[i] - corner).Magnitude();
            nearest = std::min(nearest, d);
            EXPECT_LE(d, radius + 1e-5f) << i;
        }
        EXPECT_GT(nearest, 0.3f * radius);
    }
}

TEST(RopeBends, SharpBendsBecomeRoundWithinTheirNeighbourSegments) {
    struct Case {
        const char* what;
        std::vector<Vector3> rope;
        float radius;
    };
    const Case cases[] = {
        {"the start pose beside the dog", {{0, -3, 0}, {1, 0, 0}, {0, 0, 0}}, 0.15f},
        {"a short segment limits the curve", {{0, 0, 0}, {0.2f, 0, 0}, {0.1f, 0.15f, 0}}, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Vector3> drawn;
        RoundBends(c.rope, c.radius, drawn);
        ASSERT_GT(drawn.size(), c.rope.size());
        EXPECT_EQ(drawn.front(), c.rope.front());
        EXPECT_EQ(drawn.back(), c.rope.back());
        EXPECT_GT(SharpestTurn(c.rope), 100);
        EXPECT_LT(SharpestTurn(drawn), 60) << "no joint of the drawn body folds sharply";
        // The curve stays by the bend: never farther from it than twice the radius.
        const Vector3 bend = c.rope[1];
        float reach = std::min({2 * c.radius, 0.5f * (bend - c.rope[0]).Magnitude(),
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
    RoundBends(rope, 0.3f, drawn);
    EXPECT_GT(drawn.size(), rope.size());
    EXPECT_LT(SharpestTurn(drawn), SharpestTurn(rope) - 15);
}

TEST(RopeBends, TurningStraightBackStaysByTheBend) {
    // The hand went back exactly the way it came: the fold cannot be rounded, but the drawn
    // line must stay where the rope is.
    const std::vector<Vector3> rope = {{-2.4f, 1.5f, 0}, {-2.3f, 1.5f, 0}, {-2.4f, 1.5f, 0}};
    std::vector<Vector3> drawn;
    RoundBends(rope, 0.25f, drawn);
    for (const Vector3& p : drawn) EXPECT_LE((p - rope[1]).Magnitude(), 0.1f + 1e-5f);
}

TEST(RopeBends, NothingToRoundWithoutAWidthOrABend) {
    std::vector<Vector3> drawn = {{9, 9, 0}};
    const std::vector<Vector3> hairpin = {{0, 0, 0}, {1, 0, 0}, {0, 0.01f, 0}};
    RoundBends(hairpin, 0, drawn);
    EXPECT_EQ(drawn, hairpin) << "no width known: drawn as recorded, the old drawing replaced";
    const std::vector<Vector3> two = {{0, 0, 0}, {1, 0, 0}};
    RoundBends(two, 1, drawn);
    EXPECT_EQ(drawn, two);
}

TEST(RopeBends, KeptFromFrameToFrameTheRoundingIsThatOfTheWholeRope) {
    // A rope through corners, hand first, and what the hand or the collar does to it between
    // two frames.
    std::vector<Vector3> rope;
    for (int i = 0; i < 30; ++i)
        rope.push_back({static_cast<float>(i / 10) * (i % 20 < 10 ? 1.0f : -1.0f),
                        static_cast<float>(i % 10) * 0.3f, 0});
    struct Case {
        const char* what;
        std::vector<Vector3> after;
        size_t changedAtAnchor, unchangedAtAnchor;
        float radius;
    };
    std::vector<Vector3> grown = rope, moved = rope, dropped = rope, bobbed = rope;
    grown.insert(grown.begin(), {{-1, -1, 0}, {-1.2f, -2, 0}});
    moved.front() += Vector3{0.2f, -0.1f, 0};
    dropped.erase(dropped.begin(), dropped.begin() + 3);
    bobbed.back() += Vector3{0.01f, 0.02f, 0};
    bobbed.front() += Vector3{0.2f, -0.1f, 0};
    const Case cases[] = {
        {"grown at the hand", grown, 0, rope.size(), 0.2f},
        {"the hand moved", moved, 0, rope.size() - 1, 0.2f},
        {"shortened at the hand", dropped, 0, dropped.size(), 0.2f},
        {"the collar bobbed as the hand moved", bobbed, 1, rope.size() - 1, 0.2f},
        {"held still", rope, 0, rope.size(), 0.2f},
        {"another width", rope, 0, rope.size(), 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ropemaze::RoundedRope kept, fresh;
        kept.Update(rope, 0, 0, 0.2f);
        const std::vector<Vector3> before = kept.Points();
        const ropemaze::RoundedRope::Kept same =
            kept.Update(c.after, c.changedAtAnchor, c.unchangedAtAnchor, c.radius);
        fresh.Update(c.after, 0, 0, c.radius);
        EXPECT_EQ(kept.Points(), fresh.Points());
        ASSERT_LE(same.until, before.size());
        EXPECT_TRUE(std::equal(before.begin() + static_cast<long>(same.from),
                               before.begin() + static_cast<long>(same.until),
                               kept.Points().begin() + static_cast<long>(same.from)));
        if (c.radius == 0.2f) {
            EXPECT_GT(same.until - same.from, before.size() / 2) << "most of it was kept";
            EXPECT_EQ(same.from > 0, c.changedAtAnchor > 0);
        } else {
            EXPECT_EQ(same.until, 0u) << "another width rounds every bend anew";
        }
        // The whole-rope rounding, read from the anchor.
        std::vector<Vector3> whole;
        RoundBends(c.after, c.radius, whole);
        ASSERT_EQ(whole.size(), fresh.Points().size());
        for (size_t i = 0; i < whole.size(); ++i)
            EXPECT_LE((whole[whole.size() - 1 - i] - fresh.Points()[i]).Magnitude(), 1e-5f) << i;
    }
}

}  // namespace
