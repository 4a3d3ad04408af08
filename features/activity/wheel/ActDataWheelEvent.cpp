/*
 * Keeps the wheel event's state on the client and works out from it which level the player is on.
 * A detail reply goes through RefreshData, which sets the sub id and score; the table setups then
 * pick their rows by that sub id, so they depend on it being current. SetupLevelConfig and
 * IncreaseTotalGainedValue both end in SetupLevelInfo, which derives the current level's values
 * from the total score and the ladder. Reaching the ladder's end marks the event done and asks the
 * server for new details. The limited-time record loads its own table and supplies the extra
 * reward for the level found here.
 */
#include "features/activity/wheel/ActDataWheelEvent.h"

#include "core/CoroutineProxy.h"
#include "core/Utils.Images.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "state/NewDays.h"
#include "table.pb.h"

namespace game::activity {

namespace {

// Null stays null, and without a RewardMgr the reward comes back unscaled, so a caller still has
// something to show.
RewardDetailPtr Scaled(const RewardDetailPtr& reward) {
    if (!reward) return nullptr;
    if (RewardMgr* rewards = RewardMgr::Instance()) return rewards->GetRewardByIslandCoefficient(*reward);
    return reward;
}

RewardDetailPtr FirstOf(const std::shared_ptr<RewardData>& reward) {
    return reward && !reward->DetailRwardList.empty() ? reward->DetailRwardList.front() : nullptr;
}

}  // namespace

// ---- sub ids ----

bool WheelEventId::IsScoreType(std::int32_t eventId) {
    // The remaining sub ids, STEAL, ATTACK_ANY and NEWBIE_ATTACK, count events one by one instead
    // of looking up points.
    return eventId == SCORE || eventId == ATTACK_DESTINY || eventId == STEAL_DESTINY || eventId == ATTACK_PET ||
           eventId == STEAL_PET;
}

std::string WheelEventId::MapEventIdToWheelItemType(std::int32_t eventId) {
    if (eventId == STEAL) return "steal";
    if (eventId == ATTACK_ANY || eventId == NEWBIE_ATTACK) return "fire";
    return {};
}

// ---- the event ----

ActDataWheelEvent::ActDataWheelEvent(const pb::ActData& row) : ActivityData(row, true) {
    ClickModuleID = static_cast<ReportEntranceClickModuleID>(122);  // WheelEventIcon
}

bool ActDataWheelEvent::IsShowAble() const {
    // The ladder must be loaded as well as the manager's data. The time left matters only when the
    // event shows a countdown.
    WheelEventMgr* mgr = WheelEventMgr::Instance();
    if (!mgr || !mgr->IsDataBack() || _levelConfigList.empty()) return false;
    return !IsShowLeftSecond() || LeftSecond() > 0;
}

bool ActDataWheelEvent::IsShowNotice() const { return Status() == ActivityStatus::ActivityStatusNew; }

void ActDataWheelEvent::OnInitData() {
    // shared_from_this needs a shared_ptr that already owns the record, so this cannot be called
    // from the constructor.
    if (WheelEventMgr* mgr = WheelEventMgr::Instance())
        mgr->Init(std::static_pointer_cast<ActDataWheelEvent>(shared_from_this()));
}

engine::Routine ActDataWheelEvent::RequestDetail() {
    WheelEventMgr* mgr = WheelEventMgr::Instance();
    if (!mgr) co_return;
    co_await mgr->RequestDetailData(false);
}

void ActDataWheelEvent::RefreshData(const pb::WheelEventDetailRpcRsp& rsp) {
    // The reply gives a duration, so it is turned into an end time on the local clock. With 1000
    // now and 60 seconds left, the end is 1060.
    SetEndTimestamp(NewDays::LocalTimeStamp() + rsp.remainseconds());
    SubId = static_cast<std::int32_t>(rsp.sid());
    UnlockIslandId = static_cast<std::int32_t>(rsp.planetlimit().min());
    CloseIslandId = static_cast<std::int32_t>(rsp.planetlimit().max());
    ConfigID = rsp.configid();
    TotalGainedValue = static_cast<std::int32_t>(rsp.score());
    IsEnableLimitActivity = !rsp.hidelimit();
    // Finishing the ladder marks the event's record done. A later detail reply lifts that mark,
    // and only then is the status refreshed here.
    if (IsDone) {
        IsDone = false;
        RefreshStatus(true);
    }
}

void ActDataWheelEvent::SetupBaseConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::WheelEventBaseConfigAry>(table);
    if (!rows) return;
    for (const pb::WheelEventBaseConfig& row : rows->ary())
        if (row.id() == SubId) {
            // An empty icon name gives an empty URL rather than one built from the folder alone.
            // If no row matches the sub id, the previous URL stays.
            ScoreIconURL = row.icon().empty() ? std::string() : Utils::GetCdnImageUrlByI18N(row.icon(), "img/changeLog/");
            return;
        }
}

