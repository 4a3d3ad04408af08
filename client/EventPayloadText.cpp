/*
 * Turns an event payload into text through a table that maps a payload's exact type to a function.
 * The table starts with the built-in entries on first use, and enumerations join it through Add.
 */
#include "client/EventPayloadText.h"

#include <cstdint>
#include <map>
#include <string_view>

#include "core/ProcessState.h"

namespace game {

namespace {

using Texts = std::map<std::type_index, std::function<std::string(const std::any&)>>;

// The cast must name the very type used as the key, so both come from T.
template <class T>
void Number(Texts& texts) {
    texts[typeid(T)] = [](const std::any& value) { return std::to_string(std::any_cast<T>(value)); };
}

Texts& Registry() {
    static const auto defaults = [] {
        Texts t;
        Number<int>(t);
        Number<unsigned>(t);
        Number<long>(t);
        Number<unsigned long>(t);
        Number<long long>(t);
        Number<unsigned long long>(t);
        Number<float>(t);
        Number<double>(t);
        t[typeid(bool)] = [](const std::any& value) { return std::string(std::any_cast<bool>(value) ? "true" : "false"); };
        t[typeid(std::string)] = [](const std::any& value) { return std::any_cast<std::string>(value); };
        t[typeid(std::string_view)] = [](const std::any& value) { return std::string(std::any_cast<std::string_view>(value)); };
        t[typeid(const char*)] = [](const std::any& value) {
            const char* text = std::any_cast<const char*>(value);
            return std::string(text ? text : "");
        };
        return t;
    };
    static Texts texts = defaults();
    // Puts the built-in table back, which drops enumerations registered since; they must be
    // registered again afterwards.
    [[maybe_unused]] static const bool joined = ProcessState::Join("EventPayloadText", [] { texts = defaults(); });
    return texts;
}

}  // namespace

// No conversion between types takes place: an int of 5 gives "5", while a short of 5 has no entry
// and gives an empty text.
std::string EventPayloadText::Of(const std::any& payload) {
    if (!payload.has_value()) return {};
    const Texts& texts = Registry();
    auto found = texts.find(payload.type());
    return found == texts.end() ? std::string() : found->second(payload);
}

// A second registration of the same type replaces the first.
void EventPayloadText::Add(std::type_index type, std::function<std::string(const std::any&)> text) {
    Registry()[type] = std::move(text);
}

}  // namespace game
