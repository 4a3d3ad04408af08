#pragma once
// The application/x-www-form-urlencoded text of a form: "a=1&b=x%2By", fields in the
// order they were added.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/WWWForm.h"

namespace game::FormEncoding {

std::string Encode(const WWWForm& form);
// Letters, digits and "*-._" stay; a blank becomes "+"; every other byte "%XX".
std::string Escape(std::string_view text);
// The inverse; a "%" not followed by two hexadecimal digits stays as it is.
std::string Unescape(std::string_view text);
// The fields of an encoded form, in order.
std::vector<std::pair<std::string, std::string>> Parse(std::string_view encoded);

}  // namespace game::FormEncoding
