/*
 * Loads a JSON file into a prototype object tree owned by a Template. LoadFile parses the file,
 * refuses a path that is already being read further up the call chain, then passes the document to
 * FromJson, where a ContentReader builds the tree. Either step reports failure as null, and
 * LoadFile logs the reason.
 */
#include "engine/core/Template.h"

#include <algorithm>

#include "engine/core/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace fs = std::filesystem;

// Defined here, where SceneObject is complete, because destroying the unique_ptr to it needs the
// full type.
Template::Template() = default;
Template::~Template() = default;

std::unique_ptr<Template> Template::FromJson(const Json& document, const std::string& file,
                                             std::string& error) {
    if (!Engine::HasCurrent()) {
        error = file + ": templates are read only while an engine exists";
        return nullptr;
    }
    auto t = std::make_unique<Template>();
    try {
        Engine::LifecycleHold hold(Engine::Current());
        ContentReader reader(file);
        t->root_ = reader.ReadNode(document, "");
        reader.Finish();
    } catch (const ContentError& e) {
        // The partly built template is freed when t goes out of scope, so callers get a whole tree
        // or null.
        error = e.what();
        return nullptr;
    }
    return t;
}

std::unique_ptr<Asset> Template::LoadFile(const fs::path& file) {
    Json doc;
    std::string error;
    if (!ReadJsonFile(file, doc, error)) {
        Log::Error(error);
        return nullptr;
    }
    // The catalogue path keeps nested templates from including themselves.
    fs::path rel = file.lexically_relative(Resources::Root());
    // With the root at resources, resources/ui/Coin.json becomes "ui/Coin".
    rel.replace_extension();
    auto& stack = ContentReader::TemplatesInProgress();
    std::string path = rel.generic_string();
    if (std::find(stack.begin(), stack.end(), path) != stack.end()) {
        // Reached again through an asset field while it is being read: loading it again
        // would never end.
        std::string chain;
        for (const auto& s : stack) chain += s + " -> ";
        Log::Error(file.string() + ": template cycle: " + chain + path);
        return nullptr;
    }
    // The path stays listed while FromJson runs, since that is when nested loads can come back
    // here.
    stack.push_back(path);
    auto t = FromJson(doc, file.string(), error);
    stack.pop_back();
    if (!t) Log::Error(error);
    return t;
}

}  // namespace engine
