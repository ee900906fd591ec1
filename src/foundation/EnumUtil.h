#pragma once
// Listing an enumeration's members. C++ cannot list an enum by itself, so an enumeration that
// wants these helpers declares its members once, in declaration order:
//
//     template <> struct EnumMembers<Fruit> {
//         static constexpr EnumMember<Fruit> kList[] = {{"Apple", Fruit::Apple}, {"Pear",
//         Fruit::Pear}};
//     };

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ropemaze {

template <class E>
struct EnumMember {
    std::string_view name;
    E value;
};

// Specialised per enumeration with `static constexpr EnumMember<E> kList[]`.
template <class E>
struct EnumMembers;

template <class E>
concept ListedEnum = std::is_enum_v<E> && requires {
    EnumMembers<E>::kList;
};

class EnumUtil {
public:
    EnumUtil() = delete;

    // Member names in declaration order.
    template <ListedEnum E>
    static std::vector<std::string> FromEnumToStringArray() {
        std::vector<std::string> names;
        for (const auto& m : EnumMembers<E>::kList) names.emplace_back(m.name);
        return names;
    }

    // Member values in declaration order.
    template <ListedEnum E>
    static std::vector<E> FromEnumToArray() {
        std::vector<E> values;
        for (const auto& m : EnumMembers<E>::kList) values.push_back(m.value);
        return values;
    }

    // The member named exactly `value` (case matters), else defaultValue.
    template <ListedEnum E>
    static E ToEnum(std::string_view value, E defaultValue) {
        for (const auto& m : EnumMembers<E>::kList)
            if (m.name == value) return m.value;
        return defaultValue;
    }
};

}  // namespace ropemaze
