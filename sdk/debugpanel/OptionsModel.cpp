/*
 * Turns the registered containers into a sorted snapshot of entries and keeps it current. Refresh
 * drives it: a changed registry or an expired owner causes a full Rebuild, otherwise just the
 * announced names are read again. Change handlers only note a name in Pending, whose mutex stands
 * between the announcing threads and the one that calls Refresh. Write and Run act through the
 * stored definition while holding its owner.
 */
#include "sdk/debugpanel/OptionsModel.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>

#include "sdk/debugpanel/DebugPanel.h"
#include "sdk/debugpanel/PropertyChanged.h"

namespace sdk::debugpanel {

// Names announced as changed and not yet read again; "" stands for every property.
struct OptionsModel::Pending {
    std::mutex mutex;
    std::set<std::string> names;
};

OptionsModel::OptionsModel() : pending_(std::make_shared<Pending>()) {}

OptionsModel::~OptionsModel() {
    Unsubscribe();
}

void OptionsModel::Unsubscribe() {
    for (const Subscription& s : subscriptions_)
        if (auto c = s.container.lock())
            if (auto* notifier = dynamic_cast<INotifyPropertyChanged*>(c.get()))
                notifier->RemovePropertyChangedHandler(s.token);
    subscriptions_.clear();
}

void OptionsModel::Read(Entry& entry) {
    if (entry.definition.kind == OptionKind::Action || !entry.definition.get) return;
    // The conversion keeps the shown value in the type that matches the kind, whatever the getter
    // returned.
    entry.shown = ConvertValue(entry.definition.get(), entry.definition.kind);
}

void OptionsModel::Rebuild() {
    Unsubscribe();
    categories_.clear();
    {
        std::lock_guard lock(pending_->mutex);
        // Names noted so far can be dropped because the properties are about to be read afresh.
        pending_->names.clear();
    }
    std::map<std::string, std::vector<Entry>> byCategory;
    for (const auto& container : DebugPanel::Containers()) {
        for (OptionDefinition& d : container->Options()) {
            // Copied out before the next line moves the definition away.
            std::string category = d.category.empty() ? "Default" : d.category;
            Entry e{std::move(d), OptionValue{}, container};
            Read(e);
            byCategory[category].push_back(std::move(e));
        }
        if (auto* notifier = dynamic_cast<INotifyPropertyChanged*>(container.get())) {
            // Held weakly, so a handler called after the model is gone finds nothing to lock and
            // does nothing.
            std::weak_ptr<Pending> pending = pending_;
            uint64_t token = notifier->AddPropertyChangedHandler(
                [pending](const void*, const PropertyChangedEventArgs& args) {
                    if (auto p = pending.lock()) {
                        std::lock_guard lock(p->mutex);
                        p->names.insert(args.PropertyName);
                    }
                });
            subscriptions_.push_back({container, token});
        }
    }
    for (auto& [name, entries] : byCategory) {
        // Priorities 5, none and -1 come out as -1, none (counted as 0), 5. Entries equal in
        // priority and name keep their registration order.
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.definition.SortKey() != b.definition.SortKey())
                return a.definition.SortKey() < b.definition.SortKey();
            return a.definition.name < b.definition.name;
        });
        categories_.push_back({name, std::move(entries)});
    }
}

void OptionsModel::Refresh() {
    bool ownerGone = false;
    // A container's death does not change the registry's revision, so expired owners are looked
    // for here.
    for (const Category& c : categories_)
        for (const Entry& e : c.entries) ownerGone = ownerGone || e.owner.expired();
    const uint64_t revision = DebugPanel::Revision();
    if (revision != revision_ || ownerGone) {
        // This revision was read before the Rebuild, so a container registered meanwhile makes the
        // next Refresh rebuild again.
        revision_ = revision;
        Rebuild();
        return;
    }
    std::set<std::string> names;
    {
        std::lock_guard lock(pending_->mutex);
        // Swapped out so that the getters run without the lock; one that announces a change would
        // otherwise block on this mutex.
        names.swap(pending_->names);
    }
    if (names.empty()) return;
    const bool all = names.count("") != 0;
    for (Category& c : categories_)
        for (Entry& e : c.entries)
            if (all || names.count(e.definition.name)) Read(e);
}

// The pointer is good until the next Rebuild, which replaces the entries.
const OptionsModel::Entry* OptionsModel::Find(std::string_view name) const {
    for (const Category& c : categories_)
        for (const Entry& e : c.entries)
            if (e.definition.name == name) return &e;
    return nullptr;
}

OptionsModel::Entry* OptionsModel::FindMutable(std::string_view name) {
    return const_cast<Entry*>(Find(name));
}

bool OptionsModel::Write(std::string_view name, OptionValue value) {
    Entry* e = FindMutable(name);
    if (!e || e->definition.kind == OptionKind::Action || !e->definition.set) return false;
    auto owner = e->owner.lock();  // keeps the container alive through its setter
    if (!owner) return false;
    // Writing 2.6 to an Int option hands the setter 3; if the setter limits that to 2, the read
    // below shows 2.
    e->definition.set(ConvertValue(value, e->definition.kind));
    Read(*e);
    return true;
}

bool OptionsModel::Run(std::string_view name) {
    Entry* e = FindMutable(name);
    if (!e || e->definition.kind != OptionKind::Action || !e->definition.run) return false;
    auto owner = e->owner.lock();
    if (!owner) return false;
    // Nothing is read back here: values the action changed show up once their container announces
    // them or the list is rebuilt.
    e->definition.run();
    return true;
}

}  // namespace sdk::debugpanel
