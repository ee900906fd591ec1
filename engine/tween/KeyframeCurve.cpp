/*
 * Evaluates a keyed value over time by solving a cubic Bézier in two stages. The constructor sorts
 * the keys and limits their weights, and Evaluate relies on both. It finds the segment around the
 * time, searches for the parameter s whose x equals that time, then returns y at the same s.
 */
#include "engine/tween/KeyframeCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

float Bezier(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return u * u * u * p0 + 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s * p3;
}

// Derivative with respect to s, not time; the Newton step divides by it.
float BezierSlope(float p0, float p1, float p2, float p3, float s) {
    float u = 1 - s;
    return 3 * u * u * (p1 - p0) + 6 * u * s * (p2 - p1) + 3 * s * s * (p3 - p2);
}

}  // namespace

KeyframeCurve::KeyframeCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // A stable sort keeps keys with equal times in the order given, so a pair of them makes a
    // predictable jump inside the curve.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    for (Keyframe& k : keys_) {
        k.inWeight = std::clamp(k.inWeight, 0.0f, 1.0f);
        k.outWeight = std::clamp(k.outWeight, 0.0f, 1.0f);
    }
}

float KeyframeCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The end checks above leave a time strictly between the first and last key, so `right` is
    // neither begin nor end and `right - 1` exists.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), time,
                                  [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *right;
    const Keyframe& a = *(right - 1);
    float span = b.time - a.time;
    if (span <= 0) return b.value;

    float x0 = a.time, x1 = a.time + a.outWeight * span;
    float x2 = b.time - b.inWeight * span, x3 = b.time;
    // Each handle rises by slope times its own length in seconds: tangent 3, weight 0.5 and span 2
    // put y1 3 above the left key.
    float y0 = a.value, y1 = a.value + a.outTangent * a.outWeight * span;
    float y2 = b.value - b.inTangent * b.inWeight * span, y3 = b.value;

    // x(s) rises monotonically because the weights keep x1 and x2 inside the segment, so a
    // bracketed Newton search finds the Bézier parameter for this time.
    float lo = 0, hi = 1, s = (time - x0) / span;
    for (int i = 0; i < 20; ++i) {
        float x = Bezier(x0, x1, x2, x3, s) - time;
        if (std::fabs(x) < 1e-6f) break;
        if (x > 0)
            hi = s;
        else
            lo = s;
        float slope = BezierSlope(x0, x1, x2, x3, s);
        // A nearly flat x would make the step explode, so -1, always outside the bracket, forces
        // bisection instead.
        float next = slope > 1e-6f ? s - x / slope : -1;
        s = (next > lo && next < hi) ? next : (lo + hi) * 0.5f;
    }
    return Bezier(y0, y1, y2, y3, s);
}

}  // namespace engine
