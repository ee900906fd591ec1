/*
 * Builds JSON from an object's Fields(). stack_ points at the open containers, the root first, and
 * Put adds each value to the innermost one; Begin calls push the container they just added and End
 * calls pop it.
 */
#include "engine/core/JsonFieldWriter.h"

namespace engine {

JsonFieldWriter::JsonFieldWriter(Json& out, RefEncoder refs) : refs_(std::move(refs)) {
    // An existing object keeps its members, and fields of the same name are overwritten.
    if (!out.is_object()) out = Json::object();
    stack_.push_back(&out);
}

// Returns the stored value so that Begin calls can keep its address. That address stays good
// because the parent gains nothing while its child is open.
Json& JsonFieldWriter::Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    Json& slot = top[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonFieldWriter::Visit(std::string_view name, Vector2& v) {
    Put(name, Json::array({FloatToJson(v.x), FloatToJson(v.y)}));
}

void JsonFieldWriter::Visit(std::string_view name, Vector3& v) {
    Put(name, ToJson(v));
}

void JsonFieldWriter::Visit(std::string_view name, Color& v) {
    Put(name,
        Json::array({FloatToJson(v.r), FloatToJson(v.g), FloatToJson(v.b), FloatToJson(v.a)}));
}

void JsonFieldWriter::Visit(std::string_view name, Quaternion& v) {
    Put(name, ToJson(v));
}

void JsonFieldWriter::Visit(std::string_view name, RefField v) {
    // A handle that no longer resolves is written as null, so refs_ is not called for it.
    const Object* target = Object::Resolve(v.handle);
    Put(name, target ? refs_(*target) : Json(nullptr));
}

void JsonFieldWriter::Visit(std::string_view name, AssetField v) {
    Put(name, v.path.empty() ? Json(nullptr) : Json(v.path));
}

int JsonFieldWriter::BeginList(std::string_view name, int count) {
    stack_.push_back(&Put(name, Json::array()));
    return count;
}

bool JsonFieldWriter::BeginRecord(std::string_view name) {
    stack_.push_back(&Put(name, Json::object()));
    return true;
}

}  // namespace engine
