/*
 * Runs the event from loading its tables to handing out its rewards. RequestConfig loads three
 * tables and then asks for the run's state, which lands in _smashData; ToSmashEggs picks a window
 * by that state, and the replies to open, property revive and exit requests replace it. Hammers
 * are counted locally from game events until the goal is met, which queues the start panel as a
 * game task. Routines that touch the manager after a wait hold an engine::Ref and test it first.
 * If the reply to an open request is lost, its result is worked out from the state read back.
 */
#include "features/events/smasheggs/SmashEggsMgr.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

#include "assets/AudioPlayer.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/CustomExtensions.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/WheelCollectionAnimMgr.h"
#include "features/adverts/SceneSubsidyMgr.h"
#include "features/adverts/SceneSubsidyType.h"
#include "features/events/common/EventDispatch.h"
#include "features/guide/GuideMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/main/IWheelButton.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/BetData.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "report.pb.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/IGameRefresh.h"
#include "state/TaskManager.h"
#include "ui/CloudManage.h"
#include "ui/EventViewCamera.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "proto/ConfigKeys.h"

namespace game::smasheggs {

namespace {

constexpr const char* ReviveSuccKey = "SmashEggs.Revive.ReviveSucc";
constexpr const char* ReviveFailKey = "SmashEggs.Revive.ReviveFail";
constexpr const char* ExpireKey = "SmashEggs.ActivityWillExpireTips";
constexpr const char* HitSound = "PointHit.mp3";
constexpr float AfterFlySeconds = 0.6f;
constexpr std::int64_t ExpireLead = 10;

// Both helpers return a pointer into the reply, so it must not be used after the operation that
// holds the reply is gone. A missing reply and a missing block both give null.
const pb::RpcRspHead* HeadOf(const auto* rsp) { return rsp && rsp->has_head() ? &rsp->head() : nullptr; }
const pb::GuessBasicSync* BasicOf(const auto* rsp) { return rsp && rsp->has_basic() ? &rsp->basic() : nullptr; }

bool IsGuiding() { return GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideing(); }
// Without user data the player counts as not being on the guide, so RequestConfig does not wait
// for it.
bool OnNoviceGuide() { return Global::userData && Global::userData->IsOnNoviceGuide(); }

void Open(WinID id) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id));
}
// type_identity_t keeps `param` out of template deduction: Params comes from the window id alone,
// and the argument converts to it.
template <class Params>
void Open(const WindowId<Params>& id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) CoroutineProxy::Start(ui->OpenWin(id, {}, std::move(param)));
}

}  // namespace

// ---- life ----

void SmashEggsMgr::OnAwake() {
    RegisterKinds(this);
    RegisterJumpTo(JumpType::SmashEggs, &SmashEggsMgr::ToSmashEggs, true, false);
    EventCenter::AddListener(EventNames::ActivityStatistic, {this, &SmashEggsMgr::OnActivityStatistic}, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &SmashEggsMgr::OnNewIsland}, this);
    // The three commands that change a run share one read-back, which asks for the run's state
    // again. SettleLostOpen depends on this to learn what an open request did.
    ReadBacks::Register({CallEffects::Command(OpenCommand), CallEffects::Command(ReviveCommand),
                         CallEffects::Command(ExitCommand)},
                        this, [this] { return ReadBack(); });
}

void SmashEggsMgr::ClearDataAndStatus() {
    _entranceData.reset();
    // Assigned in place, so the `&_smashData` given to windows still points at the same object.
    // Held and needed hammers both become 0, and GainIncrease ignores gains until a reply sets a
    // goal.
    _smashData = SmashEggsData();
    _configStatus = RequestDataStatus::None;
    _inRequestInfo = false;
    _goPanelTask.reset();
}

void SmashEggsMgr::InitMgr(std::shared_ptr<ActDataSmashEggs> data) {
    // Frees the guard in ToSmashEggs, so a wait begun under earlier data cannot block opening the
    // event now.
    _inRequestInfo = false;
    _entranceData = std::move(data);
    if (_entranceData && _entranceData->IsActive()) StartRoutine(RequestConfig());
}

