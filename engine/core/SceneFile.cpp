#include "engine/core/SceneFile.h"

// Placeholder until the content format lands: no scene file can be read yet.
namespace engine {

struct SceneDocument {};

std::shared_ptr<SceneDocument> ReadSceneDocument(const std::string& sceneName, std::string& error) {
    error = "cannot load scene \"" + sceneName + "\": scene files are not readable yet";
    return nullptr;
}

bool BuildScene(const SceneDocument&, Scene&, std::string& error) {
    error = "scene files are not readable yet";
    return false;
}

}  // namespace engine
