#include "features/pet/PetText.h"

#include "core/FormatOrText.h"
#include "core/Language.h"
#include "core/StringUtils.h"

namespace game::pet {

std::string Text(const std::string& key) { return Language::GetText(key); }

std::string FormatText(const std::string& pattern, std::int64_t value) { return FormatOrText(pattern, value); }

std::string KeyText(const char* keyPattern, std::int64_t id) { return Text(FormatText(keyPattern, id)); }

}  // namespace game::pet
