#pragma once
// The engine's uniform random generator (one stream for the process), seedable for tests
// and for reproducible content. The mapping from raw bits to ranges is our own, so a seed
// gives the same sequence with every standard library.

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static void Seed(uint32_t seed);
};

// An independent generator with the same mapping, for code that must not disturb (or be
// disturbed by) the shared stream, such as the level baker.
class RandomStream {
public:
    explicit RandomStream(uint32_t seed) : engine_(seed) {}
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float Value();

private:
    std::mt19937 engine_;
};

}  // namespace engine
