/*
 * Keeps the shared score and the levels' reward states in step with the server, and reports what
 * can be claimed to the red dot. Init loads the stage table first, since both the score cap and
 * the places for the server's states come from it; the info reply then fills them in. Own gains,
 * pushes, info replies and claim replies all pass through SetScore, which applies the cap and
 * refreshes the dot. A claim goes out through Claim and comes back in OnClaimReply, which updates
 * the states before telling the caller. Replies and delayed work reach the manager through
 * Instance() instead of holding a pointer to it.
 */
#include "features/union/target/UnionTargetMgr.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/KTDebug.h"
#include "core/PrefsKeys.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/Utils.Routines.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/BetData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionRequest.h"
#include "interface.pb.h"
#include "net/ReadBacks.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/IGameRefresh.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using State = UnionTargetLevelData::RewardState;

// Saturates where a plain cast would wrap: 5000000000 becomes 2147483647.
std::int32_t Clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The server's answer is kept only when it is final. Anything else becomes Locked, and the next
// read decides from level, score and island whether the reward is CanClaim.
State FromServer(pb::RewardStatus status) {
    switch (status) {
        case pb::RewardStatusRewarded: return State::Claimed;
        case pb::RewardStatusSkip: return State::Missed;
        default: return State::Locked;
    }
}

}  // namespace

// ---- score ----

std::int32_t UnionTargetMgr::Score() const {
    if (!Global::userData) return 0;
    auto property = Global::userData->UnionTargetScore();
    return property ? property->ValueInt() : 0;
}

void UnionTargetMgr::SetScore(std::int64_t value) {
    // Only the upper end is limited. Without user data or the property nothing is stored, yet the
    // dot is still refreshed.
    if (Global::userData)
        if (auto property = Global::userData->UnionTargetScore()) property->set_Value(std::min<std::int64_t>(value, _scoreMax));
    RefreshRedPoint();
}

// ---- levels and states ----

bool UnionTargetMgr::Available() {
    auto* centre = activity::ActivityCenterMgr::Instance();
    std::shared_ptr<activity::ActivityData> data = _actData;
    // The record is looked up until it is found and then kept, so later calls read its live status
    // without a search. ResetPlayerState drops it.
    if (!data && centre && centre->IsDataBack()) {
        _actData = centre->GetActDataByID(ActivityId);
        data = _actData;
    }
    if (!data) return false;
    const ActivityStatus status = data->Status();
    return !data->IsDone && (status == ActivityStatus::ActivityStatusNew || status == ActivityStatus::ActivityStatusActive);
}

// A Missed reward counts as unfinished, and an empty level map counts as finished.
bool UnionTargetMgr::FinishAll() {
    for (auto& [number, level] : _dictDatas)
        if (level.ScoreRewardState() != State::Claimed || level.IslandRewardState() != State::Claimed) return false;
    return true;
}

UnionTargetLevelData& UnionTargetMgr::GetData(std::int32_t level) {
    if (auto it = _dictDatas.find(level); it != _dictDatas.end()) return it->second;
    // The scratch record is shared by all unknown levels and wiped on each such call, so changes
    // made to it are lost and an earlier reference to it sees the wipe.
    _empty = UnionTargetLevelData();
    return _empty;
}

// Counts rewards, not levels, so one level can add 2. Unlike CanClaim it doesn't ask whether the
// activity runs.
std::int32_t UnionTargetMgr::CanClaimNum() {
    const auto context = UnionTargetLevelData::CurrentContext();
    std::int32_t n = 0;
    for (auto& [number, level] : _dictDatas) {
        // The comparison yields 0 or 1. Reading the state may also move the stored one to
        // CanClaim.
        n += level.ScoreRewardState(context) == State::CanClaim;
        n += level.IslandRewardState(context) == State::CanClaim;
    }
    return n;
}

bool UnionTargetMgr::CanClaim() {
    if (!Available()) return false;
    const auto context = UnionTargetLevelData::CurrentContext();
    for (auto& [number, level] : _dictDatas)
        if (level.ScoreRewardState(context) == State::CanClaim || level.IslandRewardState(context) == State::CanClaim)
            return true;
    return false;
}

