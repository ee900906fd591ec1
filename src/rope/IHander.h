#pragma once
// Everything the hand can touch: items to find, the maze-runner goal, coins and traps. The
// hand's cell probe tells each touchable thing in its cell that it was touched; the thing
// decides what happens (a box is taken, a coin collected, a trap springs).

namespace ropemaze {

class HandDrag;

class IHander {
public:
    virtual ~IHander() = default;
    // The hand touched this thing; `hand` is null when the hand lets go of it.
    virtual void OntriggerHand(HandDrag* hand) = 0;
    virtual bool Grabbable() const = 0;
};

}  // namespace ropemaze
