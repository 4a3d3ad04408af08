#pragma once
// One push time window (switch id 1 the day window, 2 the night window): its times such
// as "08:00" and whether it is on.

#include <string>

namespace game {

struct PushData {
    bool isOn = true;
    std::string startPushTimeStr;
    std::string endPushTimeStr;
};

}  // namespace game
