#pragma once
// One-shot calls scheduled by name on a component, after a delay in unscaled seconds: a
// name has at most one call pending (scheduling it again replaces the earlier one), and the
// calls end with their component.

#include <functional>
#include <map>
#include <string>

#include "engine/tween/Tween.h"

namespace engine {
class Component;
}

namespace ropemaze {

class NamedDelayedCalls {
public:
    explicit NamedDelayedCalls(engine::Component& owner) : owner_(owner) {}

    void Schedule(const std::string& name, float delaySeconds, std::function<void()> call);
    void Cancel(const std::string& name);
    bool IsScheduled(const std::string& name) const;
    // The delay the pending call of `name` was scheduled with, or -1 when none is pending.
    float DelayOf(const std::string& name) const;

private:
    struct Pending {
        engine::Tween tween;
        float delay = 0;
    };
    engine::Component& owner_;
    std::map<std::string, Pending> pending_;
};

}  // namespace ropemaze
