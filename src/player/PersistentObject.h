#pragma once
// An object the general file utilities (DataPersistent, JSonData) can store: a record that
// declares its fields and names its type, so a file read back is checked to hold the type
// asked for.

#include <string_view>

#include "engine/core/FieldVisitor.h"

namespace ropemaze {

class PersistentObject {
public:
    virtual ~PersistentObject() = default;
    virtual std::string_view TypeName() const = 0;
    virtual void Fields(engine::FieldVisitor& v) = 0;
    // Whether two queued saves carry the same data; by default the same object.
    virtual bool Equals(const PersistentObject& other) const { return this == &other; }
};

}  // namespace ropemaze
