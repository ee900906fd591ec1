/*
 * Turns a scene's JSON into live objects in steps that share one SceneDocument: Open checks the
 * outer shape, ReadSceneRoots builds detached roots, and BuildScene moves them into a scene and
 * activates them. The document's nextNode remembers where reading stopped, so ReadSceneRoots can
 * be called again until complete is set. BuildScene refuses a document that is incomplete or was
 * built before. Rejected input comes back as null or false with the error text filled in.
 */
#include "engine/core/SceneFile.h"

#include <limits>

#include "engine/core/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"

namespace engine {

namespace {

size_t CountObjects(const SceneObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(o.Child(i));
    return n;
}

std::shared_ptr<SceneDocument> Open(Json json, const std::string& file, std::string& error) {
    auto doc = std::make_shared<SceneDocument>();
    doc->file = file;
    doc->json = std::move(json);
    const Json& j = doc->json;
    if (!j.is_object()) {
        error = file + ": expected an object, got " + JsonKind(j);
        return nullptr;
    }
    // A member other than "roots" fails the whole file, so a misspelt key is reported instead of
    // being silently ignored.
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (it.key() != "roots") {
            error = file + ": unknown member '" + it.key() + "'";
            return nullptr;
        }
    }
    auto roots = j.find("roots");
    if (roots == j.end() || !roots->is_array()) {
        error = file + ": a scene needs a \"roots\" list";
        return nullptr;
    }
    doc->reader = std::make_unique<ContentReader>(file);
    return doc;
}

}  // namespace

SceneDocument::SceneDocument() = default;
SceneDocument::~SceneDocument() = default;

float SceneDocument::ReadFraction() const {
    if (complete) return 1;
    auto fileRoots = json.find("roots");
    // An empty list would divide by zero; until the document is marked complete it counts as 0.
    if (fileRoots == json.end() || fileRoots->empty()) return 0;
    return static_cast<float>(nextNode) / static_cast<float>(fileRoots->size());
}

std::shared_ptr<SceneDocument> OpenSceneDocument(const std::string& sceneName, std::string& error) {
    auto file = Resources::Root() / "Scenes" / (sceneName + ".json");
    Json json;
    if (!ReadJsonFile(file, json, error)) {
        error = "cannot load scene \"" + sceneName + "\": " + error;
        return nullptr;
    }
    return Open(std::move(json), file.string(), error);
}

bool ReadSceneRoots(SceneDocument& doc, size_t objectBudget, std::string& error) {
    if (doc.complete) return true;
    const Json& roots = doc.json["roots"];
    try {
        Engine::LifecycleHold hold(Engine::Current());
        size_t made = 0;
        // The made == 0 test lets one root through even with a budget of 0, so each call moves
        // forward. The budget is checked only between roots: with 256 and roots of 200 and 100
        // objects, both are built and the count ends at 300.
        while (doc.nextNode < roots.size() && (made == 0 || made < objectBudget)) {
            doc.roots.push_back(doc.reader->ReadNode(roots[doc.nextNode++], ""));
            made += CountObjects(*doc.roots.back());
        }
        if (doc.nextNode == roots.size()) {
            // Fields last: they may refer to objects of any root.
            doc.reader->Finish();
            doc.reader.reset();
            doc.complete = true;
        }
    } catch (const ContentError& e) {
        error = e.what();
        return false;
    }
    return true;
}

std::shared_ptr<SceneDocument> ReadSceneDocument(const std::string& sceneName, std::string& error) {
    auto doc = OpenSceneDocument(sceneName, error);
    if (!doc || !ReadSceneRoots(*doc, std::numeric_limits<size_t>::max(), error)) return nullptr;
    return doc;
}

std::shared_ptr<SceneDocument> ParseSceneDocument(const Json& document, const std::string& file,
                                                  std::string& error) {
    auto doc = Open(document, file, error);
    if (!doc || !ReadSceneRoots(*doc, std::numeric_limits<size_t>::max(), error)) return nullptr;
    return doc;
}

bool BuildScene(SceneDocument& doc, Scene& scene, std::string& error) {
    if (!doc.complete || doc.used) {
        error = doc.file + (doc.used ? ": the scene document was built already"
                                     : ": the scene document is not completely read");
        return false;
    }
    doc.used = true;
    std::vector<SceneObject*> placed;
    {
        // The hold ends with this block, before the activation loop below, so creation hooks run
        // when every root is already in the scene and can find the others.
        Engine::LifecycleHold hold(Engine::Current());
        for (auto& root : doc.roots)
            placed.push_back(&ObjectBuilder::AttachRoot(scene, std::move(root)));
    }
    doc.roots.clear();
    for (SceneObject* root : placed) root->ActivateTree();
    return true;
}

}  // namespace engine
