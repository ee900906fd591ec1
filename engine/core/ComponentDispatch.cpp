/*
 * Keeps one list of component pointers per hook and calls the hooks in list order. Sync puts a
 * component that has not started on the start list; RunStart calls OnStart and syncs again, which
 * moves it to the lists its hooks_ bits name. Each component stores its own position in every
 * list, so adding and removing need no search, and Add, Remove and Compact must keep those
 * positions right.
 */
#include "engine/core/ComponentDispatch.h"

#include "engine/core/Component.h"

namespace engine {

int32_t& ComponentDispatch::SlotOf(Component& c, List list) {
    switch (list) {
        case kUpdate:
            return c.updateSlot_;
        case kPhysicsStep:
            return c.physicsSlot_;
        case kAfterFrame:
            return c.afterFrameSlot_;
        default:
            return c.startSlot_;
    }
}

void ComponentDispatch::Add(Component& c, List list) {
    int32_t& slot = SlotOf(c, list);
    if (slot >= 0) return;
    slot = static_cast<int32_t>(lists_[list].size());
    lists_[list].push_back(&c);
}

void ComponentDispatch::Remove(Component& c, List list) {
    int32_t& slot = SlotOf(c, list);
    if (slot < 0) return;
    lists_[list][static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    // The hole closes at the end of the list's next pass: compacting here would make
    // removing many components at once (a scene unloaded) quadratic.
    holes_[list] = true;
}

void ComponentDispatch::Sync(Component& c) {
    const bool live = c.enabledCalled_ && !c.destroyedCalled_;
    // Until OnStart has run, the start list is the only one a component joins, so no per-frame
    // hook can come before it.
    if (live && !c.started_) {
        Add(c, kStart);
        return;
    }
    Remove(c, kStart);
    auto sync = [&](List list, uint8_t hook) {
        if (live && (c.hooks_ & hook))
            Add(c, list);
        else
            Remove(c, list);
    };
    sync(kUpdate, Component::kUpdate);
    sync(kPhysicsStep, Component::kPhysicsStep);
    sync(kAfterFrame, Component::kAfterFrame);
}

void ComponentDispatch::Run(List list) {
    auto& v = lists_[list];
    ++depth_[list];
    const size_t count = v.size();  // components listed during the pass wait for the next
    for (size_t i = 0; i < count; ++i) {
        // Read by index each time, because a hook may add components and make the vector
        // reallocate.
        Component* c = v[i];
        if (!c) continue;
        switch (list) {
            case kUpdate:
                c->OnUpdate();
                break;
            case kPhysicsStep:
                c->OnPhysicsStep();
                break;
            case kAfterFrame:
                c->OnAfterFrame();
                break;
            default:
                break;
        }
    }
    --depth_[list];
    // A hook may run the same list again; only the outermost pass compacts, since moving entries
    // would upset the loop around it.
    if (depth_[list] == 0) Compact(list);
}

void ComponentDispatch::RunStart() {
    auto& v = lists_[kStart];
    if (v.empty() || depth_[kStart] > 0) return;
    ++depth_[kStart];
    for (size_t i = 0; i < v.size(); ++i) {  // grows while starts create components
        Component* c = v[i];
        if (!c) continue;
        // Taken off the list before OnStart, so a Sync from inside the hook finds it started and
        // no longer pending.
        v[i] = nullptr;
        c->startSlot_ = -1;
        holes_[kStart] = true;
        c->started_ = true;
        c->OnStart();
        Sync(*c);
    }
    --depth_[kStart];
    Compact(kStart);
}

void ComponentDispatch::Compact(List list) {
    if (!holes_[list]) return;
    auto& v = lists_[list];
    size_t out = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i]) continue;
        // With A, a hole and B, B moves from slot 2 to slot 1 and the list shrinks to two.
        SlotOf(*v[i], list) = static_cast<int32_t>(out);
        v[out++] = v[i];
    }
    v.resize(out);
    holes_[list] = false;
}

size_t ComponentDispatch::Count(List list) const {
    size_t n = 0;
    for (Component* c : lists_[list]) n += c != nullptr;
    return n;
}

}  // namespace engine
