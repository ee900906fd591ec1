#pragma once
// What the panel's options page shows, apart from how it is drawn: every registered option,
// grouped by category (categories by name), each category ordered by sort priority and then
// by name, with the value the panel last read for each property.
//
// The panel reads a property when the list is built, right after the tester writes it (so
// a setter that refuses a value shows the old one again), and when its container announces
// a change; otherwise the shown value stays as it was read. Main thread, except that the
// change notifications may come from any thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/debugpanel/OptionContainer.h"

namespace sdk::debugpanel {

class OptionsModel {
public:
    struct Entry {
        OptionDefinition definition;
        OptionValue shown;  // properties: the value as last read
        std::weak_ptr<OptionContainer> owner;
    };
    struct Category {
        std::string name;
        std::vector<Entry> entries;
    };

    OptionsModel();
    ~OptionsModel();
    OptionsModel(const OptionsModel&) = delete;
    OptionsModel& operator=(const OptionsModel&) = delete;

    // Rebuilds the list when containers came or went, then reads again every property whose
    // change was announced since the last refresh.
    void Refresh();
    const std::vector<Category>& Categories() const { return categories_; }
    // The first option of that name, or null.
    const Entry* Find(std::string_view name) const;

    // Writes a property (converted to its kind) through its container and reads it back;
    // runs an action. False when there is no such option or its container is gone.
    bool Write(std::string_view name, OptionValue value);
    bool Run(std::string_view name);

private:
    struct Pending;
    Entry* FindMutable(std::string_view name);
    void Rebuild();
    void Unsubscribe();
    static void Read(Entry& entry);

    std::vector<Category> categories_;
    uint64_t revision_ = UINT64_MAX;
    std::shared_ptr<Pending> pending_;  // shared with the handlers, which may outlive us
    struct Subscription {
        std::weak_ptr<OptionContainer> container;
        uint64_t token;
    };
    std::vector<Subscription> subscriptions_;
};

}  // namespace sdk::debugpanel
