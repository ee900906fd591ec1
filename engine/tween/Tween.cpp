/*
 * Creates tweens and edits their records through lightweight handles. Every factory ends in Drive,
 * which gives the driver to the tween system and returns a handle with the new id. Settings and
 * queries look the record up through Record and do nothing, or return a neutral value, when there
 * is none. Kill and Complete go to the system by id instead.
 */
#include "engine/tween/Tween.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/CounterText.h"
#include "engine/tween/PathDriver.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// --- factories -----------------------------------------------------------------------------

Tween Tween::Drive(const Object* target, std::unique_ptr<TweenDriver> driver, float duration) {
    TweenSystem* system = TweenSystem::Require();
    // The driver is destroyed on this return, and the empty handle still accepts chained calls.
    if (!system) return Tween{};
    return Tween{system->Create(std::move(driver), duration, target)};
}

Tween Tween::Move(Transform& transform, Vector3 to, float duration) {
    Transform* tr = &transform;
    // The getter runs when the tween starts, not here, so a delayed move begins from wherever the
    // transform is by then. The lambdas hold a raw pointer; binding to the owner ends the tween
    // before that pointer can be used after destruction.
    return To<Vector3>(
        &transform.Owner(), [tr] { return tr->Position(); },
        [tr](Vector3 p) { tr->SetPosition(p); }, to, duration);
}

Tween Tween::LocalMove(Transform& transform, Vector3 to, float duration) {
    Transform* tr = &transform;
    return To<Vector3>(
        &transform.Owner(), [tr] { return tr->LocalPosition(); },
        [tr](Vector3 p) { tr->SetLocalPosition(p); }, to, duration);
}

Tween Tween::Scale(Transform& transform, Vector3 to, float duration) {
    Transform* tr = &transform;
    return To<Vector3>(
        &transform.Owner(), [tr] { return tr->LocalScale(); },
        [tr](Vector3 s) { tr->SetLocalScale(s); }, to, duration);
}

Tween Tween::Scale(Transform& transform, float to, float duration) {
    return Scale(transform, Vector3{to, to, to}, duration);
}

Tween Tween::Path(Transform& transform, std::vector<Vector3> points, float duration) {
    return Drive(&transform.Owner(), std::make_unique<PathDriver>(transform, std::move(points)),
                 duration);
}

Tween Tween::DelayedCall(float delay, std::function<void()> action) {
    // The wait is the duration of a tween with no driver, so the action runs as its completion.
    // Calling OnComplete on the returned handle would replace the action.
    Tween t = Drive(nullptr, nullptr, delay);
    t.OnComplete(std::move(action));
    return t;
}

Tween Tween::Counter(const Object* target, std::function<void(const std::string&)> setText,
                     int from, int to, float duration, bool thousandsSeparators) {
    // The text changes only when the shown number does, so labels are not rebuilt per frame.
    auto shown = std::make_shared<long long>(static_cast<long long>(from) - 1);
    // The last shown number sits behind a shared pointer because std::function may copy this
    // lambda, and all copies must compare against the same number. It is a long long so that `from
    // - 1` cannot overflow even for the smallest int.
    auto set = [setText = std::move(setText), shown, thousandsSeparators](int value) {
        if (value == *shown) return;
        *shown = value;
        if (setText) setText(CounterText(value, thousandsSeparators));
    };
    // Linear replaces the default OutQuad, so the count advances at an even rate. Values are
    // rounded to the nearest whole number: 0 to 10 at progress 0.26 shows 3.
    return FromTo<int>(target, std::move(set), from, to, duration).SetEase(Ease::Linear);
}

int Tween::KillTarget(const Object& target, bool complete) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->KillTarget(target.Handle(), complete) : 0;
}

int Tween::KillTarget(const Transform& transform, bool complete) {
    return KillTarget(transform.Owner(), complete);
}

// --- settings ------------------------------------------------------------------------------

TweenRecord* Tween::Record() const {
    // Looked up on each call rather than cached, since the slot can be reused by another tween
    // once this one dies.
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Get(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* r = Record()) {
        r->ease = ease;
        // A curve takes precedence over `ease`, so one set earlier must be dropped for this call
        // to have effect.
        r->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const KeyframeCurve& curve) {
    // The record gets its own copy, so the caller's curve may change or go away afterwards.
    if (auto* r = Record()) r->curve = std::make_shared<const KeyframeCurve>(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative and NaN delays both fail the comparison and become 0.
    if (auto* r = Record()) r->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* r = Record()) {
        // Zero loops would give a total length of 0, so it counts as one. Negative values are kept
        // and mean endless.
        r->loops = loops == 0 ? 1 : loops;
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto* r = Record()) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (auto* r = Record()) {
        // Replaces the binding made by the factory. The driver keeps animating its original
        // object, so after a change that object's lifetime is no longer what ends the tween.
        r->hasTarget = target != nullptr;
        r->target = target ? target->Handle() : ObjectHandle{};
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> action) {
    // Every event has a single slot, here and in the setters below: a second registration replaces
    // the first, and an empty function clears it.
    if (auto* r = Record()) r->onStart = std::move(action);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> action) {
    if (auto* r = Record()) r->onUpdate = std::move(action);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> action) {
    if (auto* r = Record()) r->onStepComplete = std::move(action);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> action) {
    if (auto* r = Record()) r->onComplete = std::move(action);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> action) {
    if (auto* r = Record()) r->onKill = std::move(action);
    return *this;
}

Tween& Tween::OnPointReached(std::function<void(int)> action) {
    if (auto* r = Record()) r->onPointReached = std::move(action);
    return *this;
}

// --- control -------------------------------------------------------------------------------

void Tween::Pause() {
    // Only the flag changes; position and elapsed delay stay, so Play resumes from the same place.
    if (auto* r = Record()) r->paused = true;
}

void Tween::Play() {
    if (auto* r = Record()) r->paused = false;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Find()) system->Kill(id_, complete);
}

void Tween::Complete() {
    if (TweenSystem* system = TweenSystem::Find()) system->Complete(id_);
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Record();
    // Also true for a tween that has not started or is still waiting out its delay.
    return r && !r->paused;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Record();
    return r && r->completed;
}

float Tween::Duration(bool includeLoops) const {
    const TweenRecord* r = Record();
    if (!r) return 0;
    if (!includeLoops) return static_cast<float>(r->duration);
    // The total of an endless tween is infinite, so -1 stands in for it. Delay is not included:
    // 0.5 seconds with 3 loops gives 1.5.
    return r->loops < 0 ? -1.0f : static_cast<float>(r->Total());
}

float Tween::Elapsed() const {
    const TweenRecord* r = Record();
    // The position is -1 until the tween starts, which must not show up as elapsed time.
    return r && r->Started() ? static_cast<float>(r->position) : 0.0f;
}

}  // namespace engine
