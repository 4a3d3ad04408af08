/*
 * Runs the championship on the client: it asks the server for state, ranking and rewards, keeps
 * the answers in one data object and tells the rest of the game through events. Points heard from
 * the wheel either start the join or go to the own row, and then set off the collection flight,
 * the progress display and perhaps a rank rise. These run as separate routines that meet through
 * shared flags: the flight's callback reports its arrival, and IsWaitOrPlayingRankRise holds back
 * rank events until the rise is over. Each routine keeps a Ref to the manager and tests it after a
 * wait before touching members, since the manager may be gone by then.
 */
#include "features/activity/championship/IslandChampionshipMgr.h"

#include "assets/AudioPlayer.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/activity/championship/ActDataIslanChampion.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/activity/wheel/ICollectionEndHold.h"
#include "features/main/entrance/MainEntranceHangers.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/BetData.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "report.pb.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "table.pb.h"
#include "ui/SkinUIMgr.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

using Status = IslandChampionshipStatus;

constexpr ActivityPosition kEntrancePositions[] = {ActivityPosition::ActivityPositionMainTopLeft,
                                                   ActivityPosition::ActivityPositionMainTopRight};

// Wraps the operation in a routine so that the loading cover can run for as long as the request
// does.
engine::Routine Await(std::shared_ptr<HTTPOperation> operation) { co_await operation; }

UserId SelfUid() { return Global::userData ? Global::userData->uid : 0; }

// A reply counts only when it has a head with code 0; a lost reply and a refusal both come back as
// null, so callers that must tell them apart ask the operation itself.
template <class Rsp>
const Rsp* Succeeded(const RpcOperation<Rsp>& operation) {
    const Rsp* rsp = operation.Reply();
    return rsp && rsp->has_head() && rsp->head().code() == 0 ? rsp : nullptr;
}

// ParseBaseData writes the status silently, so the flows that call RequestBaseData raise this
// themselves where listeners need it.
void RaiseStatus(Status status) {
    EventCenter::Invoke(EventNames::IslandChampionStatusChange, static_cast<std::int32_t>(status));
}

void RaiseRank(std::int32_t rank) { EventCenter::Invoke(EventNames::IslandChampionRankChange, rank); }

}  // namespace

// ---- life ----

void IslandChampionshipMgr::RegisterKinds(Owner owner) {
    ActivityDataFactory::RegisterKind(ActivityName::IslandChampion, [](const pb::ActData& row) -> ActivityDataPtr {
        auto record = std::make_shared<ActDataIslanChampion>(row);
        record->Start();
        return record;
    }, owner);
}

namespace {

// The collection fly's end waits while a rank rise is pending or playing.
class RankRiseHold final : public ICollectionEndHold {
public:
    // Read afresh on each call, so the hold ends as soon as the flag drops. Without a manager
    // nothing is held.
    bool IsHolding() override {
        IslandChampionshipMgr* mgr = IslandChampionshipMgr::Instance();
        return mgr && mgr->IsWaitOrPlayingRankRise;
    }
};

}  // namespace

void IslandChampionshipMgr::OnAwake() {
    RegisterKinds(this);
    EventCenter::AddListener(EventNames::ActivityStatistic, {this, &IslandChampionshipMgr::OnActivityStatistic}, this);
    EventCenter::AddListener(EventNames::SkinUIDownloadComplete, {this, &IslandChampionshipMgr::OnSkinDownloadComplete},
                             this);
    Services::Provide<ICollectionEndHold>(std::make_shared<RankRiseHold>(), this);
    // Both claim commands share one read-back, since either may have changed the state on the
    // server before its reply was lost.
    ReadBacks::Register({CallEffects::Command(RewardCommand), CallEffects::Command(StageRewardCommand)}, this,
                        [this] { return ReadBack(); });
}

std::int64_t IslandChampionshipMgr::Now() { return NewDays::LocalTimeStamp(); }

// ---- queries ----

void IslandChampionshipMgr::SetChampionshipStatus(Status status) {
    if (_data.ChampionshipStatus == status) return;
    _data.ChampionshipStatus = status;
    RaiseStatus(status);
}

