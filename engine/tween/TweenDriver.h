#pragma once
// What a tween animates: a driver reads its start value when the tween starts and applies
// the eased progress each time the tween moves. Drivers own no timing; the tween system does.

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value (called once, when the tween first moves).
    virtual void Capture() {}
    // Applies progress `eased` (0 = start value, 1 = end value; may overshoot).
    virtual void Apply(float eased) = 0;
    // Path points reached since the last call, as the index range [first, last).
    virtual std::pair<int, int> TakeReachedPoints() { return {0, 0}; }
};

inline float TweenLerp(float a, float b, float t) {
    return a + (b - a) * t;
}
inline int TweenLerp(int a, int b, float t) {
    return a + static_cast<int>(std::lround(static_cast<double>(b - a) * t));
}
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) {
    return Vector2::Lerp(a, b, t);
}
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) {
    return Vector3::Lerp(a, b, t);
}
inline Color TweenLerp(Color a, Color b, float t) {
    return Color::Lerp(a, b, t);
}

// A value read through a getter and written through a setter. Without a getter the start
// value must be given.
template <class T>
class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T to)
        : get_(std::move(get)), set_(std::move(set)), to_(to) {}

    void SetFrom(T from) {
        from_ = from;
        fixedFrom_ = true;
    }
    void Capture() override {
        if (!fixedFrom_ && get_) from_ = get_();
    }
    void Apply(float eased) override {
        if (set_) set_(TweenLerp(from_, to_, eased));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T from_{};
    T to_;
    bool fixedFrom_ = false;
};

}  // namespace engine