void SmashEggsMgr::OnNewIsland() {
    // Covers a player whose tables were not loaded at InitMgr, for example because the event was
    // not active yet. Once they are loaded a new island changes nothing here; a load still running
    // is turned away by RequestConfig itself.
    if (!_entranceData || _configStatus == RequestDataStatus::Back) return;
    if (_entranceData->IsUnReachIslandLimit() || !_entranceData->IsActive()) return;
    StartRoutine(RequestConfig());
}

// ---- tables and state ----

engine::Routine SmashEggsMgr::RequestConfig(ResultCallback callback) {
    if (_configStatus == RequestDataStatus::Requesting) {
        if (callback) callback(false);
        co_return;
    }
    engine::Ref<SmashEggsMgr> self(this);
    // Set before the tutorial wait, so that calls made during the tutorial do not start a second
    // load.
    _configStatus = RequestDataStatus::Requesting;
    const engine::Until tutorialDone{[] { return !OnNoviceGuide(); }};
    co_await tutorialDone;
    if (!self) co_return;
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    if (!centre) {
        _configStatus = RequestDataStatus::None;
        if (callback) callback(false);
        co_return;
    }
    // Handlers are named before they are awaited (GCC 12 destroys a lambda made inside a
    // co_await expression twice).
    auto failed = [self] {
        if (self) self->_configStatus = RequestDataStatus::None;
    };
    ConfigCenterMgr::ConfigHandler onScores = [self](const ConfigCenterMgr::Table& table) {
        if (self) self->_smashData.ParseEventScoreConfig(table);
    };
    ConfigCenterMgr::ConfigHandler onLevels = [self](const ConfigCenterMgr::Table& table) {
        if (self) self->_smashData.ParseLevelConfig(table);
    };
    ConfigCenterMgr::ConfigHandler onLoots = [self](const ConfigCenterMgr::Table& table) {
        if (self) self->_smashData.ParseLootConfig(table);
    };
    const std::pair<const char*, ConfigCenterMgr::ConfigHandler*> tables[] = {
        {pb::ConfigKeys::SmashEggsEventScore, &onScores},
        {pb::ConfigKeys::SmashEggsLevels, &onLevels},
        {pb::ConfigKeys::SmashEggsLoot, &onLoots}};
    // The tables load one after another, and all three come before RequestInfo, because
    // RefreshInfo takes MaxLevel, the welfare levels and the top prize from them.
    for (const auto& [key, handler] : tables) {
        co_await centre->RequestConfig(key, *handler, failed);
        if (!self) co_return;
        // ClearDataAndStatus also sets None, so clearing the event during a load stops it here
        // too.
        if (_configStatus == RequestDataStatus::None) {
            if (callback) callback(false);
            co_return;
        }
    }
    // Back speaks for the tables alone. If the state request below fails they stay loaded, and
    // ToSmashEggs may then ask for the state by itself.
    _configStatus = RequestDataStatus::Back;
    co_await RequestInfo(std::move(callback));
}

engine::Routine SmashEggsMgr::RequestInfo(ResultCallback callback) {
    engine::Ref<SmashEggsMgr> self(this);
    pb::GuessInfoReq req;
    auto operation = HTTP::Call<InfoCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    const bool good = rsp && CustomExtensions::IsOKRet(HeadOf(rsp));
    if (good) {
        _smashData.RefreshInfo(BasicOf(rsp));
        // Counts good replies, so that SettleLostOpen can tell a fresh state from a stale one by
        // comparing the count before and after its wait.
        ++_infosRead;
    }
    if (callback) callback(good);
}

// The result of RequestInfo is not looked at: the game update and the notice refresh follow even
// when the state could not be read.
engine::Routine SmashEggsMgr::ReadBack() {
    engine::Ref<SmashEggsMgr> self(this);
    co_await RequestInfo();
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    if (_entranceData) _entranceData->RefreshNoticeStatus();
}

// ---- opening the event ----

void SmashEggsMgr::ShowWillExpireTipsIfNeed() {
    if (!_entranceData) return;
    const std::int64_t left = _entranceData->LeftSecond();
    if (left <= 0) return;
    // With 25 seconds left the tip waits 15, with 11 it waits 1, and with 10 or fewer it shows at
    // once.
    const float wait = left >= ExpireLead + 1 ? static_cast<float>(left - ExpireLead) : 0.0f;
    // The delay is a parameter, not a capture: parameters are copied into the coroutine's frame,
    // while captures would die with this local lambda when the function returns.
    auto show = [](float seconds) -> engine::Routine {
        if (seconds > 0) co_await engine::Seconds{seconds};
        Tip(ExpireKey);
    };
    StartRoutine(show(wait));
}

