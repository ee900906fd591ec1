#pragma once
// Writes declared fields into a JSON object, in declaration order: the template writer's and
// the object copier's half of the field visitor. Values take the forms JsonFieldReader reads.

#include <functional>
#include <vector>

#include "engine/core/ContentJson.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class JsonFieldWriter final : public FieldVisitor {
public:
    // The JSON for a reference to `target` (never null: empty references are written as null).
    using RefEncoder = std::function<Json(const Object& target)>;

    JsonFieldWriter(Json& out, RefEncoder refs);

    template <class T>
    void Write(T& source) {
        source.Fields(*this);
    }

    void Visit(std::string_view name, bool& v) override { Put(name, v); }
    void Visit(std::string_view name, int32_t& v) override { Put(name, v); }
    void Visit(std::string_view name, float& v) override { Put(name, FloatToJson(v)); }
    void Visit(std::string_view name, double& v) override { Put(name, v); }
    void Visit(std::string_view name, std::string& v) override { Put(name, v); }
    void Visit(std::string_view name, Vector2& v) override;
    void Visit(std::string_view name, Vector3& v) override;
    void Visit(std::string_view name, Color& v) override;
    void Visit(std::string_view name, Quaternion& v) override;
    void Visit(std::string_view name, RefField v) override;
    void Visit(std::string_view name, AssetField v) override;
    int BeginList(std::string_view name, int count) override;
    void EndList() override { stack_.pop_back(); }
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override { stack_.pop_back(); }

    static Json ToJson(Vector3 v) {
        return Json::array({FloatToJson(v.x), FloatToJson(v.y), FloatToJson(v.z)});
    }
    static Json ToJson(Quaternion q) {
        return Json::array(
            {FloatToJson(q.x), FloatToJson(q.y), FloatToJson(q.z), FloatToJson(q.w)});
    }

private:
    Json& Put(std::string_view name, Json value);

    std::vector<Json*> stack_;
    RefEncoder refs_;
};

}  // namespace engine
