#pragma once
// The fly-to-target effect of collected rewards, as the reward logic starts it after a
// pushed reward's icons: the effect is a widget of the reward screens, which provide
// this with the reward manager as owner. Until then every entry lands at once, so no
// shown value is left behind.

#include <memory>
#include <string_view>

#include "engine/Routine.h"

namespace game {

class RewardData;

class IRewardCollectEffect {
public:
    static constexpr std::string_view ServiceName = "IRewardCollectEffect";
    static IRewardCollectEffect& Null();
    virtual ~IRewardCollectEffect() = default;

    // RewardCollectEffect.ShowRewardEffect: every entry flies side by side or lands at
    // once; with needWait, ends after the longest flight and a short gap.
    virtual engine::Routine ShowRewardEffect(std::shared_ptr<const RewardData> reward, bool needWait) = 0;
};

}  // namespace game
