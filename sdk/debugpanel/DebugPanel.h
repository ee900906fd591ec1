#pragma once
// The debug panel's registry: the option containers the game registered, in registration
// order. The panel holds containers weakly, so one that is gone simply drops out of the
// list. Safe from any thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "sdk/debugpanel/OptionContainer.h"

namespace sdk::debugpanel {

class DebugPanel {
public:
    DebugPanel() = delete;

    // Registering a container twice keeps one entry.
    static void AddOptionContainer(const std::shared_ptr<OptionContainer>& container);
    static void RemoveOptionContainer(const OptionContainer& container);
    // The live containers, oldest registration first.
    static std::vector<std::shared_ptr<OptionContainer>> Containers();
    // Changes whenever a container is added or removed, so views know when to rebuild.
    static uint64_t Revision();
    // Forgets every container (tests, and a game that starts over).
    static void ClearOptionContainers();
};

}  // namespace sdk::debugpanel
