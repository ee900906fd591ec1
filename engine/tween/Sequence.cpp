/*
 * Builds a timeline by forwarding each call to the tween system with this sequence's id and a
 * placement. The handle stores nothing beyond that id, so copies refer to the same timeline. Order
 * of calls matters, since appending and joining depend on what was added before. When no system is
 * found, the builder calls change nothing but still return the sequence for chaining.
 */
#include "engine/tween/Sequence.h"

#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
using Placement = TweenSystem::Placement;
}

Sequence Sequence::Create() {
    TweenSystem* system = TweenSystem::Require();
    return system ? Sequence{system->CreateSequence()} : Sequence{};
}

Sequence& Sequence::Append(Tween tween) {
    // Only the tween's id is passed on, so a Sequence given as a Tween loses nothing and can be
    // nested.
    if (auto* s = TweenSystem::Find()) s->AddToSequence(id_, tween.Id(), Placement::Append, 0);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (auto* s = TweenSystem::Find()) s->AddToSequence(id_, tween.Id(), Placement::Join, 0);
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (auto* s = TweenSystem::Find()) s->AddToSequence(id_, tween.Id(), Placement::Insert, time);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenSystem::Find()) s->AddInterval(id_, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> action) {
    if (auto* s = TweenSystem::Find()) s->AddCallback(id_, Placement::Append, 0, std::move(action));
    return *this;
}

Sequence& Sequence::JoinCallback(std::function<void()> action) {
    if (auto* s = TweenSystem::Find()) s->AddCallback(id_, Placement::Join, 0, std::move(action));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> action) {
    if (auto* s = TweenSystem::Find())
        s->AddCallback(id_, Placement::Insert, time, std::move(action));
    return *this;
}

}  // namespace engine
