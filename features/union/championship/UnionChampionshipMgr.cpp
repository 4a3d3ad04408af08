/*
 * Loads the championship in three steps (check, union ranking, member ranking) and derives the
 * player's place, reward and notice from the stored results. Each request submits a form, waits,
 * and applies the reply's data only when "ret" is 0, so a failed call keeps the earlier values.
 * The check must come before the union ranking, which looks rewards up in the table the check
 * fills. A countdown runs the whole sequence again once the end has passed. Routines hold a Ref to
 * the manager and test it after waiting, since it may be gone by then.
 */
#include "features/union/championship/UnionChampionshipMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "core/WWWForm.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "features/union/championship/ActDataUnionChampion.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/GameStateUtils.h"
#include "state/IGameRefresh.h"
#include "state/Global.h"
#include "state/NewDays.h"

namespace game {

namespace {

// Keeps the loading cover up until `done` is set.
std::shared_ptr<bool> CoverUntilDone(bool lock) {
    // The flag is shared because the cover's condition outlives this call. The caller must set it
    // once its wait is over, whatever the outcome, or the cover stays up.
    auto done = std::make_shared<bool>(false);
    if (lock) GameStateUtils::ActiveLoadingUntil([done] { return *done; });
    return done;
}

// The reply of a form post with the request layer's default error handling; null when
// none arrived.
struct Reply {
    std::shared_ptr<Json> json;
    bool Ok() const { return json && JsonUtils::GetRequestRet(*json) == 0; }
    // Call it only after Ok() returned true: it dereferences the reply, which is null after a
    // failed transfer.
    const Json& Data() const { return JsonUtils::GetJson(*json, "data"); }
};

std::int32_t OwnUnionId() { return UnionData::Instance()->MyData->UnionId; }

}  // namespace

// ---- records ----

UnionChampionUnionData::UnionChampionUnionData(const Json& json)
    : UnionName(JsonUtils::GetString(json, "familyName")),
      UnionID(JsonUtils::GetInt(json, "familyID")),
      UnionFlag(JsonUtils::GetInt(json, "familyIcon")),
      UnionLevel(JsonUtils::GetInt(json, "familyLevel")),
      UnionStar(JsonUtils::GetInt(json, "addStar")) {}

// Reads UnionRank, so the rank must be set first. The result is never null, and for a rewarded
// place it is the table's own object, so changing it would change the table.
std::shared_ptr<game::RewardData> UnionChampionUnionData::RewardData() const {
    const UnionChampionshipMgr* mgr = UnionChampionshipMgr::Instance();
    if (mgr && UnionRank >= 1 && UnionRank <= mgr->MaxRewardRank()) {
        auto it = mgr->unionChampionshipRewardCfgDic.find(UnionRank);
        if (it != mgr->unionChampionshipRewardCfgDic.end() && it->second) return it->second;
    }
    return std::make_shared<game::RewardData>();
}

UnionChampionUnionMemberData::UnionChampionUnionMemberData() : RewardData(std::make_shared<game::RewardData>()) {}

// Delegates to the default constructor first, so RewardData holds an empty reward rather than null
// before the fields are read.
UnionChampionUnionMemberData::UnionChampionUnionMemberData(const Json& json) : UnionChampionUnionMemberData() {
    SetData(json);
}

void UnionChampionUnionMemberData::SetData(const Json& json) {
    // Named exactly: the JSON type converts to anything, the reply record's overload too.
    void (UnionMemberData::*setMember)(const Json&) = &UnionMemberData::SetData;
    (this->*setMember)(json);
    ChampionStar = JsonUtils::GetInt(json, "addStar");
    IsJoinChampion = JsonUtils::GetInt(json, "isJoinComp") > 0;
}

// ---- the manager ----

void UnionChampionshipMgr::RegisterKinds(Owner owner) {
    activity::ActivityDataFactory::RegisterKind<ActDataUnionChampion>(ActivityId, owner);
}

void UnionChampionshipMgr::OnAwake() {
    RegisterKinds(this);
    // Ties the reward path to the routine that finds out, after a lost reply, whether the claim
    // went through.
    ReadBacks::Register({RewardPath}, this, [this] { return ReadBackReward(); });
}

engine::Routine UnionChampionshipMgr::ReadBackReward() {
    engine::Ref<UnionChampionshipMgr> self(this);
    // The player's state is refreshed first; the check that follows brings "isReward", which
    // settles whether the reward counts as claimed.
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (self) co_await RequestUnionChampionshipData();
}

void UnionChampionshipMgr::OnDestroyed() {
    // Drops the listener together with whatever it captured.
    unionChampionStatusChange = nullptr;
}

void UnionChampionshipMgr::ClearDataAndStatus() {
    Type = UnionChampionshipType::None;
    // An empty reward rather than null, so readers can ask it for its count.
    unionChampionshipReward = std::make_shared<game::RewardData>();
    unionChampionshipRewardCfgDic.clear();
    unionDataList.clear();
    unionMemberDataList.clear();
    unionMemberJoinCompCount = 0;
    selfUnionData.reset();
    _unionChampionshipEndStamp = 0;
    _maxRewardRank = 0;
    _isJoinUnionChampion = false;
    _unionChampionshipGetReward = false;
    _unionChampionshipRank = 0;
    // Stopped before the handle is dropped; otherwise the old loop could still reach its end and
    // start a refresh on the cleared data.
    _unionChampionshipCountDownCoroutine.Stop();
    _unionChampionshipCountDownCoroutine = {};
}

void UnionChampionshipMgr::CallStatusChange() const {
    if (unionChampionStatusChange) unionChampionStatusChange();
}

void UnionChampionshipMgr::RefreshNotice() const {
    if (auto* center = activity::ActivityCenterMgr::Instance()) center->RefreshActivityNotice(ActivityId);
}

// A step that fails does not stop the later ones. The notice is refreshed last because a waiting
// reward depends on all three replies: the end and the claim, the own union's entry, and the
// player's taking part.
engine::Routine UnionChampionshipMgr::RequestUnionChampionDataOnAct() {
    // The manager may go with a logout while the requests run.
    engine::Ref<UnionChampionshipMgr> self(this);
    co_await RequestUnionChampionshipData();
    if (!self) co_return;
    co_await RequestUnionChampionshipRank();
    if (!self) co_return;
    co_await RequestUnionChampionshipUnionMember();
    if (!self) co_return;
    RefreshNotice();
}

engine::Routine UnionChampionshipMgr::RequestUnionChampionshipData() {
    engine::Ref<UnionChampionshipMgr> self(this);
    auto operation = HTTP::Submit(CheckPath, std::make_shared<WWWForm>(), true);
    co_await operation;
    if (!self) co_return;
    const Reply reply{operation->GetJsonData()};
    if (reply.Ok()) {
        ApplyCheckData(reply.Data());
        RefreshNotice();
    }
    // The listener is told after a failed check too.
    CallStatusChange();
    // A failed check or an ended championship passes false, which starts no new countdown but
    // still renews one that is running.
    RestartCountDown(reply.Ok() && UnionChampionshipEndTime() > 0);
}

void UnionChampionshipMgr::ApplyCheckData(const Json& data) {
    _maxRewardRank = JsonUtils::GetInt(data, "maxRewardRank");
    // Cleared first so that places missing from the new table do not linger. If an id occurs
    // twice, the later entry wins.
    unionChampionshipRewardCfgDic.clear();
    for (const Json& entry : JsonUtils::GetArray(data, "cfgReward"))
        unionChampionshipRewardCfgDic[JsonUtils::GetInt(entry, "id")] =
            std::make_shared<game::RewardData>(JsonUtils::GetJson(entry, "rewardList"));
    // "expireTime" is a remaining span, stored as a moment on the local clock: 3600 received at
    // stamp 1000 gives 4600, and at stamp 1600 the end is 3000 seconds away.
    _unionChampionshipEndStamp = JsonUtils::GetLong(data, "expireTime") + NewDays::LocalTimeStamp();
    _unionChampionshipRank = JsonUtils::GetInt(data, "unionRank");
    _unionChampionshipGetReward = JsonUtils::GetInt(data, "isReward") > 0;
}

// The path is taken by value so that the routine owns its text across the wait. The cover's flag
// is set before the manager is tested, so the cover goes away even if the manager has gone.
engine::Routine UnionChampionshipMgr::RequestRanking(std::string path, void (UnionChampionshipMgr::*apply)(const Json&),
                                                     bool announce) {
    engine::Ref<UnionChampionshipMgr> self(this);
    auto done = CoverUntilDone(true);
    auto operation = HTTP::Submit(path, std::make_shared<WWWForm>(), true);
    co_await operation;
    *done = true;
    if (!self) co_return;
    const Reply reply{operation->GetJsonData()};
    if (reply.Ok()) (this->*apply)(reply.Data());
    if (announce) CallStatusChange();
}

engine::Routine UnionChampionshipMgr::RequestUnionChampionshipRank() {
    return RequestRanking(UnionRankPath, &UnionChampionshipMgr::ApplyUnionRankData, true);
}

void UnionChampionshipMgr::ApplyUnionRankData(const Json& data) {
    const Json& list = JsonUtils::GetJson(data, "rankList");
    // A reply without a list leaves the previous ranking in place.
    if (!list.is_array()) return;
    unionDataList.clear();
    const std::int32_t own = OwnUnionId();
    for (const Json& element : list) {
        auto entry = std::make_shared<UnionChampionUnionData>(element);
        // Taken from the size before the entry is added, so the first one gets 1. It must be set
        // before RewardData() is called below.
        entry->UnionRank = static_cast<std::int32_t>(unionDataList.size()) + 1;
        unionDataList.push_back(entry);
        // An own id of 0 means no union and must not match an entry whose id reads 0.
        if (own != 0 && entry->UnionID == own) {
            selfUnionData = entry;
            // Shares the table's object, so this reward lives on when a later check rebuilds the
            // table.
            unionChampionshipReward = entry->RewardData();
        }
    }
}

engine::Routine UnionChampionshipMgr::RequestUnionChampionshipUnionMember() {
    // No status change is announced for the member list.
    return RequestRanking(MemberRankPath, &UnionChampionshipMgr::ApplyMemberRankData, false);
}

void UnionChampionshipMgr::ApplyMemberRankData(const Json& data) {
    const Json& members = JsonUtils::GetJson(data, "members");
    if (!members.is_array()) return;
    unionMemberDataList.clear();
    unionMemberJoinCompCount = 0;
    const UserId uid = Global::userData ? Global::userData->uid : 0;
    for (const Json& element : members) {
        auto member = std::make_shared<UnionChampionUnionMemberData>(element);
        // The player's own entry decides whether he takes part, which the reward condition needs.
        if (member->BaseData.Uid == uid) _isJoinUnionChampion = member->IsJoinChampion;
        if (member->IsJoinChampion) ++unionMemberJoinCompCount;
        unionMemberDataList.push_back(std::move(member));
    }
    // Those who take part first, then more stars first; ties keep the reply's order.
    std::stable_sort(unionMemberDataList.begin(), unionMemberDataList.end(), [](const auto& a, const auto& b) {
        // When just one of the two takes part, the answer is whether that one is a, so stars are
        // compared only within a group.
        if (a->IsJoinChampion != b->IsJoinChampion) return a->IsJoinChampion;
        return a->ChampionStar > b->ChampionStar;
    });
    // Ranks run on through both groups. Members with 5 stars (not taking part), 3 and 9 (both
    // taking part) end up as 9, 3, 5 with ranks 1, 2, 3.
    for (std::size_t i = 0; i < unionMemberDataList.size(); ++i)
        unionMemberDataList[i]->Rank = static_cast<std::int32_t>(i) + 1;
}

// The callback gets false for a refusal as well as for a missing reply, and it runs even when the
// manager has gone in the meantime.
engine::Routine UnionChampionshipMgr::GetUnionChampionshipReward(std::function<void(bool)> rewardCallback) {
    engine::Ref<UnionChampionshipMgr> self(this);
    auto done = CoverUntilDone(true);
    auto operation = HTTP::Submit(RewardPath, std::make_shared<WWWForm>(), true);
    co_await operation;
    *done = true;
    const Reply reply{operation->GetJsonData()};
    const bool ok = reply.Ok();
    if (ok) {
        RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(reply.Data()));
        // Marked here without waiting for another check, and before the notice is refreshed,
        // because the notice reads this flag.
        if (self) _unionChampionshipGetReward = true;
        RefreshNotice();
    }
    if (rewardCallback) rewardCallback(ok);
    if (self) CallStatusChange();
}