// Ends quietly when the union manager or its dot controller doesn't exist yet, so score changes
// may arrive before either.
void UnionTargetMgr::RefreshRedPoint() {
    UnionManager* unions = UnionManager::Instance();
    if (!unions || !unions->RedController) return;
    unions->RedController->AddRed(UnionRedType::TaskReward, CanClaim());
}

void UnionTargetMgr::MarkOverState() { UserPrefs::SetInt(PrefsKeys::UnionTargetOverRank, 1); }

bool UnionTargetMgr::CheckOverStateTip() {
    // While the activity runs the mark must survive, so this returns before the key is deleted.
    if (Available()) return false;
    // Read before the deletion below, which is what makes the tip appear only once.
    const int mark = UserPrefs::GetInt(PrefsKeys::UnionTargetOverRank, 0);
    UserPrefs::DeleteKey(PrefsKeys::UnionTargetOverRank);
    return mark == 1;
}

// ---- tables ----

bool UnionTargetMgr::ApplyLevels(const pb::FamilyTreeRewardConfigAry& table) {
    std::string error;
    // On refusal the levels and the cap keep their former values, and HasConfig isn't set, so a
    // later Init starts a new load.
    if (!UnionTargetLevelData::BuildLevels(table, _dictDatas, _scoreMax, &error)) {
        KTDebug::LogError(LogTag, "FamilyTreeReward.bytes refused: " + error);
        return false;
    }
    HasConfig = true;
    return true;
}

void UnionTargetMgr::ApplyBase(const pb::FamilyTreeBaseConfigAry& table) {
    // Only the first row is used; an empty table keeps the present count.
    if (table.ary_size() > 0) BulkRewardCount = Clamp32(table.ary(0).bulkrewardcond());
}

void UnionTargetMgr::ApplyScoreRules(const pb::FamilyTreeScoreConfigAry& table) {
    ScoreTypeDict.clear();
    ScoreTypeOrder.clear();
    for (const pb::FamilyTreeScoreConfig& row : table.ary()) {
        if (!row.has_event()) {
            KTDebug::LogWarning(LogTag, "FamilyTreeScore.bytes: a row without its rule is skipped");
            continue;
        }
        if (row.event().online() < 1) continue;
        activity::ScoreItem item(row.event());
        if (item.EventType().empty()) continue;
        // Tested before the insertion below, or no name would ever look new. For rows A, B, A the
        // order stays A, B while the second A's rule replaces the first.
        if (!ScoreTypeDict.count(item.EventType())) ScoreTypeOrder.push_back(item.EventType());
        ScoreTypeDict.insert_or_assign(item.EventType(), item);
    }
}

void UnionTargetMgr::Init(std::function<void()> callback) {
    // HasConfig is set before the info reply arrives, so a caller coming in between is called back
    // at once, possibly before the server's states are in.
    if (HasConfig) {
        if (callback) callback();
        return;
    }
    // Callers that arrive during a load only join the list, so one load serves them all. Empty
    // callbacks are stored too and skipped when the list runs.
    _initCallbacks.push_back(std::move(callback));
    if (_initRunning) return;
    _initRunning = true;
    CoroutineProxy::Start(LoadConfig());
}

// Static, so it holds no `this` across its waits and asks for the instance after each one.
engine::Routine UnionTargetMgr::LoadConfig() {
    std::shared_ptr<const pb::FamilyTreeRewardConfigAry> levels;
    while (!levels) {
        ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
        if (!centre) {
            // The waiting callbacks stay in the list; clearing the flag lets the next Init start a
            // load that will serve them too.
            Instance()->_initRunning = false;
            co_return;
        }
        // Named before they are awaited (GCC 12 destroys a lambda made inside a co_await
        // expression twice).
        ConfigCenterMgr::ConfigHandler onTable = [&levels](const ConfigCenterMgr::Table& table) {
            // A table of another type casts to null, which the loop treats like a failed request.
            // The capture by reference holds because `levels` lives in this coroutine's frame
            // while the request is awaited.
            levels = std::dynamic_pointer_cast<const pb::FamilyTreeRewardConfigAry>(table);
        };
        std::function<void()> onFail = [] {};
        co_await centre->RequestConfig(RewardConfigKey, onTable, onFail, false);
        if (levels) break;
        const std::function<void()> none;
        co_await Utils::RandomDelayInvoke(none, 1, 5);
    }
    auto self = Instance();
    // Must come before the info call: with no levels the cap is 0, which would press a positive
    // score down to 0, and the reply's states would find no level to go to.
    if (!self->ApplyLevels(*levels)) {
        self->RunInitCallbacks();
        co_return;
    }
    // Not awaited, so the two smaller tables below load while the info reply is on its way.
    self->RequestData([](bool) { Instance()->RunInitCallbacks(); });
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    ConfigCenterMgr::ConfigHandler onBase = [](const ConfigCenterMgr::Table& table) {
        if (auto* base = dynamic_cast<const pb::FamilyTreeBaseConfigAry*>(table.get())) Instance()->ApplyBase(*base);
    };
    ConfigCenterMgr::ConfigHandler onScores = [](const ConfigCenterMgr::Table& table) {
        if (auto* rules = dynamic_cast<const pb::FamilyTreeScoreConfigAry*>(table.get())) Instance()->ApplyScoreRules(*rules);
    };
    std::function<void()> quiet = [] {};
    // These two tables are asked for once per load, without the retry loop of the stage table. If
    // the base table doesn't come, BulkRewardCount keeps its value; without the score rules, own
    // actions earn nothing here.
    co_await centre->RequestConfig(BaseConfigKey, onBase, quiet, false);
    co_await centre->RequestConfig(ScoreConfigKey, onScores, quiet, false);
}

