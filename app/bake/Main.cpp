// The level baker: builds the shipped level layouts from their numbers and writes them as
// templates "LevelPrefabs/level N", or checks the shipped set.
//
//   ropemaze-bake [--resources DIR] [--levels N | A-B] [--check | --table]
//
// Baking checks every level before writing it; a level that fails is not written and the
// reason is printed. --check loads each shipped level, checks it and compares its file
// with a fresh rebake byte for byte, then reads every other content file as the game would
// (templates, scenes, configuration, pictures, sounds, fonts) and checks that the game has
// what it needs to start. --table prints what each shipped level asks of the
// player (size, route length, targets, traps, coins), to judge the difficulty curve. The
// exit status is 0 only when every level passed or was measured.

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/ContentJson.h"
#include "engine/core/Engine.h"
#include "engine/core/Instantiate.h"
#include "engine/core/JsonAsset.h"
#include "engine/core/Log.h"
#include "engine/core/ResourceLocator.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateWriter.h"
#include "engine/core/WholeNumberText.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/platform/EngineModules.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "src/game/GameTypes.h"
#include "src/game/RequiredContent.h"
#include "src/maze/LevelBaker.h"
#include "src/maze/LevelPlan.h"
#include "src/maze/LevelStats.h"
#include "src/maze/MazeTypes.h"

namespace fs = std::filesystem;
using ropemaze::LevelBaker;

namespace {

struct Options {
    fs::path resources;
    int first = 0, last = ropemaze::kShippedLevelCount - 1;
    bool check = false;
    bool table = false;
};

bool ParseArgs(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--check") {
            o.check = true;
        } else if (a == "--table") {
            o.table = true;
        } else if (a == "--resources" && i + 1 < argc) {
            o.resources = argv[++i];
        } else if (a == "--levels" && i + 1 < argc) {
            const std::string_view r = argv[++i];
            const size_t dash = r.find('-');
            if (!engine::ParseWholeNumber(r.substr(0, dash), o.first)) return false;
            o.last = o.first;
            if (dash != std::string_view::npos &&
                !engine::ParseWholeNumber(r.substr(dash + 1), o.last))
                return false;
            if (o.first < 0 || o.last < o.first) return false;
        } else {
            return false;
        }
    }
    return !(o.check && o.table);
}

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sets TotalLevelCount in the GameConfig asset when the project has one.
void UpdateLevelCount(int count) {
    fs::path file = engine::Resources::Root() / "GameConfig.json";
    if (!fs::is_regular_file(file)) {
        std::printf("no GameConfig.json: TotalLevelCount not updated\n");
        return;
    }
    engine::Json doc;
    std::string error;
    if (!engine::ReadJsonFile(file, doc, error) || !doc.is_object()) {
        std::fprintf(stderr, "GameConfig.json: %s\n", error.c_str());
        return;
    }
    if (doc["fields"].value("TotalLevelCount", -1) == count) return;
    doc["fields"]["TotalLevelCount"] = count;
    std::ofstream(file, std::ios::binary) << engine::TemplateWriter::ToText(doc);
    std::printf("GameConfig.TotalLevelCount = %d\n", count);
}

int Bake(const Options& o) {
    int failed = 0;
    for (int n = o.first; n <= o.last; ++n) {
        std::string why;
        std::string text = LevelBaker::BakeText(n, why);
        engine::Engine::Current().Step(0);  // removes the built tree
        if (text.empty()) {
            std::fprintf(stderr, "level %d not written: %s\n", n, why.c_str());
            ++failed;
            continue;
        }
        fs::path file = engine::Resources::Root() / (LevelBaker::LevelPath(n) + ".json");
        fs::create_directories(file.parent_path());
        if (fs::is_regular_file(file) && ReadText(file) == text) continue;
        std::ofstream(file, std::ios::binary) << text;
        std::printf("wrote %s\n", file.string().c_str());
    }
    if (failed == 0 && o.first == 0 && o.last + 1 >= ropemaze::kShippedLevelCount)
        UpdateLevelCount(o.last + 1);
    return failed == 0 ? 0 : 1;
}

// Loads one content file the way the game would; the errors its readers logged, joined.
std::string CheckFile(const fs::path& file) {
    const fs::path root = engine::Resources::Root();
    fs::path rel = file.lexically_relative(root);
    const std::string ext = rel.extension().string();
    rel.replace_extension();
    const std::string path = rel.generic_string();
    // The engine's own test fixtures name types only the tests register.
    if (path.starts_with("UI/Engine/Test")) return {};
    engine::LogCapture log;
    const engine::LogLevel printed = engine::Log::PrintLevel();
    engine::Log::SetPrintLevel(engine::LogLevel::Off);  // reported below, once
    bool loaded = true;
    if (ext == ".png") {
        loaded = engine::Resources::Load<engine::Sprite>(path) != nullptr;
    } else if (ext == ".wav" || ext == ".ogg") {
        loaded = engine::Resources::Load<engine::AudioClip>(path) != nullptr;
    } else if (ext == ".ttf" || ext == ".otf") {
        loaded = engine::Resources::Load<engine::Font>(path) != nullptr;
    } else if (ext == ".json") {
        engine::Json doc;
        std::string error;
        if (path.starts_with("Scenes/")) {
            loaded = engine::ReadSceneDocument(path.substr(7), error) != nullptr;
        } else if (fs::is_regular_file(fs::path(file).replace_extension(".png"))) {
            loaded = true;  // a sprite's sidecar, read with its picture
        } else if (!engine::ReadJsonFile(file, doc, error)) {
            loaded = false;
        } else if (doc.is_object() && doc.contains("type")) {
            loaded = engine::ReadJsonAsset(doc, file.string(), error) != nullptr;
        } else if (doc.is_object() && doc.size() == 1 && doc.contains("file")) {
            loaded = engine::Resources::Load<engine::Font>(path) != nullptr;
        } else {
            loaded = engine::Resources::Load<engine::Template>(path) != nullptr;
        }
        if (!error.empty()) engine::Log::Error(error);
    } else {
        loaded = true;  // notes and licences beside the content
    }
    engine::Log::SetPrintLevel(printed);
    std::string errors;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error)
            errors += (errors.empty() ? "" : "; ") + line.text;
    if (errors.empty() && !loaded) errors = "could not be read";
    return errors;
}