std::int64_t IslandChampionshipMgr::ChampionshipLeftTime() const { return _actData ? _actData->LeftSecond() : 0; }

// The reward limit is inclusive: with a limit of 10, rank 10 has a reward and rank 11 has none.
bool IslandChampionshipMgr::HasReward() const {
    return _data.ChampionshipStatus == Status::FinishReward && _data.Rank >= 0 && _data.Rank <= _data.HaveRewardRank;
}

// Claimable means reached and not yet claimed, and only while the championship runs; a need equal
// to the score counts as reached.
bool IslandChampionshipMgr::HasStageReward() const {
    if (!StageRewardOpend || _data.ChampionshipStatus != Status::Championing) return false;
    const std::int32_t score = _data.SelfScore();
    for (const StagePtr& stage : _data.StageRewardList)
        if (stage && !stage->HasClaim && stage->NeedNum <= score) return true;
    return false;
}

// Status None passes as well, because the first points are what joins the championship.
bool IslandChampionshipMgr::IsSocialTypeActive(std::string_view wheelType) const {
    return _actData && _actData->IsActive() && _data.ChampionshipStatus != Status::FinishReward &&
           _data.ScoreCfgDict.Find(wheelType) != nullptr;
}

// Once the last stage is claimed the computed group may not exist. With six stages numbered 1 to
// 6, level 6 gives group 2, and the walk down ends at group 1, so the finished group stays
// available.
StarcompStageRewardGroupData* IslandChampionshipMgr::GetCurStageRewardGroupData() {
    for (std::int32_t id = _data.CurrentStageGroupId(); id >= 0; --id)
        if (StarcompStageRewardGroupData* group = _data.GetStageRewardGroupDataByGroupId(id)) return group;
    return nullptr;
}

// ---- windows ----

engine::Routine IslandChampionshipMgr::Enter() {
    engine::Ref<IslandChampionshipMgr> self(this);
    const WinID id = _data.ChampionshipStatus == Status::None ? WinID::IslandChampionshipEntryPanel
                                                              : WinID::IslandChampionshipRankPanel;
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(id);
    if (!self) co_return;
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        ReportAction::Enter, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2Competition, pb::ReportMod3Empty, ""), 0));
}

// Static, so it finds the manager through Instance and ends quietly when there is no manager or no
// record.
engine::Routine IslandChampionshipMgr::TryPopReward() {
    IslandChampionshipMgr* mgr = Instance();
    if (!mgr || !mgr->_actData || mgr->_actData->Status() != ActivityStatus::ActivityStatusOverButReward) co_return;
    co_await mgr->Enter();
}

void IslandChampionshipMgr::ReCheckData() {
    // Leaving FinishReward before the request goes out makes HasReward false at once, without
    // waiting for the reply.
    SetChampionshipStatus(Status::None);
    if (_actData) _actData->RefreshStatus(false);
    StartRoutine(RequestRewardData({}));
}

// ---- requests ----

engine::Routine IslandChampionshipMgr::RequestBaseData(bool needShowErrorTips) {
    engine::Ref<IslandChampionshipMgr> self(this);
    pb::StarCompCheckReq req;
    auto operation = HTTP::Call<CheckCommand>(req, needShowErrorTips);
    co_await operation;
    if (!self) co_return;
    if (const auto* rsp = Succeeded(operation)) {
        // Taken before parsing, which overwrites the rank. During a join the event is left out
        // here because EnterChampion raises it after the flight.
        const std::int32_t oldRank = _data.Rank;
        _data.ParseBaseData(*rsp);
        if (!_isEnterNewChamp && oldRank != _data.Rank) {
            RaiseRank(_data.Rank);
            _lastRank = _data.Rank;
        }
        if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance())
            registry->RefreshActivityNotice(ActivityName::IslandChampion);
    }
    if (!self) co_return;
    // Runs after a failed check too, so the score rules can still arrive; once they are held it
    // returns at once.
    co_await RequestConfig();
}

engine::Routine IslandChampionshipMgr::ReadBack() {
    engine::Ref<IslandChampionshipMgr> self(this);
    // The competition is read first and the game state second, so the record's refresh and the
    // event at the end work on what both requests brought back.
    co_await RequestBaseData(false);
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    if (_actData) _actData->RefreshStatus(false);
    EventCenter::Invoke(EventNames::IslandChampionStageRewardChange, false);
}

