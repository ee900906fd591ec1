#pragma once
// Scene files of the resource catalogue ("Scenes/<name>.json"): read and parsed in one
// step, built into a scene in another, so asynchronous loads can spread them over frames.

#include <memory>
#include <string>

namespace engine {

class Scene;
struct SceneDocument;

// Null with `error` set (naming the file) when the scene is missing or malformed.
std::shared_ptr<SceneDocument> ReadSceneDocument(const std::string& sceneName, std::string& error);
// Creates the document's objects as roots of `scene` and runs their creation.
bool BuildScene(const SceneDocument& doc, Scene& scene, std::string& error);

}  // namespace engine
