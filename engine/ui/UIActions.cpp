/*
 * Maps a pair of type name and method name to a function in one shared table, which Add fills and
 * Invoke searches under the target's own TypeName.
 */
#include "engine/ui/UIActions.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
std::map<std::pair<std::string, std::string>, UIActions::Action, std::less<>>& Table() {
    // Built on first use, so a registration made during static initialisation finds it ready.
    static std::map<std::pair<std::string, std::string>, UIActions::Action, std::less<>> table;
    return table;
}
}  // namespace

void UIActions::Add(std::string_view type, std::string_view method, Action action) {
    // Registering the same pair again replaces the earlier action.
    Table()[{std::string(type), std::string(method)}] = action;
}

bool UIActions::Invoke(Component& target, std::string_view method) {
    auto it = Table().find(std::pair{std::string(target.TypeName()), std::string(method)});
    if (it == Table().end()) {
        Log::Warning("No UI action '" + std::string(method) + "' on " +
                     std::string(target.TypeName()) + " of '" + target.Owner().Name() + "'");
        return false;
    }
    it->second(target);
    return true;
}

}  // namespace engine
