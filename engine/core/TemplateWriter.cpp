/*
 * Serialises live object trees to JSON in two passes over the same hierarchy. The first pass lists
 * the objects and components in tree order and gathers the handles their fields refer to; ids are
 * then given to the listed ones that are referenced. The second pass builds the nodes, turning
 * references into those ids and leaving out values equal to a default. TemplateWriter wraps this
 * for one root, for a scene or for a file on disk.
 */
#include "engine/core/TemplateWriter.h"

#include <fstream>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Packs a handle into one hashable number: index in the high 32 bits, generation in the low. Index
// 2 with generation 3 gives 0x0000000200000003, so a reused index with a new generation is a
// different key.
uint64_t Key(ObjectHandle h) {
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

// Holds the state of a single Write: ids, references and cached defaults build up in the members,
// so each document gets a fresh instance.
class TreeWriter {
public:
    Json Write(const std::vector<SceneObject*>& roots) {
        // First pass: which objects and components are referenced at all.
        for (SceneObject* r : roots) Collect(*r);
        // Ids can be given only after every root is collected, because an early object may refer
        // to a later one. If the order is A, A's component, B, and only the component and B are
        // referenced, they get 1 and 2 and A gets none.
        int64_t next = 1;
        for (const Object* o : order_)
            if (referenced_.count(Key(o->Handle()))) ids_[Key(o->Handle())] = next++;
        // Only targets inside the tree get ids; references to anything else are written as null.
        Json out = Json::array();
        for (SceneObject* r : roots) out.push_back(WriteObject(*r));
        return out;
    }

private:
    // Objects and components being destroyed are left out of both passes, so a reference to one
    // finds no id and becomes null.
    static bool Skipped(const Object& o) { return o.IsDestroying(); }

    // Appends the object, then its components, then its children, which fixes the id order. A
    // skipped object takes its whole subtree with it.
    void Collect(SceneObject& obj) {
        if (Skipped(obj)) return;
        order_.push_back(&obj);
        for (size_t i = 0; i < obj.ComponentCount(); ++i) {
            Component& c = obj.ComponentAt(i);
            if (Skipped(c)) continue;
            order_.push_back(&c);
        }
        for (size_t i = 0; i < obj.ChildCount(); ++i) Collect(obj.Child(i));
        // References are collected after the whole tree is known (see WriteObject's encoder).
        for (size_t i = 0; i < obj.ComponentCount(); ++i) {
            Component& c = obj.ComponentAt(i);
            if (Skipped(c)) continue;
            Json scratch;
            // A dry run of the field writer: the JSON is thrown away and only the encoder's side
            // effect, recording each target, is kept. Targets outside the tree may land in the set
            // too; they get no id because order_ does not list them.
            JsonFieldWriter w(scratch, [&](const Object& target) {
                referenced_.insert(Key(target.Handle()));
                return Json(nullptr);
            });
            w.Write(c);
        }
    }

    // Field values of a newly created component of this type, used to decide what can be left out.
    // Built once per type and cached; the returned reference stays valid because std::map does not
    // move its entries on insertion.
    const Json& DefaultsOf(std::string_view type) {
        auto it = defaults_.find(type);
        if (it != defaults_.end()) return it->second;
        Json d = nullptr;  // unregistered types: every field is written
        if (auto fresh = TypeRegistry::CreateComponent(type)) {
            d = Json::object();
            // A fresh component is not part of the tree, so any reference it holds is encoded as
            // null without a warning.
            JsonFieldWriter w(d, [](const Object&) { return Json(nullptr); });
            w.Write(*fresh);
        }
        return defaults_.emplace(std::string(type), std::move(d)).first->second;
    }

    // Fields go into a separate object first, so that type and id can be placed ahead of them and
    // defaults filtered out.
    Json WriteComponent(Component& c, const SceneObject& owner) {
        Json fields;
        JsonFieldWriter w(fields, [&](const Object& target) -> Json {
            auto id = ids_.find(Key(target.Handle()));
            if (id != ids_.end()) return Json{{"ref", id->second}};
            Log::Warning("object \"" + owner.Name() + "\", component " + std::string(c.TypeName()) +
                         ": a reference to something outside the written tree is written as null");
            return Json(nullptr);
        });
        w.Write(c);
        Json entry = Json::object();
        entry["type"] = std::string(c.TypeName());
        if (auto id = ids_.find(Key(c.Handle())); id != ids_.end()) entry["id"] = id->second;
        const Json& defaults = DefaultsOf(c.TypeName());
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            if (defaults.is_object()) {
                // A field is dropped only if the defaults contain the same key with an equal
                // value: with a default of 5, a 5 is left out and a 7 is written. A key without a
                // default is kept.
                auto d = defaults.find(it.key());
                if (d != defaults.end() && *d == *it) continue;
            }
            entry[it.key()] = *it;
        }
        return entry;
    }

    // Recursive counterpart of Collect: it must skip the same objects, or the ids would not match
    // the nodes written.
    Json WriteObject(SceneObject& obj) {
        Json node = Json::object();
        node["name"] = obj.Name();
        if (auto id = ids_.find(Key(obj.Handle())); id != ids_.end()) node["id"] = id->second;
        if (!obj.ActiveSelf()) node["active"] = false;
        if (obj.Layer() != 0) {
            const std::string& name = Layers::LayerToName(obj.Layer());
            // A layer without a name is written as its number, so it is not lost.
            node["layer"] = name.empty() ? Json(obj.Layer()) : Json(name);
        }
        const Transform& t = obj.GetTransform();
        Json tr = Json::object();
        // These comparisons are exact, so even a tiny offset from the identity value is written.
        if (t.LocalPosition() != Vector3::Zero())
            tr["position"] = JsonFieldWriter::ToJson(t.LocalPosition());
        if (t.LocalRotation() != Quaternion::Identity())
            tr["rotation"] = JsonFieldWriter::ToJson(t.LocalRotation());
        if (t.LocalScale() != Vector3::One()) tr["scale"] = JsonFieldWriter::ToJson(t.LocalScale());
        if (!tr.empty()) node["transform"] = std::move(tr);
        Json components = Json::array();
        for (size_t i = 0; i < obj.ComponentCount(); ++i)
            if (!Skipped(obj.ComponentAt(i)))
                components.push_back(WriteComponent(obj.ComponentAt(i), obj));
        if (!components.empty()) node["components"] = std::move(components);
        Json children = Json::array();
        for (size_t i = 0; i < obj.ChildCount(); ++i)
            if (!Skipped(obj.Child(i))) children.push_back(WriteObject(obj.Child(i)));
        if (!children.empty()) node["children"] = std::move(children);
        return node;
    }

    std::vector<const Object*> order_;
    std::unordered_set<uint64_t> referenced_;
    std::unordered_map<uint64_t, int64_t> ids_;
    std::map<std::string, Json, std::less<>> defaults_;
};

}  // namespace

Json TemplateWriter::ToJson(SceneObject& root) {
    // Write returns one node per root, so element 0 is this root's node.
    return TreeWriter().Write({&root}).at(0);
}

Json TemplateWriter::SceneToJson(const std::vector<SceneObject*>& roots) {
    Json doc = Json::object();
    doc["roots"] = TreeWriter().Write(roots);
    return doc;
}

std::string TemplateWriter::ToText(const Json& document) {
    return document.dump(2) + "\n";
}

bool TemplateWriter::WriteFile(SceneObject& root, const std::filesystem::path& file,
                               std::string& error) {
    std::error_code ec;
    // An error from creating the folders is not reported here; the open below then fails and sets
    // the message. A bare file name has no parent and skips this.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Binary mode keeps "\n" as a single byte on every platform, so equal trees give equal files.
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = file.string() + ": cannot open for writing";
        return false;
    }
    out << ToText(ToJson(root));
    // Flushing before the check brings out errors from data still in the stream's buffer, such as
    // a full disk.
    if (!out.flush()) {
        error = file.string() + ": write failed";
        return false;
    }
    return true;
}

}  // namespace engine
