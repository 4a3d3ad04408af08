#pragma once
// One push time window (switch id 1 the day window, 2 the night window): its times such
// as "08:00" and whether it is on.

#include <string>
#include <utility>

namespace game {

struct PushData {
    bool isOn = true;
    std::string startPushTimeStr;
    std::string endPushTimeStr;
    PushData() = default;
    PushData(std::string start, std::string end) : startPushTimeStr(std::move(start)), endPushTimeStr(std::move(end)) {}
    PushData(bool on, std::string start, std::string end)
        : isOn(on), startPushTimeStr(std::move(start)), endPushTimeStr(std::move(end)) {}
};

}  // namespace game
