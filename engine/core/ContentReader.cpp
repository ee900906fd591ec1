/*
 * Builds a tree of scene objects from a content document in two steps. ReadNode recursively makes
 * the objects, copying nested templates and applying their overrides, while it records declared
 * ids in ids_ and each component's unread fields in pending_. Finish then reads those fields, when
 * every id of the file is known and references can point forwards as well as back. The pending
 * entries point into the document, so it must stay alive and unchanged until Finish has run. Any
 * error leaves through Fail as a ContentError.
 */
#include "engine/core/ContentReader.h"

#include <algorithm>

#include "engine/core/ContentFile.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Layers.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/ObjectCopier.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// A member outside these lists fails the load, so a misspelt name is reported instead of silently
// ignored.
const char* const kNodeKeys[] = {"name",       "id",       "active",   "layer",    "transform",
                                 "components", "children", "template", "overrides"};
// An override changes an object that already exists, so it can neither name a template nor hold
// overrides of its own.
const char* const kOverrideKeys[] = {"name",      "id",         "active",  "layer",
                                     "transform", "components", "children"};
const char* const kTransformKeys[] = {"position", "rotation", "scale"};

template <size_t N>
bool IsOneOf(const std::string& key, const char* const (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// Counts the object itself and all its descendants, so a copied template adds its full size to the
// total.
size_t CountObjects(const SceneObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.ChildCount(); ++i) n += CountObjects(o.Child(i));
    return n;
}

// Templates inside templates inside ...: shipped content goes three deep.
constexpr size_t kMaxTemplateNesting = 16;

// Extends the quoted path by cutting its closing quote: object "A" and the name B give object
// "A/B". A non-empty `where` must therefore end in a quote.
std::string ChildWhere(const std::string& where, const std::string& name) {
    return where.empty() ? "object \"" + name + "\""
                         : where.substr(0, where.size() - 1) + "/" + name + "\"";
}

}  // namespace

// One list for all readers, which ReadTemplateNode searches for cycles and whose size it takes as
// the nesting depth.
std::vector<std::string>& ContentReader::TemplatesInProgress() {
    static std::vector<std::string> stack;
    return stack;
}

// Always throws, so code after a failed check can rely on the check having held.
void ContentReader::Fail(const std::string& where, const std::string& what) const {
    throw ContentError(file_ + ": " + (where.empty() ? "" : where + ": ") + what);
}

std::unique_ptr<SceneObject> ContentReader::ReadNode(const Json& node,
                                                     const std::string& parentWhere) {
    if (!node.is_object()) Fail(parentWhere, "expected an object node, got " + JsonKind(node));
    for (auto it = node.begin(); it != node.end(); ++it)
        if (!IsOneOf(it.key(), kNodeKeys))
            Fail(parentWhere, "unknown node member '" + it.key() + "'");
    // The name is needed for error messages before anything is built. Without a "name" the
    // template path stands in, and without either the default does. A "name" of the wrong type is
    // passed over here and refused in ApplyObjectProps.
    std::string name = "SceneObject";
    if (auto n = node.find("name"); n != node.end() && n->is_string())
        name = n->get<std::string>();
    else if (auto t = node.find("template"); t != node.end() && t->is_string())
        name = t->get<std::string>();
    std::string where = ChildWhere(parentWhere, name);

    std::unique_ptr<SceneObject> obj;
    if (node.contains("template")) {
        // ReadTemplateNode applies the node's own properties itself, because they must come before
        // the overrides.
        obj = ReadTemplateNode(node, where);
        objects_ += CountObjects(*obj);
    } else {
        if (node.contains("overrides")) Fail(where, "'overrides' needs a 'template'");
        obj = ObjectBuilder::NewDetached(name);
        ++objects_;
        ApplyObjectProps(*obj, node, where);
    }
    // Copies of nested templates count too: a few nodes could otherwise copy a large
    // template many times over.
    if (objects_ > ContentLimits::kMaxObjects)
        Fail(where,
             "more than " + std::to_string(ContentLimits::kMaxObjects) + " objects in one file");
    // For a template node these come on top of the components and children the copy already has.
    if (auto c = node.find("components"); c != node.end()) ReadComponents(*obj, *c, where);
    if (auto c = node.find("children"); c != node.end()) ReadChildren(*obj, *c, where);
    return obj;
}