// Makes sure tables and state are there, then lets OnToSmashCheckResult choose the window.
// _inRequestInfo drops repeated taps while this is under way and is released before the window
// opens.
engine::Routine SmashEggsMgr::ToSmashEggs(bool isFromEntrance, bool forceFreshInfo) {
    if (_inRequestInfo) co_return;
    engine::Ref<SmashEggsMgr> self(this);
    _inRequestInfo = true;
    // A load may already be running from InitMgr or OnNewIsland. RequestConfig would answer false
    // to a second caller, so this waits for the first to finish.
    const engine::Until loaded{[self] { return !self || self->_configStatus != RequestDataStatus::Requesting; }};
    co_await loaded;
    if (!self) co_return;
    bool success = false;
    // Writes to `success` in this coroutine's frame, where the code after the wait reads it.
    auto keep = [&success](bool ok) { success = ok; };
    if (_configStatus == RequestDataStatus::Back) {
        // With the goal met, the next step depends on the server's view of the run, so it is asked
        // again. At 4 of 10 hammers the local count is enough to show the collecting panel without
        // a request.
        if (forceFreshInfo || _smashData.CurTicketNum >= _smashData.NeedTicketNum) {
            engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(RequestInfo(keep));
            co_await cover;
            if (!self) co_return;
        } else {
            success = true;
        }
    } else {
        engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(RequestConfig(keep));
        co_await cover;
        if (!self) co_return;
    }
    _inRequestInfo = false;
    OnToSmashCheckResult(success, isFromEntrance);
}

void SmashEggsMgr::OnToSmashCheckResult(bool success, bool isFromEntrance) {
    if (!success) return;
    switch (_smashData.CurStatus) {
        case SmashEggsStatus::WaitStart:
        case SmashEggsStatus::WaitRevive:
        case SmashEggsStatus::ReviveSuccess:
            // The go panel introduces a new run: it needs the entrance, level 1 and WaitStart
            // together. A run at level 1 in WaitRevive, or at level 2 in WaitStart, goes straight
            // to the main view.
            if (isFromEntrance && _smashData.IsFirstLevel() && _smashData.CurStatus == SmashEggsStatus::WaitStart)
                Open(WinID::UISmashEggsGoPanel);
            else
                GameStateUtils::DisableInputUntil(EnterSmashEggsMainView());
            break;
        case SmashEggsStatus::RemainReward: Open(WindowIds::UISmashEggsFinalRewardPanel, &_smashData); break;
        case SmashEggsStatus::InCollectingHammer:
            Open(WindowIds::UISmashEggsHammerCollectPanel, &_smashData);
            break;
        default: break;
    }
}

engine::Routine SmashEggsMgr::EnterSmashEggsMainView() {
    engine::Ref<SmashEggsMgr> self(this);
    // The cloud cover is awaited before the window opens, so the change of view happens behind it.
    // Without a camera or cloud the window opens directly.
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
    if (!self) co_return;
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UISmashEggs, {}, &_smashData);
    if (!self) co_return;
    co_await EventViewCamera::DisableFor(WinID::UISmashEggs);
}

// ---- a run ----

