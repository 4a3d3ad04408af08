/*
 * Turns rewards that arrive as JSON, protobuf data or a key with an amount into RewardDisplayInfo
 * objects, then opens the display window for them, queues them behind an open one or applies them
 * straight to the player's properties. OnAwake has to run first, because it publishes the services
 * and subscribes to logout and to two push messages. The display queue is emptied from outside,
 * one info per GetNextRewardDisplayInfo call, or all at once on logout. Display and resume actions
 * are not stored here but passed on to the shared RewardDataStageEventHandler.
 */
#include "features/reward/RewardMgr.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/KTDebug.h"
#include "core/ReplyFields.h"
#include "core/Services.h"
#include "features/reward/IIslandCoefficient.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardReplacement.h"
#include "net/PushDispatch.h"
#include "state/Global.h"
#include "struct.pb.h"

namespace game {

namespace {

// Multiplies in double, since a float holds whole numbers exactly only up to 16,777,216, and cuts
// the fraction toward zero: 15 at 1.5 gives 22.5 and so 22.
std::int64_t Scale(std::int64_t amount, float coefficient) {
    return static_cast<std::int64_t>(std::trunc(static_cast<double>(amount) * static_cast<double>(coefficient)));
}

}  // namespace

void RewardMgr::OnAwake() {
    // Has to exist before the Provide calls below dereference it. It refers back to this manager,
    // which owns it.
    _provided = std::make_unique<Provided>(*this);
    Services::Provide<IPropertyDeferral>(*this, this);
    Services::Provide<IRewardDisplay>(*_provided, this);
    Services::Provide<IRewards>(*_provided, this);
    EventCenter::AddListener(EventNames::Logout, {this, &RewardMgr::OnLogout}, this);
    PushDispatch::Register(
        BroadcastMsgType::WheelCard, [this](const Json& frame) { OnWheelCardPush(frame); }, this);
    PushDispatch::Register(
        BroadcastMsgType::AddAsset, [this](const Json& frame) { OnAddAssetPush(frame); }, this);
}

void RewardMgr::OnLogout(const ::pb::LoginType&) {
    RewardDataStageEventHandler::Instance().Clear();
    // Kept, the last account's rewards would show after the next sign-in.
    _rewardDisplayQueue.clear();
    _pushRewardQueue.clear();
}

void RewardMgr::Provided::RegisterRewardDisplayAction(const std::string& key, RewardDisplayAction action) {
    // An empty action is not registered, so the wrapper below never holds one it could not call.
    if (!action) return;
    // Held for the manager: the interface's callers have no object of their own to go with.
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        key, [action = std::move(action)](const RewardDetailData& reward) { action(reward.PropertyKey(), reward.Num()); },
        &_mgr);
}

engine::Routine RewardMgr::Provided::SetPropertyIcon(engine::ui::Image* image, std::string propertyKey) {
    return PropertyUtils::SetPropertyIcon(image, std::move(propertyKey), 0, {});
}

std::string RewardMgr::Provided::GetPropertyNameText(const std::string& propertyKey, int propId) {
    return PropertyUtils::GetPropertyNameText(propertyKey, propId);
}

void RewardMgr::InitConfig() { RewardReplacement::Instance().InitConfig(); }

// The arguments are taken by value because the coroutine stays suspended in WaitForComplete and
// may outlive the caller's own objects. Text and box are set before Display.
engine::Routine RewardMgr::DisplayReward(Json data, std::string bottomText, std::string boxTitle) {
    RewardDisplayInfoPtr info = GetRewardDisplayInfo(data);
    info->SetBottomText(std::move(bottomText)).MultipleWithBox(std::move(boxTitle));
    info->Display();
    co_await info->WaitForComplete();
}

void RewardMgr::DisplayRewardOf(const RewardDisplayInfoPtr& displayParams) {
    if (!displayParams) return;
    if (RewardMgr* mgr = Instance()) {
        mgr->DisplayReward(displayParams);
        return;
    }
    displayParams->ModifyPropertyDirectly();
}

