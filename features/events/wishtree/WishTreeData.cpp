/*
 * Turns the wish tree's JSON into the record and answers questions about it from what is held.
 * ParseConfig builds the buttons, the reward table and both ladders; ParseDetail then fills the
 * ladders with counts and claimable boxes, and also keeps the rewards won and the box takers.
 * Because a new configuration replaces the ladders, a detail has to follow it before counts and
 * claims are right again. The manager supplies both kinds of JSON and the wish-ball count the
 * queries compare against.
 */
#include "features/events/wishtree/WishTreeData.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonReply.h"
#include "core/PlayerBaseData.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/reward/RewardData.h"

namespace game::wishtree {

namespace {

// A missing member gives an empty reward and not null, so callers can use the result without a
// check.
std::shared_ptr<RewardData> RewardOf(const Json& json, const char* key) {
    auto reward = std::make_shared<RewardData>();
    if (const Json* rewards = PresentMember(json, key)) reward->Parse(*rewards);
    return reward;
}

}  // namespace

// ---- ladders ----

WishTreeTargetData::WishTreeTargetData(std::int32_t id) : Id(id), reward(std::make_shared<RewardData>()) {}

WishTreeTargetData::WishTreeTargetData(const Json& box)
    : Id(JsonUtils::GetInt(box, "id")), reward(RewardOf(box, "rewards")), _value(JsonUtils::GetInt(box, "count")) {}

// Anything but an array gives an empty ladder.
WishTreeTargetInfo::WishTreeTargetInfo(const Json& boxes) {
    if (boxes.is_array())
        for (const Json& box : boxes) targetList.push_back(std::make_shared<WishTreeTargetData>(box));
    // IsNextTarget compares neighbours by index, so the boxes must stand in ascending order of
    // count. The stable sort keeps the server's order among equal counts.
    std::stable_sort(targetList.begin(), targetList.end(),
                     [](const WishTreeTargetPtr& a, const WishTreeTargetPtr& b) { return a->Value() < b->Value(); });
}

// Replaces the whole set, so a box the server no longer lists stops being claimable. Anything but
// an array leaves the set empty.
void WishTreeTargetInfo::ParseCanGetBox(const Json& ids) {
    _canGetBoxIdSet.clear();
    if (ids.is_array())
        for (const Json& id : ids) _canGetBoxIdSet.insert(JsonUtils::ToInt(id));
}

// The result is never null, which EntireLineOf relies on when the broadcast names an unknown box.
WishTreeTargetPtr WishTreeTargetInfo::GetTargetData(std::int32_t id) const {
    for (const WishTreeTargetPtr& target : targetList)
        if (target->Id == id) return target;
    return std::make_shared<WishTreeTargetData>(id);
}

// With boxes at 10, 20 and 30 and 10 wishes, index 0 is already reached, index 1 is next, and
// index 2 is not, as 10 is below 20. If two boxes share a count, only the first of them qualifies.
bool WishTreeTargetInfo::IsNextTarget(std::size_t index) const {
    if (index >= targetList.size() || WishCount >= targetList[index]->Value()) return false;
    return index == 0 || WishCount >= targetList[index - 1]->Value();
}

// ---- record ----

WishTreeData::ButtonConfig::ButtonConfig(const Json& json)
    : Id(JsonUtils::GetInt(json, "id")), Count(JsonUtils::GetInt(json, "wishCount")), Cost(JsonUtils::GetInt(json, "ballCount")) {}

EntireBoxPlayerInfo::EntireBoxPlayerInfo(const Json& json) : Id(JsonUtils::GetInt(json, "id")) {
    // The player record reads its head picture from "fbpic".
    Json player = json.is_object() ? json : Json::object();
    // Written into a copy, as the input is const. The copy is an empty object when the input is
    // not one, because setting a key on an array or a number would throw.
    player["fbpic"] = JsonUtils::GetString(json, "fpic");
    PlayerData = std::make_shared<PlayerBaseData>();
    // Picked by type: overload resolution would weigh the JSON's conversions to messages.
    void (PlayerBaseData::*parse)(const Json&) = &PlayerBaseData::Parse;
    (PlayerData.get()->*parse)(player);
}

// A null player is replaced by an empty one, so PlayerData is set by either constructor.
EntireBoxPlayerInfo::EntireBoxPlayerInfo(std::int32_t id, std::shared_ptr<PlayerBaseData> player)
    : Id(id), PlayerData(player ? std::move(player) : std::make_shared<PlayerBaseData>()) {}

WishTreeData::WishTreeData(const pb::ActData& row) : activity::ActivityData(row, true) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<activity::ReportEntranceClickModuleID>(ReportModule);
    // The request is not handed this record: when the reply arrives the manager looks it up
    // through Data, so it must be listed by then to receive the configuration.
    if (WishTreeMgr* mgr = WishTreeMgr::Instance()) mgr->StartRoutine(mgr->RequestBaseInfo(false));
}

