// Sequences: building one (nested tweens, callbacks and gaps placed on its timeline) and
// playing it, which moves every nested tween to the sequence's time.

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// Brings every item to the time `local` within the given loop. The direction comes from comparing
// it with the time of the previous call, which decides the item order and whether callbacks fire.
// Returns false once a callback has killed the sequence.
bool TweenSystem::ApplySequence(uint32_t index, double local, int64_t loop) {
    TweenRecord& s = *slots_[index];
    const uint32_t generation = s.generation;
    auto alive = [&] { return s.alive && s.generation == generation; };

    if (loop != s.sequenceLoop) {
        s.sequenceLoop = static_cast<int>(loop);
        if (s.loopType == LoopType::Restart) {
            // A new loop starts from scratch: put every nested tween back to its start.
            for (size_t j = s.items.size(); j-- > 0;) {
                // Rewinds from last to first, so where several tweens drive the same value, the
                // earliest one writes last and its start value stands.
                TweenId child = s.items[j].child;
                TweenRecord* c = Get(child);
                if (c && c->Started() && !Goto(child.index, 0)) continue;
                if (!alive()) return false;
            }
            // Lies below any item time, so a callback placed at 0 fires again in the new loop; a
            // previous time of 0 would already count as past it.
            s.sequenceLocal = -1;
        }
    }
    const double previous = s.sequenceLocal;
    const bool forward = local >= previous;
    // A started sequence refuses new items, so this count and the item references hold while
    // callbacks run.
    const size_t n = s.items.size();
    for (size_t j = 0; j < n; ++j) {
        const SequenceItem& item = s.items[forward ? j : n - 1 - j];
        if (item.child.index == 0) {
            // Callbacks fire when the sequence passes their time going forward; the slack
            // keeps a time summed from float durations from slipping to the next frame.
            const double at = item.start - kSlack;
            // The range excludes `previous` and includes `local`, so a callback fires once per
            // pass. One at 1.0 fires on the step from 0.99 to 1.0 and not on the step from 1.0 to
            // 1.01.
            if (forward && previous < at && at <= local && item.callback) {
                item.callback();
                if (!alive()) return false;
            }
            continue;
        }
        TweenRecord* c = Get(item.child);
        if (!c) continue;
        // Advance never handles the delay of a nested tween, so it is taken off here: start 1,
        // delay 0.5 and local 2 give a child time of 0.5.
        double childTime = local - item.start - c->delay;
        if (childTime < 0 && childTime > -kSlack) childTime = 0;
        if (childTime < 0) {
            // Playing backward past a tween's start returns it to 0; going forward, a tween that
            // is not due yet is left alone.
            if (!forward && c->Started() && c->position > 0) Goto(item.child.index, 0);
        } else {
            const double total = c->Total();
            // Snaps to the end, so rounding does not hold the completion back a frame.
            const double cp = childTime + kSlack >= total ? total : childTime;
            // A tween already at this position is skipped, so a finished one does not run its
            // update callback every frame. An unstarted one is always moved, which starts it even
            // at time 0.
            if (!c->Started() || c->position != cp) Goto(item.child.index, cp);
        }
        if (!alive()) return false;
    }
    s.sequenceLocal = local;
    return true;
}

TweenRecord* TweenSystem::BuildableSequence(TweenId sequence) {
    // A dead id or a plain tween gives null without a warning.
    TweenRecord* s = Get(sequence);
    if (!s || !s->isSequence) return nullptr;
    if (s->Started()) {
        Log::Warning("Sequence: cannot add to a sequence that has started");
        return nullptr;
    }
    return s;
}

bool TweenSystem::AddToSequence(TweenId sequence, TweenId child, Placement placement, double time) {
    TweenRecord* s = BuildableSequence(sequence);
    TweenRecord* c = Get(child);
    if (!s || !c) return false;
    if (c->Started() || c->parent != 0 || child == sequence) {
        Log::Warning("Sequence: a tween that has started or is nested already cannot be added");
        return false;
    }
    // Walks up from the receiving sequence. If A holds B, adding A to B meets A on the way and is
    // refused; a loop of parents would never end.
    for (uint32_t up = s->parent; up != 0; up = slots_[up]->parent) {
        if (up == child.index) {
            Log::Warning("Sequence: cannot nest a sequence inside itself");
            return false;
        }
    }
    if (c->loops < 0) {
        Log::Warning("Sequence: an endless tween plays one loop inside a sequence");
        c->loops = 1;
    }
    // Append starts at the current end, Join with the last nested tween. After appending a span of
    // 1 and joining one of 2, both start at 0, the duration is 2 and the next append starts at 2.
    double start = placement == Placement::Append ? s->duration
                   : placement == Placement::Join ? s->lastItemStart
                                                  : std::max(0.0, time);
    s->lastItemStart = start;
    s->duration = std::max(s->duration, start + c->Span());
    // From here on OnTweenUpdate leaves the child to its sequence and drops it from active_.
    c->parent = sequence.index;
    s->items.push_back({child, start, nullptr});
    return true;
}

bool TweenSystem::AddCallback(TweenId sequence, Placement placement, double time,
                              std::function<void()> callback) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return false;
    double at = placement == Placement::Append ? s->duration
                : placement == Placement::Join ? s->lastItemStart
                                               : std::max(0.0, time);
    // lastItemStart stays as it is, so a later Join still lines up with the last nested tween, not
    // with this callback.
    s->duration = std::max(s->duration, at);
    s->items.push_back({TweenId{}, at, std::move(callback)});
    return true;
}

bool TweenSystem::AddInterval(TweenId sequence, double seconds) {
    TweenRecord* s = BuildableSequence(sequence);
    if (!s) return false;
    // A gap is only added length with no item of its own; the next append starts after it.
    // Negative gaps count as 0.
    s->duration += std::max(0.0, seconds);
    return true;
}

}  // namespace engine