void RewardMgr::DisplayReward(RewardDisplayInfoPtr displayParams) {
    if (!displayParams) return;
    // Tested ahead of the open-window check, so an info with nothing to show never waits in the
    // queue: its properties change at once.
    if (!displayParams->HasRewardToDisplay()) {
        KTDebug::LogWarning(LogTag, "Reward display params has no reward to display !");
        displayParams->ModifyPropertyDirectly();
        return;
    }
    if (IsDisplayingReward()) {
        _rewardDisplayQueue.push_back(std::move(displayParams));
        return;
    }
    OpenDisplayWindow(displayParams);
}

RewardDisplayInfoPtr RewardMgr::GetNextRewardDisplayInfo() {
    if (_rewardDisplayQueue.empty()) return nullptr;
    // Moved out before pop_front destroys the slot, so the reference passes to the caller and the
    // queue keeps none.
    RewardDisplayInfoPtr next = std::move(_rewardDisplayQueue.front());
    _rewardDisplayQueue.pop_front();
    return next;
}

RewardDisplayInfoPtr RewardMgr::GetRewardDisplayInfo(const pb::CommonRewardData* reply) {
    return RewardDisplayInfo::Make(reply);
}

RewardDisplayInfoPtr RewardMgr::GetDisplayParamsForStar(int star) {
    // Zero or fewer stars give an empty info, not a null pointer, so the result can be used
    // without a test.
    if (star < 1) return RewardDisplayInfo::Make();
    return RewardDisplayInfo::Make(PropertyNames::Star, star, 0);
}

RewardDisplayInfoPtr RewardMgr::GetDisplayParamsForContribution(int contribution) {
    return RewardDisplayInfo::Make(PropertyNames::UnionContribution, contribution, 0);
}

void RewardMgr::SyncPropertyByIncrement(const Json& json) {
    if (!json.is_object() || json.empty()) return;
    for (const auto& [key, value] : json.items()) {
        ReplyFields::Read(json, key);
        // A member that is not a number counts as 0 but still gets an info of its own: {"a": 5,
        // "b": "x"} makes two, with amounts 5 and 0.
        const int amount = value.is_number() ? JsonUtils::ToInt(value) : 0;
        RewardDisplayInfo::Make(key, amount, 0)->ModifyPropertyDirectly();
    }
}

void RewardMgr::SyncPropertyByRealValue(const Json& json) { RewardDisplayInfo::Make(json)->ModifyPropertyDirectly(); }

bool RewardMgr::IsDisplayingReward() const { return IsAnyRewardWindowOpen(); }

void RewardMgr::RegisterResumePropValueAction(const std::string& propertyKey, std::int64_t targetValue,
                                              std::function<void(std::int64_t)> action) {
    RewardDataStageEventHandler::Instance().RegisterResumePropValueActionDict(propertyKey,
                                                                             ResumeAction(targetValue, std::move(action)));
}

float RewardMgr::IslandCoefficient() const {
    // Tests whether a value is present, not what it is, so a coefficient set to 0 still wins over
    // the configuration. Without one the service is asked on each call, with island id 0 when
    // there is no island data.
    if (_islandCoefficient) return *_islandCoefficient;
    return Services::Get<IIslandCoefficient>().GetCoefficient(Global::islandData ? Global::islandData->islandId : 0);
}

// Hands back a clone for every key, so the caller may change it without touching the source. For
// coins both bounds are scaled separately: 10 to 25 at 1.5 becomes 15 to 37.
RewardDetailPtr RewardMgr::GetRewardByIslandCoefficient(const RewardDetailData& reward) const {
    RewardDetailPtr copy = reward.Clone();
    if (copy->PropertyKey() == PropertyNames::Money) {
        copy->minNum = Scale(copy->minNum, IslandCoefficient());
        copy->maxNum = Scale(copy->maxNum, IslandCoefficient());
    }
    return copy;
}

std::shared_ptr<const pb::CommonRewardItem> RewardMgr::GetRewardByIslandCoefficient(
    std::shared_ptr<const pb::CommonRewardItem> reward) const {
    if (!reward || reward->type() != PropertyNames::Money) return reward;
    // The item is const and may be shared, so the scaled amounts go into a copy that carries over
    // its other fields.
    auto scaled = std::make_shared<pb::CommonRewardItem>(*reward);
    scaled->set_num(Scale(reward->num(), IslandCoefficient()));
    scaled->set_maxnum(Scale(reward->maxnum(), IslandCoefficient()));
    return scaled;
}

void RewardMgr::RequestReplacementConfig() { RewardReplacement::Instance().InitConfig(); }

}  // namespace game
