#pragma once
// Runs every tween and sequence once per frame, at the tween point of the frame (after the
// routines, before the after-frame pass), so completions run on the main thread.
//
// Rules callers rely on:
//  - A tween made before the tween update of a frame (between frames, or during the frame's
//    updates) takes that frame's time step; one made inside a tween callback starts moving
//    next frame. A tween of d seconds completes in the frame in which d seconds have passed.
//  - A tween bound to a target (a scene object or component) is killed, without completing,
//    as soon as the target no longer exists.
//  - A killed tween never runs its completion. Killing a sequence kills what it holds.
//  - Slots of dead tweens are reused, so steady-state updating allocates nothing.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/TweenRecord.h"

namespace engine {

class TweenSystem final : public EngineSystem {
public:
    // Where a nested tween or callback goes in a sequence.
    enum class Placement : uint8_t { Append, Join, Insert };

    TweenSystem();
    ~TweenSystem() override;

    // The current engine's tween system, or null.
    static TweenSystem* Find();
    // Like Find, but installs one when none is there and the engine is between frames.
    static TweenSystem* Require();

    void OnTweenUpdate() override;

    TweenId Create(std::unique_ptr<TweenDriver> driver, float duration, const Object* target);
    TweenId CreateSequence();
    // The live record, or null for a dead or default id.
    TweenRecord* Get(TweenId id);
    const TweenRecord* Get(TweenId id) const;

    // Jumps to the end (running the completion when asked), then kills.
    void Kill(TweenId id, bool complete);
    void Complete(TweenId id);
    // Kills every tween bound to the target, nested ones included; returns how many.
    int KillTarget(ObjectHandle target, bool complete);

    // Sequence building; refused (false, with a warning) once the sequence has started.
    bool AddToSequence(TweenId sequence, TweenId child, Placement placement, double time);
    bool AddCallback(TweenId sequence, Placement placement, double time,
                     std::function<void()> callback);
    bool AddInterval(TweenId sequence, double seconds);

    // Live top-level and nested tweens.
    size_t LiveCount() const;

private:
    // Frame steps are summed in floating point: 9 steps of 1/60 s must count as 0.15 s.
    static constexpr double kSlack = 1e-5;

    TweenId Allocate();
    void Advance(uint32_t index, double dt);
    bool Goto(uint32_t index, double position);  // false when the tween died on the way
    bool ApplySequence(uint32_t index, double local, int64_t loop);
    void KillSlot(uint32_t index, bool complete);
    void CompleteSlot(uint32_t index);
    TweenRecord* BuildableSequence(TweenId sequence);  // null, with a warning, once started
    void Sweep();

    std::vector<std::unique_ptr<TweenRecord>> slots_;  // slot 0 is never used
    std::vector<uint32_t> free_;
    std::vector<uint32_t> dead_;    // killed this frame; their slots are freed after the update
    std::vector<uint32_t> active_;  // top-level tweens, in creation order
};

}  // namespace engine