engine::Routine IslandChampionshipMgr::RequestConfig() {
    if (_isCfgBack) co_return;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) co_return;
    engine::Ref<IslandChampionshipMgr> self(this);
    // Named before it is awaited (GCC 12 destroys a lambda made inside co_await twice).
    ConfigCenterMgr::ConfigHandler onRules = [self](const ConfigCenterMgr::Table& table) {
        const auto rows = ConfigCenterMgr::As<pb::StarCompZhuanpanNewConfigAry>(table);
        // Two requests can be under way together, as each base request asks for the rules until
        // they are held. ParseWheelCfg adds without clearing, so the flag is tested again here to
        // stop the same rows from being added twice.
        if (!self || !rows || self->_isCfgBack) return;
        self->_data.ParseWheelCfg(*rows);
        self->_isCfgBack = true;
    };
    co_await centre->RequestConfig(ScoreConfigKey, onRules);
}

engine::Routine IslandChampionshipMgr::RequestRankingData(bool requestImidiate) {
    if (_data.ChampionshipStatus == Status::None) co_return;
    // Callers that are not urgent are dropped while the last stamp is less than 60 old; the rank
    // timer's own gap of 900 is well past that.
    if (!requestImidiate && Now() - _lastRequestRankStamp < RequsetRankNormalGap) co_return;
    engine::Ref<IslandChampionshipMgr> self(this);
    pb::StarCompRankListReq req;
    auto operation = HTTP::Call<RankListCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = Succeeded(operation);
    if (!rsp) {
        // Back-dates the stamp by 900 - 300 = 600, so the timer's gap of 900 is reached after 300
        // more instead of a full period. The normal gap of 60 is already met, so an ordinary
        // request may try again straight away.
        _lastRequestRankStamp = Now() - (RequestRankTimerGap - RequestRankGapOnFailed);
        co_return;
    }
    _data.ParseRankData(*rsp, SelfUid());
    _lastRequestRankStamp = Now();
    // During a rise the event is held back and _lastRank stays as it was, because ReqireRankRise
    // compares against it to learn whether the rank really changed.
    if (!IsWaitOrPlayingRankRise && _data.Rank != _lastRank) {
        RaiseRank(_data.Rank);
        _lastRank = _data.Rank;
    }
}

engine::Routine IslandChampionshipMgr::RequestRewardData(std::function<void(bool)> callback) {
    engine::Ref<IslandChampionshipMgr> self(this);
    pb::StarCompRewardReq req;
    auto operation = HTTP::Call<RewardCommand>(req, true);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    if (!self) co_return;
    const auto* rsp = Succeeded(operation);
    // The server may have paid although no reply came. Nothing is changed locally; the caller is
    // told true so that the panel closes, and the state comes from the read-back registered in
    // OnAwake.
    if (!rsp && operation->OutcomeUnknown()) {
        if (callback) callback(true);
        co_return;
    }
    if (!rsp) {
        // A refusal suggests the local state is out of step with the server, so the base data is
        // fetched again before the caller hears false.
        StartRoutine(RequestBaseData(false));
        if (callback) callback(false);
        co_return;
    }
    if (rsp->has_reward() && rsp->reward().reward_size() > 0)
        RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(&rsp->reward()));
    SetChampionshipStatus(Status::None);
    if (_actData) _actData->RefreshStatus(true);
    if (callback) callback(true);
}

engine::Routine IslandChampionshipMgr::GetStageReward(std::int32_t stageId, std::function<void(bool)> callback) {
    engine::Ref<IslandChampionshipMgr> self(this);
    pb::StarCompStageRewardReq req;
    req.set_stage(stageId);
    auto operation = HTTP::Call<StageRewardCommand>(req, true);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(Await(operation));
    co_await cover;
    if (!self) co_return;
    if (!Succeeded(operation)) {
        if (callback) callback(false);
        co_return;
    }
    // The caller is answered before the reward is shown. The display then runs as a routine of its
    // own and shares ownership of the reply, since this routine and its operation end first.
    if (callback) callback(true);
    StartRoutine(ShowRewardAndUpdateStage(operation.SharedReply(), stageId));
}

