#include "engine/core/SceneFile.h"

#include "engine/core/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

SceneDocument::SceneDocument() = default;
SceneDocument::~SceneDocument() = default;

std::shared_ptr<SceneDocument> ParseSceneDocument(const Json& doc, const std::string& file,
                                                  std::string& error) {
    auto out = std::make_shared<SceneDocument>();
    out->file = file;
    try {
        if (!doc.is_object())
            throw ContentError(file + ": expected an object, got " + JsonKind(doc));
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "roots")
                throw ContentError(file + ": unknown member '" + it.key() + "'");
        auto roots = doc.find("roots");
        if (roots == doc.end() || !roots->is_array())
            throw ContentError(file + ": a scene needs a \"roots\" list");
        Engine::LifecycleHold hold(Engine::Current());
        ContentReader reader(file);
        for (const Json& node : *roots) out->roots.push_back(reader.ReadNode(node, ""));
        reader.Finish();
    } catch (const ContentError& e) {
        error = e.what();
        return nullptr;
    }
    return out;
}

std::shared_ptr<SceneDocument> ReadSceneDocument(const std::string& sceneName, std::string& error) {
    auto file = Resources::Root() / "Scenes" / (sceneName + ".json");
    Json doc;
    if (!ReadJsonFile(file, doc, error)) {
        error = "cannot load scene \"" + sceneName + "\": " + error;
        return nullptr;
    }
    return ParseSceneDocument(doc, file.string(), error);
}

bool BuildScene(SceneDocument& doc, Scene& scene, std::string& error) {
    if (doc.roots.empty()) return true;
    if (!doc.roots.front()) {
        error = doc.file + ": the scene document was built already";
        return false;
    }
    std::vector<SceneObject*> placed;
    {
        Engine::LifecycleHold hold(Engine::Current());
        for (auto& root : doc.roots)
            placed.push_back(&ObjectBuilder::AttachRoot(scene, std::move(root)));
    }
    doc.roots.clear();
    doc.roots.push_back(nullptr);  // marks the document as used
    for (SceneObject* root : placed) root->ActivateTree();
    return true;
}

}  // namespace engine