engine::Routine SmashEggsMgr::RequestSmashEgg(EggPosition pos, SmashCallback callback) {
    engine::Ref<SmashEggsMgr> self(this);
    _smashData.LastSmashEggPos = pos;
    // The index points into the level played: its list is taken before the state moves on.
    std::vector<RewardDetailPtr> rewards = _smashData.GetCurrentRewardList();
    // Kept for SettleLostOpen. Holding the shared pointer is enough to preserve the old totals,
    // since RefreshInfo makes a new RewardData instead of changing this one.
    RunBefore before{_smashData.CurRound, _smashData.CurLevel, _smashData.CurStatus, _smashData.CumulativeReward};
    pb::GuessOpenReq req;
    req.set_pos(static_cast<std::uint32_t>(pos));
    auto operation = HTTP::Call<OpenCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    const pb::RpcRspHead* head = HeadOf(rsp);
    if (!rsp || !head) {
        // An unknown outcome means that the server may have opened the egg, so the answer waits
        // for the read-back. Otherwise NoReply is reported at once.
        if (operation->OutcomeUnknown()) {
            co_await SettleLostOpen(std::move(before), std::move(rewards), std::move(callback));
        } else if (callback) {
            callback(NoReply, false, {}, 0, false);
        }
        co_return;
    }
    // A refusal passes on the server's code and leaves round, level and rewards as they were.
    if (!CustomExtensions::IsOKRet(head)) {
        if (callback) callback(head->code(), false, {}, 0, false);
        co_return;
    }
    const auto rewardIndex = static_cast<std::int32_t>(rsp->rewardindex());
    // An index outside the list is how the troublemaker shows: with four rewards, 0 to 3 are
    // prizes and 4 or -1 is the troublemaker.
    const bool isTroublemaker = rewardIndex < 0 || static_cast<std::size_t>(rewardIndex) >= rewards.size();
    _smashData.RefreshInfo(BasicOf(rsp));
    // Called after RefreshInfo, so the callback finds the new level and status in _smashData while
    // `rewards` still belongs to the level played.
    if (callback) callback(head->code(), isTroublemaker, std::move(rewards), rewardIndex, rewardIndex == 0);
}

namespace {

// Amounts by property key and sub-key.
std::map<std::pair<std::string, std::int32_t>, std::int64_t> Totals(const RewardData* data) {
    std::map<std::pair<std::string, std::int32_t>, std::int64_t> out;
    if (data)
        for (const RewardDetailPtr& item : data->DetailRwardList)
            if (item) out[{item->PropertyKey(), item->SubKey()}] += item->Num();
    return out;
}

}  // namespace

// Rebuilds the answer of a lost open by comparing the run before it with the run read back.
// Unchanged means not opened, WaitRevive means the troublemaker, and grown rewards name the prize.
engine::Routine SmashEggsMgr::SettleLostOpen(RunBefore before, std::vector<RewardDetailPtr> rewards,
                                             SmashCallback callback) {
    engine::Ref<SmashEggsMgr> self(this);
    // Taken before the wait. If the count has not moved afterwards, no state was read and nothing
    // can be concluded, so ReplyLost is reported.
    const int read = _infosRead;
    const engine::Until readBack{[] { return !ReadBacks::Running(); }};
    co_await readBack;
    if (!self || !callback) co_return;
    if (_infosRead == read) {
        callback(ReplyLost, false, {}, 0, false);
        co_return;
    }
    const SmashEggsData& now = _smashData;
    if (now.CurRound == before.round && now.CurLevel == before.level && now.CurStatus == before.status) {
        // The server opened nothing: the egg may be tapped again.
        callback(NoReply, false, {}, 0, false);
        co_return;
    }
    if (now.CurStatus == SmashEggsStatus::WaitRevive) {
        // Index -1 lies outside any list, matching what a normal troublemaker reply gives.
        callback(0, true, std::move(rewards), -1, false);
        co_return;
    }
    // The prize is what the run's rewards gained: the level's entry of that kind and amount
    // (of that kind when no amount matches), else the gain itself.
    const auto was = Totals(before.totals.get());
    std::optional<std::pair<std::pair<std::string, std::int32_t>, std::int64_t>> gain;
    for (const auto& [key, num] : Totals(now.CumulativeReward.get())) {
        const auto it = was.find(key);
        // A key not held before counts from 0. Holding 500 before and 800 now is a gain of 300;
        // the first key that grew is taken.
        const std::int64_t more = num - (it == was.end() ? 0 : it->second);
        if (more > 0) {
            gain.emplace(key, more);
            break;
        }
    }
    std::int32_t index = -1;
    if (gain) {
        for (std::size_t i = 0; i < rewards.size(); ++i) {
            const RewardDetailPtr& prize = rewards[i];
            if (!prize || prize->PropertyKey() != gain->first.first || prize->SubKey() != gain->first.second) continue;
            // The first entry of the right kind is the fallback, and an exact amount replaces it
            // and ends the search. For a gain of 300 and entries of 200 and 300 of that kind, the
            // index goes from the first to the second.
            if (index < 0 || prize->Num() == gain->second) index = static_cast<std::int32_t>(i);
            if (prize->Num() == gain->second) break;
        }
        if (index < 0) {
            // The gain is appended as an entry of its own, so that the index passed on still
            // points into the list.
            rewards.push_back(std::make_shared<RewardDetailData>(gain->first.first, gain->second, gain->second,
                                                                 gain->first.second));
            index = static_cast<std::int32_t>(rewards.size()) - 1;
        }
    }
    if (index < 0) {
        // Moved on without a prize or a troublemaker the client can tell: the run read
        // back shows as it stands.
        callback(ReplyLost, false, {}, 0, false);
        co_return;
    }
    callback(0, false, std::move(rewards), index, index == 0);
}