// The stage is marked only after the reward display has completed, so the windows change behind it
// and not during it. A null reply skips the display but still marks the stage.
engine::Routine IslandChampionshipMgr::ShowRewardAndUpdateStage(std::shared_ptr<const pb::StarCompStageRewardRsp> rsp,
                                                                std::int32_t level) {
    engine::Ref<IslandChampionshipMgr> self(this);
    if (rsp) {
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->reward());
        info->Display();
        co_await info->WaitForComplete();
    }
    if (!self) co_return;
    // Worked out before the level moves on: claiming stage 3 at level 2 gives group 0, while level
    // 3 would already give group 1.
    const std::int32_t groupId = _data.CurrentStageLevel / IslandChampionshipData::StagesPerGroup;
    _data.UpdateStageRewardData(level, groupId);
    const StarcompStageRewardGroupData* group = _data.GetStageRewardGroupDataByGroupId(groupId);
    const bool claimedAll = group && group->IsClaimedAll();
    if (claimedAll)
        _data.CurrentStageLevel = group->MaxGroupStageLevel;
    else
        ++_data.CurrentStageLevel;
    if (_actData) _actData->RefreshStatus(false);
    // True when a group has just been finished and more stages follow. With six stages, finishing
    // the first group sends true (3 < 6) and finishing the second sends false (6 < 6).
    EventCenter::Invoke(EventNames::IslandChampionStageRewardChange,
                        claimedAll && _data.CurrentStageLevel < _data.ToatalStageLevel);
}

// ---- initialisation, timers ----

void IslandChampionshipMgr::StartInitData(std::shared_ptr<ActDataIslanChampion> record) {
    StartRoutine(InitData(std::move(record)));
}

engine::Routine IslandChampionshipMgr::InitData(std::shared_ptr<ActDataIslanChampion> record) {
    engine::Ref<IslandChampionshipMgr> self(this);
    // Stored before the requests because ChampionshipLeftTime and the refreshes read it. A null
    // record clears the old one and ends here.
    _actData = record;
    if (!record) co_return;
    co_await RequestBaseData(false);
    if (!self) co_return;
    if (_data.ChampionshipStatus != Status::None) {
        co_await RequestRankingData(true);
        if (!self) co_return;
        // The score held at start-up counts as already shown, so the entrance progress begins from
        // it.
        _data.LastDispayScoreNum = _data.SelfScore();
    }
    if (ChampionshipLeftTime() > 0) StartRankTimer();
    // HasStageReward answers false until this is set, whatever stages the check reply brought.
    StageRewardOpend = Type == IslandChampionshipType::SocialWithStage;
    record->RefreshStatus(true);
    _inited = true;
    // Raised by hand because the base request wrote the status without an event. A running
    // countdown means this step has been done, so a second InitData raises nothing.
    if (_data.ChampionshipStatus == Status::Championing && !_countDown.IsRunning()) {
        StartCountDown();
        RaiseStatus(_data.ChampionshipStatus);
    }
}

void IslandChampionshipMgr::StartRankTimer() {
    // One timer however often the list is read; it shares the last request's stamp.
    if (_rankTimer.IsRunning()) return;
    _rankTimer = StartRoutine(RankTimer());
}

engine::Routine IslandChampionshipMgr::RankTimer() {
    engine::Ref<IslandChampionshipMgr> self(this);
    while (self) {
        co_await engine::Seconds{1};
        if (!self) co_return;
        // The stamp is shared with the other ranking requests, so any of them puts the next poll
        // off. Before joining, RequestRankingData returns without touching the stamp, so this is
        // merely tested again each second.
        if (Now() - _lastRequestRankStamp >= RequestRankTimerGap) co_await RequestRankingData(false);
    }
}

void IslandChampionshipMgr::StartCountDown() {
    if (_countDown.IsRunning()) return;
    _countDown = StartRoutine(StartChampionshipCountDown());
}

