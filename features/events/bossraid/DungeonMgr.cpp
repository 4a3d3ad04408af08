/*
 * Takes the player into the boss raid, through its battles and out again. Server replies are
 * parsed into Data, and _currentStage decides whether the hit point getters read the own boss or
 * the joined one. Events that outdate Data set _needFreshBaseData, which makes the next
 * EnterDungeon ask for the entrance again. The routines keep an engine::Ref to the manager and
 * test it after waits, because it can be destroyed in between. Entry and exit swap scene, camera
 * and main UI with the help of the cloud.
 */
#include "features/events/bossraid/DungeonMgr.h"

#include <any>

#include "assets/AudioPlayer.h"
#include "assets/PreDownloadMgr.h"
#include "assets/TopTip.h"
#include "core/ReplyFields.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/URLs.h"
#include "core/UserData.h"
#include "core/Services.h"
#include "core/WWWForm.h"
#include "engine/GameObject.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityData.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/events/bossraid/IDungeonOverlays.h"
#include "features/events/common/EventDispatch.h"
#include "features/guide/GuideMgr.h"
#include "features/hud/JumpInfoHelper.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/BackInfo.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/ICloudCover.h"
#include "state/IGameRefresh.h"
#include "ui/CloudManage.h"
#include "ui/ConfirmDialogs.h"
#include "ui/Popup.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::dungeon {

// The activity record: the red point is the manager's.
class ActDataDungeon final : public activity::ActivityData {
public:
    explicit ActDataDungeon(const pb::ActData& row) : activity::ActivityData(row, true) {}
    bool IsShowNotice() const override {
        const DungeonMgr* mgr = DungeonMgr::Instance();
        return mgr && mgr->IsRedPoint();
    }
};

namespace {

using J = JsonUtils;

// Entry hides and exit shows through the same channel, so the two calls must stay paired: a path
// that leaves the raid without the second keeps the main UI hidden.
void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->UIMainVisible().SetValue(visible, GameStateChannel::DisableCamera);
}

// Null without a camera; ShowCloud and HideCloud then do nothing and the flow goes on uncovered.
CloudManage* Cloud() {
    GameCamera* camera = Global::Camera();
    return camera ? camera->Cloud() : nullptr;
}

engine::Routine ShowCloud() {
    if (CloudManage* cloud = Cloud()) co_await Services::Get<ICloudCover>().Show(*cloud, 0);
}

void HideCloud() {
    if (CloudManage* cloud = Cloud()) Services::Get<ICloudCover>().Hide(*cloud);
}

// No guide manager counts as finished, so callers do not try to start a guide without one.
bool GuideFinished(GuideID id) {
    GuideMgr* guide = GuideMgr::Existing();
    return !guide || guide->IsGuideFinish(id);
}

std::int64_t OwnUid() { return Global::userData ? Global::userData->uid : 0; }

// OpenWindow on entry and CloseWindow on exit both carry this name, so it must not change in
// between.
std::string BackName(const DungeonMgr& mgr) { return mgr.gameObject().name(); }

}  // namespace

// ---- life ----

void DungeonMgr::OnAwake() {
    RegisterKinds(this);
    engine::Ref<DungeonMgr> self(this);
    EventCenter::AddListener(EventNames::ActivityDataReady, {this, &DungeonMgr::OnActivityDataReady}, this);
    PushDispatch::Register(
        PushType,
        [self](const Json& frame) {
            if (!self) return;
            const std::string type = J::GetString(frame, "type");
            self->DealWithWebsocket(type, J::GetJson(frame, "message"));
            // Tested again because handling the message may have destroyed the manager.
            if (!self) return;
            if (type == "over") self->dungeonDefeat = true;
            // Has to follow the flag: IsRedPoint reads dungeonDefeat.
            self->RefreshActivityNotice();
        },
        this);
    // Both jumps enter the same way; the type matters only in EnterTask, where EntryInvite opens
    // the friend list.
    RegisterJumpTo(JumpType::Dungeon, &DungeonMgr::EnterDungeon, EntryNormal);
    RegisterJumpTo(JumpType::DungeonFriendList, &DungeonMgr::EnterDungeon, EntryInvite);
    ReadBacks::Register({URLs::DungeonAttack, URLs::DungeonCreate, URLs::DungeonInvite, URLs::DungeonJoin,
                         URLs::DungeonReward},
                        this, [this] { return ReadBack(); });
}