std::unique_ptr<SceneObject> ContentReader::ReadTemplateNode(const Json& node,
                                                             const std::string& where) {
    const Json& path = node["template"];
    if (!path.is_string() || path.get<std::string>().empty())
        Fail(where, "'template' must be a template path, got " + path.dump());
    std::string p = path.get<std::string>();
    auto& stack = TemplatesInProgress();
    // With A and B in progress, a node naming A is refused with the chain "A -> B -> A". Without
    // this check the loading would recurse until the depth limit and give a less useful message.
    if (std::find(stack.begin(), stack.end(), p) != stack.end()) {
        std::string chain;
        for (const auto& s : stack) chain += s + " -> ";
        Fail(where, "template cycle: " + chain + p);
    }
    if (stack.size() >= kMaxTemplateNesting)
        Fail(where, "templates nested more than " + std::to_string(kMaxTemplateNesting) + " deep");
    const Template* nested = Resources::Load<Template>(p);
    if (!nested) {
        Fail(where, Resources::Exists(p) ? "template \"" + p + "\" could not be read (see above)"
                                         : "missing template \"" + p + "\"");
    }
    // Changes go to a copy, so other users of the loaded template do not see them.
    auto obj = CopyTree(nested->Root());
    // The overrides come second, so where both set a property, such as "layer", the value in
    // "overrides" wins.
    ApplyObjectProps(*obj, node, where);
    if (auto ov = node.find("overrides"); ov != node.end())
        ApplyOverride(*obj, *ov, where + ": overrides", p);
    return obj;
}

// Touches only the members that are present. A new object thus keeps its defaults and a template
// copy keeps the template's values, which lets nodes and overrides share this code.
void ContentReader::ApplyObjectProps(SceneObject& obj, const Json& node, const std::string& where) {
    if (auto n = node.find("name"); n != node.end()) {
        if (!n->is_string()) Fail(where, "'name' must be a string, got " + JsonKind(*n));
        obj.SetName(n->get<std::string>());
    }
    if (auto id = node.find("id"); id != node.end()) DeclareId(*id, obj, where);
    if (auto a = node.find("active"); a != node.end()) {
        if (!a->is_boolean()) Fail(where, "'active' must be true or false, got " + JsonKind(*a));
        ObjectBuilder::SetActiveSelf(obj, a->get<bool>());
    }
    if (auto l = node.find("layer"); l != node.end()) {
        // Stays -1 for a negative number, a fraction or another JSON kind, so the one check below
        // refuses them all together with unknown names.
        int layer = -1;
        if (l->is_string())
            layer = Layers::NameToLayer(l->get<std::string>());
        else if (l->is_number_integer() && l->get<int64_t>() >= 0 &&
                 l->get<int64_t>() < Layers::kCount)
            layer = static_cast<int>(l->get<int64_t>());
        if (layer < 0 || layer >= Layers::kCount) Fail(where, "unknown layer " + l->dump());
        obj.SetLayer(layer);
    }
    if (auto t = node.find("transform"); t != node.end()) {
        if (!t->is_object()) Fail(where, "'transform' must be an object, got " + JsonKind(*t));
        Transform& tr = obj.GetTransform();
        for (auto it = t->begin(); it != t->end(); ++it) {
            if (!IsOneOf(it.key(), kTransformKeys))
                Fail(where, "unknown transform member '" + it.key() + "'");
            std::string field = "transform." + it.key();
            // JsonFieldReader words its own errors, so it is given the file name that Fail would
            // otherwise add.
            std::string at = file_ + ": " + where;
            if (it.key() == "position")
                tr.SetLocalPosition(JsonFieldReader::ReadVector3(*it, field, at));
            else if (it.key() == "rotation")
                tr.SetLocalRotation(JsonFieldReader::ReadRotation(*it, field, at));
            else
                tr.SetLocalScale(JsonFieldReader::ReadVector3(*it, field, at));
        }
    }
}

void ContentReader::DeclareId(const Json& id, Object& target, const std::string& where) {
    if (!id.is_number_integer()) Fail(where, "'id' must be an integer, got " + id.dump());
    // Objects and components share one set of ids. emplace keeps the first entry and reports the
    // clash, so a duplicate cannot redirect earlier references.
    if (!ids_.emplace(id.get<int64_t>(), &target).second)
        Fail(where, "id " + id.dump() + " is used twice in this file");
}

void ContentReader::ReadComponents(SceneObject& obj, const Json& list, const std::string& where) {
    if (!list.is_array()) Fail(where, "'components' must be a list, got " + JsonKind(list));
    for (const Json& entry : list) {
        if (!entry.is_object())
            Fail(where, "a component must be an object, got " + JsonKind(entry));
        auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) Fail(where, "a component without a 'type'");
        std::string typeName = type->get<std::string>();
        auto made = TypeRegistry::CreateComponent(typeName);
        if (!made) Fail(where, "unknown component type \"" + typeName + "\"");
        Component& c = obj.AddComponent(std::move(made));
        std::string at = where + ", component " + typeName;
        if (auto id = entry.find("id"); id != entry.end()) DeclareId(*id, c, at);
        // Only the component exists so far; its fields wait for Finish because they may refer to
        // an id declared further down.
        pending_.push_back({&c, &entry, at, false});
    }
}

