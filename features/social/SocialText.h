#pragma once
// Number parsing of the friend and profile texts, as lenient as the server's own:
// surrounding white space and a sign are allowed, anything else is not a number.

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

namespace game::social {

template <class T = std::int32_t>
std::optional<T> ParseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace game::social