void UnionChampionshipMgr::ShowUnionChampionEnter(bool isShow) {
    auto* center = activity::ActivityCenterMgr::Instance();
    if (!center) return;
    auto record = std::dynamic_pointer_cast<ActDataUnionChampion>(center->GetActDataByID(ActivityId));
    // A missing record stays untouched, as does one that shows its remaining time and has none
    // left.
    if (!record || (record->IsShowLeftSecond() && record->LeftSecond() <= 0)) return;
    record->SetNoticeStatus(false);
    // Showing the entrance means the record is not done, hence the negation.
    record->SetDoneStatus(!isShow);
}

// ---- the end countdown ----

void UnionChampionshipMgr::RestartCountDown(bool running) {
    // A running countdown is renewed even when the check reports no time left: the new loop then
    // sees the current stamp and goes on to the final refresh.
    if (!IsCountingDown() && !running) return;
    // The old loop is stopped first, so that two loops never run side by side and refresh twice.
    _unionChampionshipCountDownCoroutine.Stop();
    _unionChampionshipCountDownCoroutine = StartRoutine(StartUnionChampionshipCountDown());
}

engine::Routine UnionChampionshipMgr::StartUnionChampionshipCountDown() {
    while (UnionChampionshipEndTime() >= 0) co_await engine::Seconds{1};
    // Cleared before the refresh starts: its check then finds no countdown running, and with the
    // championship ended RestartCountDown returns at once instead of looping through refreshes.
    _unionChampionshipCountDownCoroutine = {};
    StartRoutine(RequestUnionChampionDataOnAct());
}

