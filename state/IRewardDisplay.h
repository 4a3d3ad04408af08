#pragma once
// What the game state asks of the reward feature's display. Until the reward feature
// provides it, no reward is ever on show.

#include <string_view>

namespace game {

class IRewardDisplay {
public:
    static constexpr std::string_view ServiceName = "IRewardDisplay";
    static IRewardDisplay& Null();
    virtual ~IRewardDisplay() = default;

    // A reward display is playing (the task queue waits for it).
    virtual bool IsDisplayingReward() = 0;
};

}  // namespace game
