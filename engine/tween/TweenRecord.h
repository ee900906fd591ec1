#pragma once
// The state of one tween or sequence, kept by the tween system in a slot that is reused
// after the tween dies. Gameplay code never sees it; it holds `Tween` handles instead.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/KeyframeCurve.h"
#include "engine/tween/TweenDriver.h"

namespace engine {

enum class LoopType : uint8_t {
    Restart,  // every loop runs from the start value to the end value
    Yoyo,     // odd loops run back from the end value to the start value
};

// Names a tween slot; the generation tells a live tween from an older one in the same slot.
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const TweenId&) const = default;
};

// One entry of a sequence: a nested tween or a callback, at a time on the sequence's clock.
struct SequenceItem {
    TweenId child;  // index 0 for a callback
    double start = 0;
    std::function<void()> callback;
};

struct TweenRecord {
    static constexpr double kEndless = std::numeric_limits<double>::infinity();

    uint32_t generation = 1;
    bool alive = false;
    bool isSequence = false;

    // Settings, fixed before the tween starts.
    double duration = 0;  // seconds of one loop
    double delay = 0;
    int loops = 1;  // negative: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::shared_ptr<const KeyframeCurve> curve;  // replaces `ease` when set
    bool unscaled = false;
    bool paused = false;
    bool hasTarget = false;
    ObjectHandle target;
    uint32_t parent = 0;  // slot of the sequence that drives it; 0 for a top-level tween

    // Progress.
    double delayElapsed = 0;
    double position = -1;  // seconds into the loops; negative until the tween starts
    bool completed = false;

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
    std::function<void(int)> onPointReached;
    std::unique_ptr<TweenDriver> driver;

    // Sequences only.
    std::vector<SequenceItem> items;
    double lastItemStart = 0;   // where a joined item starts
    double sequenceLocal = -1;  // last time applied on the sequence's own clock
    int sequenceLoop = 0;

    bool Started() const { return position >= 0; }
    double Total() const { return loops < 0 ? kEndless : duration * loops; }
    // Delay plus every loop: the span a nested tween takes inside its sequence.
    double Span() const { return delay + Total(); }
    void Reset();  // back to a free slot's defaults, keeping the generation
};

}  // namespace engine