void SmashEggsMgr::RequestExitReward(bool isFinal, ExitCallback callback) {
    StartRoutine(RunExit(isFinal, std::move(callback)));
}

engine::Routine SmashEggsMgr::RunExit(bool isFinal, ExitCallback callback) {
    engine::Ref<SmashEggsMgr> self(this);
    pb::GuessExitReq req;
    auto operation = HTTP::Call<ExitCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    std::shared_ptr<RewardDisplayInfo> info;
    if (rsp && CustomExtensions::IsOKRet(HeadOf(rsp))) {
        info = RewardMgr::GetRewardDisplayInfo(rsp->has_reward() ? &rsp->reward() : nullptr);
        // A final exit leaves showing the reward to the callback, which receives the same info;
        // other exits show it here at once.
        if (!isFinal && info) info->Display();
        _smashData.RefreshInfo(BasicOf(rsp));
    }
    // A failed request passes null, which is how the caller tells it from success.
    if (callback) callback(info);
}

void SmashEggsMgr::Revive(SmashEggsReviveType type, ResultCallback callback) {
    if (type == SmashEggsReviveType::ReviveByAd)
        ReviveByAd(std::move(callback));
    else
        StartRoutine(ReviveByProperty(type, std::move(callback)));
}

// The advert flow supplies the result, and the run state is left as it is here. The lambda
// captures the callback and not the manager, so it does not depend on the manager still existing
// when the advert ends.
void SmashEggsMgr::ReviveByAd(ResultCallback callback) {
    SceneSubsidyMgr* subsidies = SceneSubsidyMgr::Instance();
    if (!subsidies) {
        if (callback) callback(false);
        Tip(ReviveFailKey);
        return;
    }
    subsidies->Trigger(
        SceneSubsidyType::GuessRevive,
        [callback](bool, bool isSuccess) {
            if (callback) callback(isSuccess);
            Tip(isSuccess ? ReviveSuccKey : ReviveFailKey);
        },
        true, {});
}

engine::Routine SmashEggsMgr::ReviveByProperty(SmashEggsReviveType type, ResultCallback callback) {
    engine::Ref<SmashEggsMgr> self(this);
    pb::GuessReviveReq req;
    req.set_revivetype(static_cast<std::uint32_t>(type));
    auto operation = HTTP::Call<ReviveCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    const bool good = rsp && CustomExtensions::IsOKRet(HeadOf(rsp));
    if (good) {
        // The kind paid is the one the state before this reply named.
        const std::string paid = _smashData.ReviveNeedPropertyName;
        if (Global::userData && !paid.empty())
            if (std::shared_ptr<UserPropertyData> property = Global::userData->GetUserPropertyData(paid))
                property->set_Value(rsp->reviveamount());
        _smashData.RefreshInfo(BasicOf(rsp));
    }
    // A lost reply has its one tip from the request layer.
    if (good || !operation->OutcomeUnknown()) Tip(good ? ReviveSuccKey : ReviveFailKey);
    // A lost reply also reports false, though the server may have carried out the revive.
    if (callback) callback(good);
}

// ---- hammers ----

