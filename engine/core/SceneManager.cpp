#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/RuntimeHooks.h"
#include "engine/core/SceneFile.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {
    scenes_.push_back(std::make_unique<Scene>("KeepAcrossScenes"));
    scenes_.push_back(std::make_unique<Scene>("Untitled"));
    active_ = 1;
}

SceneManager::~SceneManager() = default;

void SceneManager::UnloadAllButKept() {
    const bool unloading = scenes_.size() > 1;
    while (scenes_.size() > 1) {
        scenes_.back()->DestroyAll();
        scenes_.pop_back();
    }
    active_ = 0;
    if (!unloading) return;
    // What the old scene's objects held is let go of now; what the next scene asks for from
    // here on is kept. Once it has run its first frame, the rest is freed.
    Resources::BeginUseRound();
    releaseIn_ = kFramesBeforeRelease;
}

void SceneManager::UnloadAll() {
    loads_.clear();
    UnloadAllButKept();
    scenes_[0]->DestroyAll();
}

Scene& SceneManager::CreateScene(const std::string& name, bool replace) {
    if (replace) UnloadAllButKept();
    scenes_.push_back(std::make_unique<Scene>(name));
    active_ = scenes_.size() - 1;
    return *scenes_.back();
}

Scene* SceneManager::LoadScene(const std::string& name) {
    std::string error;
    auto doc = ReadSceneDocument(name, error);
    if (!doc) {
        Log::Error(error);
        return nullptr;
    }
    Scene& scene = CreateScene(name);
    if (!BuildScene(*doc, scene, error)) Log::Error(error);
    SceneLoaded();
    return &scene;
}

void SceneManager::SceneLoaded() {
    if (firstSceneLoaded_) return;
    firstSceneLoaded_ = true;
    RuntimeHooks::RunAfterFirstSceneLoad();
}

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(const std::string& name) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = name;
    loads_.push_back(load);
    return load;
}

void SceneManager::AdvanceLoads() {
    if (releaseIn_ > 0 && --releaseIn_ == 0) Resources::ReleaseUnused();
    // Loads advance once per frame, in the order they were asked for.
    for (size_t i = 0; i < loads_.size(); ++i) Advance(*loads_[i]);
    std::erase_if(loads_, [](const auto& l) { return l->done_; });
}

void SceneManager::Fail(SceneLoad& load, const std::string& error) {
    // A scene that cannot be read replaces nothing: the load ends, failed, and the current
    // scene carries on.
    Log::Error(error);
    load.parsed_.reset();
    load.failed_ = true;
    load.done_ = true;
    load.stage_ = 3;
}

void SceneManager::Advance(SceneLoad& load) {
    std::string error;
    switch (load.stage_) {
        case 0: {  // read and check the file
            auto doc = OpenSceneDocument(load.name_, error);
            if (!doc) return Fail(load, error);
            load.parsed_ = doc;
            load.progress_ = 0.1f;
            load.stage_ = 1;
            return;
        }
        case 1: {  // build the objects, a budget of them per frame
            auto& doc = *static_cast<SceneDocument*>(load.parsed_.get());
            if (!ReadSceneRoots(doc, loadBudget_, error)) return Fail(load, error);
            load.progress_ = 0.1f + 0.8f * doc.ReadFraction();
            if (!doc.complete) return;
            load.stage_ = 2;
            [[fallthrough]];
        }
        case 2:  // ready: wait for permission to activate
            load.progress_ = 0.9f;
            if (!load.allowSceneActivation) return;
            {
                Scene& scene = CreateScene(load.name_);
                if (!BuildScene(*static_cast<SceneDocument*>(load.parsed_.get()), scene, error))
                    Log::Error(error);
            }
            load.parsed_.reset();
            load.progress_ = 1.0f;
            load.done_ = true;
            load.stage_ = 3;
            SceneLoaded();
            return;
        default:
            return;
    }
}

void SceneManager::KeepAcrossScenes(SceneObject& object) {
    SceneObject* root = &object;
    while (root->Parent()) root = root->Parent();
    Scene* from = root->GetScene();
    if (!from || from == scenes_[0].get()) return;
    auto owned = from->RemoveRoot(*root);
    if (owned) scenes_[0]->AddRoot(std::move(owned));
}

}  // namespace engine