void ActDataWheelEvent::SetupLevelConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::WheelEventLevelsConfigAry>(table);
    if (!rows) return;
    // Cleared only after the table has proved to be of the right type, so a wrong table leaves the
    // ladder as it was.
    _levelConfigList.clear();
    std::int32_t total = 0;
    for (const pb::WheelEventLevelsConfig& row : rows->ary()) {
        if (static_cast<std::int64_t>(row.id()) != SubId) continue;
        WheelEventLevelConfig level;
        level.TargetValue = static_cast<std::int32_t>(row.rewards().param());
        total += level.TargetValue;
        // Targets are per level, while the score is a grand total, so each level also stores the
        // running sum. Targets 10, 20 and 30 give totals 10, 30 and 60. The sums follow table
        // order.
        level.TotalTargetValueInList = total;
        level.Reward = std::make_shared<RewardData>(&row.rewards().reward());
        _levelConfigList.push_back(std::move(level));
    }
    SetupLevelInfo();
}

void ActDataWheelEvent::SetupScoreConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::WheelEventScoreNewConfigAry>(table);
    if (!rows) return;
    // Only online rows of the current sub id are kept, which is why IsScoreConfigOnline can simply
    // test for presence.
    _scoreConfigDict.Clear();
    for (const pb::WheelEventScoreConfig& row : rows->ary())
        if (row.type() == SubId && row.base().online() == 1) _scoreConfigDict.Add(row.base());
}

// The index must lie within the ladder; levels shown to the player count from 1.
void ActDataWheelEvent::SetLevelValues(std::size_t index, bool complete) {
    CurrentLevel = static_cast<std::int32_t>(index) + 1;
    // Points spent on earlier levels are taken off. With totals 10, 30 and 60, a score of 45 at
    // index 2 gives 45 - 30 = 15 towards that level's 30.
    CurrentLevelGainedValue = TotalGainedValue - (index == 0 ? 0 : _levelConfigList[index - 1].TotalTargetValueInList);
    CurrentLevelTargetValue = _levelConfigList[index].TargetValue;
    CurrentShowReward = GetRewardWithIslandCoefficient(_levelConfigList[index]);
    // Done last because completion may start a detail request, and the level's values should be in
    // place by then.
    SetIsCompleteAllLevel(complete);
}

void ActDataWheelEvent::SetupLevelInfo() {
    for (std::size_t i = 0; i < _levelConfigList.size(); ++i) {
        // The first level whose total is still above the score is the current one. With totals 10,
        // 30 and 60, a score of 30 is not below 30, so level 3 starts with 0 gained.
        if (TotalGainedValue < _levelConfigList[i].TotalTargetValueInList) {
            SetLevelValues(i, false);
            break;
        }
        // Reached only when the score has met this level's total. On the last level that means the
        // whole ladder is complete, and its values stay on show: a score of 60 gives 30 of 30.
        if (i + 1 == _levelConfigList.size()) SetLevelValues(i, true);
    }
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    if (!registry) return;
    // Must follow the loop, since it looks up the reward by the CurrentLevel found there.
    if (auto limited = std::dynamic_pointer_cast<ActDataWheelEventLimited>(
            registry->GetActDataByID(ActivityName::WheelLimitedTime)))
        CurrentLevelLimitedReward = limited->GetRewardData(CurrentLevel);
}

void ActDataWheelEvent::IncreaseTotalGainedValue(std::int32_t increment) {
    TotalGainedValue += increment;
    SetupLevelInfo();
}

float ActDataWheelEvent::CurrentLevelProgress() const {
    if (_isCompleteAllLevel) return 1;
    // Guards the division against a zero or negative target.
    if (CurrentLevelTargetValue < 1) return 0;
    return static_cast<float>(CurrentLevelGainedValue) / static_cast<float>(CurrentLevelTargetValue);
}

void ActDataWheelEvent::SetIsCompleteAllLevel(bool complete) {
    // Only the change from incomplete to complete goes on to the steps below. Clearing the flag or
    // repeating a completion just stores the value, so later score updates do not send another
    // request.
    if (!complete || _isCompleteAllLevel) {
        _isCompleteAllLevel = complete;
        return;
    }
    _isCompleteAllLevel = true;
    CurrentMode.clear();
    if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance()) {
        ActivityDataPtr record = registry->GetActDataByID(ActivityName::WheelEvent);
        if (record && !record->IsDone) record->SetDoneStatus(true);
    }
    // The server's answer to the empty mode decides what follows.
    if (WheelEventMgr* mgr = WheelEventMgr::Instance()) CoroutineProxy::Start(mgr->RequestDetailDataAfterRunning());
}