// Brings the model back in line by asking for the entrance again instead of relying on one
// action's reply. If that fails too, the data is marked stale for the next entry. The own boss's
// status is set only while the player is in the raid but not in a battle.
engine::Routine DungeonMgr::ReadBack() {
    engine::Ref<DungeonMgr> self(this);
    auto reply = std::make_shared<Json>();
    JsonCallback keep = [reply](const Json& json) { *reply = json; };
    co_await Request(URLs::DungeonEntrance, std::move(keep));
    if (!self) co_return;
    if (J::GetRequestRet(*reply) == 0) {
        Data.ParseEntrance(*reply);
        _hasData = true;
        _needFreshBaseData = false;
        if (IsStage(DungeonStage::NotInBattle)) {
            _selfBossStatus =
                Data.HadSummonDungeon() ? DungeonSelfBossStatus::Summoned : DungeonSelfBossStatus::NoSummoned;
            if (DungeonSceneManager* view = DungeonSceneManager::Instance()) view->RefreshSelfBossStatus();
        }
        Services::Get<IDungeonOverlays>().RefreshMain();
    } else {
        _needFreshBaseData = true;
    }
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (self) RefreshActivityNotice();
}

void DungeonMgr::OnActivityDataReady() {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    PreDownloadMgr* downloads = PreDownloadMgr::Instance();
    if (!centre || !downloads || !centre->IsDynamicModulesActOnShow(MainViewPath)) return;
    downloads->InsertDynamicModules(MainViewPath);
    downloads->InsertDynamicModules(ExitViewPath);
}

void DungeonMgr::RefreshActivityNotice() { RefreshEntranceNotice(); }

// ---- stage and queries ----

void DungeonMgr::SetStage(DungeonStage stage) {
    // Stored before the overlays are told, so that they read the new stage.
    _currentStage = stage;
    OnStageChange();
}

void DungeonMgr::OnStageChange() {
    Services::Get<IDungeonOverlays>().OnStageChange();
}

bool DungeonMgr::IsInBattle() const {
    return _currentStage == DungeonStage::InMyBattle || _currentStage == DungeonStage::InOthersBattle;
}

// Own boss outside battle, joined boss in either kind of battle, 0 out of the raid.
std::int32_t DungeonMgr::GetCurrentBossHp() const {
    if (IsStage(DungeonStage::NotInBattle)) return Data.remainHp;
    return IsInBattle() ? Data.joinRemainHp : 0;
}

std::int32_t DungeonMgr::GetCurrentBossTotalHp() const {
    if (IsStage(DungeonStage::NotInBattle)) return Data.totalHp;
    return IsInBattle() ? Data.joinTotalHp : 0;
}

// Loaded data is still asked for again when the summoned boss has run out of time: a remaining
// time of 0 is below 1, though _hasData is true.
bool DungeonMgr::NeedRequestEnterData() const {
    return !_hasData || (Data.HadSummonDungeon() && Data.SelfBossRemainTime() < 1) || _needFreshBaseData;
}

// Nothing shows before the first load, not even for an invite. After it, 1 shell and 300 hit
// points on the own boss are enough; with 0 shells only a reward, an invite or a defeat lights it.
bool DungeonMgr::IsRedPoint() const {
    if (!_hasData) return false;
    return Data.HasReward() || (DungeonData::shellNum() >= 1 && Data.remainHp > 0) || hasDungeonInvite || dungeonDefeat;
}

void DungeonMgr::NewData() {
    Data = DungeonData();
    _hasData = false;
}

