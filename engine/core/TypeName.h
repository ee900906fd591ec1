#pragma once
// The type name a content file gives for a component or a configuration asset: the class
// name, unqualified, as a constant the type registry reads and as the object's TypeName().

#include <string_view>

#define ENGINE_TYPE(Name)                                \
public:                                                  \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view TypeName() const override {         \
        return kTypeName;                                \
    }                                                    \
                                                         \
private:
