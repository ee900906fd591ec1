#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "src/player/JsonFloat.h"

using namespace ropemaze;

namespace {

std::string Fast(float v) {
    char buf[JsonFloat::kMostBytes];
    return {buf, JsonFloat::Write(buf, v)};
}

std::string ByRoundTrip(float v) {
    char buf[JsonFloat::kMostBytes];
    return {buf, JsonFloat::WriteByRoundTrip(buf, v)};
}

// Up to `count` floats on each side of `v`, both signs.
void AddAround(std::vector<float>& out, float v, uint32_t count) {
    uint32_t bits = std::bit_cast<uint32_t>(v);
    for (uint32_t d = 0; d <= 2 * count; ++d) {
        uint32_t b = bits - count + d;
        if ((b & 0x7f800000) == 0x7f800000) continue;  // not finite
        out.push_back(std::bit_cast<float>(b));
        out.push_back(-std::bit_cast<float>(b));
    }
}

// Where the digits are hardest to get right: every power of ten and of two and their
// neighbours, ties halfway between seven-digit decimals, the decades where a float's gap is
// wider than a seven-digit step, the ends of the float range, and a sweep of all the rest.
std::vector<float> HardFloats() {
    std::vector<float> out;
    for (int e = -45; e <= 38; ++e) AddAround(out, std::pow(10.0f, static_cast<float>(e)), 300);
    for (int e = -149; e <= 127; ++e) AddAround(out, std::ldexp(1.0f, e), 3);
    // Integers from 10^7 up are floats; those ending in 5 are seven-digit ties.
    for (float v = 1e7f; v < 1.0002e7f; v += 1.0f) out.push_back(v);
    for (float v = 1048576.5f; v < 1050000.0f; v += 1.0f) out.push_back(v);
    AddAround(out, 0.00099f, 5000);  // between 2^-10 and 10^-3
    AddAround(out, 9.9e-8f, 2000);   // between 2^-24 and 10^-7
    AddAround(out, std::numeric_limits<float>::max(), 50);
    AddAround(out, std::numeric_limits<float>::min(), 50);
    for (uint64_t b = 1; b < 0x7f800000; b += 7919)
        out.push_back(std::bit_cast<float>(static_cast<uint32_t>(b)));
    return out;
}

TEST(JsonFloatTest, WritesTheSameTextAsPrintingAndParsingBack) {
    int mismatches = 0;
    for (float v : HardFloats()) {
        std::string fast = Fast(v), reference = ByRoundTrip(v);
        if (fast == reference) continue;
        if (++mismatches <= 10)
            ADD_FAILURE() << "0x" << std::hex << std::bit_cast<uint32_t>(v) << ": " << fast
                          << " instead of " << reference;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(JsonFloatTest, LaysOutDigitsAsPrintfWithAPointOnIntegers) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1.0"},
        {-0.0f, "-0.0"},
        {100.0f, "100.0"},
        {1234567.0f, "1234567.0"},
        {12345678.0f, "12345678.0"},
        {1e7f, "1e+07"},
        {1234567.5f, "1234567.5"},
        {0.0001f, "0.0001"},
        {0.00001f, "1e-05"},
        {0.5f, "0.5"},
        {-2.5e-7f, "-2.5e-07"},
        {1e-20f, "1e-20"},
        {1.17549435e-38f, "1.17549435e-38"},
        {1e-45f, "1.401298e-45"},
    };
    for (const auto& c : cases) EXPECT_EQ(Fast(c.value), c.text) << c.text;
}

}  // namespace
