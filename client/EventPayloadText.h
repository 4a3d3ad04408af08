#pragma once
// The text of an event's payload, for scripted runs that wait for an event with a given
// payload ("await StealStatus Inactive"): numbers, truth values and texts as they are,
// enumerations that were registered by their member names, anything else empty.

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "sdk/core/EnumExtensions.h"

namespace game {

class EventPayloadText {
public:
    static std::string Of(const std::any& payload);

    template <class E>
        requires std::is_enum_v<E>
    static void RegisterEnum() {
        Add(typeid(E), [](const std::any& value) { return pivotra::EnumExtensions::GetName(std::any_cast<E>(value)); });
    }
    // An enumeration that names its members through a function of its own.
    template <class E>
        requires std::is_enum_v<E>
    static void RegisterEnum(std::string_view (*name)(E)) {
        Add(typeid(E), [name](const std::any& value) { return std::string(name(std::any_cast<E>(value))); });
    }

private:
    static void Add(std::type_index type, std::function<std::string(const std::any&)> text);
};

}  // namespace game
