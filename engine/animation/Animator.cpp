/*
 * Runs a state machine described by a controller and makes a Figure play the matching animations.
 * Each update moves the current state's clock on, then takes the first transition in the
 * controller's order that fits. OnCreate, Play and Advance all change state through Enter, which
 * keeps the clock and the figure in step. States and parameters are looked up by name hash.
 */
#include "engine/animation/Animator.h"

#include <string>

#include "engine/animation/Figure.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// FNV-1a in unsigned arithmetic, where overflow wraps; names that differ only in case count as
// different.
int32_t Animator::NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

void Animator::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v("controller", controller);
    v("figure", figure);
    v("speed", speed);
}

void Animator::OnCreate() {
    const AnimatorController* c = controller.Get();
    if (!c) return;
    // Values set before creation are kept, and the first of two parameters with the same name
    // supplies the default.
    for (const auto& p : c->parameters)
        if (!params_.contains(NameHash(p.name))) params_[NameHash(p.name)] = p.defaultValue;
    // A state played before creation (by the code that built the object) wins.
    if (!state_)
        if (const AnimatorState* s = c->DefaultState()) Enter(*s, 0, 0);
}

float Animator::Param(int32_t hash) const {
    auto it = params_.find(hash);
    return it == params_.end() ? 0.0f : it->second;
}

Figure* Animator::TargetFigure() const {
    if (Figure* f = figure.Get()) return f;
    return Owner().GetComponentInChildren<Figure>(true);
}

// The result is above zero on every path, so NormalizedTime can divide by it.
float Animator::StateLength(const AnimatorState& s) const {
    if (s.length > 0) return s.length;
    if (Figure* f = TargetFigure())
        if (const FigureData* d = f->data.Get())
            if (const FigureAnimation* a = d->FindAnimation(s.figureAnimation);
                a && a->duration > 0)
                return a->duration;
    return 1;
}

// Not wrapped for loops: 3 s into a 2 s state gives 1.5.
float Animator::NormalizedTime() const {
    return state_ ? stateTime_ / StateLength(*state_) : 0.0f;
}

void Animator::Enter(const AnimatorState& s, float normalizedTime, float mixSeconds) {
    state_ = &s;
    // state_ points into the controller's data, so the controller it came from is held with it.
    stateFrom_.Hold(controller.Get());
    stateHash_ = NameHash(s.name);
    stateTime_ = normalizedTime * StateLength(s);
    if (s.figureAnimation.empty()) return;
    if (Figure* f = TargetFigure()) {
        f->Play(s.figureAnimation, s.loop, 0, mixSeconds);
        // Dividing offsets the figure's own time scale: at 2, starting 1 s in asks for 0.5 s.
        if (stateTime_ > 0) f->Advance(stateTime_ / (f->timeScale != 0 ? f->timeScale : 1));
    }
}

void Animator::Play(int32_t stateHash, float normalizedTime) {
    const AnimatorController* c = controller.Get();
    const AnimatorState* s = c ? c->FindState(stateHash) : nullptr;
    if (!s) {
        Log::Warning("Animator on '" + Owner().Name() + "' has no state with hash " +
                     std::to_string(stateHash));
        return;
    }
    Enter(*s, normalizedTime, 0);
}

// A negative exitTime means no wait. Every condition must pass, an unset parameter reads as 0, and
// an unknown mode fails.
bool Animator::Holds(const AnimatorTransition& t) const {
    if (t.exitTime >= 0 && NormalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions) {
        float v = Param(NameHash(c.parameter));
        bool ok = c.mode == "true"        ? v != 0
                  : c.mode == "false"     ? v == 0
                  : c.mode == "greater"   ? v > c.threshold
                  : c.mode == "less"      ? v < c.threshold
                  : c.mode == "equals"    ? v == c.threshold
                  : c.mode == "notEquals" ? v != c.threshold
                                          : false;
        if (!ok) return false;
    }
    return true;
}

void Animator::Advance(float seconds) {
    const AnimatorController* c = controller.Get();
    if (!c || !state_) return;
    stateTime_ += seconds * speed * state_->speed;
    for (const AnimatorTransition& t : c->transitions) {
        bool any = t.from.empty() || t.from == "*";
        if (!any && t.from != state_->name) continue;
        const AnimatorState* to = c->FindState(NameHash(t.to));
        // A wildcard transition skips the state it leads to; otherwise it would restart that state
        // on each update while its conditions held.
        if (!to || (any && to == state_) || !Holds(t)) continue;
        // Triggers are used up by the transition that reads them.
        for (const auto& cond : t.conditions)
            for (const auto& p : c->parameters)
                if (p.type == "trigger" && p.name == cond.parameter) ResetTrigger(NameHash(p.name));
        Enter(*to, 0, t.duration);
        // One transition per call: state_ has changed, so the remaining ones wait for the next
        // update.
        break;
    }
}

void Animator::OnUpdate() {
    Advance(Time::DeltaTime());
}

}  // namespace engine
