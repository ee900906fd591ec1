#include "src/game/RequiredContent.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "engine/animation/Figure.h"
#include "engine/animation/FigureData.h"
#include "engine/core/ContentFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "src/game/model/CharacterPositionSetup.h"
#include "src/game/model/CollectionItemConfig.h"
#include "src/game/model/GameConfig.h"
#include "src/game/model/GameResouces.h"
#include "src/maze/LevelCheck.h"

namespace ropemaze {

namespace {

// Runs `load` with the log gathered instead of printed; returns the error lines it wrote,
// joined.
std::string ErrorsOf(const std::function<void()>& load) {
    engine::LogCapture capture;
    const engine::LogLevel printed = engine::Log::PrintLevel();
    engine::Log::SetPrintLevel(engine::LogLevel::Off);
    load();
    engine::Log::SetPrintLevel(printed);
    std::string errors;
    for (const auto& line : capture.Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        if (!errors.empty()) errors += "; ";
        errors += line.text;
    }
    return errors;
}

std::string LevelPath(int n) {
    return "LevelPrefabs/level " + std::to_string(n);
}

// Every authored level is there and is a readable document, read on worker threads while
// the rest of the check runs: the level files are most of the bytes a start reads. Building
// them all would keep every level in memory from the start; the level about to be played is
// built and checked in full by CheckLevel, and the level baker checks the whole set. The
// workers touch only the files, never the resource catalogue or the log.
class LevelFiles {
public:
    LevelFiles(std::filesystem::path root, int count)
        : root_(std::move(root)), errors_(static_cast<size_t>(std::max(count, 0))) {
#ifdef __EMSCRIPTEN__
        // The browser build has no threads: the files are read here, one after another.
        const size_t workers = 0;
#else
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        const size_t workers = std::min<size_t>({errors_.size(), cores, 4});
#endif
        for (size_t i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
        if (workers_.empty()) Work();
    }
    ~LevelFiles() {
        for (std::thread& t : workers_)
            if (t.joinable()) t.join();
    }
    LevelFiles(const LevelFiles&) = delete;
    LevelFiles& operator=(const LevelFiles&) = delete;

    // Waits for the workers; the problems in level order.
    std::vector<std::string> Problems() {
        for (std::thread& t : workers_) t.join();
        workers_.clear();
        std::vector<std::string> problems;
        for (std::string& e : errors_)
            if (!e.empty()) problems.push_back(std::move(e));
        return problems;
    }

private:
    void Work() {
        for (size_t n; (n = next_++) < errors_.size();) {
            const std::string path = LevelPath(static_cast<int>(n));
            const std::filesystem::path file = root_ / (path + ".json");
            std::error_code ec;
            std::string error;
            if (!std::filesystem::is_regular_file(file, ec))
                errors_[n] = "the level \"" + path + "\" is missing";
            else if (!engine::CheckJsonFile(file, error))
                errors_[n] = "the level \"" + path + "\": " + error;
        }
    }

    const std::filesystem::path root_;
    std::vector<std::string> errors_;  // one per level, empty when it reads
    std::atomic<size_t> next_ = 0;
    std::vector<std::thread> workers_;
};

class Checker {
public:
    std::vector<std::string> problems;

    void Require(const std::string& what, bool present, const std::string& errors) {
        if (!errors.empty())
            problems.push_back(what + ": " + errors);
        else if (!present)
            problems.push_back(what + " is missing");
    }

    engine::Template* RequireTemplate(const std::string& path) {
        engine::Template* t = nullptr;
        std::string errors = ErrorsOf([&] { t = engine::Resources::Load<engine::Template>(path); });
        Require("the template \"" + path + "\"", t != nullptr, errors);
        if (!errors.empty()) return nullptr;
        if (t) FigureSprites(path, t->Root());
        return t;
    }

    // Figures load their pictures when first drawn, and a missing one draws nothing: a coin
    // or a dog would be invisible without a word.
    void FigureSprites(const std::string& where, const engine::SceneObject& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            const auto* f = dynamic_cast<const engine::Figure*>(&o.ComponentAt(i));
            if (!f) continue;
            const engine::FigureData* data = f->data.Get();
            if (!data) {
                problems.push_back("\"" + where + "\": the figure on \"" + o.Name() +
                                   "\" has no figure data");
                continue;
            }
            std::vector<std::string> paths;
            for (const auto& part : data->parts) paths.push_back(part.sprite);
            for (const auto& a : data->animations)
                for (const auto& track : a.tracks)
                    for (const auto& key : track.keys) paths.push_back(key.sprite);
            for (const std::string& path : paths) {
                if (path.empty() || !checkedSprites_.insert(path).second) continue;
                engine::Sprite* sprite = nullptr;
                std::string errors =
                    ErrorsOf([&] { sprite = engine::Resources::Load<engine::Sprite>(path); });
                Require("the picture \"" + path + "\" of \"" + data->Path() + "\"",
                        sprite != nullptr, errors);
            }
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) FigureSprites(where, o.Child(i));
    }

