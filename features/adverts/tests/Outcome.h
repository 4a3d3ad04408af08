#pragma once

#include <string>

namespace game::test {

// (isCancel, isSuccess) as "cancel", "success" or "none".
inline std::string Outcome(bool isCancel, bool isSuccess) {
    return isCancel ? (isSuccess ? "both" : "cancel") : (isSuccess ? "success" : "none");
}

}  // namespace game::test
