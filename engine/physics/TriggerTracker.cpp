/*
 * Turns touching sensor contacts into enter, stay and exit calls by stamping each pair of
 * colliders with the step that last saw it. Collect must run before Dispatch with the same step
 * number, since Dispatch takes a pair with another stamp as ended. Forget can cut pairs out at
 * other times, even from inside a notification, so Dispatch works from a list of events and looks
 * pairs up again before delivering.
 */
#include "engine/physics/TriggerTracker.h"

#include <box2d/box2d.h>

#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
}  // namespace

// Compares addresses in order without following them, so callers pass the older collider first, as
// Collect stored it.
TriggerTracker::Pair* TriggerTracker::Find(Collider2D* a, Collider2D* b) {
    for (Pair& p : pairs_)
        if (p.a == a && p.b == b) return &p;
    return nullptr;
}

void TriggerTracker::Collect(b2World& world, uint32_t step) {
    for (b2Contact* contact = world.GetContactList(); contact; contact = contact->GetNext()) {
        // Box2D keeps a contact as soon as two bounding boxes overlap; only this flag says the
        // shapes meet.
        if (!contact->IsTouching()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        Collider2D* a = ColliderOf(fa);
        Collider2D* b = ColliderOf(fb);
        if (a == b) continue;
        // One fixed order, whichever fixture Box2D names first, also keeps a pair from being
        // stored twice mirrored.
        if (b->Serial() < a->Serial()) std::swap(a, b);  // the older collider hears first
        // Colliders with several shapes touch through several contacts: one pair.
        if (Pair* p = Find(a, b))
            p->seenStep = step;
        else
            pairs_.push_back({a, b, Ref<Collider2D>(a), Ref<Collider2D>(b), step, false});
    }
}

void TriggerTracker::Dispatch(uint32_t step) {
    events_.clear();
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        // A pair first seen in step 7 enters then; stamped again in step 8 it stays; not stamped
        // in step 9 it still holds 8, so it exits and is erased.
        if (p.seenStep == step) {
            events_.push_back({p.entered ? Kind::Stay : Kind::Enter, p.a, p.b, p.refA, p.refB});
            p.entered = true;
            ++i;
        } else {
            events_.push_back({Kind::Exit, p.a, p.b, p.refA, p.refB});
            pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Game code runs from here on and may end pairs (Forget) or move things.
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];
        bool exit = e.kind == Kind::Exit;
        Collider2D* a = e.refA.Get();
        Collider2D* b = e.refB.Get();
        // Exits skip the lookup because their pairs were erased above; for the other kinds a
        // missing pair means an earlier reaction ended it.
        if (!a || !b || (!exit && !Find(e.a, e.b))) continue;
        Deliver(e.kind, *a, *b);
        if (!exit && !Find(e.a, e.b)) continue;  // ended by the first side's reaction
        if ((b = e.refB.Get()) && (a = e.refA.Get())) Deliver(e.kind, *b, *a);
    }
}

void TriggerTracker::Forget(Collider2D& collider, bool notify) {
    // Exits wait in a local list until the walk over the pairs is done, because a reaction may
    // call Forget again and change them.
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> ended;
    for (size_t i = 0; i < pairs_.size();) {
        Pair& p = pairs_[i];
        if (p.a != &collider && p.b != &collider) {
            ++i;
            continue;
        }
        // A pair that was collected but not yet announced ends silently, so no exit comes without
        // an enter.
        if (notify && p.entered) ended.emplace_back(p.refA, p.refB);
        pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (auto& [refA, refB] : ended) {
        Collider2D* a = refA.Get();
        Collider2D* b = refB.Get();
        if (!a || !b) continue;
        Deliver(Kind::Exit, *a, *b);
        if ((a = refA.Get()) && (b = refB.Get())) Deliver(Kind::Exit, *b, *a);
    }
}

void TriggerTracker::Deliver(Kind kind, Collider2D& self, Collider2D& other) {
    SceneObject& object = self.Owner();
    // By index: a reaction may add components.
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component& c = object.ComponentAt(i);
        if (!c.IsActiveAndEnabled()) continue;
        switch (kind) {
            case Kind::Enter:
                c.OnTriggerEnter2D(other);
                break;
            case Kind::Stay:
                c.OnTriggerStay2D(other);
                break;
            case Kind::Exit:
                c.OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace engine