void SmashEggsMgr::OnActivityStatistic(const std::string& name) {
    if (OnNoviceGuide() || name.empty()) return;
    if (!IsActivityShow()) return;
    const std::int32_t score = _smashData.GetEventScore(name);
    if (score <= 0) return;
    GainIncrease(score * slot::BetData::Multiple());
    // Keeps the event showable past its closing island without waiting for new detail data, since
    // IsShowAble tests this flag.
    if (_entranceData) _entranceData->HasData = true;
}

void SmashEggsMgr::GainIncrease(std::int32_t increaseNum) {
    // Once full, further gains stop here, so the notice, the report and the change to WaitStart
    // happen once per filling.
    if (_smashData.CurTicketNum >= _smashData.NeedTicketNum) return;
    _smashData.CurTicketNum += increaseNum;
    if (_smashData.CurTicketNum >= _smashData.NeedTicketNum) {
        // With 8 of 10 held, a gain of 5 would make 13 and is cut to 10. The status moves to
        // WaitStart locally, ahead of the next server reply.
        _smashData.CurTicketNum = _smashData.NeedTicketNum;
        _smashData.CurStatus = SmashEggsStatus::WaitStart;
        if (_entranceData) _entranceData->SetNoticeStatus(true);
        Report(ReportAction::SmashEggsCollectedProps);
    }
    engine::Ref<SmashEggsMgr> self(this);
    CoroutineProxy::Start(PlayIncreaseAnimat(increaseNum, [self] {
        if (self) self->QueueGoPanel();
    }));
}

engine::Routine SmashEggsMgr::PlayIncreaseAnimat(std::int32_t increaseNum, std::function<void()> after) {
    // Shared between the arrival callback and the wait below, so the flag lives as long as either
    // of them needs it.
    auto finished = std::make_shared<bool>(false);
    // MaxFlyIcons limits the icons that fly, not the hammers gained, which GainIncrease has
    // already counted.
    auto param = std::make_shared<activity::WheelCollectionAnimParam>(activity::ActivityName::SmashEggs, true,
                                                                      std::min(increaseNum, MaxFlyIcons));
    param->CallBackEveryArrive = [] {
        AudioPlayer::Play(HitSound);
        EventCenter::Invoke(EventNames::GainOneHammer);
    };
    param->CallBackAllArriveFinish = [finished](bool) {
        EventCenter::Invoke(EventNames::GainHammerAnimatFinish);
        *finished = true;
    };
    activity::WheelCollectionAnimMgr::Instance()->Show(std::move(param));
    const engine::Until arrived{[finished] { return *finished; }};
    co_await arrived;
    co_await engine::Seconds{AfterFlySeconds};
    if (after) after();
}

void SmashEggsMgr::QueueGoPanel() {
    // Each gain's animation ends here, but a task is queued only when the goal is met and none is
    // pending, so several gains close together open one panel.
    if (_smashData.CurTicketNum < _smashData.NeedTicketNum || _goPanelTask) return;
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return states && states->ContentEnabled().Value() && TaskPredicate::CameraAtPlay() &&
               !Services::Get<IWheelButton>().IsAutoPlay() && !IsGuiding();
    };
    engine::Ref<SmashEggsMgr> self(this);
    auto action = [self] {
        if (!self) return;
        // Clearing the handle first lets a later filling queue its own task.
        self->_goPanelTask.reset();
        if (self->_entranceData) self->_entranceData->SetNoticeStatus(false);
        // Checked again because the task may have waited a long time, and a server reply can have
        // moved the run past WaitStart.
        if (self->_smashData.CurStatus == SmashEggsStatus::WaitStart) Open(WinID::UISmashEggsGoPanel);
    };
    _goPanelTask = GameTask::Create(action, condition, GoPanelPriority);
    if (TaskManager* tasks = TaskManager::Instance()) tasks->Invoke(_goPanelTask);
}

bool SmashEggsMgr::IsSlotResultScoreOnline(const std::string& slotResultType) const {
    return IsActivityShow() && _smashData.IsScoreConfigOnline(slotResultType);
}

void SmashEggsMgr::Report(ReportAction action, const std::string& extraData) {
    auto record = std::make_shared<ReportOptionalData>(
        action, ReportOperationType::None,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2Guess, pb::ReportMod3Empty, extraData), 0);
    ReportHelper::ReportToDataCenter(std::move(record));
}

}  // namespace game::smasheggs
