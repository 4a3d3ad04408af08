#include "ui/PrivateText.h"

namespace game {

PrivateText::~PrivateText() = default;

}  // namespace game
