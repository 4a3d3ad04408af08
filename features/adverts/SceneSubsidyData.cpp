/*
 * Holds one scene's offer and decides what it may show next. SetupStatus fills the record from a
 * pull or patches it from a later JSON reply, then SetupOrderList rebuilds the list of ways from
 * the two order values. GetCurrentTriggerWay first asks IsTriggerAble, which reads that list, the
 * limits and the bound activity, and then picks a way from the shows so far. Stored offers count
 * as shows already made, so a change to storageList also moves the limit and the turn.
 */
#include "features/adverts/SceneSubsidyData.h"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/adverts/ISceneSubsidyState.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/social/ISceneSubsidyReward.h"
#include "features/social/SocialShareMgr.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game {

namespace {

// A whole decimal integer (blanks around it allowed), as the server writes them.
std::optional<std::int32_t> ParseSubsidyInt(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // std::from_chars takes a minus sign but no plus sign and no blanks, so these are cut off
    // first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up and fit 32 bits: "12" gives 12, while "12a", an empty text
    // and "2147483648" give no value.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

const char* SubsidyFlag(bool value) { return value ? "True" : "False"; }

}  // namespace

SceneSubsidyStorageData::SceneSubsidyStorageData(const pb::VideoADListItem& item)
    : Reward(std::make_shared<RewardData>(&item.reward())), Param(item.param()) {}

SceneSubsidyStorageData::SceneSubsidyStorageData(std::shared_ptr<RewardData> reward, std::string param)
    : Reward(reward ? std::move(reward) : std::make_shared<RewardData>()), Param(std::move(param)) {}

// The limits are 0 and the list of ways is empty, so IsTriggerAble answers false until a status is
// applied.
SceneSubsidyData::SceneSubsidyData(std::string type) : Type(std::move(type)), reward(std::make_shared<RewardData>()) {}

SceneSubsidyData::SceneSubsidyData(const pb::VideoADPullItemRsp& rsp) : reward(std::make_shared<RewardData>()) {
    SetupStatus(rsp);
}

void SceneSubsidyData::SetupStatus(const pb::VideoADPullItemRsp& rsp) {
    _adEnable = rsp.ad() == 1;
    _shareEnable = rsp.share() == 1;
    HasTriggerTimes = rsp.popcount();
    HasRewardTimes = rsp.rewardcount();
    // Without a cfg the id, type, limits and order values stay as they were.
    if (rsp.has_cfg()) {
        const pb::VideoADConfig& cfg = rsp.cfg();
        Id = cfg.id();
        Type = cfg.name();
        _extraParam = cfg.param();
        TriggerLimit = cfg.poplimit();
        RewardLimit = cfg.rewardlimit();
        _adOrder = cfg.advalue();
        _shareOrder = cfg.sharevalue();
        SetupOrderList();
        if (cfg.rewardlist_size() > 0) reward = std::make_shared<RewardData>(&cfg.rewardlist());
        BindingctivityId = cfg.actionid();
    }
    // An item with no adlist leaves the stored offers alone, whereas a present but empty one
    // clears them.
    if (rsp.has_adlist()) {
        storageList.clear();
        for (const pb::VideoADListItem& item : rsp.adlist().list()) storageList.emplace_back(item);
    }
}

void SceneSubsidyData::SetupStatus(const Json& json, bool invokeRefreshEvent) {
    // The current value is passed as the default, with the flags turned into 1 or 0, so a partial
    // reply changes only what it names.
    _adEnable = JsonUtils::GetInt(json, "ad", _adEnable ? 1 : 0) == 1;
    _shareEnable = JsonUtils::GetInt(json, "share", _shareEnable ? 1 : 0) == 1;
    HasTriggerTimes = JsonUtils::GetInt(json, "popCount", HasTriggerTimes);
    HasRewardTimes = JsonUtils::GetInt(json, "rewardCount", HasRewardTimes);
    const Json& cfg = JsonUtils::GetJson(json, "cfg");
    if (cfg.is_object()) {
        Id = JsonUtils::GetInt(cfg, "id", Id);
        Type = JsonUtils::GetString(cfg, "name", Type);
        if (cfg.contains("param")) _extraParam = JsonUtils::GetString(cfg, "param", _extraParam.value_or(""));
        TriggerLimit = JsonUtils::GetInt(cfg, "popLimit", TriggerLimit);
        RewardLimit = JsonUtils::GetInt(cfg, "rewardLimit", RewardLimit);
        _adOrder = JsonUtils::GetInt(cfg, "adValue", _adOrder);
        _shareOrder = JsonUtils::GetInt(cfg, "shareValue", _shareOrder);
        SetupOrderList();
        if (const Json& list = JsonUtils::GetJson(cfg, "rewardList"); !list.is_null())
            reward = std::make_shared<RewardData>(list);
    }
    const Json& extra = JsonUtils::GetJson(json, "extra");
    // Only an object counts here: the lottery check's "extra" is an array and must not start a
    // claim.
    if (extra.is_object() && extra.contains("reward"))
        CoroutineProxy::Start(Services::Get<ISceneSubsidyReward>().GetReward(ToShareSubsidy(), false));
    if (invokeRefreshEvent) EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

void SceneSubsidyData::SetupOrderList() {
    _wayOrderList.clear();
    if (_adOrder > 0) _wayOrderList.push_back({SceneSubsidyWay::Advertising, _adOrder});
    if (_shareOrder > 0) _wayOrderList.push_back({SceneSubsidyWay::Share, _shareOrder});
    // Lower order values come first, and the stable sort keeps advert before share on a tie.
    std::stable_sort(_wayOrderList.begin(), _wayOrderList.end(),
                     [](const SceneSubsidyWayOrder& a, const SceneSubsidyWayOrder& b) { return a.orderValue < b.orderValue; });
}

bool SceneSubsidyData::IsTriggerAble() const {
    return !_wayOrderList.empty() && !HasReachLimit() && IsBindingActivityOnline();
}

bool SceneSubsidyData::IsBindingActivityOnline() const {
    if (!BindingctivityId || BindingctivityId->empty()) return true;
    const activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre && centre->IsActivityShow(*BindingctivityId);
}

bool SceneSubsidyData::HasReachLimit() const {
    // A negative limit means none, and 0 is reached from the start. With a TriggerLimit of 3, one
    // show and two stored offers make 3 and close the scene.
    return (TriggerLimit >= 0 && TotalTriggerTimes() >= TriggerLimit) ||
           (RewardLimit >= 0 && HasRewardTimes >= RewardLimit);
}

bool SceneSubsidyData::ShareEnable() const {
    return _shareEnable && _shareOrder >= 1 && SocialShareMgr::IsShareEnable(GetShareType());
}

SceneSubsidyWay SceneSubsidyData::GetCurrentTriggerWay() const {
    if (!IsTriggerAble()) return SceneSubsidyWay::None;
    const bool share = ShareEnable();
    if (!_adEnable || _adOrder <= 0) return share ? SceneSubsidyWay::Share : SceneSubsidyWay::None;
    if (!share) return SceneSubsidyWay::Advertising;
    // Both ways are open here, so they take turns by the shows so far: with an advert order of 1
    // and a share order of 2, totals 0, 1 and 2 give advert, share, advert. IsTriggerAble has
    // ruled out an empty list, so the modulo never divides by zero.
    const auto index = static_cast<std::size_t>(std::max(0, TotalTriggerTimes())) % _wayOrderList.size();
    return _wayOrderList[index].way;
}

std::int32_t SceneSubsidyData::GetIntExtraParam() const {
    if (!_extraParam) return 0;
    return ParseSubsidyInt(*_extraParam).value_or(0);
}

std::vector<std::int32_t> SceneSubsidyData::GetIntListExtraParam() const {
    std::vector<std::int32_t> out;
    if (!_extraParam || _extraParam->empty()) return out;
    std::string_view rest = *_extraParam;
    while (true) {
        const std::size_t bar = rest.find('|');
        // Parts that are not numbers are dropped, so "5|x|7" gives 5 and 7, and positions in the
        // result need not match those in the text.
        if (const auto value = ParseSubsidyInt(rest.substr(0, bar))) out.push_back(*value);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return out;
}

bool SceneSubsidyData::HasStorageCount() const {
    // This scene goes by the manager's flag, whatever storageList holds.
    if (Type == SceneSubsidyType::NoEnergy)
        return Services::Get<ISceneSubsidyState>().HasTriggerNoEnergyScene() && IsTriggerAble();
    return !storageList.empty() && IsBindingActivityOnline();
}

SceneSubsidyStorageData SceneSubsidyData::GetFirstStorageItem() const {
    if (storageList.empty()) return SceneSubsidyStorageData(std::make_shared<RewardData>(), "");
    return storageList.front();
}

std::string SceneSubsidyData::ToString() const {
    return "Type = " + Type + ", _adEnable = " + SubsidyFlag(_adEnable) + ", ShareEnable = " + SubsidyFlag(ShareEnable()) +
           ", _triggerLimit = " + std::to_string(TriggerLimit) + ", _hasTriggerTimes = " +
           std::to_string(HasTriggerTimes) + ", _hasRewardTimes = " + std::to_string(HasRewardTimes);
}

SocialShareSubsidy SceneSubsidyData::ToShareSubsidy() {
    SocialShareSubsidy out;
    out.Type = Type;
    out.ShareType = GetShareType();
    if (reward && reward->RewardCount() > 0)
        if (const auto first = reward->GetRewardByIndex(0)) out.FirstRewardAmount = first->Num();
    // The record travels along, so the claim can use it without a look-up. A record that no
    // shared_ptr owns leaves source unset, and the claim then falls back on the type.
    if (auto self = weak_from_this().lock()) out.source = std::move(self);
    return out;
}

}  // namespace game
