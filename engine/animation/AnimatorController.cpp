/*
 * Finds states by hashing each name in list order, so the first match wins.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"

namespace engine {

const AnimatorState* AnimatorController::FindState(int32_t hash) const {
    for (const auto& s : states)
        if (Animator::NameHash(s.name) == hash) return &s;
    return nullptr;
}

// A default name that matches no state falls back to the first state, as an empty one does.
const AnimatorState* AnimatorController::DefaultState() const {
    if (!defaultState.empty())
        if (const AnimatorState* s = FindState(Animator::NameHash(defaultState))) return s;
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
