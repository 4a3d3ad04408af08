#pragma once
// The mining event's manager, as its windows reach it.

#include <string>

#include "core/Utils.Money.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardMgr.h"

namespace game::mining::ui {

inline MinecraftMgr* Mgr() { return MinecraftMgr::Instance(); }

// One reward as a player reads it: the item's name and its count, money scaled by the
// island's coefficient first ("Coins x20K"), never the item's key.
inline std::string RewardLine(const RewardDetailData& reward) {
    RewardDetailPtr shown = reward.Clone();
    if (reward.PropertyKey() == PropertyNames::Money)
        if (RewardMgr* rewards = RewardMgr::Instance()) shown = rewards->GetRewardByIslandCoefficient(reward);
    return PropertyUtils::GetPropertyNameText(shown->PropertyKey(), shown->SubKey()) + " x" +
           Utils::ShortenMoney(shown->Num());
}

}  // namespace game::mining::ui
