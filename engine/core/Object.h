#pragma once
// Base of every engine object that can be destroyed and referred to weakly: scene objects
// and components. Each live object owns a slot in a process-wide handle table; a handle
// records the slot and its generation, so a handle to a deleted object reads as absent
// instead of dangling (the generation of a freed slot moves on).

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct ObjectHandle {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectHandle Handle() const { return handle_; }
    // True once Destroy() was asked for; the object still exists until the end of the frame.
    bool IsDestroying() const { return destroying_; }

    // The live object a handle names, or null.
    static Object* Resolve(ObjectHandle h);

protected:
    void MarkDestroying() { destroying_ = true; }

private:
    ObjectHandle handle_;
    bool destroying_ = false;
};

// Weak, typed reference to an engine object. Reads as null once its target is deleted.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: allow `= nullptr`
    Ref(T* p) : handle_(p ? static_cast<const Object*>(p)->Handle() : ObjectHandle{}) {}  // NOLINT
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o) : Ref(o.Get()) {}  // NOLINT

    T* Get() const { return static_cast<T*>(Object::Resolve(handle_)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    ObjectHandle Handle() const { return handle_; }
    void Reset() { handle_ = {}; }

private:
    ObjectHandle handle_;
};

// Live object of type T behind a handle, or null when absent or of another type.
template <class T>
T* Cast(ObjectHandle h) {
    return dynamic_cast<T*>(Object::Resolve(h));
}

}  // namespace engine
