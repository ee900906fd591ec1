#pragma once
// Scene files of the resource catalogue ("Scenes/<name>.json"): `{ "roots": [ node, ... ] }`
// in the content format of templates, with ids shared by the whole file. Reading builds the
// scene's objects outside any scene without running their lifecycle, a few roots at a time if
// asked, so an asynchronous load can spread the work over frames; building moves them into a
// scene and activates them.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentJson.h"

namespace engine {

class ContentReader;
class Scene;
class SceneObject;

struct SceneDocument {
    SceneDocument();
    ~SceneDocument();

    std::string file;
    std::vector<std::unique_ptr<SceneObject>> roots;  // read so far; detached until BuildScene
    bool complete = false;                            // every root read and every field set
    bool used = false;                                // moved into a scene

    // Reading state.
    Json json;
    std::unique_ptr<ContentReader> reader;
    size_t nextNode = 0;

    // Share of the file's roots read so far, 0..1.
    float ReadFraction() const;
};

// Reads and checks the file without building anything yet (see ReadSceneRoots). Null with
// `error` set (naming the file) when the scene is missing or malformed.
std::shared_ptr<SceneDocument> OpenSceneDocument(const std::string& sceneName, std::string& error);
// Builds further roots, whole roots at a time, until at least `objectBudget` objects were made
// or every root is read; then sets every field. False with `error` on bad content.
bool ReadSceneRoots(SceneDocument& doc, size_t objectBudget, std::string& error);
// Opens and reads the whole scene at once.
std::shared_ptr<SceneDocument> ReadSceneDocument(const std::string& sceneName, std::string& error);
// The same from a parsed document (tools and tests); `file` names it in errors.
std::shared_ptr<SceneDocument> ParseSceneDocument(const Json& document, const std::string& file,
                                                  std::string& error);
// Moves a complete document's objects into `scene` as its roots, in order, and runs their
// creation once all of them are in place. A document can be built once.
bool BuildScene(SceneDocument& doc, Scene& scene, std::string& error);

}  // namespace engine
