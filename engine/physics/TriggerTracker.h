#pragma once
// Physics-internal: turns the world's touching sensor contacts into trigger notifications.
// After every step each touching pair of colliders (at least one a trigger) gets
// OnTriggerEnter2D the first step it touches, OnTriggerStay2D on every later step, and
// OnTriggerExit2D the first step it no longer touches or when either collider leaves the
// world (disabled, deactivated or destroyed). Both objects' active components hear it,
// each with the other collider; the object of the older collider hears first.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class b2World;

namespace engine {

class Collider2D;

class TriggerTracker {
public:
    // Records which pairs touch after step number `step`.
    void Collect(b2World& world, uint32_t step);
    // Delivers this step's enter, stay and exit notifications.
    void Dispatch(uint32_t step);
    // The collider leaves the world: its pairs end now, with exits when `notify` is set.
    void Forget(Collider2D& collider, bool notify);
    size_t PairCount() const { return pairs_.size(); }

private:
    enum class Kind : uint8_t { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a;
        Collider2D* b;
        Ref<Collider2D> refA, refB;
        uint32_t seenStep;
        bool entered;
    };
    struct Event {
        Kind kind;
        Collider2D* a;
        Collider2D* b;
        Ref<Collider2D> refA, refB;
    };
    Pair* Find(Collider2D* a, Collider2D* b);
    static void Deliver(Kind kind, Collider2D& self, Collider2D& other);

    std::vector<Pair> pairs_;
    std::vector<Event> events_;  // reused every step
};

}  // namespace engine
