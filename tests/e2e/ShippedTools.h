#pragma once
// Runs the shipped executables (the game, the autoplay driver) on a copy of the resources
// and a data folder of a test's own, for the tests that damage content or profiles.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "src/player/GZip.h"
#include "tests/support/TestEngine.h"

namespace shipped_tools {

namespace fs = std::filesystem;

inline std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

struct ToolRun {
    int code = -1;
    std::string out, err;
};

// Runs a shipped executable on the resources and data folder given.
inline ToolRun RunTool(const std::string& binary, const fs::path& resources, const fs::path& data,
                       const std::string& args) {
    const fs::path out = data.parent_path() / "stdout.txt", err = data.parent_path() / "err.txt";
    const std::string command = "ROPEMAZE_RESOURCES='" + resources.string() +
                                "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" + binary +
                                "' --data '" + data.string() + "' " + args + " > '" + out.string() +
                                "' 2> '" + err.string() + "'";
    const int status = std::system(command.c_str());
    ToolRun r;
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
}

// A copy of the shipped resources and a data folder, both removed afterwards.
class Sandbox {
public:
    Sandbox() : dir_(testing_support::MakeTempDir("ropemaze-broken")) {
        fs::copy(ROPEMAZE_SOURCE_RESOURCES, Resources(), fs::copy_options::recursive);
        fs::create_directories(Data());
    }
    ~Sandbox() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path Resources() const { return dir_ / "resources"; }
    fs::path Data() const { return dir_ / "data"; }
    fs::path Profile() const { return Data() / "user_data.zorvo"; }

private:
    fs::path dir_;
};

// A profile with the default character and dog equipped; cases replace parts of it.
inline const std::string kProfile = R"({
  "MaxLevel": 3, "CurrentLevel": 0, "currentGold": 40,
  "ItemCollections": [
    { "ItemType": 0, "ItemId": 0, "UnlockProgress": 1.0, "Status": 4, "AdsUnlockCount": 0 },
    { "ItemType": 2, "ItemId": 0, "UnlockProgress": 1.0, "Status": 4, "AdsUnlockCount": 0 }
  ]
})";

inline std::string With(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

inline void WriteProfile(const fs::path& file, const std::string& json) {
    const std::vector<uint8_t> zipped = ropemaze::GZip::Compress(json);
    WriteText(file, std::string(zipped.begin(), zipped.end()));
}

inline nlohmann::json ReadProfile(const fs::path& file) {
    const std::string bytes = ReadText(file);
    std::string error;
    auto text = ropemaze::GZip::Decompress(reinterpret_cast<const uint8_t*>(bytes.data()),
                                           bytes.size(), error);
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

}  // namespace shipped_tools
