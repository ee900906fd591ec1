/*
 * Maps raw 32-bit draws to integer and float ranges; the static Random calls forward to one shared
 * RandomStream.
 */
#include "engine/core/Random.h"

namespace engine {

namespace {
RandomStream& Shared() {
    // The fixed seed makes each run draw the same sequence until Seed is called.
    static RandomStream stream(5489u);
    return stream;
}
}  // namespace

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the distance between two ints can exceed the int range.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t r;
    // For a span of 10 the limit is 4294967290, so the top six draws are thrown away and redrawn.
    do {
        r = engine_();
    } while (r >= limit);
    return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float RandomStream::Value() {
    // Dividing by the largest draw makes 1 reachable.
    return static_cast<float>(engine_() / 4294967295.0);
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Shared().Range(minInclusive, maxExclusive);
}
float Random::Range(float minInclusive, float maxInclusive) {
    return Shared().Range(minInclusive, maxInclusive);
}
float Random::Value() {
    return Shared().Value();
}
void Random::Seed(uint32_t seed) {
    Shared() = RandomStream(seed);
}

}  // namespace engine
