/*
 * Keeps a map from name to tween, where an entry stays after its call has run until the name is
 * cancelled or scheduled again. Being in the map therefore does not mean being pending, so the
 * queries also ask the tween.
 */
#include "src/services/NamedDelayedCalls.h"

#include "engine/core/Component.h"

namespace ropemaze {

void NamedDelayedCalls::Schedule(const std::string& name, float delaySeconds,
                                 std::function<void()> call) {
    // Replacing the map entry alone would leave the earlier tween running, and both calls would
    // fire.
    Cancel(name);
    engine::Tween tween = engine::Tween::DelayedCall(delaySeconds, std::move(call));
    tween.SetUnscaled().SetTarget(&owner_);
    pending_[name] = {tween, delaySeconds};
}

void NamedDelayedCalls::Cancel(const std::string& name) {
    auto it = pending_.find(name);
    if (it == pending_.end()) return;
    it->second.tween.Kill();
    pending_.erase(it);
}

bool NamedDelayedCalls::IsScheduled(const std::string& name) const {
    auto it = pending_.find(name);
    return it != pending_.end() && it->second.tween.IsActive();
}

float NamedDelayedCalls::DelayOf(const std::string& name) const {
    return IsScheduled(name) ? pending_.at(name).delay : -1;
}

}  // namespace ropemaze