// Count variants give one point for their single matching event and nothing for others. Other sub
// ids take their points from the score table.
std::int32_t ActDataWheelEvent::GetIncrementForEventType(const std::string& eventType) const {
    switch (SubId) {
        case WheelEventId::STEAL:
            return eventType == "StealSimple" ? 1 : 0;
        case WheelEventId::ATTACK_ANY:
        case WheelEventId::NEWBIE_ATTACK:
            return eventType == "SimpleFire" ? 1 : 0;
        default:
            return GetScoreConfigForEventType(eventType);
    }
}

std::int32_t ActDataWheelEvent::GetScoreConfigForEventType(const std::string& eventType) const {
    // A score of 0 counts as not configured. If "StealOctopus" has 0 and "StealNoPet" has 3, the
    // result for "StealOctopus" is 3; a nonzero score of its own wins.
    if (const std::int32_t score = _scoreConfigDict.GetScore(eventType); score != 0) return score;
    if (eventType == "StealOctopus" || eventType == "StealGoldFish") return _scoreConfigDict.GetScore("StealNoPet");
    if (eventType == "AttackShark" || eventType == "AttackElectricEel") return _scoreConfigDict.GetScore("AttackNoPet");
    return 0;
}

std::vector<const WheelEventScoreItemConfig*> ActDataWheelEvent::GetScoreConfigList() const {
    // The list owns nothing. Its pointers must not be kept across SetupScoreConfig, which clears
    // the dictionary.
    std::vector<const WheelEventScoreItemConfig*> list;
    for (const WheelEventScoreItemConfig& group : _scoreConfigDict.Groups()) list.push_back(&group);
    return list;
}

RewardDetailPtr ActDataWheelEvent::GetMaxShowReward() const {
    // The top level's first reward, without the island scaling that GetRewardWithIslandCoefficient
    // applies.
    return _levelConfigList.empty() ? nullptr : FirstOf(_levelConfigList.back().Reward);
}

RewardDetailPtr ActDataWheelEvent::GetRewardWithIslandCoefficient(const WheelEventLevelConfig& config) const {
    return Scaled(FirstOf(config.Reward));
}

bool ActDataWheelEvent::IsScoreConfigOnline(BehaviorType scoreID) const { return _scoreConfigDict.HasId(scoreID); }

// ---- the limited-time companion ----

bool ActDataWheelEventLimited::IsShowAble() const {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    if (!registry) return false;
    auto wheel = std::dynamic_pointer_cast<ActDataWheelEvent>(registry->GetActDataByID(ActivityName::WheelEvent));
    // The companion depends on the main event: the flag comes from the latest detail reply, and
    // without the main record it stays hidden.
    if (!wheel || !wheel->IsEnableLimitActivity) return false;
    return !IsShowLeftSecond() || LeftSecond() > 0;
}

void ActDataWheelEventLimited::OnInitData() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) return;
    // The handler holds the record weakly, so a pending request does not keep it alive; a table
    // that arrives after it is gone is ignored.
    std::weak_ptr<ActivityData> weak = shared_from_this();
    auto handler = [weak](const ConfigCenterMgr::Table& table) {
        if (auto self = std::static_pointer_cast<ActDataWheelEventLimited>(weak.lock())) self->SetupConfig(table);
    };
    CoroutineProxy::Start(centre->RequestConfig(WheelEventMgr::LimitedConfigKey, handler, [] {}, false));
}

void ActDataWheelEventLimited::SetupConfig(const ConfigCenterMgr::Table& table) {
    const auto rows = ConfigCenterMgr::As<pb::WheelLimitedTimeRewardConfigAry>(table);
    if (!rows) return;
    for (const pb::WheelLimitedTimeRewardConfig& row : rows->ary()) {
        RewardData reward(&row.reward());
        // A later row for the same level replaces the earlier one. A level without rewards is
        // stored as null, which GetRewardData treats like a missing level.
        _configDict[row.level()] = reward.DetailRwardList.empty() ? nullptr : reward.DetailRwardList.front();
    }
}

RewardDetailPtr ActDataWheelEventLimited::GetRewardData(std::int32_t wheelEventLevel) const {
    auto found = _configDict.find(wheelEventLevel);
    if (found == _configDict.end() || !found->second || found->second->PropertyKey().empty()) return nullptr;
    return Scaled(found->second);
}

}  // namespace game::activity