// ---- requests ----

engine::Routine DungeonMgr::Request(std::string url, JsonCallback callback) {
    co_await Request(std::move(url), nullptr, std::move(callback));
}

// Without a usable reply the callback still runs, with a null Json, so the caller can tell and go
// on. It is skipped only if the manager is gone by then or none was given.
engine::Routine DungeonMgr::Request(std::string url, std::shared_ptr<WWWForm> form, JsonCallback callback) {
    engine::Ref<DungeonMgr> self(this);
    std::shared_ptr<HTTPOperation> operation =
        form ? HTTP::Submit(url, std::move(form), false) : HTTP::Submit(url, false);
    if (operation) co_await operation;
    if (!self) co_return;
    static const Json none;
    const std::shared_ptr<Json> reply = operation ? operation->GetJsonData() : nullptr;
    // Valid only during the callback: it is cleared right after, so callers copy ReplyLost()
    // inside their callback.
    _replyLost = !reply && operation && operation->OutcomeUnknown();
    if (callback) callback(reply ? *reply : none);
    if (self) _replyLost = false;
}

// ---- entry ----

engine::Routine DungeonMgr::EnterDungeon(std::int32_t type) {
    engine::Ref<DungeonMgr> self(this);
    SetMainVisible(false);
    auto reply = std::make_shared<Json>();
    // Starts true: with no request to make, the wait below passes at once and the reply stays
    // null.
    auto done = std::make_shared<bool>(true);
    if (NeedRequestEnterData()) {
        NewData();
        *done = false;
        // Started and not awaited, so the request runs while the cloud closes.
        CoroutineProxy::Start(Request("dungeon/entrance", [reply, done](const Json& json) {
            *reply = json;
            ReplyFields::Follow(reply, json);
            *done = true;
        }));
    }
    co_await ShowCloud();
    const engine::Until entranceDone{[done] { return *done; }};
    co_await entranceDone;
    if (!self) co_return;
    co_await EnterDungeonInternal(*reply, type);  // awaited here, while the reply is held
}

engine::Routine DungeonMgr::EnterDungeonInternal(const Json& json, std::int32_t messageType) {
    engine::Ref<DungeonMgr> self(this);
    // Null means no reply, or that EnterDungeon had no need to ask; in the latter case Data still
    // holds what was loaded before.
    if (!json.is_null()) {
        if (const std::int32_t ret = J::GetRequestRet(json); ret != 0) {
            ExitDungeon();
            ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
            co_return;
        }
        _needFreshBaseData = false;
        Data.ParseEntrance(json);
        _hasData = true;
    } else {
        // No reply: go on with the empty model; the next entry asks again.
        _hasData = true;
        _needFreshBaseData = true;
    }
    co_await DungeonSceneManager::Init();
    if (!self) co_return;
    SetStage(DungeonStage::NotInBattle);
    _selfBossStatus = Data.HadSummonDungeon() ? DungeonSelfBossStatus::Summoned : DungeonSelfBossStatus::NoSummoned;
    co_await Services::Get<IDungeonOverlays>().LoadOverlays();
    if (!self) co_return;
    DungeonSceneManager* view = DungeonSceneManager::Instance();
    // Both must be there; otherwise ExitDungeon takes the entry back, main UI, camera and cloud
    // included.
    if (!view || Services::Get<IDungeonOverlays>().OverlaysFailed()) {
        KTDebug::LogError(LogTag, "the battle view or an overlay did not load");
        ExitDungeon();
        co_return;
    }
    // Cleared only once the view and overlays are up, so an entry that failed keeps its red point.
    dungeonDefeat = false;
    hasDungeonInvite = false;
    view->gameObject().SetActive(true);
    view->RefreshSelfBossStatus();
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Disable);
    if (!self) co_return;
    Services::Get<IDungeonOverlays>().ActivateOverlays();
    AudioPlayer::Play("EnterDungeon.mp3");
    engine::Ref<DungeonMgr> back(this);
    EventCenter::Invoke(EventNames::OpenWindow, BackInfo{BackName(*this), false, [back] {
                                                             if (back) back->ExitDungeon();
                                                         }});
    // Not awaited, so the entry ends while windows wait for the player. The task takes the JSON by
    // value and works on its own copy, as the caller's reply may be released meanwhile.
    StartRoutine(EnterTask(std::move(json), messageType));
}

