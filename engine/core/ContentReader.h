#pragma once
// Builds detached object trees from the content format shared by templates and scenes.
//
// A node is { "name", "id", "active", "layer", "transform", "components", "children" }, or a
// nested template { "template": path, ... } whose copy may be renamed, placed and overridden
// (docs/ARCHITECTURE.md, "Content", gives the whole format and the override addressing).
// Ids are local to one file: a `{ "ref": id }` inside the file names the object or component
// that carries that id, and ids given in overrides name objects inside nested copies.
//
// Use: ReadNode for every top-level node of a file, then Finish, which reads the fields (they
// may refer to anything in the file, before or after them). Call under the engine's
// lifecycle hold. Bad content raises ContentError naming the file and the field.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ContentJson.h"

namespace engine {

class Component;
class Object;
class SceneObject;

class ContentReader {
public:
    // `file` names the content in error messages.
    explicit ContentReader(std::string file) : file_(std::move(file)) {}

    std::unique_ptr<SceneObject> ReadNode(const Json& node, const std::string& where);
    void Finish();

    // Catalogue paths of the templates being read right now, outermost first (cycle check).
    static std::vector<std::string>& TemplatesInProgress();

private:
    struct PendingFields {
        Component* component;
        const Json* fields;
        std::string where;
        bool override;  // an override of a nested copy's component ("id" only reserved)
    };

    std::unique_ptr<SceneObject> ReadTemplateNode(const Json& node, const std::string& where);
    void ReadComponents(SceneObject& obj, const Json& list, const std::string& where);
    void ReadChildren(SceneObject& obj, const Json& list, const std::string& where);
    // name, id, active, layer and transform of a node or an override.
    void ApplyObjectProps(SceneObject& obj, const Json& node, const std::string& where);
    void ApplyOverride(SceneObject& target, const Json& ov, const std::string& where,
                       const std::string& templatePath);
    void ApplyComponentOverrides(SceneObject& target, const Json& list, const std::string& where);
    void DeclareId(const Json& id, Object& target, const std::string& where);
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const;

    std::string file_;
    std::map<int64_t, Object*> ids_;
    std::vector<PendingFields> pending_;
    size_t objects_ = 0;  // made so far, copies of nested templates included
};

}  // namespace engine
