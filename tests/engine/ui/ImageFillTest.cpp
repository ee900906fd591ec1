/*
 * Tests the triangle fan that cuts an image down to its filled share. The fan lies in the unit
 * square with y pointing up, so its area equals the share that was asked for. Area alone would not
 * notice a fill from the wrong side, so each case also names a point that must be covered and one
 * that must not. The two helpers measure the fan without relying on its winding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ImageFill.h"

using namespace engine;

namespace {

// Adds up the triangles that all share the first point, each as half the cross product of two
// edges. The absolute value makes both windings count as positive.
float FanArea(const std::vector<Vector2>& fan) {
    float area = 0;
    // Written as i + 1 < size because size - 1 would wrap around for an empty fan. Fewer than
    // three points give an area of zero.
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        Vector2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
        area += std::fabs(a.x * b.y - a.y * b.x) / 2;
    }
    return area;
}

// A point is inside a triangle when it lies on the same side of all three edges. The crosses then
// never have mixed signs, whichever way the triangle winds. A point exactly on an edge gives zero,
// which counts as neither sign, so borders are covered.
bool FanCovers(const std::vector<Vector2>& fan, Vector2 p) {
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
        float d1 = cross(fan[0], fan[i], p), d2 = cross(fan[i], fan[i + 1], p),
              d3 = cross(fan[i + 1], fan[0], p);
        bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

struct FillCase {
    const char* name;
    FillMethod method;
    int origin;
    float amount;
    bool clockwise;
    float area;
    // One point on each side of the cut, in the same unit coordinates as the fan.
    Vector2 inside, outside;
};

class FillTable : public testing::TestWithParam<FillCase> {};

TEST_P(FillTable, CoversTheRightShare) {
    const FillCase& c = GetParam();
    std::vector<Vector2> fan;
    BuildFillFan(c.method, c.origin, c.amount, c.clockwise, fan);
    EXPECT_NEAR(FanArea(fan), c.area, 1e-4f) << c.name;
    // An empty fill has no inside point to test; its case leaves that field at the default.
    if (c.area > 0) {
        EXPECT_TRUE(FanCovers(fan, c.inside)) << c.name;
    }
    EXPECT_FALSE(FanCovers(fan, c.outside)) << c.name;
}

// The probes follow from the start and the direction. A horizontal fill of 0.3 from the right
// covers x from 0.7 to 1. Clockwise from the bottom goes to the left first, so a quarter is the
// lower-left quadrant, and three quarters the other way leave just that one open. An eighth from
// the top is the wedge between straight up and the upper-right corner, with an area of 0.5 * 0.5 /
// 2 = 0.125. An amount of 2 is held at the full square, so its outside point has to lie beyond it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FillTable,
    testing::Values(FillCase{"horizontal from the right",
                             FillMethod::Horizontal,
                             1,
                             0.3f,
                             true,
                             0.3f,
                             {0.9f, 0.5f},
                             {0.5f, 0.5f}},
                    FillCase{"vertical from the bottom",
                             FillMethod::Vertical,
                             0,
                             0.25f,
                             true,
                             0.25f,
                             {0.5f, 0.1f},
                             {0.5f, 0.5f}},
                    FillCase{"radial 360, quarter clockwise from the bottom",
                             FillMethod::Radial360,
                             0,
                             0.25f,
                             true,
                             0.25f,
                             {0.25f, 0.25f},
                             {0.75f, 0.25f}},
                    FillCase{"radial 360, three quarters counter-clockwise",
                             FillMethod::Radial360,
                             0,
                             0.75f,
                             false,
                             0.75f,
                             {0.75f, 0.75f},
                             {0.25f, 0.25f}},
                    FillCase{"radial 360 from the top, an eighth",
                             FillMethod::Radial360,
                             2,
                             0.125f,
                             true,
                             0.125f,
                             {0.6f, 0.9f},
                             {0.4f, 0.9f}},
                    FillCase{"radial 180 from the bottom, half",
                             FillMethod::Radial180,
                             0,
                             0.5f,
                             true,
                             0.5f,
                             {0.25f, 0.5f},
                             {0.75f, 0.5f}},
                    FillCase{"radial 90 from the lower-left, half",
                             FillMethod::Radial90,
                             0,
                             0.5f,
                             true,
                             0.5f,
                             {0.2f, 0.8f},
                             {0.8f, 0.2f}},
                    FillCase{"more than full is full",
                             FillMethod::Radial360,
                             0,
                             2.0f,
                             true,
                             1.0f,
                             {0.99f, 0.99f},
                             {2, 2}},
                    FillCase{
                        "nothing", FillMethod::Horizontal, 0, 0.0f, true, 0.0f, {}, {0.5f, 0.5f}}));

}  // namespace