// Returns when the window has opened, not when it closes: the close callback clears _isBlock, and
// the caller waits on that flag before its next step.
engine::Routine DungeonMgr::OpenBlocking(std::int32_t winId,
                                         std::function<engine::Routine(UIManager::CloseCallback)> open) {
    engine::Ref<DungeonMgr> self(this);
    _isBlock = true;
    UIManager* ui = UIManager::Instance();
    const auto id = static_cast<WinID>(winId);
    if (!ui) {
        _isBlock = false;
        co_return;
    }
    UIManager::CloseCallback onClose = [self](const WinClosed<>&) {
        if (self) self->_isBlock = false;
    };
    if (open)
        co_await open(std::move(onClose));
    else
        co_await ui->OpenWin(id, std::move(onClose));
    // A window that could not open never closes: the entry must not wait on it.
    if (self && (!UIManager::Instance() || !UIManager::Instance()->IsWinOpened(id))) _isBlock = false;
}

// Shows the entry's windows one after another: the last reward, the one asked for by messageType,
// the failed raid, then the guide. Each step waits until the window before it has been closed.
engine::Routine DungeonMgr::EnterTask(Json json, std::int32_t messageType) {
    engine::Ref<DungeonMgr> self(this);
    // Also true once the manager is gone, so that the wait ends instead of hanging.
    auto unblocked = [self] { return !self || !self->_isBlock; };
    const Json& data = J::GetJson(json, "data");
    // The last finished raid.
    if (DungeonRewardInfo::HasReward(data) && Data.LastRewardInfo && Data.LastRewardInfo->IsBossDeafeat()) {
        co_await OpenBlocking(static_cast<std::int32_t>(WinID::UIDungeonReward));
        if (!self) co_return;
        _needFreshBaseData = true;
    }
    co_await engine::Until(unblocked);
    if (!self) co_return;
    // The message that brought the player here.
    if (messageType == EntryInvite) {
        // Remembered because the guide is not started for this kind of entry below; ExitBattle
        // starts it after the battle.
        _isInvite = true;
        co_await OpenBlocking(static_cast<std::int32_t>(WinID::UIDungeonFriendList));
    } else if (messageType == EntryReward) {
        co_await OpenBlocking(static_cast<std::int32_t>(WinID::UIDungeonRewardList));
    } else {
        _isBlock = false;
    }
    co_await engine::Until(unblocked);
    if (!self) co_return;
    // A failed own raid.
    const bool popupActive = PopupMgr::IsPopupActive();
    if (DungeonFailInfo::HasFailInfo(json) && !popupActive) {
        _needFreshBaseData = true;
        // Holds the fail info by value. OpenBlocking returns before calling this when there is no
        // UIManager, so the pointer is not tested here.
        auto openFailed = [info = DungeonFailInfo(json)](UIManager::CloseCallback onClose) {
            return UIManager::Instance()->OpenWin(WindowIds::UIDungeonFailed, std::move(onClose), info);
        };
        co_await OpenBlocking(static_cast<std::int32_t>(WinID::UIDungeonFailed), std::move(openFailed));
    } else {
        _isBlock = false;
    }
    co_await engine::Until(unblocked);
    if (!self) co_return;
    if (!GuideFinished(GuideID::Dungeon) && messageType != EntryInvite)
        if (GuideMgr* guide = GuideMgr::Existing()) guide->ActiveGuide(GuideID::Dungeon);
}

// ---- battles ----

void DungeonMgr::CreateBattle() { StartRoutine(CreateBattleRoutine()); }