void UnionTargetMgr::RunInitCallbacks() {
    // The list is taken out first, so a callback that calls Init again adds to a fresh list
    // instead of the one being walked.
    auto callbacks = std::move(_initCallbacks);
    _initCallbacks.clear();
    _initRunning = false;
    for (auto& callback : callbacks)
        if (callback) callback();
}

// ---- the info call ----

void UnionTargetMgr::RequestData(BoolCallback callBack) {
    UnionRequest::TargetInfo([callBack = std::move(callBack)](const std::shared_ptr<const pb::FamilyTreeInfoRpcRsp>& rsp) {
        if (!rsp) return;
        // Applied before the callback, which therefore sees the new states. A reply with an error
        // code changes nothing and passes false.
        Instance()->ApplyInfo(*rsp);
        if (callBack) callBack(rsp->head().code() == 0);
    });
}

engine::Routine UnionTargetMgr::ReadBack() {
    co_await Services::Get<IGameRefresh>().UpdateGame();
    // Shared with the reply handler, so the flag stays valid even if this routine is gone when the
    // reply comes.
    auto done = std::make_shared<bool>(false);
    UnionRequest::TargetInfo([done](const std::shared_ptr<const pb::FamilyTreeInfoRpcRsp>& rsp) {
        *done = true;
        // The flag was set before this test, so a null reply also ends the wait below.
        if (rsp) Instance()->ApplyInfo(*rsp);
    });
    const engine::Until answered{[done] { return *done; }};
    co_await answered;
}

// Takes over a good info reply as a whole: the score, the rise since the stored baseline, then
// rewards and states per stage. IsDataBack is set last, and own gains are counted only from then
// on.
void UnionTargetMgr::ApplyInfo(const pb::FamilyTreeInfoRpcRsp& rsp) {
    if (rsp.head().code() != 0) return;
    SetScore(rsp.score());
    const std::int64_t stored = UserPrefs::GetInt(PrefsKeys::UnionTargetScore, 0);
    // With a baseline of 100 and a score of 130 the rise is 30. The baseline then becomes 130, so
    // a repeated reply gives 0 and the maximum keeps the 30. A fallen score gives a negative
    // difference, which 0 replaces.
    animCacheScore = Clamp32(std::max<std::int64_t>({0, animCacheScore, static_cast<std::int64_t>(Score()) - stored}));
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, Score());
    // At most as many entries are read as there are levels. Each is matched by its stage number,
    // not by its position, and an unknown stage is skipped.
    const int n = std::min(LevelCount(), rsp.stagesreward_size());
    for (int i = 0; i < n; ++i) {
        const pb::FamilyTreeStageRewardItem& entry = rsp.stagesreward(i);
        auto it = _dictDatas.find(static_cast<std::int32_t>(entry.stage()));
        if (it == _dictDatas.end()) continue;
        UnionTargetLevelData& level = it->second;
        level.ScoreReward = std::make_shared<RewardData>(&entry.commonreward());
        level.IslandReward = std::make_shared<RewardData>(&entry.lockreward());
        level.SetScoreRewardState(FromServer(entry.commonstatus()));
        level.SetIslandRewardState(FromServer(entry.lockstatus()));
    }
    // SetScore refreshed the dot above while the old states were still in place, so it has to be
    // worked out again.
    RefreshRedPoint();
    IsDataBack = true;
}