// Every template, scene, configuration, picture, sound and font under the resource root,
// and the content the game needs to start.
int CheckContent() {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(engine::Resources::Root(), ec);
         it != fs::recursive_directory_iterator(); it.increment(ec))
        if (!ec && it->is_regular_file(ec)) files.push_back(it->path());
    std::sort(files.begin(), files.end());
    int failed = 0;
    for (const fs::path& file : files) {
        const std::string errors = CheckFile(file);
        engine::Engine::Current().Step(0);
        if (errors.empty()) continue;
        if (errors.starts_with(file.string()))
            std::fprintf(stderr, "%s\n", errors.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", file.string().c_str(), errors.c_str());
        ++failed;
    }
    std::vector<std::string> missing;
    {
        engine::LogCapture quiet;
        missing = ropemaze::RequiredContent::Check();
    }
    for (const auto& p : missing) std::fprintf(stderr, "the game cannot start: %s\n", p.c_str());
    std::printf("%zu of %zu content files passed\n", files.size() - static_cast<size_t>(failed),
                files.size());
    return failed == 0 && missing.empty() ? 0 : 1;
}

int Check(const Options& o) {
    int failed = 0;
    for (int n = o.first; n <= o.last; ++n) {
        std::vector<std::string> problems = LevelBaker::CheckShipped(n);
        engine::Engine::Current().Step(0);
        for (const auto& p : problems) std::fprintf(stderr, "level %d: %s\n", n, p.c_str());
        failed += !problems.empty();
    }
    std::printf("%d of %d levels passed\n", o.last - o.first + 1 - failed, o.last - o.first + 1);
    const int content = CheckContent();
    return failed == 0 && content == 0 ? 0 : 1;
}

int Table(const Options& o) {
    int failed = 0;
    std::printf(
        "| level | kind | columns x rows | route (steps) | route cells | targets | traps | coins "
        "(value) |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    for (int n = o.first; n <= o.last; ++n) {
        auto* t = engine::Resources::Load<engine::Template>(LevelBaker::LevelPath(n));
        engine::SceneObject* copy = t ? engine::Instantiate(*t) : nullptr;
        ropemaze::LevelStats s;
        std::string error = "missing or unreadable";
        if (!copy || !ropemaze::LevelStats::Measure(*copy, s, error)) {
            std::fprintf(stderr, "level %d: %s\n", n, error.c_str());
            ++failed;
        } else {
            std::printf("| %d | %s | %d x %d | %d | %d | %d | %d | %d (%d) |\n", n,
                        s.runner ? "runner" : "find", s.columns, s.rows, s.routeToFarthest,
                        s.routeCells, s.targets, s.traps, s.coins, s.coinValue);
        }
        if (copy) copy->Destroy();
        engine::Engine::Current().Step(0);
    }
    return failed == 0 ? 0 : 1;
}

// The baker plays no game, but the engine it runs wants a data folder: a private one, made
// fresh under the temporary folder (never a fixed name another user there could plant first,
// and two bakers at once do not share it), removed when the tool ends.
class ScratchDataFolder {
public:
    ScratchDataFolder() {
        std::string pattern = (fs::temp_directory_path() / "ropemaze-bake-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchDataFolder() {
        std::error_code ec;
        if (!path_.empty()) fs::remove_all(path_, ec);
    }
    ScratchDataFolder(const ScratchDataFolder&) = delete;
    ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

using engine::Engine;

int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: ropemaze-bake [--resources DIR] [--levels N | A-B] [--check | --table]\n");
        return 2;
    }
    const engine::ResourceLocator::Result content = engine::ResourceLocator::Locate(o.resources);
    if (!content) {
        std::fprintf(stderr, "ropemaze-bake: %s\n", content.error.c_str());
        return 1;
    }
    const ScratchDataFolder scratch;
    if (scratch.Path().empty()) {
        std::fprintf(stderr, "ropemaze-bake: cannot make a scratch folder under %s\n",
                     fs::temp_directory_path().c_str());
        return 1;
    }
    engine::EngineOptions eo;
    eo.resourceRoot = content.root;
    eo.persistentDataPath = scratch.Path();
    Engine engine(eo);
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    ropemaze::RegisterMazeTypes();
    if (o.check) {  // the whole content, scenes and figures included, names every type
        engine::RegisterEngineTypes();
        ropemaze::RegisterGameTypes();
    }
    engine.AddSystem<engine::PhysicsSystem>();  // names the layers the templates use
    return o.check ? Check(o) : o.table ? Table(o) : Bake(o);
}
