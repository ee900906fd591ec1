#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Build it before it
// starts (before the next tween update); nested tweens are then driven by the sequence
// alone, and a sequence can be nested in another.
//
//     Sequence::Create()
//         .Append(Tween::Scale(title, 1, 0.15f))   // 0.00 - 0.15
//         .AppendInterval(1.5f)                    // 0.15 - 1.65
//         .Append(Tween::Scale(title, 0, 0.15f))   // 1.65 - 1.80
//         .Join(Tween::To<float>(...))             // starts with the previous: 1.65
//         .AppendCallback(done)                    // 1.80
//         .SetUnscaled();
//
// Callbacks inside a sequence fire when its clock passes their time going forward (not while
// a yo-yo loop plays back). A nested tween keeps its own ease, delay and finite loops; an
// endless nested tween plays one loop. Nested tweens run on the sequence's clock: their own
// SetUnscaled and Pause do nothing, so set the clock on the sequence.

#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    // After everything added so far.
    Sequence& Append(Tween tween);
    // Starting together with the item added last.
    Sequence& Join(Tween tween);
    // At `time` seconds on the sequence's clock.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> action);
    Sequence& JoinCallback(std::function<void()> action);
    Sequence& InsertCallback(float time, std::function<void()> action);

    // The common settings, typed for chaining.
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) {
        Tween::SetLoops(loops, type);
        return *this;
    }
    Sequence& SetUnscaled(bool unscaled = true) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    Sequence& SetTarget(const Object* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> action) {
        Tween::OnComplete(std::move(action));
        return *this;
    }

private:
    explicit Sequence(TweenId id) : Tween(id) {}
};

}  // namespace engine
