/*
 * Copying takes two passes. CopyObject first builds the whole detached tree and records which copy
 * stands for which original; only then does CopyTree fill in the component fields, so a reference
 * to an object further along the tree already finds its counterpart. Fields go through a
 * FieldTape, and through JSON for a component whose replay returns false.
 */
#include "engine/core/ObjectCopier.h"

#include <unordered_map>
#include <vector>

#include "engine/core/FieldTape.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

namespace {

// Index in the high half, generation in the low half, so a reused slot gets a different key: index
// 3, generation 1 gives 0x300000001.
uint64_t Key(ObjectHandle h) {
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

struct CopyState {
    std::unordered_map<uint64_t, Object*> counterpart;          // original handle -> copy
    std::vector<std::pair<Component*, Component*>> components;  // original, copy
};

// Works depth first and skips components and children already marked for destruction. Fields are
// left alone here; the pairs put in state.components are the work list for the second pass.
std::unique_ptr<SceneObject> CopyObject(SceneObject& from, CopyState& state) {
    auto to = ObjectBuilder::NewDetached(from.Name());
    state.counterpart[Key(from.Handle())] = to.get();
    ObjectBuilder::SetActiveSelf(*to, from.ActiveSelf());
    to->SetLayer(from.Layer());
    Transform& t = to->GetTransform();
    t.SetLocalPosition(from.GetTransform().LocalPosition());
    t.SetLocalRotation(from.GetTransform().LocalRotation());
    t.SetLocalScale(from.GetTransform().LocalScale());
    for (size_t i = 0; i < from.ComponentCount(); ++i) {
        Component& c = from.ComponentAt(i);
        if (c.IsDestroying()) continue;
        auto made = TypeRegistry::CreateComponent(c.TypeName());
        if (!made) {
            // An unregistered component is left out and the rest is still copied. It gets no
            // counterpart, so references to it keep pointing to the original.
            Log::Error("cannot copy component " + std::string(c.TypeName()) + " of \"" +
                       from.Name() + "\": its type is not registered");
            continue;
        }
        Component& copy = to->AddComponent(std::move(made));
        state.counterpart[Key(c.Handle())] = &copy;
        state.components.emplace_back(&c, &copy);
    }
    for (size_t i = 0; i < from.ChildCount(); ++i) {
        SceneObject& child = from.Child(i);
        if (child.IsDestroying()) continue;
        ObjectBuilder::AttachChild(*to, CopyObject(child, state));
    }
    return to;
}

// The slow route: fields through their content form, exactly as reading a template would set
// them, with references travelling as indices into a table of the original targets.
void CopyFieldsThroughJson(Component& from, Component& to, const CopyState& state) {
    std::vector<ObjectHandle> targets;
    Json fields = Json::object();
    JsonFieldWriter writer(fields, [&](const Object& target) {
        // The JSON holds only a position in targets: the first reference written becomes 0, the
        // next 1. The reader looks them up in the same table, so writing must come first.
        targets.push_back(target.Handle());
        return Json{{"ref", static_cast<int64_t>(targets.size() - 1)}};
    });
    writer.Write(from);
    JsonFieldReader reader(
        fields, "copy of " + std::string(from.TypeName()), [&](int64_t index) -> Object* {
            ObjectHandle h = targets[static_cast<size_t>(index)];
            // A target outside the tree, or one that was skipped, resolves to the original object,
            // or to null if that is gone.
            auto it = state.counterpart.find(Key(h));
            return it != state.counterpart.end() ? it->second : Object::Resolve(h);
        });
    reader.IgnoreUnknownFields();
    try {
        reader.Read(to);
    } catch (const ContentError& e) {
        // A content error is logged and ends the reading of this component only; CopyTree goes on
        // with the next.
        Log::Error(e.what());
    }
}

}  // namespace

std::unique_ptr<SceneObject> CopyTree(SceneObject& original) {
    CopyState state;
    auto root = CopyObject(original, state);
    FieldTape tape;
    const FieldTape::Remap remap = [&](ObjectHandle h) {
        auto it = state.counterpart.find(Key(h));
        return it != state.counterpart.end() ? it->second->Handle() : h;
    };
    for (auto [from, to] : state.components) {
        tape.Record(*from);
        if (!tape.Replay(*to, remap)) CopyFieldsThroughJson(*from, *to, state);
    }
    return root;
}

}  // namespace engine
