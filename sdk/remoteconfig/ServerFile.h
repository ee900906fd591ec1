#pragma once
// The desktop build's remote-configuration "server": an optional JSON file in the data
// folder ("remote_config.json") holding one object of key → value, for example
// { "background_index": 2 }. Read on the service's worker thread.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace sdk::remoteconfig {

struct ServerAnswer {
    enum class Kind { Values, Unreachable, Malformed } kind = Kind::Unreachable;
    nlohmann::json values = nlohmann::json::object();
    std::string problem;  // why the file could not be used
};

class ServerFile {
public:
    static constexpr const char* kFileName = "remote_config.json";
    // A missing or unreadable file is an unreachable server; anything but one JSON object
    // (of any values) is a malformed answer.
    static ServerAnswer Read(const std::filesystem::path& file);
};

}  // namespace sdk::remoteconfig