engine::Routine DungeonMgr::CreateBattleRoutine() {
    engine::Ref<DungeonMgr> self(this);
    auto reply = std::make_shared<Json>();
    auto lost = std::make_shared<bool>(false);
    engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(
        Request("dungeon/create", [self, reply, lost](const Json& json) {
            *reply = json;
            ReplyFields::Follow(reply, json);
            *lost = self && self->ReplyLost();
        }));
    co_await cover;
    if (!self) co_return;
    if (const std::int32_t ret = J::GetRequestRet(*reply); ret != 0) {
        // A lost reply stays silent: the server may have created the battle all the same, so an
        // error message could be false.
        if (!*lost) ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
        co_return;
    }
    _selfBossStatus = DungeonSelfBossStatus::Summoned;
    Data.ParseCreateBattle(*reply);
    // The manager comes in as a parameter, not as a capture: a coroutine copies its parameters
    // into its own frame, while captures stay in the lambda object and die with it.
    auto enter = [](engine::Ref<DungeonMgr> mgr) -> engine::Routine {
        if (DungeonSceneManager* view = DungeonSceneManager::Instance()) co_await view->PlaySummonEffect();
        if (!mgr) co_return;
        mgr->SetStage(DungeonStage::InMyBattle);
        if (DungeonSceneManager* view = DungeonSceneManager::Instance()) co_await view->CreateBattle();
    };
    co_await GameStateUtils::DisableInputUntil(enter(self));
}

engine::Routine DungeonMgr::JoinBattle(std::int64_t uid, std::string dungeonId) {
    engine::Ref<DungeonMgr> self(this);
    // Not awaited: the cloud closes while the join request runs, and the wait before the stage
    // change lets it finish.
    GameStateUtils::DisableInputUntil(ShowCloud());
    auto form = std::make_shared<WWWForm>();
    form->AddField("uid", std::to_string(uid));
    form->AddField("dungeon_id", dungeonId);
    auto reply = std::make_shared<Json>();
    auto lost = std::make_shared<bool>(false);
    JsonCallback keep = [self, reply, lost](const Json& json) {
        *reply = json;
        *lost = self && self->ReplyLost();
    };
    co_await Request("dungeon/join", form, std::move(keep));
    if (!self) co_return;
    if (const std::int32_t ret = J::GetRequestRet(*reply); ret != 0) {
        // Both failing paths lift the cloud: here directly, or inside OnRequestJoinFail.
        if (*lost)
            HideCloud();
        else
            OnRequestJoinFail(ret, uid);
        co_return;
    }
    Data.ParseJoinBattle(uid, *reply);
    co_await engine::Until([] {
        CloudManage* cloud = Cloud();
        return !cloud || !cloud->IsPlayingOpen();
    });
    if (!self) co_return;
    // A join can lead to the player's own raid; the stage then has to be InMyBattle, or ExitBattle
    // would not carry the hit points back.
    SetStage(Data.IsMyDungeon(Data.joinId) ? DungeonStage::InMyBattle : DungeonStage::InOthersBattle);
    if (DungeonSceneManager* view = DungeonSceneManager::Instance()) co_await view->JoinBattle();
    HideCloud();
}

void DungeonMgr::OnRequestJoinFail(std::int32_t ret, std::int64_t uid) {
    HideCloud();
    // The uid matters: a friend's dead boss must not reset the player's own summon status.
    const bool ownDead = ret == E_DUNGEON_JOIN_BUT_DEATH && uid == OwnUid();
    if (ret == E_DUNGEON_GET_PLAYER_DATA_EMPTY || ownDead) {
        _selfBossStatus = DungeonSelfBossStatus::NoSummoned;
        if (DungeonSceneManager* view = DungeonSceneManager::Instance()) view->RefreshSelfBossStatus();
        Services::Get<IDungeonOverlays>().RefreshMain();
    }
    if (ownDead) {
        Tip("UI.Dungeon.Battle.CompleteAndReward");
        return;
    }
    ErrorCodeHelper::ProcessErrorCodeGenerally(ret);
}

