#pragma once
// A curve through keyframes with weighted tangents, as authored for hop and bounce shapes.
//
// Between two keys the curve is a cubic Bézier in (time, value): the first control point
// leaves the left key along its out-tangent, reaching `outWeight` of the segment's duration;
// the second arrives at the right key along its in-tangent from `inWeight` of the duration
// before it. Weights of 1/3 give the ordinary Hermite segment. Outside the keys the curve
// holds the first or last value.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;            // slope (value per second) arriving at the key
    float outTangent = 0;           // slope leaving the key
    float inWeight = 1.0f / 3.0f;   // fraction of the previous segment's duration, 0..1
    float outWeight = 1.0f / 3.0f;  // fraction of the next segment's duration, 0..1
};

class KeyframeCurve {
public:
    KeyframeCurve() = default;
    // Keys are sorted by time.
    explicit KeyframeCurve(std::vector<Keyframe> keys);

    float Evaluate(float time) const;
    const std::vector<Keyframe>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