// Zero still counts as running, so the check is sent only once the time left is negative.
engine::Routine IslandChampionshipMgr::StartChampionshipCountDown() {
    engine::Ref<IslandChampionshipMgr> self(this);
    while (self && ChampionshipLeftTime() >= 0) co_await engine::Seconds{1};
    if (!self) co_return;
    // Dropped before the request so that StartCountDown can begin a new countdown while this
    // routine is still waiting for its reply.
    _countDown = {};
    co_await RequestBaseData(true);
    if (self) RaiseStatus(_data.ChampionshipStatus);
}

// ---- points ----

void IslandChampionshipMgr::OnActivityStatistic(const std::string& name) {
    if (name.empty() || Type == IslandChampionshipType::None) return;
    if (_data.ChampionshipStatus == Status::FinishReward || !_actData || !_actData->IsActive()) return;
    const std::int32_t points = ScoreGain(_data.GetCfgScoreNum(name), slot::BetData::Multiple());
    if (points < 1) return;
    // The flag keeps a second burst of points from sending another join while the first is under
    // way; those points go on to the own row below.
    if (_data.ChampionshipStatus == Status::None && !_isEnterNewChamp) {
        StartRoutine(EnterChampion(points));
        return;
    }
    _data.SelfRankData->actScore += points;
    // Must come before CheckRankRise: it sets IsWaitOrPlayingRankRise, and CheckRankRise either
    // clears it or hands it to the rise. In the other order the flag would stay set with nothing
    // left to clear it.
    ShowCollectAnim(points);
    StartRoutine(ShowProgressAnimat());
    CheckRankRise();
}

void IslandChampionshipMgr::ShowCollectAnim(std::int32_t points) {
    // Reset before the flight starts; otherwise the waiting routines would take the previous
    // flight's arrival for this one's.
    _hasFinishProgress = false;
    _collectionAllArriveFinish = false;
    _collectionAnimFiniTime = 0;
    IsWaitOrPlayingRankRise = true;
    auto param = std::make_shared<WheelCollectionAnimParam>(ActivityName::IslandChampion, false, points);
    param->CallBackEveryArrive = [] { AudioPlayer::Play(HitSound); };
    engine::Ref<IslandChampionshipMgr> self(this);
    param->CallBackAllArriveFinish = [self](bool hasFinishProgress) {
        if (!self) return;
        self->_hasFinishProgress = hasFinishProgress;
        self->_collectionAllArriveFinish = true;
        self->_collectionAnimFiniTime = engine::Time::time();
    };
    WheelCollectionAnimMgr::Instance()->Show(std::move(param));
}

engine::Routine IslandChampionshipMgr::ShowProgressAnimat() {
    engine::Ref<IslandChampionshipMgr> self(this);
    // Also true when the manager is gone, so that the wait can end. Besides the arrival it needs
    // the wheel page to be open with its content enabled.
    const engine::Until shown{[self] {
        if (!self) return true;
        GameStateMgr* states = GameStateMgr::Instance();
        return self->_collectionAllArriveFinish && Services::Get<INavigation>().IsOnWheelPage() && states &&
               states->ContentEnabled().Value();
    }};
    co_await shown;
    // Without stage rewards there is no progress to show, but the wait above still matters:
    // EnterChampion awaits this routine to hold its events until the points have landed.
    if (!self || !StageRewardOpend) co_return;
    if (_actData) _actData->RefreshStatus(false);
    EventCenter::Invoke(EventNames::IslandChampionStageGainScore);
}

bool IslandChampionshipMgr::CheckExceedLastRank() {
    // Writes as well as checks: it records the rank before the rise, which ReqireRankRise later
    // compares with the server's.
    _lastRank = _data.Rank;
    const std::int32_t rank = _data.Rank;
    if (rank <= 1 || static_cast<std::int32_t>(_data.RankDataList.size()) < rank - 1) return false;
    // Ranks count from 1 and the list from 0, so the player above rank 5 is at index 3. The score
    // has to be strictly higher; a tie starts no rise.
    const RankItemPtr& above = _data.RankDataList[static_cast<std::size_t>(rank - 2)];
    return above && _data.SelfScore() > above->actScore;
}

void IslandChampionshipMgr::CheckRankRise() {
    if (CheckExceedLastRank())
        StartRoutine(ReqireRankRise());
    else
        IsWaitOrPlayingRankRise = false;
}