// ---- own gains and pushes ----

void UnionTargetMgr::OnActivityStatistic(const std::string& name) {
    // Before the first good info reply the score and its baseline aren't the server's yet, so
    // gains are ignored.
    if (!IsDataBack || !Available()) return;
    auto rule = ScoreTypeDict.find(name);
    if (rule == ScoreTypeDict.end()) return;
    const std::int32_t before = Score();
    // Widened to 64 bits before the arithmetic, so a large bet multiple runs into SetScore's cap
    // instead of a 32-bit overflow.
    SetScore(static_cast<std::int64_t>(before) +
             static_cast<std::int64_t>(rule->second.Score()) * slot::BetData::Multiple());
    const std::int32_t after = Score();
    // The score is read back because the cap may swallow part of the gain: at 95 of 100, a gain of
    // 10 ends at 100 and the tip shows 5. At the cap nothing changes and no tip is queued.
    if (after == before) return;
    // Own gains are part of the baseline, so they never count as gains from others.
    UserPrefs::SetInt(PrefsKeys::UnionTargetScore, after);
    // A score that was above the cap falls when it is set again; that moves the baseline but shows
    // no tip.
    if (after < before) return;
    const std::int32_t gain = after - before;
    // The tip waits in the task queue until the content is enabled and the camera is at play.
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return states && states->ContentEnabled().Value() && TaskPredicate::CameraAtPlay();
    };
    auto action = [gain] {
        if (UIManager* ui = UIManager::Instance())
            CoroutineProxy::Start(ui->OpenWin(WindowIds::UIUnionTargetScoreTip, {}, gain));
    };
    auto task = GameTask::Create(action, condition, TaskPriority::UnionTargetScore);
    task->SetTaskName(ScoreTipTaskName);
    // Held weakly, so the manager doesn't keep a finished tip alive.
    _tipTask = task;
    if (TaskManager* tasks = TaskManager::Instance()) tasks->Invoke(task);
}

void UnionTargetMgr::OnScorePush(const Json& frame) {
    std::int64_t score = Score();
    if (frame.is_object() && frame.contains("message")) {
        // A number no score can be (4.4e76) leaves the score as it was.
        score = CheckedInteger<std::int64_t>(frame["message"]).value_or(score);
    }
    // The score is fixed when the push arrives; the delay only postpones setting it.
    auto apply = [score] { Instance()->SetScore(score); };
    CoroutineProxy::Start(Utils::DelayInvoke(apply, PushDelaySeconds));
}

// ---- claims ----

void UnionTargetMgr::ClaimStage(std::int32_t level, bool island, BoolCallback callback) {
    pb::FamilyTreeRewardRpcReq req;
    req.set_stage(level);
    req.set_isbulk(false);
    req.set_islock(island);
    // OnClaimReply has already marked the reward when this runs, so setting Claimed again changes
    // nothing. For a level not in the map the mark lands on GetData's scratch record.
    Claim(req, [level, island, callback = std::move(callback)](bool ok) {
        if (ok) {
            auto& data = Instance()->GetData(level);
            if (island)
                data.SetIslandRewardState(State::Claimed);
            else
                data.SetScoreRewardState(State::Claimed);
        }
        if (callback) callback(ok);
    });
}

void UnionTargetMgr::ClaimScoreReward(std::int32_t level, BoolCallback callback) {
    ClaimStage(level, false, std::move(callback));
}

void UnionTargetMgr::ClaimIslandReward(std::int32_t level, BoolCallback callback) {
    ClaimStage(level, true, std::move(callback));
}

// No stage is set, since a bulk claim isn't tied to one.
void UnionTargetMgr::ClaimAll(BoolCallback callback) {
    pb::FamilyTreeRewardRpcReq req;
    req.set_isbulk(true);
    Claim(req, [callback = std::move(callback)](bool ok) {
        if (ok) {
            auto self = Instance();
            const auto context = UnionTargetLevelData::CurrentContext();
            for (auto& [number, level] : self->_dictDatas) {
                // OnClaimReply marked what was claimable at the old score and then set the reply's
                // score. This second pass catches levels which that new score has just opened.
                if (level.ScoreRewardState(context) == State::CanClaim) level.SetScoreRewardState(State::Claimed);
                if (level.IslandRewardState(context) == State::CanClaim) level.SetIslandRewardState(State::Claimed);
            }
            // What the reply's score made reachable was claimed too: the dot follows.
            self->RefreshRedPoint();
        }
        if (callback) callback(ok);
    });
}

