#pragma once
// Copies declared fields from one object to another of the same type without going through
// text: Record() plays an object's Fields() into a tape of values, Replay() plays the tape
// into another object's Fields() in the same order. The object copier uses it; it is many
// times faster than writing and reading JSON.
//
// Replay relies on both objects visiting the same fields in the same order, which holds for
// one type unless its Fields() skips fields depending on values. Replay reports a mismatch
// instead of guessing, so the caller can fall back to the JSON route.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"

namespace engine {

class FieldTape {
public:
    // Maps a referenced object's handle to the handle the copy should hold.
    using Remap = std::function<ObjectHandle(ObjectHandle)>;

    template <class T>
    void Record(T& source);
    // False when the target visited its fields differently from the recorded source.
    template <class T>
    bool Replay(T& target, const Remap& remap) const;

    void Clear() { entries_.clear(); }

private:
    enum class Kind : uint8_t {
        Bool,
        Int,
        Float,
        Double,
        String,
        Vec2,
        Vec3,
        Col,
        Quat,
        Ref,
        Asset,
        List,
        Record,
        End
    };
    struct Entry {
        Kind kind;
        float f[4] = {};  // floats, vectors, colours, quaternions
        int64_t n = 0;    // bools, ints, list counts, reference handles
        double d = 0;
        void* asset = nullptr;
        std::string text;  // strings and asset paths
        std::string name;  // the field's name (short names need no allocation)
    };
    class Recorder;
    class Player;

    void RecordFields(void* source, void (*fields)(void*, FieldVisitor&));
    bool ReplayFields(void* target, void (*fields)(void*, FieldVisitor&), const Remap& remap) const;

    std::vector<Entry> entries_;
};

template <class T>
void FieldTape::Record(T& source) {
    RecordFields(&source, [](void* s, FieldVisitor& v) { static_cast<T*>(s)->Fields(v); });
}

template <class T>
bool FieldTape::Replay(T& target, const Remap& remap) const {
    return ReplayFields(
        &target, [](void* t, FieldVisitor& v) { static_cast<T*>(t)->Fields(v); }, remap);
}

}  // namespace engine
