/*
 * Turns a fill method, origin and amount into the outline of the shown part of the unit square.
 * BuildFillFan limits its inputs, writes bars directly as four corners, and for the radial methods
 * picks a centre and start angle from tables and hands them to Radial. Radial walks the swept
 * angle, using Exit to find where the two bounding rays meet the border. Angles are in degrees,
 * counter-clockwise from +x.
 */
#include "engine/ui/ImageFill.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace engine {

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Where a ray from c (inside or on the unit square) leaves the square.
Vector2 Exit(Vector2 c, float degrees) {
    Vector2 d{std::cos(degrees * kDeg), std::sin(degrees * kDeg)};
    float t = std::numeric_limits<float>::max();
    auto consider = [&](float from, float dir) {
        if (std::fabs(dir) < 1e-6f) return;
        float s = ((dir > 0 ? 1.0f : 0.0f) - from) / dir;
        // A side that c already lies on gives s = 0 and is skipped; the smallest distance left is
        // the first border reached.
        if (s > 1e-6f) t = std::min(t, s);
    };
    consider(c.x, d.x);
    consider(c.y, d.y);
    if (t == std::numeric_limits<float>::max()) return c;
    return {std::clamp(c.x + d.x * t, 0.0f, 1.0f), std::clamp(c.y + d.y * t, 0.0f, 1.0f)};
}

void Radial(Vector2 c, float start, float sweep, bool clockwise, std::vector<Vector2>& fan) {
    float end = clockwise ? start - sweep : start + sweep;
    fan.push_back(c);
    fan.push_back(Exit(c, start));
    // Square corners strictly inside the swept angle, in sweep order.
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = k - c;
        // A corner that is the fan's centre has no direction; atan2(0, 0) would place it at angle
        // 0.
        if (d.SqrMagnitude() < 1e-10f) continue;
        float a = std::atan2(d.y, d.x) / kDeg;
        // Angle from the start in the direction of the sweep; adding 720 keeps fmod's argument
        // from going negative. Clockwise from -90, the corner at 135 gives -225 + 720 = 495, so
        // 135.
        float rel = std::fmod((clockwise ? start - a : a - start) + 720.0f, 360.0f);
        if (rel > 1e-3f && rel < sweep - 1e-3f) corners.push_back({rel, k});
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& k : corners) fan.push_back(k.second);
    fan.push_back(Exit(c, end));
}

}  // namespace

void BuildFillFan(FillMethod method, int origin, float amount, bool clockwise,
                  std::vector<Vector2>& fan) {
    fan.clear();
    // Written this way round so that NaN also leaves the fan empty.
    if (!(amount > 0)) return;
    float f = std::min(amount, 1.0f);
    // Keeps the index within the four-entry tables, negative origins included.
    origin &= 3;
    switch (method) {
        case FillMethod::Horizontal: {
            float x0 = (origin & 1) ? 1 - f : 0, x1 = (origin & 1) ? 1 : f;
            fan = {{x0, 0}, {x1, 0}, {x1, 1}, {x0, 1}};
            return;
        }
        case FillMethod::Vertical: {
            float y0 = (origin & 1) ? 1 - f : 0, y1 = (origin & 1) ? 1 : f;
            fan = {{0, y0}, {1, y0}, {1, y1}, {0, y1}};
            return;
        }
        case FillMethod::Radial90: {
            static constexpr Vector2 kCorner[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float kDiagonal[4] = {45, -45, -135, 135};
            // Starts half a full sweep to one side of the diagonal: corner 0 clockwise begins at
            // 45 + 45 = 90 and ends at 0 when full.
            float start = kDiagonal[origin] + (clockwise ? 45.0f : -45.0f);
            Radial(kCorner[origin], start, 90 * f, clockwise, fan);
            return;
        }
        case FillMethod::Radial180: {
            static constexpr Vector2 kEdge[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float kInward[4] = {90, 0, -90, 180};
            float start = kInward[origin] + (clockwise ? 90.0f : -90.0f);
            Radial(kEdge[origin], start, 180 * f, clockwise, fan);
            return;
        }
        case FillMethod::Radial360: {
            static constexpr float kToward[4] = {-90, 0, 90, 180};
            Radial({0.5f, 0.5f}, kToward[origin], 360 * f, clockwise, fan);
            return;
        }
    }
}

}  // namespace engine
