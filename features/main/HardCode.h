#pragma once
// Override hooks a few values pass through before use. In this client each passes its
// input on unchanged or answers a fixed value; they stay so that a build can pin one.

#include <cstdint>

namespace game {

struct HardCode {
    static std::int32_t SelfIslandId(std::int32_t value) { return value; }
    static bool ShowNoticeBoard(bool isRead) { return isRead; }
    static bool Editor_UseGuestOnTencent() { return false; }
    static bool Editor_RecallShow(bool isShow) { return isShow; }
};

}  // namespace game
