#pragma once
// Loaded scenes: the active scene, the scene of objects kept across scene changes, and
// asynchronous loading of scene files from the resource catalogue ("Scenes/<name>").

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class Engine;

// Progress of an asynchronous scene load. Progress runs from 0 to 0.9 while the file is
// read (0.1) and the scene's objects are built, a budget of objects per frame, without running
// their lifecycle; it stays at 0.9 while activation is held, and reaches 1 (IsDone) once the
// new scene has replaced the old one and its objects have run creation. A scene that cannot be
// read ends the load (IsDone and Failed) and replaces nothing.
class SceneLoad {
public:
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& SceneName() const { return name_; }
    bool Failed() const { return failed_; }

private:
    friend class SceneManager;
    std::string name_;
    int stage_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    std::string text_;
    std::shared_ptr<void> parsed_;  // the parsed scene document
};

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    Scene& ActiveScene() const { return *scenes_[active_]; }
    size_t SceneCount() const { return scenes_.size(); }
    Scene& SceneAt(size_t i) const { return *scenes_[i]; }
    // Where objects marked with KeepAcrossScenes live; never unloaded.
    Scene& KeptScene() const { return *scenes_[0]; }

    // An empty scene that replaces every loaded scene but the kept one.
    Scene& CreateScene(const std::string& name, bool replace = true);
    // Loads "Scenes/<name>" at once, replacing the current scenes. Null when missing or bad.
    Scene* LoadScene(const std::string& name);
    // Starts an asynchronous load in replace mode; the engine advances it once per frame.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    // Objects an asynchronous load builds per frame: whole root trees, until this many were
    // made (so a frame may build more, and always builds at least one root).
    void SetLoadBudget(size_t objectsPerFrame) {
        loadBudget_ = objectsPerFrame ? objectsPerFrame : 1;
    }

    // Moves a root object (or the root of the given object) to the kept scene.
    void KeepAcrossScenes(SceneObject& object);

    // The first active, enabled component of type T in any loaded scene (kept one first).
    // Components and objects already asked to be destroyed are not found.
    template <class T>
    T* FindActive() const {
        for (const auto& s : scenes_)
            for (size_t i = 0; i < s->RootCount(); ++i)
                if (T* t = FindActiveIn<T>(s->Root(i))) return t;
        return nullptr;
    }

    // Every active, enabled component of type T in the loaded scenes, kept scene first, then
    // roots in order and each tree depth first; appended to out.
    template <class T>
    void FindAllActive(std::vector<T*>& out) const {
        for (const auto& s : scenes_)
            for (size_t i = 0; i < s->RootCount(); ++i) FindAllActiveIn<T>(s->Root(i), out);
    }

    // Once per frame, by the engine. A frame after a scene change has run in full, it also
    // frees the assets nothing holds or asked for since (Resources::ReleaseUnused).
    void AdvanceLoads();
    void UnloadAll();  // engine shutdown: every scene, kept one included

private:
    // A scene file has been built and its objects created: the first time, the start-up
    // hooks run.
    void SceneLoaded();
    template <class T>
    static T* FindActiveIn(SceneObject& o) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return nullptr;
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            T* t = dynamic_cast<T*>(&o.ComponentAt(i));
            if (t && t->Enabled() && !t->IsDestroying()) return t;
        }
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (T* t = FindActiveIn<T>(o.Child(i))) return t;
        return nullptr;
    }
    template <class T>
    static void FindAllActiveIn(SceneObject& o, std::vector<T*>& out) {
        if (!o.ActiveInHierarchy() || o.IsDestroying()) return;
        for (size_t i = 0; i < o.ComponentCount(); ++i) {
            T* t = dynamic_cast<T*>(&o.ComponentAt(i));
            if (t && t->Enabled() && !t->IsDestroying()) out.push_back(t);
        }
        for (size_t i = 0; i < o.ChildCount(); ++i) FindAllActiveIn<T>(o.Child(i), out);
    }
    void Advance(SceneLoad& load);
    void Fail(SceneLoad& load, const std::string& error);
    void UnloadAllButKept();

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    size_t active_ = 0;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    size_t loadBudget_ = 256;
    // Calls of AdvanceLoads until the assets the old scenes used are released: the next
    // scene's first full frame (its objects' start, where they load what they need) comes
    // first, so an asset both scenes use is kept.
    static constexpr int kFramesBeforeRelease = 2;
    int releaseIn_ = 0;
    bool firstSceneLoaded_ = false;  // the start-up hooks have run (RuntimeHooks)
};

}  // namespace engine
