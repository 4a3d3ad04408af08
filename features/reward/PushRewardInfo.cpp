#include "features/reward/PushRewardInfo.h"

#include <algorithm>
#include <array>
#include <utility>

#include "features/reward/PropertyNames.h"

namespace game {

namespace {

struct PropActivity {
    std::string_view prop;
    std::string_view activity;
};

// The events whose props fly to the event's entrance on the main screen.
constexpr std::array<PropActivity, 10> kPropActivities = {{
    {PropertyNames::MinecraftPiece, "minecraft"},
    {PropertyNames::MinecraftBomb, "minecraft"},
    {PropertyNames::MinecraftShovel, "minecraft"},
    {PropertyNames::MinecraftFirework, "minecraft"},
    {PropertyNames::ShotBirdProp, "slingshot"},
    {PropertyNames::ShotBird, "slingshot"},
    {PropertyNames::WishBall, "wishTree"},
    {PropertyNames::IndentProp, "fruit"},
    {PropertyNames::Piece, "pic"},
    {PropertyNames::PowPic, "pic"},
}};

bool IsSingleCard(const RewardDetailData& reward) {
    return reward.PropertyKey() == PropertyNames::GuardCard || reward.PropertyKey() == PropertyNames::ActionCard;
}

// The band of an info in a group's order.
int Band(const PushRewardInfo& info) {
    if (info.IsRewardType(PropertyNames::Piece)) return 0;
    return info.Reward->SubKey() >= 1 ? 1 : 2;
}

}  // namespace

PushRewardInfo::PushRewardInfo(RewardDetailPtr reward, std::function<void()> onShowDone)
    : Reward(std::move(reward)), _onShowDone(std::move(onShowDone)) {
    if (!Reward) Reward = std::make_shared<RewardDetailData>();
    FlyDestination = GetPropFlyDestination(Reward->PropertyKey());
}

PushRewardInfo::PropFlyDestinationInfo PushRewardInfo::GetPropFlyDestination(std::string_view propertyName) {
    for (const PropActivity& entry : kPropActivities) {
        // The activity centre does not name the entrance hosting an event yet: the
        // anchors are registered under the event's own id.
        if (entry.prop == propertyName)
            return {PropFlyDestination::MainEntrance, std::string(entry.activity)};
    }
    return {};
}

bool PushRewardInfo::TryMerge(const PushRewardInfo& reward) {
    if (!reward.Reward || !Reward->IsSameRewardType(reward.Reward.get())) return false;
    Reward->Merge(reward.Reward.get());
    _onShowDone = reward._onShowDone;
    return true;
}

bool PushRewardInfo::IsMergeAble() const { return !IsSingleCard(*Reward); }

void PushRewardInfo::InvokeShowDoneAction() const {
    if (_onShowDone) _onShowDone();
}

PushRewardShowParam::PushRewardShowParam(PushRewardInfoPtr rewardInfo) {
    if (!rewardInfo) return;
    rewardData.AddReward(rewardInfo->Reward);
    infoList.push_back(std::move(rewardInfo));
}

bool PushRewardShowParam::TryMerge(const PushRewardInfoPtr& reward) {
    if (!reward) return false;
    for (const PushRewardInfoPtr& info : infoList)
        if (info->TryMerge(*reward)) return true;
    if (!IsMergeAble() || !reward->IsMergeAble() || static_cast<int>(infoList.size()) >= MaxMergeCount) return false;
    infoList.push_back(reward);
    rewardData.AddReward(reward->Reward);
    return true;
}

bool PushRewardShowParam::IsMergeAble() const {
    return std::all_of(infoList.begin(), infoList.end(), [](const PushRewardInfoPtr& info) { return info->IsMergeAble(); });
}

bool PushRewardShowParam::IsContainsReward(std::string_view propertyName) const {
    return std::any_of(infoList.begin(), infoList.end(),
                       [&](const PushRewardInfoPtr& info) { return info->IsRewardType(propertyName); });
}

void PushRewardShowParam::Sort() {
    // A pairwise rule of "same key: by sub-key, else by band" is not transitive across
    // keys, so the order is built in two strict steps: bands, then each key's places
    // within its band refilled with its entries by sub-key.
    std::stable_sort(infoList.begin(), infoList.end(),
                     [](const PushRewardInfoPtr& a, const PushRewardInfoPtr& b) { return Band(*a) < Band(*b); });
    std::vector<bool> done(infoList.size(), false);
    for (std::size_t i = 0; i < infoList.size(); ++i) {
        if (done[i]) continue;
        std::vector<std::size_t> places;
        for (std::size_t j = i; j < infoList.size(); ++j) {
            if (!done[j] && Band(*infoList[j]) == Band(*infoList[i]) &&
                infoList[j]->Reward->PropertyKey() == infoList[i]->Reward->PropertyKey())
                places.push_back(j);
        }
        std::vector<PushRewardInfoPtr> members;
        for (std::size_t place : places) members.push_back(infoList[place]);
        std::stable_sort(members.begin(), members.end(), [](const PushRewardInfoPtr& a, const PushRewardInfoPtr& b) {
            return a->Reward->SubKey() < b->Reward->SubKey();
        });
        for (std::size_t k = 0; k < places.size(); ++k) {
            infoList[places[k]] = members[k];
            done[places[k]] = true;
        }
    }
}

}  // namespace game
