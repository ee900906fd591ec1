#pragma once
// Scene files of the resource catalogue ("Scenes/<name>.json"): `{ "roots": [ node, ... ] }`
// in the content format of templates, with ids shared by the whole file. Reading builds the
// scene's objects outside any scene without running their lifecycle; building moves them into
// a scene and activates them, so asynchronous loads can spread the two over frames.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentJson.h"

namespace engine {

class Scene;
class SceneObject;

struct SceneDocument {
    SceneDocument();
    ~SceneDocument();
    std::string file;
    std::vector<std::unique_ptr<SceneObject>> roots;  // detached until BuildScene
};

// Null with `error` set (naming the file) when the scene is missing or malformed.
std::shared_ptr<SceneDocument> ReadSceneDocument(const std::string& sceneName, std::string& error);
// The same from a parsed document (tools and tests); `file` names it in errors.
std::shared_ptr<SceneDocument> ParseSceneDocument(const Json& document, const std::string& file,
                                                  std::string& error);
// Moves the document's objects into `scene` as its roots, in order, and runs their creation
// once all of them are in place. A document can be built once.
bool BuildScene(SceneDocument& doc, Scene& scene, std::string& error);

}  // namespace engine
