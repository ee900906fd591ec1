/*
 * Keeps weak references to option containers in one mutex-guarded registry with a revision
 * counter. Changes to the list raise the counter, and a reader compares it with the value it last
 * saw to decide whether to fetch the containers again. A container that simply dies leaves the
 * counter alone, so readers must notice expired ones themselves.
 */
#include "sdk/debugpanel/DebugPanel.h"

#include <algorithm>
#include <mutex>

namespace sdk::debugpanel {

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::weak_ptr<OptionContainer>> containers;
    uint64_t revision = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

void DebugPanel::AddOptionContainer(const std::shared_ptr<OptionContainer>& container) {
    if (!container) return;
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& weak : r.containers)
        if (weak.lock() == container) return;
    r.containers.push_back(container);
    ++r.revision;
}

void DebugPanel::RemoveOptionContainer(const OptionContainer& container) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    const size_t before = r.containers.size();
    // Expired entries are swept out too, so the revision can rise even when the given container
    // was never registered.
    std::erase_if(r.containers, [&](const std::weak_ptr<OptionContainer>& weak) {
        auto live = weak.lock();
        return !live || live.get() == &container;
    });
    if (r.containers.size() != before) ++r.revision;
}

std::vector<std::shared_ptr<OptionContainer>> DebugPanel::Containers() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Strong references keep the containers alive for the caller after the lock is released.
    std::vector<std::shared_ptr<OptionContainer>> live;
    for (const auto& weak : r.containers)
        if (auto c = weak.lock()) live.push_back(std::move(c));
    return live;
}

uint64_t DebugPanel::Revision() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.revision;
}

void DebugPanel::ClearOptionContainers() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    r.containers.clear();
    ++r.revision;
}

}  // namespace sdk::debugpanel