// True means that the effect's routine has been started and that clearing the flag is now its
// task; on false the caller clears it.
bool IslandChampionshipMgr::PlayEntranceRankUp() {
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    engine::ui::RectTransform* entrance =
        registry ? registry->FindEntrance(ActivityName::IslandChampion, kEntrancePositions) : nullptr;
    if (!entrance) return false;
    StartRoutine(WaitRankUpEffect());
    return true;
}

engine::Routine IslandChampionshipMgr::WaitRankUpEffect() {
    // The entrance's rank-up flash; the rise goes on once its effect has had its second.
    engine::Ref<IslandChampionshipMgr> self(this);
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    engine::ui::RectTransform* entrance =
        registry ? registry->FindEntrance(ActivityName::IslandChampion, kEntrancePositions) : nullptr;
    auto* kind = entrance ? entrance->gameObject().GetComponentInChildren<MainEntranceItem_IslandChampionship>() : nullptr;
    // Without the entrance item no callback would ever come, so the flag is cleared here to
    // release whoever waits on it.
    if (!kind) {
        IsWaitOrPlayingRankRise = false;
        co_return;
    }
    kind->ShowRankUp([self] {
        if (self) self->IsWaitOrPlayingRankRise = false;
    });
    co_return;
}

engine::Routine IslandChampionshipMgr::ReqireRankRise() {
    engine::Ref<IslandChampionshipMgr> self(this);
    co_await RequestRankingData(true);
    if (!self) co_return;
    // The overtaking was only a local guess. If the server gives the same rank, or the request
    // failed and left it unchanged, the rise is called off.
    if (_data.Rank == _lastRank) {
        IsWaitOrPlayingRankRise = false;
        co_return;
    }
    const engine::Until arrived{[self] {
        if (!self) return true;
        if (!self->_collectionAllArriveFinish) return false;
        // A flight that finished a progress at time 10 lets the rise start at 12; any other flight
        // lets it start on arrival.
        return !self->_hasFinishProgress || engine::Time::time() >= self->_collectionAnimFiniTime + ProgressWait;
    }};
    co_await arrived;
    if (!self) co_return;
    if (!PlayEntranceRankUp()) {
        IsWaitOrPlayingRankRise = false;
        co_return;
    }
    // The rank event waits for the effect, so listeners change the shown rank after the flash.
    const engine::Until played{[self] { return !self || !self->IsWaitOrPlayingRankRise; }};
    co_await played;
    if (self) RaiseRank(_data.Rank);
}

// The points feed only the flight here and are not added to the own row. If the check does not
// bring Championing, the flow ends with the flag cleared, and while the status is still None the
// next points try to join again.
engine::Routine IslandChampionshipMgr::EnterChampion(std::int32_t points) {
    engine::Ref<IslandChampionshipMgr> self(this);
    // Set before the request, as it both blocks a second join and silences the rank event in
    // RequestBaseData.
    _isEnterNewChamp = true;
    co_await RequestBaseData(true);
    if (!self) co_return;
    _isEnterNewChamp = false;
    if (_data.ChampionshipStatus != Status::Championing) co_return;
    StartCountDown();
    ShowCollectAnim(points);
    co_await ShowProgressAnimat();
    if (!self) co_return;
    RaiseStatus(_data.ChampionshipStatus);
    RaiseRank(_data.Rank);
    if (!PlayEntranceRankUp()) {
        IsWaitOrPlayingRankRise = false;
        co_return;
    }
    co_await RequestRankingData(true);
}

// ---- skin ----

void IslandChampionshipMgr::OnSkinDownloadComplete(const std::string& skin) {
    // The event is raised with a skin's name, and this activity's skin is named like the activity
    // itself; others are ignored.
    if (skin != ActivityName::IslandChampion) return;
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (!skins) return;
    _scoreIconSprite = skins->GetSprite(ActivityName::IslandChampion, ActivityName::IslandChampion);
    WheelCollectionAnimMgr::SetCollectIconSkin(ActivityName::IslandChampion, _scoreIconSprite);
}

}  // namespace game::activity