// ---- derived values ----

std::int64_t UnionChampionshipMgr::UnionChampionshipEndTime() const {
    return _unionChampionshipEndStamp - NewDays::LocalTimeStamp();
}

std::int32_t UnionChampionshipMgr::MaxRewardRank() const {
    // Limited by the table's size as well: a maximum of 10 with 3 table entries gives 3.
    return std::min(_maxRewardRank, static_cast<std::int32_t>(unionChampionshipRewardCfgDic.size()));
}

std::int32_t UnionChampionshipMgr::UnionChampionshipRank() const {
    // The ranking's own entry takes precedence; the place from the check serves until there is
    // one.
    return selfUnionData ? selfUnionData->UnionRank : _unionChampionshipRank;
}

std::int32_t UnionChampionshipMgr::UnionChampionshipStar() const { return selfUnionData ? selfUnionData->UnionStar : 0; }

bool UnionChampionshipMgr::UnionChampionshipHasReward() const {
    // The end stamp is 0 before the first check, so the time condition alone would already hold;
    // the missing own entry keeps the result false until a ranking has arrived.
    return !_unionChampionshipGetReward && selfUnionData && selfUnionData->UnionStar >= 1 && _isJoinUnionChampion &&
           UnionChampionshipEndTime() <= 0 && unionChampionshipReward && unionChampionshipReward->RewardCount() > 0;
}

std::int32_t UnionChampionshipMgr::UnionMemberRebuildCount() const {
    const auto count = static_cast<std::int32_t>(unionMemberDataList.size());
    // With 5 members of whom 3 take part this gives 6 rows, with all 5 taking part 5, and for an
    // empty list 0.
    return unionMemberJoinCompCount != count ? count + 1 : count;
}

}  // namespace game
