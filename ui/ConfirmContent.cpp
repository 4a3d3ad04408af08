#include "ui/ConfirmContent.h"

#include "core/StringUtils.h"

namespace game {

std::string ConfirmContent::GetNamePlaceholderText(int index) {
    return StringUtils::Format(NamePlaceholderText, index);
}

}  // namespace game
