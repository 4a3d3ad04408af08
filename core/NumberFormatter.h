#pragma once
// Number texts in the original's format syntax: the standard formats (C, D, E, F, G,
// N, P, R, X with an optional precision) and custom patterns ("0.00", "#,##0", "#.#",
// "0%", "0.0E+00", sections split by ";", quoted literals). Rounding follows the
// original's runtime: standard formats round the exact binary value to nearest, ties
// to even; custom patterns take 15 significant digits (7 for float) and round half
// away from zero, so 1.25 under "#.#" shows 1.3. A value that rounds to zero shows no
// minus sign.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/CultureInfo.h"

namespace game::number {

// `bytes` is the integer's width (for hexadecimal two's complement).
void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format, const NumberFormatInfo& nfi);
void AppendUnsigned(std::string& out, std::uint64_t value, int bytes, std::string_view format,
                    const NumberFormatInfo& nfi);
void AppendDouble(std::string& out, double value, bool isFloat, std::string_view format, const NumberFormatInfo& nfi);

// Whether a group separator follows when `remaining` integer digits are still to come.
bool IsGroupBoundary(int remaining, const std::vector<int>& sizes);

}  // namespace game::number
