#pragma once
// An object whose options the debug panel lists. It describes its options once, in the order
// it declares them; the panel reads and writes them through the getters, setters and actions
// of those descriptions. A container that also implements INotifyPropertyChanged tells the
// panel when a value changed by other means, and the panel reads that value again.

#include <vector>

#include "sdk/debugpanel/OptionDefinition.h"

namespace sdk::debugpanel {

class OptionContainer {
public:
    virtual ~OptionContainer() = default;
    virtual std::vector<OptionDefinition> Options() = 0;
};

}  // namespace sdk::debugpanel