void UnionTargetMgr::Claim(const pb::FamilyTreeRewardRpcReq& req, BoolCallback callback) {
    // The reply comes after the caller's request object may be gone, so the handler owns a copy,
    // which it needs to know what was claimed.
    auto copy = std::make_shared<pb::FamilyTreeRewardRpcReq>(req);
    UnionRequest::TargetClaimReward(
        req,
        [copy, callback = std::move(callback)](const std::shared_ptr<const pb::FamilyTreeRewardRpcRsp>& rsp) {
            Instance()->OnClaimReply(*copy, rsp.get(), callback);
        },
        true);
}

void UnionTargetMgr::OnClaimReply(const pb::FamilyTreeRewardRpcReq& req, const pb::FamilyTreeRewardRpcRsp* rsp,
                                  const BoolCallback& callback) {
    // Reached only without a reply. If no read-back is under way for it, the code falls through
    // and reports an ordinary failure.
    if (!rsp && UnionRequest::ReadingBackLostReply(nullptr)) {
        // A lost reply: the caller hears of it once the tree's states were read back, so
        // what it shows then is the server's.
        auto afterReadBack = [](BoolCallback told) -> engine::Routine {
            while (ReadBacks::Running()) co_await engine::NextFrame{};
            if (told) told(false);
        };
        // The callback goes in as a parameter because a coroutine keeps its parameters in its own
        // frame, while captures would vanish with the lambda at the end of this block.
        CoroutineProxy::Start(afterReadBack(callback));
        return;
    }
    const bool ok = rsp && rsp->head().code() == 0;
    if (ok) {
        // Runs before SetScore, so a bulk claim is first matched against the score from before the
        // reply.
        RefreshClaimState(req);
        SetScore(rsp->score());
        if (auto info = RewardMgr::GetRewardDisplayInfo(&rsp->reward())) {
            info->Merge();
            RewardMgr::DisplayRewardOf(info);
        }
    }
    // Also needed on success: SetScore refreshed the dot earlier, but a failed claim gets here
    // without any refresh.
    RefreshRedPoint();
    if (callback) callback(ok);
}

void UnionTargetMgr::RefreshClaimState(const pb::FamilyTreeRewardRpcReq& req) {
    const auto context = UnionTargetLevelData::CurrentContext();
    if (req.isbulk()) {
        for (auto& [number, level] : _dictDatas) {
            // The score reward goes first, and the island reward accepts a Claimed one as its
            // condition. A level with score CanClaim and island Locked therefore ends with both
            // Claimed in one pass, if the island is reached.
            if (level.ScoreRewardState(context) == State::CanClaim) level.SetScoreRewardState(State::Claimed);
            if (level.IslandRewardState(context) == State::CanClaim) level.SetIslandRewardState(State::Claimed);
        }
        return;
    }
    // A single claim is marked without looking at the local state, since the server has already
    // accepted it. A stage not in the map is ignored.
    auto it = _dictDatas.find(static_cast<std::int32_t>(req.stage()));
    if (it == _dictDatas.end()) return;
    if (req.islock())
        it->second.SetIslandRewardState(State::Claimed);
    else
        it->second.SetScoreRewardState(State::Claimed);
}

// ---- logout ----

void UnionTargetMgr::ResetPlayerState() {
    // Only the states go back to Locked. The levels, their thresholds, the cap and HasConfig stay,
    // so the next login's Init finds the tables loaded.
    for (auto& [number, level] : _dictDatas) {
        level.SetScoreRewardState(State::Locked);
        level.SetIslandRewardState(State::Locked);
    }
    // Stops own gains from counting until the next player's info reply has been applied.
    IsDataBack = false;
    animCacheScore = 0;
    _actData.reset();
    // A load stopped with the login starts again at the next one's Init.
    _initCallbacks.clear();
    _initRunning = false;
}

}  // namespace game
