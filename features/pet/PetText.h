#pragma once
// The pet feature's texts: a language key's text, and a pattern's text formatted with
// numbers or ids. A language pack's broken pattern is shown as it is.

#include <cstdint>
#include <string>

namespace game::pet {

std::string Text(const std::string& key);
std::string FormatText(const std::string& pattern, std::int64_t value);
// The text of the key built from the pattern and the id ("Pet.name{0}", 3).
std::string KeyText(const char* keyPattern, std::int64_t id);

}  // namespace game::pet
