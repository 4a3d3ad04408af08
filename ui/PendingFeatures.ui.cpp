/*
 * Both answers are constants, false and an empty string, whatever the arguments.
 */
#include "ui/PendingFeatures.ui.h"

namespace game::pending {

bool HasFriendExceptUnion(std::int64_t) { return false; }

std::string GetPropertyNameText(const std::string&, int) { return {}; }

}  // namespace game::pending