    const GameConfig* Config() {
        GameConfig* config = nullptr;
        std::string errors = ErrorsOf([&] { config = GameConfig::Instance(); });
        Require("the configuration \"GameConfig\"", config != nullptr, errors);
        if (!config || !errors.empty()) return nullptr;
        if (config->TotalLevelCount < 1)
            problems.push_back("GameConfig: TotalLevelCount " +
                               std::to_string(config->TotalLevelCount) + " names no level");
        if (!(config->mazeGameMargin >= 0 && config->mazeGameMargin < 0.5f))
            problems.push_back("GameConfig: mazeGameMargin " +
                               std::to_string(config->mazeGameMargin) +
                               " is outside 0 to 0.5, so the maze would not fit the screen");
        return config;
    }

    // One setup for each side a player can enter from.
    void PositionSetups(const GameConfig& config) {
        bool side[5] = {};
        for (const auto& ref : config.PositionSetups) {
            if (!ref) continue;
            if (auto* s = ref->Root().GetComponent<CharacterPositionSetup>()) {
                const auto v = static_cast<int32_t>(s->EnterFrom);
                if (v >= 0 && v < 5) side[v] = true;
            }
        }
        for (int v = 0; v < 5; ++v)
            if (!side[v])
                problems.push_back("GameConfig: PositionSetups has no setup for entering from " +
                                   std::string(EnumName(static_cast<CellWallOpen>(v))));
    }

    void Level(int n) {
        const std::string path = LevelPath(n);
        engine::Template* t = RequireTemplate(path);
        if (!t) return;
        // The check only reads the tree, so it runs on the template itself.
        for (const std::string& p : LevelCheck::Run(t->Root()))
            problems.push_back("the level \"" + path + "\": " + p);
    }

    void Traps() {
        for (const std::string& path : engine::Resources::ListFolder("TrapPrefabs"))
            RequireTemplate(path);
    }

    void Collectibles() {
        auto& res = GameResouces::Instance();
        for (CollectionItemType type :
             {CollectionItemType::Character, CollectionItemType::CharacterItem,
              CollectionItemType::Dog}) {
            const std::string folder = "ItemCollectionConfigs/" + std::string(EnumName(type));
            const std::vector<CollectionItemConfig*>* configs = nullptr;
            std::string errors = ErrorsOf([&] { configs = &res.GetItemCollectionConfigs(type); });
            Require("the collection \"" + folder + "\"", !configs->empty(), errors);
            for (const CollectionItemConfig* c : *configs) {
                auto need = [&](bool ok, const char* field) {
                    if (!ok) problems.push_back("\"" + c->Path() + "\": " + field + " is empty");
                };
                if (type != CollectionItemType::CharacterItem)
                    need(static_cast<bool>(c->prefabMazeRunner), "prefabMazeRunner");
                if (type == CollectionItemType::Dog) {
                    need(static_cast<bool>(c->prefabDogMouth), "prefabDogMouth");
                    need(static_cast<bool>(c->tex_DogTile), "tex_DogTile");
                }
                if (type == CollectionItemType::CharacterItem)
                    need(static_cast<bool>(c->prefabDropItem), "prefabDropItem");
                for (const auto* t :
                     {&c->prefabDropItem, &c->prefabMazeRunner, &c->prefabDogMouth, &c->prefabUI})
                    if (*t) FigureSprites(t->Path(), (*t)->Root());
            }
        }
    }

    std::set<std::string> checkedSprites_;

    void Font() {
        engine::Font* font = nullptr;
        std::string errors =
            ErrorsOf([&] { font = engine::Resources::Load<engine::Font>("Fonts/Main"); });
        Require("the font \"Fonts/Main\"", font != nullptr, errors);
    }

    // Every scene reads; the three the game moves through must be there.
    void Scenes() {
        const std::vector<std::string> scenes = engine::Resources::ListFolder("Scenes");
        for (const std::string& path : scenes) {
            const std::string name = path.substr(path.find('/') + 1);
            std::string error;
            std::string errors = ErrorsOf([&] {
                if (!engine::ReadSceneDocument(name, error)) engine::Log::Error(error);
            });
            Require("the scene \"" + name + "\"", true, errors);
        }
        for (const char* name : {"SplashScene", "HomeScene", "GameScene"})
            if (std::find(scenes.begin(), scenes.end(), std::string("Scenes/") + name) ==
                scenes.end())
                problems.push_back("the scene \"" + std::string(name) + "\" is missing");
    }
};

}  // namespace

std::vector<std::string> RequiredContent::Check() {
    Checker c;
    std::optional<LevelFiles> levels;
    size_t levelProblemsAt = 0;  // the level files' problems come after the configuration's
    if (const GameConfig* config = c.Config()) {
        c.PositionSetups(*config);
        levels.emplace(engine::Resources::Root(), config->TotalLevelCount);
        levelProblemsAt = c.problems.size();
    }
    c.RequireTemplate("CoinPrefab");
    c.RequireTemplate("MazeRunBoss");
    c.RequireTemplate("Misc/UILoader");
    c.Traps();
    c.Collectibles();
    c.Font();
    c.Scenes();
    if (levels) {
        std::vector<std::string> found = levels->Problems();
        c.problems.insert(c.problems.begin() + static_cast<std::ptrdiff_t>(levelProblemsAt),
                          found.begin(), found.end());
    }
    return c.problems;
}

std::vector<std::string> RequiredContent::CheckLevel(int level) {
    Checker c;
    const GameConfig* config = GameConfig::Instance();
    // Past the authored levels the game picks one of them, each checked when it is picked.
    if (config && level >= 0 && level < config->TotalLevelCount) c.Level(level);
    return c.problems;
}

}  // namespace ropemaze
