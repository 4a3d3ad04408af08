#pragma once
// What a share offer asks of the scene subsidies (the adverts' subsidy manager provides
// it): the offered subsidy as the offer reads it, and the claim of its reward once the
// share succeeded.
// Unprovided, the claim does nothing (logged once).

#include <any>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Routine.h"
#include "ui/ShareTypes.h"

namespace game {

// One scene subsidy on offer for a share. The subsidy manager fills it from its scene
// record and keeps that record in `source` for the claim.
struct SocialShareSubsidy {
    std::string Type;                                   // the subsidy's type text
    game::ShareType ShareType = game::ShareType::None;  // the subsidy's share kind
    std::int64_t FirstRewardAmount = 0;                 // the amount of its first reward, 0 without one
    std::any source;
};

class ISceneSubsidyReward {
public:
    static constexpr std::string_view ServiceName = "ISceneSubsidyReward";
    static ISceneSubsidyReward& Null();
    virtual ~ISceneSubsidyReward() = default;

    // Claims and shows the subsidy's reward (SceneSubsidyMgr.GetReward).
    virtual engine::Routine GetReward(const SocialShareSubsidy& data, bool isShowLoading) = 0;
};

}  // namespace game
