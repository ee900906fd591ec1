#pragma once
// One declaration of a component's (or asset's, or record's) fields drives reading and
// writing content files, copying live objects and the debug inspector:
//
//     void Fields(FieldVisitor& v) override { v("speed", speed); v("rope2D", rope2D); }
//
// A reader leaves a field that the content does not mention at its code default.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/AssetHandle.h"
#include "engine/core/Color.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector.h"

namespace engine {

class FieldVisitor;

// A type with `void Fields(FieldVisitor&)` is a nested plain record.
template <class T>
concept FieldRecord = requires(T& t, FieldVisitor& v) {
    t.Fields(v);
};

// Reference to an object or component, by handle; `accepts` checks the target's type.
struct RefField {
    ObjectHandle& handle;
    bool (*accepts)(const Object*);
};

// Reference to an asset loaded from the resource catalogue by path.
struct AssetField {
    std::string& path;
    AssetHandle& asset;                      // Raw() reads it, Hold() sets it
    void* (*load)(const std::string& path);  // null when the path names nothing of the type
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Visit(std::string_view name, bool& v) = 0;
    virtual void Visit(std::string_view name, int32_t& v) = 0;
    virtual void Visit(std::string_view name, float& v) = 0;
    virtual void Visit(std::string_view name, double& v) = 0;
    virtual void Visit(std::string_view name, std::string& v) = 0;
    virtual void Visit(std::string_view name, Vector2& v) = 0;
    virtual void Visit(std::string_view name, Vector3& v) = 0;
    virtual void Visit(std::string_view name, Color& v) = 0;
    virtual void Visit(std::string_view name, Quaternion& v) = 0;
    virtual void Visit(std::string_view name, RefField v) = 0;
    virtual void Visit(std::string_view name, AssetField v) = 0;
    // Lists: returns the element count to use (a reader gives the content's count), or -1
    // to leave the list as it is. Elements are then visited with an empty name.
    virtual int BeginList(std::string_view name, int count) = 0;
    virtual void EndList() = 0;
    // Nested records: false leaves the record as it is (and skips EndRecord).
    virtual bool BeginRecord(std::string_view name) = 0;
    virtual void EndRecord() = 0;

    template <class T>
    void operator()(std::string_view name, T& value);
};

// Field adapters for types that are not visited directly.
template <class T>
struct FieldTraits;

template <class T>
void FieldVisitor::operator()(std::string_view name, T& value) {
    if constexpr (std::is_enum_v<T>) {
        int32_t raw = static_cast<int32_t>(value);
        Visit(name, raw);
        value = static_cast<T>(raw);
    } else if constexpr (requires { Visit(name, value); }) {
        Visit(name, value);
    } else if constexpr (requires { FieldTraits<T>::Visit(*this, name, value); }) {
        FieldTraits<T>::Visit(*this, name, value);
    } else if constexpr (FieldRecord<T>) {
        if (BeginRecord(name)) {
            value.Fields(*this);
            EndRecord();
        }
    } else {
        static_assert(sizeof(T) == 0, "type cannot be visited as a field");
    }
}

template <class T, class A>
struct FieldTraits<std::vector<T, A>> {
    static void Visit(FieldVisitor& v, std::string_view name, std::vector<T, A>& list) {
        int n = v.BeginList(name, static_cast<int>(list.size()));
        if (n < 0) return;
        list.resize(static_cast<size_t>(n));
        for (auto& element : list) v(std::string_view{}, element);
        v.EndList();
    }
};

// std::vector<bool> hands out proxies, so its elements go through a temporary.
template <class A>
struct FieldTraits<std::vector<bool, A>> {
    static void Visit(FieldVisitor& v, std::string_view name, std::vector<bool, A>& list) {
        int n = v.BeginList(name, static_cast<int>(list.size()));
        if (n < 0) return;
        list.resize(static_cast<size_t>(n));
        for (size_t i = 0; i < list.size(); ++i) {
            bool b = list[i];
            v.Visit(std::string_view{}, b);
            list[i] = b;
        }
        v.EndList();
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Visit(FieldVisitor& v, std::string_view name, Ref<T>& ref) {
        ObjectHandle h = ref.Handle();
        v.Visit(name,
                RefField{h, [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; }});
        ref = Ref<T>(Cast<T>(h));
    }
};

template <class T>
class AssetRef;

template <class T>
struct FieldTraits<AssetRef<T>> {
    static void Visit(FieldVisitor& v, std::string_view name, AssetRef<T>& ref);
};

}  // namespace engine
