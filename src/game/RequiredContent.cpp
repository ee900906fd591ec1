#include "src/game/RequiredContent.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "engine/animation/Figure.h"
#include "engine/animation/FigureData.h"
#include "engine/core/ContentFile.h"
#include "engine/core/ContentPrefetch.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneFile.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "src/game/RequiredContentFiles.h"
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

// Every authored level is there and is a readable document, checked on workers while the
// rest of the check runs: the level files are most of the bytes a start reads. Building them
// all would keep every level in memory from the start; the level about to be played is built
// and checked in full by CheckLevel, and the level baker checks the whole set.
std::unique_ptr<RequiredContentFiles> LevelFiles(std::filesystem::path root, int count) {
    return std::make_unique<RequiredContentFiles>(
        static_cast<size_t>(std::max(count, 0)), [root = std::move(root)](size_t n) {
            const std::string path = LevelPath(static_cast<int>(n));
            const std::filesystem::path file = root / (path + ".json");
            std::error_code ec;
            std::string error;
            if (!std::filesystem::is_regular_file(file, ec))
                return "the level \"" + path + "\" is missing";
            if (!engine::CheckJsonFile(file, error)) return "the level \"" + path + "\": " + error;
            return std::string();
        });
}

// The documents the check loads through the catalogue, in about the order it loads them:
// the collectibles with their skins and figure data, then the screens' templates and the
// scenes. Pictures' sidecars are left out: the pictures are checked on workers of their own.
std::vector<std::filesystem::path> DocumentsToReadAhead(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"ItemCollectionConfigs", "Skins", "Figures", "UI", "Scenes"}) {
        std::vector<std::filesystem::path> found;
        std::set<std::filesystem::path> pictures;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            const std::filesystem::path& p = it->path();
            if (p.extension() == ".json") found.push_back(p);
            if (p.extension() == ".png") pictures.insert(p);
        }
        std::sort(found.begin(), found.end());
        for (std::filesystem::path& p : found)
            if (!pictures.contains(std::filesystem::path(p).replace_extension(".png")))
                files.push_back(std::move(p));
    }
    return files;
}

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
                // A picture already loaded is known to be good.
                if (engine::Resources::IsCached<engine::Sprite>(path)) continue;
                // A path the catalogue would not follow is judged by the catalogue itself: a
                // worker would read whatever file it names.
                if (!engine::Resources::NamesInsideRoot(path)) {
                    if (std::string p = PictureProblem(path, data->Path()); !p.empty())
                        problems.push_back(std::move(p));
                    continue;
                }
                pictures_.push_back({path, data->Path(), problems.size()});
                problems.emplace_back();  // its place, should it be refused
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

    // The figures' pictures are only checked, not loaded: a figure loads its pictures when it
    // is first drawn, and the first scene draws few of them. Checked on workers, a refused
    // or missing one loaded after all, to report the reader's own words.
    void StartPictureChecks() {
        if (pictureChecks_ || pictures_.empty()) return;
        std::vector<std::filesystem::path> files;
        for (const Picture& p : pictures_)
            files.push_back(engine::Resources::Root() / (p.path + ".png"));
        const size_t count = files.size();  // before the list moves into the check
        pictureChecks_ =
            std::make_unique<RequiredContentFiles>(count, [files = std::move(files)](size_t i) {
                return engine::Sprite::CheckFile(files[i]) ? std::string() : std::string("refused");
            });
    }
    void FinishPictureChecks() {
        StartPictureChecks();
        if (!pictureChecks_) return;
        const std::vector<std::string> results = pictureChecks_->Results();
        pictureChecks_.reset();
        // Pictures found after the workers started are judged here.
        for (size_t i = 0; i < pictures_.size(); ++i)
            if (i >= results.size() || !results[i].empty())
                problems[pictures_[i].problem] =
                    PictureProblem(pictures_[i].path, pictures_[i].figure);
        pictures_.clear();
        std::erase(problems, std::string());
    }

    // The picture loaded through the catalogue: what is wrong with it, in the reader's words,
    // or nothing.
    std::string PictureProblem(const std::string& path, const std::string& figure) {
        engine::Sprite* sprite = nullptr;
        const std::string errors =
            ErrorsOf([&] { sprite = engine::Resources::Load<engine::Sprite>(path); });
        const std::string what = "the picture \"" + path + "\" of \"" + figure + "\"";
        if (!errors.empty()) return what + ": " + errors;
        return sprite ? std::string() : what + " is missing";
    }

    struct Picture {
        std::string path;    // in the catalogue
        std::string figure;  // the figure data naming it
        size_t problem;      // where its problem goes in `problems`
    };
    std::vector<Picture> pictures_;
    std::unique_ptr<RequiredContentFiles> pictureChecks_;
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
    engine::ContentPrefetch ahead(DocumentsToReadAhead(engine::Resources::Root()));
    Checker c;
    std::unique_ptr<RequiredContentFiles> levels;
    size_t levelProblemsAt = 0;  // the level files' problems come after the configuration's
    if (const GameConfig* config = c.Config()) {
        c.PositionSetups(*config);
        levels = LevelFiles(engine::Resources::Root(), config->TotalLevelCount);
        levelProblemsAt = c.problems.size();
    }
    c.RequireTemplate("CoinPrefab");
    c.RequireTemplate("MazeRunBoss");
    c.RequireTemplate("Misc/UILoader");
    c.Traps();
    c.Collectibles();
    c.StartPictureChecks();
    c.Font();
    c.Scenes();
    c.FinishPictureChecks();
    if (levels) {
        std::vector<std::string> found = levels->Results();
        std::erase(found, std::string());
        c.problems.insert(c.problems.begin() + static_cast<std::ptrdiff_t>(levelProblemsAt),
                          found.begin(), found.end());
    }
    // The scenes and collectibles loaded here are what the first scenes ask for again: the
    // home screen is read while the loading screen shows, after the first scene change has
    // released what nobody had asked for yet.
    engine::Resources::KeepThroughNextRelease();
    return c.problems;
}

std::vector<std::string> RequiredContent::CheckLevel(int level) {
    Checker c;
    const GameConfig* config = GameConfig::Instance();
    // Past the authored levels the game picks one of them, each checked when it is picked.
    if (config && level >= 0 && level < config->TotalLevelCount) c.Level(level);
    c.FinishPictureChecks();
    return c.problems;
}

}  // namespace ropemaze
