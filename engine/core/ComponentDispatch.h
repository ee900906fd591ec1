#pragma once
// The engine's per-frame call lists. A component is listed for a hook only while it is
// started, enabled and on an active object, and only for the hooks its type overrides, so
// a frame touches no component that has nothing to do. Removal leaves a hole that the next
// compaction closes, which keeps call order stable and lets passes survive changes made by
// the components they call. Steady-state passes allocate nothing.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class ComponentDispatch {
public:
    enum List : uint8_t { kUpdate, kPhysicsStep, kAfterFrame, kStart, kListCount };

    void Add(Component& c, List list);
    void Remove(Component& c, List list);
    // Adds to or removes from the per-frame lists according to the component's state.
    void Sync(Component& c);

    void RunUpdate() { Run(kUpdate); }
    void RunPhysicsStep() { Run(kPhysicsStep); }
    void RunAfterFrame() { Run(kAfterFrame); }
    // Starts every pending component, including those that pending starts create.
    void RunStart();

    size_t Count(List list) const;

private:
    void Run(List list);
    void Compact(List list);
    static int32_t& SlotOf(Component& c, List list);

    std::vector<Component*> lists_[kListCount];
    bool holes_[kListCount] = {};
    int depth_[kListCount] = {};
};

}  // namespace engine
