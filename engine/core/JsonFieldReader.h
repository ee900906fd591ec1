#pragma once
// Reads declared fields from a JSON object (a component's entry in a template, a configuration
// asset's "fields", an override). Fields the JSON does not mention keep their current value,
// so a reader on a fresh object leaves code defaults in place and a reader on a copy applies
// overrides; a record is read member by member and a list is replaced as a whole.
//
// Value forms: booleans, numbers (integers must be whole and fit 32 bits, other numbers lie
// within ±1e6), strings,
// [x, y] and [x, y, z] vectors, [r, g, b] / [r, g, b, a] or "#RRGGBB[AA]" colours,
// quaternions as [x, y, z, w] or as Euler degrees [x, y, z], { "ref": id } or null for
// references, a path or null for assets, arrays for lists, objects for records.
//
// Bad content raises ContentError with the file, the field path and what was wrong.

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentJson.h"
#include "engine/core/FieldVisitor.h"

namespace engine {

class JsonFieldReader final : public FieldVisitor {
public:
    // Finds the target of a `{ "ref": id }` value; null when the id names nothing (a dangling
    // reference). Without a resolver references are bad content.
    using RefResolver = std::function<Object*(int64_t id)>;

    // `where` starts every error message (file and component); `reserved` members of the top
    // object are not fields (such as "type" and "id").
    JsonFieldReader(const Json& fields, std::string where, RefResolver refs,
                    std::initializer_list<std::string_view> reserved = {});

    // Reads every declared field, then rejects members that no field declared (typos).
    template <class T>
    void Read(T& target) {
        target.Fields(*this);
        if (!ignoreUnknown_) CheckUnknown(frames_.front());
    }
    // Members that no field declares are skipped instead of rejected (copies between objects
    // whose Fields() visit different sets).
    void IgnoreUnknownFields() { ignoreUnknown_ = true; }

    void Visit(std::string_view name, bool& v) override;
    void Visit(std::string_view name, int32_t& v) override;
    void Visit(std::string_view name, float& v) override;
    void Visit(std::string_view name, double& v) override;
    void Visit(std::string_view name, std::string& v) override;
    void Visit(std::string_view name, Vector2& v) override;
    void Visit(std::string_view name, Vector3& v) override;
    void Visit(std::string_view name, Color& v) override;
    void Visit(std::string_view name, Quaternion& v) override;
    void Visit(std::string_view name, RefField v) override;
    void Visit(std::string_view name, AssetField v) override;
    int BeginList(std::string_view name, int count) override;
    void EndList() override;
    bool BeginRecord(std::string_view name) override;
    void EndRecord() override;

    // Helpers shared with the object readers (transforms use the same value forms).
    static Vector3 ReadVector3(const Json& j, const std::string& field, const std::string& where);
    static Quaternion ReadRotation(const Json& j, const std::string& field,
                                   const std::string& where);

private:
    struct Frame {
        const Json* value;
        std::string label;                  // field name or [index] in the error path
        size_t next = 0;                    // next element of an array
        std::vector<std::string> consumed;  // members of an object that fields read
        std::vector<std::string_view> reserved;
    };

    // The value of the named field (or the next list element); null when absent.
    const Json* Take(std::string_view name);
    std::string PathOf(std::string_view name) const;
    [[noreturn]] void Fail(std::string_view name, const std::string& what) const;
    double Number(const Json& j, std::string_view name) const;
    // A number that fits the content's float range.
    float Float(const Json& j, std::string_view name) const;
    void CheckUnknown(const Frame& f) const;

    std::vector<Frame> frames_;
    std::string where_;
    RefResolver refs_;
    std::string lastLabel_;  // label of the value Take returned last
    bool ignoreUnknown_ = false;
};

}  // namespace engine