void ContentReader::ReadChildren(SceneObject& obj, const Json& list, const std::string& where) {
    if (!list.is_array()) Fail(where, "'children' must be a list, got " + JsonKind(list));
    for (const Json& child : list) ObjectBuilder::AttachChild(obj, ReadNode(child, where));
}

// Works down the template copy, with child paths looked up from `target` at each level. A path
// that no longer matches the template fails the load, so an override cannot get lost when the
// template changes.
void ContentReader::ApplyOverride(SceneObject& target, const Json& ov, const std::string& where,
                                  const std::string& templatePath) {
    if (!ov.is_object()) Fail(where, "expected an object, got " + JsonKind(ov));
    for (auto it = ov.begin(); it != ov.end(); ++it)
        if (!IsOneOf(it.key(), kOverrideKeys))
            Fail(where, "unknown override member '" + it.key() + "'");
    ApplyObjectProps(target, ov, where);
    if (auto c = ov.find("components"); c != ov.end()) ApplyComponentOverrides(target, *c, where);
    if (auto ch = ov.find("children"); ch != ov.end()) {
        if (!ch->is_object()) Fail(where, "'children' overrides must map child paths to overrides");
        for (auto it = ch->begin(); it != ch->end(); ++it) {
            SceneObject* child = target.Find(it.key());
            if (!child)
                Fail(where, "no child \"" + it.key() + "\" under \"" + target.Name() +
                                "\" in template \"" + templatePath + "\"");
            ApplyOverride(*child, *it, where + " of \"" + it.key() + "\"", templatePath);
        }
    }
}

void ContentReader::ApplyComponentOverrides(SceneObject& target, const Json& map,
                                            const std::string& where) {
    if (!map.is_object()) Fail(where, "'components' overrides must map component types to fields");
    for (auto it = map.begin(); it != map.end(); ++it) {
        // "Type" is the first component of that type, "Type#2" the third.
        const std::string& key = it.key();
        std::string type = key;
        size_t index = 0;
        if (size_t hash = key.find('#'); hash != std::string::npos) {
            type = key.substr(0, hash);
            std::string n = key.substr(hash + 1);
            // Checked before the conversion because std::stoul throws its own exceptions on text
            // without digits or on overflow; six digits at most always fit.
            if (n.empty() || n.size() > 6 || n.find_first_not_of("0123456789") != std::string::npos)
                Fail(where, "bad component address \"" + key + "\" (use Type or Type#index)");
            index = std::stoul(n);
        }
        Component* found = nullptr;
        for (size_t i = 0, seen = 0; i < target.ComponentCount(); ++i) {
            if (target.ComponentAt(i).TypeName() != type) continue;
            // `seen` counts only components of the wanted type. For "Light#1" on an object with
            // Light, Sprite and Light, the first Light has seen 0 and is passed over, and the
            // third component matches.
            if (seen++ == index) {
                found = &target.ComponentAt(i);
                break;
            }
        }
        if (!found) Fail(where, "no component \"" + key + "\" on \"" + target.Name() + "\"");
        std::string at = where + ", component " + key;
        if (!it->is_object()) Fail(at, "expected an object of fields, got " + JsonKind(*it));
        if (auto id = it->find("id"); id != it->end()) DeclareId(*id, *found, at);
        // Marked as an override, and queued after any earlier entry for the same component, so its
        // fields are read later.
        pending_.push_back({found, &*it, at, true});
    }
}

// To be called once the whole tree is read; before that, an id from a later node would look
// unknown.
void ContentReader::Finish() {
    auto resolve = [this](int64_t id) -> Object* {
        auto it = ids_.find(id);
        // An id not declared in this file resolves to null, and the field reader gets that null to
        // deal with.
        return it == ids_.end() ? nullptr : it->second;
    };
    for (const auto& p : pending_) {
        // Names the members that are not fields. An override has its type as the key in the map,
        // so only "id" is set apart there.
        JsonFieldReader reader(*p.fields, file_ + ": " + p.where, resolve,
                               p.override ? std::initializer_list<std::string_view>{"id"}
                                          : std::initializer_list<std::string_view>{"type", "id"});
        reader.Read(*p.component);
    }
    // The entries hold pointers into the document, which need not outlive this call.
    pending_.clear();
}

}  // namespace engine
