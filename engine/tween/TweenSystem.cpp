/*
 * Moves tweens through time and runs their callbacks. Once per frame OnTweenUpdate walks the
 * top-level records; Advance turns the time step into a position, and Goto applies that position
 * and calls back. A callback may kill tweens or make new ones, so killing only marks a record and
 * queues its slot, and Sweep recycles queued slots once the walk is over. An id is an index plus a
 * generation, and it stops resolving as soon as its tween is killed.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

namespace {
// New slots start from a process-wide count, so a handle kept from another engine's tween
// system (tests make one engine per case) does not name a tween of this one.
uint32_t NextFirstGeneration() {
    // The count leaps between slots: the first new slot gets 1, the next 40504. Zero is skipped
    // here and also when KillSlot wraps a generation.
    static uint32_t next = 1;
    uint32_t g = next;
    next += 0x9E37;
    if (next == 0) next = 1;
    return g == 0 ? 1 : g;
}
}  // namespace

TweenSystem::TweenSystem() {
    // Fills index 0, so that 0 can mean no tween in ids, in parent links and in sequence items.
    slots_.push_back(std::make_unique<TweenRecord>());
}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Find() {
    if (!Engine::HasCurrent()) return nullptr;
    return Engine::Current().GetSystem<TweenSystem>();
}

TweenSystem* TweenSystem::Require() {
    if (!Engine::HasCurrent()) return nullptr;
    Engine& engine = Engine::Current();
    if (auto* system = engine.GetSystem<TweenSystem>()) return system;
    // Adding a system while the frame walks the system list would invalidate that walk.
    if (engine.InFrame()) {
        Log::Error("Tween: no TweenSystem is installed; the tween does not run");
        return nullptr;
    }
    return &engine.AddSystem<TweenSystem>();
}

TweenId TweenSystem::Allocate() {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        // Growing the vector moves only the pointers, so record references held further up the
        // stack stay valid when a callback creates a tween.
        slots_.push_back(std::make_unique<TweenRecord>());
        slots_.back()->generation = NextFirstGeneration();
    }
    TweenRecord& r = *slots_[index];
    r.alive = true;
    active_.push_back(index);
    return {index, r.generation};
}

TweenId TweenSystem::Create(std::unique_ptr<TweenDriver> driver, float duration,
                            const Object* target) {
    TweenId id = Allocate();
    TweenRecord& r = *slots_[id.index];
    r.driver = std::move(driver);
    r.duration = std::max(0.0f, duration);
    if (target) {
        r.hasTarget = true;
        // A handle is kept rather than the pointer, so a destroyed target can be detected later.
        r.target = target->Handle();
    }
    return id;
}

TweenId TweenSystem::CreateSequence() {
    TweenId id = Allocate();
    TweenRecord& r = *slots_[id.index];
    r.isSequence = true;
    // Goto eases a sequence's time as well; linear lets the nested tweens run at their own pace.
    r.ease = Ease::Linear;
    return id;
}

TweenRecord* TweenSystem::Get(TweenId id) {
    if (id.index == 0 || id.index >= slots_.size()) return nullptr;
    TweenRecord* r = slots_[id.index].get();
    // The generation test rejects an old id whose slot now holds another tween.
    return r->alive && r->generation == id.generation ? r : nullptr;
}

const TweenRecord* TweenSystem::Get(TweenId id) const {
    return const_cast<TweenSystem*>(this)->Get(id);
}

size_t TweenSystem::LiveCount() const {
    size_t n = 0;
    for (size_t i = 1; i < slots_.size(); ++i) n += slots_[i]->alive ? 1 : 0;
    return n;
}

void TweenSystem::OnTweenUpdate() {
    const TimeState& clock = Engine::Current().Clock();
    // Tweens made by callbacks below are appended past `count` and wait for the next frame.
    const size_t count = active_.size();
    for (size_t i = 0; i < count; ++i) {
        // Read by position because a callback can append to active_ and reallocate it. Nothing is
        // removed before the loop ends.
        const uint32_t index = active_[i];
        TweenRecord& r = *slots_[index];
        // Nested tweens are moved by their sequence in ApplySequence; advancing them here too
        // would count their time twice.
        if (!r.alive || r.parent != 0) continue;
        // Tested before the pause, so a paused tween also dies with its target.
        if (r.hasTarget && !Object::Resolve(r.target)) {
            KillSlot(index, false);
            continue;
        }
        if (r.paused) continue;
        Advance(index, r.unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    // Must come before Sweep: a freed index left in active_ would be listed twice once its slot
    // was reused, and that tween would advance twice per frame.
    std::erase_if(active_, [this](uint32_t index) {
        const TweenRecord& r = *slots_[index];
        return !r.alive || r.parent != 0;
    });
    Sweep();
}

void TweenSystem::Advance(uint32_t index, double dt) {
    TweenRecord& r = *slots_[index];
    if (r.delayElapsed < r.delay) {
        r.delayElapsed += dt;
        if (r.delayElapsed + kSlack < r.delay) return;
        // The time left over after the delay goes into the tween: with a delay of 0.5, 0.49
        // elapsed and a step of 0.02, it moves by 0.01. The slack can end the delay slightly
        // early, hence the floor at 0.
        dt = std::max(0.0, r.delayElapsed - r.delay);
        r.delayElapsed = r.delay;
    }
    double p = (r.Started() ? r.position : 0) + dt;
    const double total = r.Total();
    if (p + kSlack >= total) {
        p = total;
    } else if (r.duration > 0) {
        // Snaps to a loop boundary that rounding just missed. With a duration of 0.5, position
        // 0.999995 becomes 1.0, so Goto counts the second loop as finished in this frame.
        double boundary = std::round(p / r.duration) * r.duration;
        if (std::fabs(p - boundary) < kSlack) p = boundary;
    }
    const uint32_t generation = r.generation;
    Goto(index, p);
    // The completion has already run inside Goto, so the kill must not ask for it again.
    if (r.alive && r.generation == generation && r.completed) KillSlot(index, false);
}

// Moves a tween to an absolute position counted over all its loops, forward or backward. The value
// is applied before the step, update and completion callbacks, so they see the new state. After
// each callback the record is tested again, because the callback may have killed it.
bool TweenSystem::Goto(uint32_t index, double p) {
    TweenRecord& r = *slots_[index];
    const uint32_t generation = r.generation;
    auto alive = [&] { return r.alive && r.generation == generation; };
    if (r.hasTarget && !Object::Resolve(r.target)) {
        KillSlot(index, false);
        return false;
    }
    const double total = r.Total();
    p = std::clamp(p, 0.0, total);
    double old = r.position;
    if (!r.Started()) {
        r.position = 0;
        old = 0;
        // Capturing waits for the first move instead of happening in Create.
        if (r.driver) r.driver->Capture();
        if (r.onStart) {
            r.onStart();
            if (!alive()) return false;
        }
    }
    r.position = p;

    int64_t loop = 0;
    double local = 0;
    if (r.duration > 0) {
        if (p >= total) {
            loop = r.loops - 1;
            // The end belongs to the last loop. With duration 1 and two loops, position 2 would
            // otherwise give loop 2 at local time 0, which is the start value.
            local = r.duration;
        } else {
            loop = static_cast<int64_t>(std::floor(p / r.duration + 1e-9));
            local = p - static_cast<double>(loop) * r.duration;
        }
    }
    // A zero-length tween goes straight to its end value.
    float t = r.duration > 0 ? static_cast<float>(local / r.duration) : 1.0f;
    // Odd yoyo loops run backward, so a yoyo of two loops finishes at t = 0.
    if (r.loopType == LoopType::Yoyo && (loop & 1)) t = 1 - t;
    const float eased = r.curve ? r.curve->Evaluate(t) : EvaluateEase(r.ease, t);

    if (r.isSequence) {
        // Loops passed on the way are played to their end first, so what sits at the end of
        // a loop (completions, callbacks) runs once per loop.
        for (int64_t done = r.sequenceLoop; done < loop; ++done) {
            // A backward loop ends at time 0, a forward one at the full duration.
            bool back = r.loopType == LoopType::Yoyo && (done & 1);
            if (!ApplySequence(index, back ? 0 : r.duration, done)) return false;
        }
        if (!ApplySequence(index, static_cast<double>(eased) * r.duration, loop)) return false;
    } else if (r.driver) {
        r.driver->Apply(eased);
        auto [first, last] = r.driver->TakeReachedPoints();
        // The callback is tested on each pass because it may clear itself.
        for (int k = first; k < last && r.onPointReached; ++k) {
            r.onPointReached(k);
            if (!alive()) return false;
        }
    }

    // Loops finished on the way forward; a zero-length tween finishes its one loop now.
    if (r.onStepComplete && p > old && r.duration > 0) {
        // Counts the boundaries in (old, p]. With duration 1, going from 0.5 to 2.2 fires for
        // loops 1 and 2; going on from exactly 1.0 does not fire for loop 1 again.
        auto after = static_cast<int64_t>(std::floor(old / r.duration + 1e-9)) + 1;
        auto upTo = static_cast<int64_t>(std::floor(p / r.duration + 1e-9));
        for (int64_t k = after; k <= upTo; ++k) {
            r.onStepComplete();
            if (!alive()) return false;
        }
    } else if (r.onStepComplete && r.duration <= 0 && !r.completed) {
        r.onStepComplete();
        if (!alive()) return false;
    }
    if (r.onUpdate) {
        r.onUpdate();
        if (!alive()) return false;
    }
    const bool atEnd = p >= total;
    if (atEnd && !r.completed) {
        // Set before the callback, so completing the tween again from inside onComplete does
        // nothing.
        r.completed = true;
        if (r.onComplete) {
            r.onComplete();
            if (!alive()) return false;
        }
    } else if (!atEnd) {
        // Moving back off the end lets the completion run again, as in a later loop of a parent
        // sequence.
        r.completed = false;
    }
    return true;
}

void TweenSystem::KillSlot(uint32_t index, bool complete) {
    TweenRecord& r = *slots_[index];
    if (!r.alive) return;
    const uint32_t generation = r.generation;
    if (complete && !r.completed) {
        CompleteSlot(index);
        if (!r.alive || r.generation != generation) return;  // a callback killed it already
    }
    // Marked dead before the children and onKill are handled, so a nested kill of the same tween
    // returns at once. The record itself stays intact until Sweep, since callers may still hold a
    // reference to it.
    r.alive = false;
    if (++r.generation == 0) r.generation = 1;
    dead_.push_back(index);
    for (const SequenceItem& item : r.items)
        if (item.child.index != 0 && Get(item.child)) KillSlot(item.child.index, false);
    if (r.onKill) {
        // Moved out so the function outlives its own call; a moved-from std::function has an
        // unspecified value, hence the explicit null.
        auto onKill = std::move(r.onKill);
        r.onKill = nullptr;
        onKill();
    }
}

void TweenSystem::CompleteSlot(uint32_t index) {
    TweenRecord& r = *slots_[index];
    if (r.completed) return;
    if (r.loops < 0) {
        // An endless tween completes at the end of the loop it is in.
        int64_t loop = r.Started() && r.duration > 0
                           ? static_cast<int64_t>(std::floor(r.position / r.duration))
                           : 0;
        // With duration 2 and position 5 the tween is in its third loop, so loops becomes 3.
        r.loops = static_cast<int>(loop + 1);
    }
    r.delayElapsed = r.delay;
    Goto(index, r.Total());
}

void TweenSystem::Kill(TweenId id, bool complete) {
    if (Get(id)) KillSlot(id.index, complete);
}

void TweenSystem::Complete(TweenId id) {
    TweenRecord* r = Get(id);
    if (!r) return;
    CompleteSlot(id.index);
    // A nested tween stays alive after completing, because its sequence may still rewind and
    // replay it. The id is looked up again since a callback may have killed the tween.
    if (Get(id) && r->parent == 0) KillSlot(id.index, false);
}

int TweenSystem::KillTarget(ObjectHandle target, bool complete) {
    int killed = 0;
    // Walks the slots rather than active_, which drops nested tweens.
    for (uint32_t i = 1; i < slots_.size(); ++i) {
        TweenRecord& r = *slots_[i];
        if (!r.alive || !r.hasTarget || !(r.target == target)) continue;
        KillSlot(i, complete);
        ++killed;
    }
    return killed;
}

void TweenSystem::Sweep() {
    for (uint32_t index : dead_) {
        // The only place where slots become reusable. It must not run while a record is still in
        // use further up the stack.
        slots_[index]->Reset();
        free_.push_back(index);
    }
    dead_.clear();
}

}  // namespace engine
