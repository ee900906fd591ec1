#pragma once
// The attribution service: the game sends named events, optionally with a map of text
// values (kept in the order they were inserted), to the installed EventSink. Main thread.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sdk::analytics {

class Attribution {
public:
    Attribution() = delete;

    using Values = std::vector<std::pair<std::string, std::string>>;
    static void SendEvent(std::string_view name, Values values = {});
};

}  // namespace sdk::analytics
