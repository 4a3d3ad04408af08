#pragma once
// The one way numbers from outside (pushes, replies, tables, bundles) become integers:
// a value the integer type cannot hold is refused (std::nullopt), never converted, so
// 4.4e76 in a push is neither undefined behaviour nor a wrapped or clamped amount the
// server never meant. A fraction truncates toward zero; NaN and infinities are refused.
// The caller keeps what it held, or its default, for a refused value.
//
// For a JSON value (nlohmann's basic_json, ordered or not) any number kind is taken,
// and anything else is refused; the header needs no JSON include of its own.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

namespace game {

template <std::integral I, std::floating_point F>
constexpr std::optional<I> CheckedInteger(F value) {
    // Both bounds are powers of two, so exact as doubles: [min, max + 1).
    constexpr double lowest = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double beyond = 2.0 * static_cast<double>((std::numeric_limits<I>::max() >> 1) + 1);
    const double whole = std::trunc(static_cast<double>(value));
    if (!(whole >= lowest && whole < beyond)) return std::nullopt;
    return static_cast<I>(whole);
}

template <std::integral I, std::integral J>
constexpr std::optional<I> CheckedInteger(J value) {
    if (!std::in_range<I>(value)) return std::nullopt;
    return static_cast<I>(value);
}

template <std::integral I, class Json>
    requires requires(const Json& j) {
        j.is_number_unsigned();
        j.is_number_integer();
        j.is_number_float();
    }
std::optional<I> CheckedInteger(const Json& json) {
    if (json.is_number_unsigned()) return CheckedInteger<I>(json.template get<std::uint64_t>());
    if (json.is_number_integer()) return CheckedInteger<I>(json.template get<std::int64_t>());
    if (json.is_number_float()) return CheckedInteger<I>(json.template get<double>());
    return std::nullopt;
}

}  // namespace game
