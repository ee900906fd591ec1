#pragma once
// The resource catalogue: assets under the resource root, loaded by path without
// extension ("Sprites/coin", "LevelPrefabs/level 3") and cached. Modules register a loader
// per asset type and file extension; configuration assets (".json" with a "type") need no
// loader of their own.
//
// An asset stays cached while an AssetRef (an AssetHandle) holds it or while it is asked for.
// When scenes change, the scene manager starts a round of use; a frame after the new scene
// has started, every asset that nothing holds and nobody asked for in that round is freed,
// so what only the old scene used (a level's layout, its backdrop) does not stay for the life
// of the process. A pointer Load hands out is therefore valid until the next scene change:
// code that keeps an asset longer keeps an AssetRef to it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Resources {
public:
    // Makes an asset of the loader's type from a file; null (with a log line) on bad content.
    using Loader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file)>;

    template <class T>
    static void RegisterLoader(std::string extension, Loader loader) {
        AddLoader(typeid(T), std::move(extension), std::move(loader));
    }

    // The asset at `path` as a T, loaded on first use; null when missing, refused or of another
    // type (which is logged: the content names the wrong asset). A refused file is logged by
    // its loader once and not read again until the cache is cleared.
    template <class T>
    static T* Load(std::string_view path) {
        Asset* a = LoadAs(typeid(T), path);
        T* t = dynamic_cast<T*>(a);
        // Handles hold the address of the type they name; where that is not the address of
        // the Asset inside it, the catalogue cannot see them, so the asset is kept.
        if (t && static_cast<void*>(t) != static_cast<void*>(a)) KeepUntilCleared(a);
        if (a && !t) {
            std::string_view wanted;
            if constexpr (requires { T::kTypeName; }) wanted = T::kTypeName;
            LogWrongType(path, *a, wanted);
        }
        return t;
    }
    // Every T directly or deeper inside `folder`, in catalogue order (paths sorted); files that
    // hold other types are passed over.
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (const auto& p : ListFolder(folder))
            if (T* t = dynamic_cast<T*>(LoadAs(typeid(T), p))) {
                if (static_cast<void*>(t) != static_cast<void*>(static_cast<Asset*>(t)))
                    KeepUntilCleared(t);
                out.push_back(t);
            }
        return out;
    }

    // Paths (without extension) of the files inside folder, recursively, sorted.
    static std::vector<std::string> ListFolder(std::string_view folder);
    static bool Exists(std::string_view path);
    // Whether `path` can name a file under the root at all: relative, without a ".." step,
    // not too long. Loads of any other path find nothing.
    static bool NamesInsideRoot(std::string_view path);

    static const std::filesystem::path& Root();
    // The content folder ResourceLocator finds for this process (environment, beside the
    // executable, installed); the root until another is set.
    static const std::filesystem::path& DefaultRoot();
    // Changing the root empties the cache; an empty path sets the default root.
    static void SetRoot(const std::filesystem::path& root);
    // Later loads read the files again; assets already handed out stay valid (they are kept
    // until the process ends).
    static void ClearCache();

    // Starts a round of use: from now on an asset counts as used when it is asked for.
    static void BeginUseRound();
    // The number of the round of use now running (for assets that note when they were used).
    static uint32_t UseRound();
    // Frees every cached asset that no handle holds and nobody asked for in this round (and
    // what only those held, in turn) and lets the others trim themselves (Asset::Trim);
    // returns how many were freed. Then starts a new round.
    static size_t ReleaseUnused();
    // Every asset cached now survives the next ReleaseUnused, held or not, and is freed by a
    // later one if nobody asks for it again: for what a start loads ahead of the scenes that
    // use it, which may not all have asked for it by the time the first scene change releases.
    static void KeepThroughNextRelease();
    // Whether the asset at `path`, of type T, is in the cache now (it would not be read again).
    template <class T>
    static bool IsCached(std::string_view path) {
        return IsCachedAs(typeid(T), path);
    }
    static size_t CachedCount();
    // Keeps a cached asset until the cache is cleared, held or not: for configuration the
    // whole process reads through pointers it keeps (null or an asset not cached: nothing).
    static void KeepUntilCleared(const Asset* asset);

    // The folder for the player's saves: $XDG_DATA_HOME/ropemaze (or ~/.local/share/ropemaze)
    // unless set; created on first use.
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(const std::filesystem::path& path);

private:
    friend class AssetHandle;
    // A handle starts or stops holding `asset` (a pointer a Load returned; anything else,
    // such as an asset made in code, is not the catalogue's and is ignored).
    static void AddHolder(const void* asset) noexcept;
    static void DropHolder(const void* asset) noexcept;
    static bool IsCachedAs(std::type_index type, std::string_view path);
    static void AddLoader(std::type_index type, std::string extension, Loader loader);
    static Asset* LoadAs(std::type_index type, std::string_view path);
    static void LogWrongType(std::string_view path, const Asset& found, std::string_view wanted);
};

}  // namespace engine
