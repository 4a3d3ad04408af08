#pragma once
// A reward entry the server pushed outside any request, and a group of up to six such
// entries shown together in the push reward window. Entries of one key, sub-key and
// image add up in one info; a guard or action card stays alone in its group.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class RewardItem;

class PushRewardInfo {
public:
    enum class PropFlyDestination : std::int32_t {
        None = 0,
        MainEntrance = 1,
        MainMenu = 2,
        WheelRotate = 3,
        SceneSubsidyStorage = 4,
        LunaTreasureHuntProgress = 5,
    };
    struct PropFlyDestinationInfo {
        PropFlyDestinationInfo() = default;
        PropFlyDestinationInfo(PropFlyDestination destination, std::string param)
            : Destination(destination), Param(std::move(param)) {}
        PropFlyDestination Destination = PropFlyDestination::None;
        // For MainEntrance: the activity id of the main-screen entrance.
        std::string Param;
    };

    PushRewardInfo(RewardDetailPtr reward, std::function<void()> onShowDone);

    // Where a pushed prop's icon flies: the main-screen entrance of the event the prop
    // belongs to, or nowhere.
    static PropFlyDestinationInfo GetPropFlyDestination(std::string_view propertyName);

    // Takes the other's amounts and its callback (this one's own is dropped) when both
    // entries are of one reward type.
    bool TryMerge(const PushRewardInfo& reward);
    bool IsRewardType(std::string_view propertyName) const { return Reward && Reward->PropertyKey() == propertyName; }
    // Guard and action cards are shown one by one.
    bool IsMergeAble() const;
    void InvokeShowDoneAction() const;

    RewardDetailPtr Reward;
    PropFlyDestinationInfo FlyDestination;
    // The item that showed the entry, set when its group is collected.
    engine::Ref<RewardItem> rewardItem;

private:
    std::function<void()> _onShowDone;
};

using PushRewardInfoPtr = std::shared_ptr<PushRewardInfo>;

class PushRewardShowParam {
public:
    static constexpr int MaxMergeCount = 6;

    explicit PushRewardShowParam(PushRewardInfoPtr rewardInfo);

    // True when an info took the entry's amounts or the entry joined as a new member.
    bool TryMerge(const PushRewardInfoPtr& reward);
    bool IsMergeAble() const;
    bool IsContainsReward(std::string_view propertyName) const;
    // Pieces first (by sub-key), then entries of a sub-key of 1 or more, then the rest;
    // within a band the entries of one key by sub-key, other ties kept in arrival order.
    // `rewardData` keeps the arrival order.
    void Sort();

    std::vector<PushRewardInfoPtr> infoList;
    RewardData rewardData;
};

using PushRewardShowParamPtr = std::shared_ptr<PushRewardShowParam>;

}  // namespace game