engine::Routine DungeonMgr::ExitBattle() {
    if (!IsInBattle()) co_return;
    engine::Ref<DungeonMgr> self(this);
    if (IsStage(DungeonStage::InMyBattle)) {
        // Before the stage changes, because from then on GetCurrentBossHp reads remainHp. Leaving
        // the own battle at 1200 of 5000 keeps 1200 of 5000; after another player's battle the own
        // numbers stay untouched.
        Data.remainHp = Data.joinRemainHp;
        Data.totalHp = Data.joinTotalHp;
    }
    SetStage(DungeonStage::NotInBattle);
    if (DungeonSceneManager* view = DungeonSceneManager::Instance()) co_await view->ExitBattle();
    if (!self) co_return;
    // The guide that EnterTask put off for an invited player.
    if (!GuideFinished(GuideID::Dungeon) && _isInvite) {
        _isInvite = false;
        if (GuideMgr* guide = GuideMgr::Existing()) guide->ActiveGuide(GuideID::Dungeon);
    }
}

void DungeonMgr::ExitDungeon() {
    _isInvite = false;
    RefreshActivityNotice();
    GameStateUtils::DisableInputUntil(ExitDungeonRoutine());
}

engine::Routine DungeonMgr::ExitDungeonRoutine() {
    engine::Ref<DungeonMgr> self(this);
    // First, so that pushes arriving during the exit no longer reach Data: DealWithWebsocket stops
    // at this stage.
    SetStage(DungeonStage::OutOfDungeon);
    EventCenter::Invoke(EventNames::CloseWindow, BackInfo{BackName(*this), true, {}});
    co_await ShowCloud();
    if (!self) co_return;
    DungeonSceneManager::UnloadResource();
    EventCenter::Invoke(EventNames::ExitDungeon);
    SetMainVisible(true);
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::Main);
    HideCloud();
}

void DungeonMgr::OnBossDeafeat() {
    // In another player's battle the fallen boss is not the own one, so the own status stays.
    if (!IsStage(DungeonStage::NotInBattle) && !IsStage(DungeonStage::InMyBattle)) return;
    _selfBossStatus = DungeonSelfBossStatus::NoSummoned;
    Services::Get<IDungeonOverlays>().RefreshMain();
    _needFreshBaseData = true;
}

void DungeonMgr::OnSelfBossTimeOut() {
    _selfBossStatus = DungeonSelfBossStatus::NoSummoned;
    _needFreshBaseData = true;
}

void DungeonMgr::ShowSummonUsePanel() {
    // The dialog can outlive the manager, so its answer goes through the Ref.
    engine::Ref<DungeonMgr> self(this);
    const std::string content = Language::GetText("UI.Dungeon.UseSummon.Detail", Data.summonConsume);
    CoroutineProxy::Start(UIConfirmOptionWithProperty::Show(
        UIConfirmOptionWithProperty::SummonKey, content,
        [self](bool confirmed) {
            if (self && confirmed) self->CreateBattle();
        },
        false, Language::GetText("UI.Dungeon.UseSummon.Tittle")));
}

void DungeonMgr::InviteFriends(const std::vector<std::string>& uids, const std::string& all, JsonCallback callback) {
    std::string list;
    // Uids 12 and 34 become "12,34"; an empty vector sends an empty list field.
    for (const std::string& uid : uids) list += (list.empty() ? "" : ",") + uid;
    auto form = std::make_shared<WWWForm>();
    form->AddField("list", list);
    form->AddField("all", all);
    StartRoutine(Request("dungeon/invite", form, std::move(callback)));
}

void DungeonMgr::DealWithWebsocket(const std::string& dataType, const Json& json) {
    // Set even when the message is dropped below, so the next entry fetches what it announced.
    _needFreshBaseData = true;
    if (IsStage(DungeonStage::OutOfDungeon)) return;
    Data.ParseWebsocket(dataType, json, IsInBattle());
}

}  // namespace game::dungeon
