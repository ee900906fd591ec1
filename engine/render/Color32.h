#pragma once
// 8-bit RGBA colour, the form vertex colours and pixels take.

#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}
    // Channels clamped to 0..1 and rounded to the nearest step.
    static Color32 From(const Color& c) {
        auto q = [](float v) {
            v = v < 0 ? 0 : (v > 1 ? 1 : v);
            return static_cast<uint8_t>(std::lround(v * 255.0f));
        };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }
    constexpr Color ToColor() const { return Color::Bytes(r, g, b, a); }
    constexpr bool operator==(const Color32&) const = default;
};

}  // namespace engine
