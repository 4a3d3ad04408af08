#pragma once
// Names and description texts of enumeration members. C++ has no reflection, so an
// enumeration that wants names declares them once by specialising EnumInfo:
//
//   template <> struct pivotra::EnumInfo<Fruit> {
//       static constexpr EnumMember<Fruit> members[] = {{Fruit::Apple, "Apple", "an apple"}};
//   };
//
// A member's description prefers its serialisation name, then its description text,
// then its own name. A value without a member is named by its number.

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace pivotra {

template <class E>
struct EnumMember {
    E value;
    const char* name;
    const char* description = nullptr;
    const char* serialisationName = nullptr;
};

template <class E>
struct EnumInfo;  // specialise with `static constexpr EnumMember<E> members[]`

template <class E>
concept DescribedEnum = std::is_enum_v<E> && requires { EnumInfo<E>::members; };

class EnumExtensions {
public:
    // The member of `val`, or null for a value without one (or an undescribed type).
    template <class E>
        requires std::is_enum_v<E>
    static const EnumMember<E>* FindMember(E val) {
        if constexpr (DescribedEnum<E>) {
            for (const EnumMember<E>& m : EnumInfo<E>::members)
                if (m.value == val) return &m;
        }
        return nullptr;
    }

    template <class E>
        requires std::is_enum_v<E>
    static std::string GetName(E val) {
        if (const auto* m = FindMember(val)) return m->name;
        return std::to_string(static_cast<std::int64_t>(val));
    }

    template <class E>
        requires std::is_enum_v<E>
    static std::string GetDescription(E val) {
        if (const auto* m = FindMember(val)) return Describe(*m);
        return std::to_string(static_cast<std::int64_t>(val));
    }

    // Every member's description, in ascending order of value.
    template <DescribedEnum E>
    static std::map<E, std::string> GetDescriptions() {
        std::map<E, std::string> out;
        for (const EnumMember<E>& m : EnumInfo<E>::members) out.emplace(m.value, Describe(m));
        return out;
    }
    template <DescribedEnum E>
    static std::map<E, std::string> GetDescriptions(E /*ignored*/) {
        return GetDescriptions<E>();
    }

    template <class E>
    static const char* Describe(const EnumMember<E>& m) {
        if (m.serialisationName && *m.serialisationName) return m.serialisationName;
        if (m.description && *m.description) return m.description;
        return m.name;
    }
};

}  // namespace pivotra