WishTreeData::WishTreeData() : activity::ActivityData(activity::ActivityName::WishTree, false) {
    ReportModuleID = ReportModule;
    ClickModuleID = static_cast<activity::ReportEntranceClickModuleID>(ReportModule);
}

// Buttons and ladders are rebuilt, which drops the old wish counts and claimable boxes. The reward
// table is only overwritten id by id, so ids absent from the new list keep their rewards.
void WishTreeData::ParseConfig(const Json& json) {
    buttonConfigList.clear();
    for (const Json& button : JsonUtils::GetArray(json, "button")) buttonConfigList.emplace_back(button);
    selfTargetInfo = std::make_shared<WishTreeTargetInfo>(JsonUtils::GetArray(json, "privateBox"));
    entireTargetInfo = std::make_shared<WishTreeTargetInfo>(JsonUtils::GetArray(json, "publicBox"));
    for (const Json& weight : JsonUtils::GetArray(json, "weights"))
        _rewardConfigDict[JsonUtils::GetInt(weight, "id")] = RewardOf(weight, "rewards");
}

// The two sections are independent, and a missing one leaves its data as it was. This lets check,
// progress and wish replies share the method.
void WishTreeData::ParseDetail(const Json& json) {
    // A detail before the configuration has no ladders to climb: its counts and claims
    // wait for the next detail after the configuration.
    if (const Json* own = PresentMember(json, "private")) {
        if (selfTargetInfo) {
            selfTargetInfo->SetWishCount(JsonUtils::GetInt(*own, "wishCount"));
            selfTargetInfo->ParseCanGetBox(JsonUtils::GetArray(*own, "privateBox"));
        }
        // The player's claims on server-wide boxes come in the private section, while the count
        // that climbs that ladder comes in the public one.
        if (entireTargetInfo) entireTargetInfo->ParseCanGetBox(JsonUtils::GetArray(*own, "publicBox"));
        ParseHasWishReward(JsonUtils::GetArray(*own, "rewarded"));
    }
    if (const Json* all = PresentMember(json, "public")) {
        if (entireTargetInfo) entireTargetInfo->SetWishCount(JsonUtils::GetInt(*all, "wishCount"));
        entireBoxPlayerDict.clear();
        for (const Json& user : JsonUtils::GetArray(*all, "userList")) {
            EntireBoxPlayerInfo info(user);
            // A box listed twice keeps its last taker. The type has no default constructor, so
            // operator[] could not be used here.
            entireBoxPlayerDict.insert_or_assign(info.Id, std::move(info));
        }
    }
    EventCenter::Invoke(EventNames::WishTreeRefreshData);
}

// Each number replaces the held one, so the server sends totals and not increments. Ids that are
// not listed keep their number.
void WishTreeData::ParseHasWishReward(const Json& array) {
    if (!array.is_array()) return;
    for (const Json& entry : array) _hasWishRewardNumDict[JsonUtils::GetInt(entry, "id")] = JsonUtils::GetInt(entry, "num");
}

// One affordable button is enough: with costs 1 and 10, three balls give true. Without buttons the
// answer is false.
bool WishTreeData::IsEnoughWishProp() const {
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    const std::int32_t balls = mgr ? mgr->WishPropNum() : 0;
    return std::any_of(buttonConfigList.begin(), buttonConfigList.end(),
                       [balls](const ButtonConfig& button) { return button.Cost <= balls; });
}

// Adds up each configured reward times the number of times it was won. With counts of 3 for id 1
// and 0 for id 2, the total is three times reward 1 alone. Ids without a configured reward are
// skipped.
std::shared_ptr<RewardData> WishTreeData::GetTotalHasWishReward() const {
    auto total = std::make_shared<RewardData>();
    for (const auto& [id, count] : _hasWishRewardNumDict) {
        if (count <= 0) continue;
        auto found = _rewardConfigDict.find(id);
        if (found == _rewardConfigDict.end() || !found->second) continue;
        // The multiplier changes the object it is called on, so a copy is scaled and the
        // configured reward stays as it was.
        RewardData copy(*found->second);
        copy.MakeMultiplier(count);
        total->Merge(copy, false);
    }
    return total;
}

bool WishTreeData::IsAnyBoxCanGet() const {
    if (selfTargetInfo && selfTargetInfo->IsAnyBoxCanGet()) return true;
    return entireTargetInfo && entireTargetInfo->IsAnyBoxCanGet();
}

bool WishTreeData::IsShowNotice() const {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    // Until the player has opened the window today the notice shows regardless of balls or boxes;
    // OpenWin records that visit. After it, the red point decides.
    if (!centre || !centre->HasCheckDetailToday(Id())) return true;
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    return mgr && mgr->IsRedPoint();
}

}  // namespace game::wishtree
