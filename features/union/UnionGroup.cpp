/*
 * Reads the group binding and its reward from server JSON and holds them in a manager whose state
 * starts afresh at logout. A parsed reward is announced with UnionGroupRewardUpdate, after which
 * listeners can fetch it through the getters. The manager also decides on the daily reminder and
 * builds the unbind dialog.
 */
#include "features/union/UnionGroup.h"

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/ReplyFields.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/DaySignUtils.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Listen.h"
#include "features/union/UnionText.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "core/ProcessState.h"
#include "ui/ConfirmDialogs.h"

namespace game {

void UnionGroupData::ParseBindGroupReward(const Json& json) {
    const Json& item = JsonUtils::GetJson(json, "bindDiamond");
    // RewardData is given a list, so the single object is wrapped in a one-element array. When
    // "bindDiamond" is not an object the held reward is dropped, and GetBindGroupRewardNum falls
    // back to 50.
    _bindGroupReward = item.is_object() ? std::make_shared<RewardData>(Json::array({item})) : nullptr;
    ReplyFields::ReadAll(item);  // read whole, as the one reward of its list
    EventCenter::Invoke(EventNames::UnionGroupRewardUpdate);
}

void UnionGroupData::ParseBindGroupData(const Json& json) {
    CanBind = JsonUtils::GetInt(json, "canBind") == 1;
    GroupId = JsonUtils::GetString(json, "groupNum");
    FirstBind = JsonUtils::GetInt(json, "firstBind") == 1;
    StartToBind = JsonUtils::GetInt(json, "startToBind") == 1;
}

std::shared_ptr<RewardDetailData> UnionGroupData::GetBindGroupReward() const {
    if (!_bindGroupReward || _bindGroupReward->DetailRwardList.empty()) return nullptr;
    return _bindGroupReward->DetailRwardList.front();
}

std::int64_t UnionGroupData::GetBindGroupRewardNum() const {
    auto item = GetBindGroupReward();
    return item ? item->Num() : DefaultBindRewardNum;
}

UnionGroupMgr::UnionGroupMgr() {
    ListenToLogout();
    // Clearing the bus removes the logout listener too, so it is added again on the cleared
    // signal.
    Listen(EventCenter::Cleared(), {this, &UnionGroupMgr::ListenToLogout}, this);
}

void UnionGroupMgr::ListenToLogout() {
    EventCenter::AddListener(EventNames::Logout, {this, &UnionGroupMgr::OnLogout}, this);
}

// The next use after a logout starts from a fresh state; the manager stays, listening.
void UnionGroupMgr::OnLogout(const ::pb::LoginType&) { GroupData = UnionGroupData(); }

void UnionGroupMgr::JoinGroupFromChat(const std::string& groupId) {
    // Two empty ids do not count as a match: while no group is bound, an empty id still gets the
    // tip.
    if (!groupId.empty() && groupId == GroupData.GroupId) return;
    TopTip::ShowTopTip(UnionText("UnionGroup.skip.unBind"), 2);
}

void UnionGroupMgr::OpenUIUnionCreateGroupPanelCallBack(const WinClosed<>&) {
    EventCenter::Invoke(EventNames::UnionGroupRewardUpdate);
}

ConfirmOptionParam UnionGroupMgr::UnBindDialogParam(std::function<void(bool)> callBack) {
    return ConfirmOptionParam(
        UnionText("UnionGroup.unBind.desc"),
        [callBack = std::move(callBack)](bool isConfirm) {
            if (callBack) callBack(isConfirm);
        },
        UnionText("Common.ok"), UnionText("Common.cancel"), UnionText("UnionQuerGroup.btn.unCreate"), false,
        ConfirmOptionParam::RoleType::LittleGirlInset);
}

void UnionGroupMgr::ShowConfirmUnBindUI(std::function<void(bool)> callBack) {
    CoroutineProxy::Start(UIConfirmOption::Show(UnBindDialogParam(std::move(callBack))));
}

bool UnionGroupMgr::CanRemind() {
    auto days = DaySignUtils::Instance();
    if (!days->IsFreshDay(RemindDayKey) || !GroupData.GroupId.empty()) return false;
    // The day is used up only when the reminder is granted. A call while a group is bound leaves
    // it fresh, and a second call on a granted day is refused.
    days->SetFinishDay(RemindDayKey);
    return true;
}

}  // namespace game
