/*
 * Runs an attack as a chain of states, from the server's target to the return to the wheel.
 * Initialize stores the target and prepares assets in the background, and MoveToAttack starts the
 * visible part, which ends in Ready. A chosen building sends the request; success leads through
 * Shooting and Flying to the action manager, which reports back so that ShowAttackResult can play
 * the rewards and reach Shooted. Confirming, sharing or a fatal error leads to BackToWheel, and
 * Deactivate then drops the attack's data. The status decides which calls are accepted, and
 * routines that wait hold a Ref to this object and test it before going on.
 */
#include "features/attack/AttackController.h"

#include <charconv>
#include <exception>
#include <string>

#include "assets/GameAssets.h"
#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/InteractTargetDataBase.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Images.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/assets/Prefab.h"
#include "features/attack/AttackActionMgr.h"
#include "features/attack/AttackIslandMgr.h"
#include "features/attack/AttackPets.h"
#include "features/attack/IRecruitEarnings.h"
#include "features/attack/AttackRecords.h"
#include "features/attack/ConfirmParms.h"
#include "features/attack/IAttackPanels.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/RaidPieces.h"
#include "features/slot/BetData.h"
#include "features/social/PlatformSocialMgr.h"
#include "interface.pb.h"
#include "sdk/core/EnumExtensions.h"
#include "state/GameCamera.h"
#include "state/GameState.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGuide.h"
#include "state/INavigation.h"
#include "struct.pb.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr int NoviceGuideId = 11;
constexpr const char* SubsidyScene = "attack";

void SetMainVisible(bool visible) {
    if (GameStateMgr* states = GameStateMgr::Instance()) states->UIMainVisible().SetValue(visible, GameStateChannel::Attack);
}

}  // namespace

// The switch has no default, which lets a compiler warn about a new status without a name. The
// last return covers values outside the enum.
std::string_view AttackStatusName(AttackStatus status) {
    switch (status) {
        case AttackStatus::Inactive: return "Inactive";
        case AttackStatus::Prepare: return "Prepare";
        case AttackStatus::Ready: return "Ready";
        case AttackStatus::Shooting: return "Shooting";
        case AttackStatus::Flying: return "Flying";
        case AttackStatus::FlyComplete: return "FlyComplete";
        case AttackStatus::Shooted: return "Shooted";
        case AttackStatus::Backing: return "Backing";
    }
    return "Unknown";
}

void AttackController::OnAwake() {
    // The attack island's scene object: its display, loader, island manager and action.
    engine::GameObject* view = engine::GameObject::Create("AttackIsland", &transform());
    // Island has to be added before AttackActionMgr, whose OnAwake looks for it on the same
    // object.
    view->AddComponent<Island>();
    view->AddComponent<IslandLoader>();
    _islandMgr = view->AddComponent<AttackIslandMgr>();
    _action = view->AddComponent<AttackActionMgr>();
    Services::Provide<ISlotAttackHandOver>(*this, this);
    if (AttackMgr* mgr = AttackMgr::Instance()) mgr->SetFlow(this);
}

void AttackController::OnDestroyed() {
    // Another flow may have registered since, so the entry is cleared only while it still names
    // this controller.
    if (AttackMgr* mgr = AttackMgr::Instance(); mgr && mgr->Flow() == this) mgr->SetFlow(nullptr);
    Deactivate();
}

void AttackController::OnEnable() {
    EventCenter::AddListener(EventNames::FriendListChanged, {this, &AttackController::OnRefreshFriendList},
                             WhileEnabled());
    EventCenter::AddListener(EventNames::IslandButtonClick, {this, &AttackController::OnBuildingClick}, WhileEnabled());
}

// Setting the current value again does nothing, so listeners hear about real changes only. The
// field is written before the event goes out, and a listener that reads the status sees the new
// one.
void AttackController::SetStatus(AttackStatus status) {
    if (_status == status) return;
    _status = status;
    KTDebug::LogEvent(Tag, "AttackStatus: " + std::string(AttackStatusName(status)));
    EventCenter::Invoke(EventNames::AttackStatus, status);
}

std::shared_ptr<IslandData> AttackController::CurrentIslandData() const {
    return _islandMgr ? _islandMgr->CurrentIslandData() : nullptr;
}

bool AttackController::HasFriendToAttack() const { return _infoData && !_infoData->friendList.empty(); }

// Tests the nested messages down to the profile's info and property before anything is stored, so
// false leaves the previous state untouched. True means that preparation has started, not that it
// has finished; Attack waits for the rest.
bool AttackController::Initialize(const pb::SlotFireInfo& info) {
    if (!info.has_fire() || !info.fire().has_target() || !info.fire().target().has_profile() ||
        !info.fire().target().profile().has_info() || !info.fire().target().profile().has_property())
        return false;
    _infoData = std::make_shared<AttackInfoData>(info);
    Services::Get<IAttackPets>().CleanUsing();
    // The shot asks its flow for the target; the flow is whoever runs the attack now.
    if (AttackMgr* mgr = AttackMgr::Instance()) mgr->SetFlow(this);
    StartRoutine(SetUp());
    return true;
}

// Prepares in order of need, with a frame between the steps: the action's objects, then the target
// and its island, then the coin drop. An early return at the end leaves _moneyDrop empty, which
// the reward steps allow for.
engine::Routine AttackController::SetUp() {
    co_await engine::NextFrame{};
    if (_action) co_await _action->Initialize();
    co_await engine::NextFrame{};
    co_await ChooseTarget();
    co_await engine::NextFrame{};
    if (!_moneyDrop && _action && _action->island()) {
        // The shared drop asset; its bundle may not be loaded yet, so it is waited for.
        if (!_dropRequest) _dropRequest = GameAssets::LoadAsync<engine::assets::Prefab>(DropMoneyPath);
        const auto request = _dropRequest;
        co_await std::move(request);
        const auto prefab = request->Get<engine::assets::Prefab>();
        // Deactivate resets _dropRequest, so a differing request means the attack ended during the
        // load and its result must be dropped.
        if (_dropRequest != request || _moneyDrop || !prefab || !prefab->gameObject() || !_action || !_action->island())
            co_return;
        // It hides itself when made and shows with the coins the hit brings.
        engine::GameObject* go = engine::Instantiate(*prefab->gameObject(), nullptr, false);
        _moneyDrop = go->GetComponent<StealMoney>();
        if (_moneyDrop) {
            _moneyDrop->InitPos(&_action->island()->transform(), StealMoney::Scene::Attack);
        } else {
            // A prefab without StealMoney is of no use here, and the copy would otherwise stay in
            // the scene with nothing holding it.
            engine::Destroy(go);
        }
    }
}

// Starts from the random target and replaces it with the default friend if one is named, is in the
// friend list and is not the random target already. It then builds the chosen island in advance,
// so that less is left to do when the attack opens.
engine::Routine AttackController::ChooseTarget() {
    if (!_infoData) co_return;
    // Deactivate can reset _infoData during the waits below; this copy keeps the data alive for
    // the routine and its callback.
    const auto info = _infoData;
    _currentTarget = info->randomTargetData;
    _islandToShow = info->randomIslandData;
    const UserId defaultUid = info->DefaultUID;
    // While this guide is forced the random target stands, whatever default is given.
    const bool novice = Services::Get<IGuide>().IsForceGuideingById(NoviceGuideId);
    if (!novice && defaultUid >= 1 && (!info->randomTargetData || defaultUid != info->randomTargetData->Uid())) {
        std::shared_ptr<InteractTargetDataBase> found;
        for (const auto& target : info->friendList)
            if (target && target->Uid() == defaultUid) {
                found = target;
                break;
            }
        if (found && _islandMgr) {
            _currentTarget = found;
            _islandToShow.reset();
            // Holds Attack back until the friend's island has been answered for. Without a request
            // the flag stays true and nothing waits.
            _targetComplete = false;
            engine::Ref<AttackController> self(this);
            auto answered = [self, info](std::int32_t code, std::shared_ptr<IslandData> island) {
                if (!self) return;
                // Target and island are put back together, so the panel never names the friend
                // over the random player's island. An island with nothing left to hit counts as a
                // failure as well.
                if (code != 0 || !island || island->IsEmpty()) {
                    KTDebug::LogInfo(Tag, "Attack Changed Random");
                    self->_islandToShow = info->randomIslandData;
                    self->_currentTarget = info->randomTargetData;
                } else {
                    KTDebug::LogInfo(Tag, std::string("Attack Changed ") + (island->IsEmpty() ? "True" : "False"));
                    self->_islandToShow = island;
                }
                self->_targetComplete = true;
            };
            engine::Routine request = _islandMgr->RequestIslandInfo(found, 0, answered);
            co_await std::move(request);
            // Set once more when the request ends, so that Attack is released even if the callback
            // was not called.
            _targetComplete = true;
        }
    }
    if (_islandMgr && _islandToShow) {
        _islandMgr->set_IsInitingIsland(true);
        _islandMgr->InitIsland(_islandToShow);
        while (_islandMgr && _islandMgr->IsInitingIsland()) co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    // The result is not used here; the call gets the target's picture loading before the panel
    // asks for it.
    if (_currentTarget && _currentTarget->BaseData()) Utils::LoadHeadImage(_currentTarget->BaseData()->HeadUrl());
}

// Starts the visible attack, which requires the idle status and the wheel page. Otherwise both
// statuses are logged and nothing changes, so a repeated call cannot start a second attack.
void AttackController::MoveToAttack() {
    if (_status != AttackStatus::Inactive || !Services::Get<INavigation>().IsOnWheelPage()) {
        const CameraStatus camera = Global::Camera() ? Global::Camera()->Status() : CameraStatus::None;
        KTDebug::LogError(Tag, "Attack at error status. AttackStatus:" + std::string(AttackStatusName(_status)) +
                                   " CameraStatus:" + pivotra::EnumExtensions::GetName(camera));
        return;
    }
    // The attack runs here; the input stays off until it has ended.
    const engine::RoutineHandle attack = StartRoutine(Attack());
    GameStateUtils::DisableInputUntil(GameStateUtils::Condition([attack] { return !attack.IsRunning(); }));
}

// Opens the attack: waits for the assets and the target, shows the island, moves the camera and
// then allows a choice. The waits can outlast the controller, hence the tests of self after them.
engine::Routine AttackController::Attack() {
    engine::Ref<AttackController> self(this);
    if (_action && !_action->IsInitialized()) {
        KTDebug::LogWarning(Tag, "Attack initialize is too slow.");
        // Assets that never arrive end the attack through the way back; the server keeps
        // the attack for the next login.
        float waited = 0;
        while (self && self->_action && !self->_action->IsInitialized()) {
            if (waited >= GiveUpSeconds) {
                // FatalError goes back to the wheel only from a status other than Inactive, so the
                // attack has to leave Inactive first or the way back would not start.
                self->SetStatus(AttackStatus::Prepare);
                self->FatalError("Attack assets not ready.");
                co_return;
            }
            co_await engine::NextFrame{};
            waited += engine::Time::deltaTime();
        }
        if (!self) co_return;
    }
    if (_islandMgr) {
        // The three hooks are set before ShowIsland is called, so they are in place for this
        // island's showing and hiding.
        _islandMgr->OnShowIslandComplete = [self] {
            if (!self) return;
            if (self->_islandMgr && self->_islandMgr->IsShowing())
                self->StartRoutine(Services::Get<IAttackPanels>().ShowBuildingButtons(self->CurrentIslandData()));
            Services::Get<IAttackPets>().ShowSkills(true);
        };
        // Answers true until the status is Ready, which is set after the camera has arrived. If
        // the controller is gone it answers false, so nobody is kept waiting for it.
        _islandMgr->WaitForShow = [self] { return self && self->_status != AttackStatus::Ready; };
        _islandMgr->BeforeHideIsland = [] { Services::Get<IAttackPets>().HideSkills(); };
    }
    SetStatus(AttackStatus::Prepare);
    while (self && !self->_targetComplete) co_await engine::NextFrame{};
    if (!self) co_return;
    if (_islandMgr) {
        // The advance build started by ChooseTarget may still be running; it is stopped before the
        // island is shown in earnest.
        _islandMgr->StopInitIsland();
        _islandMgr->ShowIsland(_islandToShow);
    }
    if (_action) co_await _action->MoveCameraToIsland();
    if (!self) co_return;
    StartRoutine(Services::Get<IAttackPanels>().ShowTargetPanel(0, _infoData, _currentTarget));
    // From here on OnBuildingClick accepts a building; earlier clicks are dropped.
    SetStatus(AttackStatus::Ready);
    slot::BetData::OpenGainAnim();
}

// Takes the choice of a building. The panels and skills go first, then the pre-check may still
// refuse the shot, in which case no request is sent and the status remains Ready.
void AttackController::OnBuildingClick(const std::int32_t& index) {
    if (_status != AttackStatus::Ready) return;
    Services::Get<IAttackPanels>().HideBuildingButtons();
    Services::Get<IAttackPets>().HideSkills();
    Services::Get<IAttackPanels>().HideTargetPanel();
    AttackMgr* mgr = AttackMgr::Instance();
    if (!mgr || !mgr->PreCheckBeforeAttack()) return;
    _goalBuildingIndex = index;
    StartRoutine(Requesting());
}

// Goes straight to the request with a given building, without the status test and pre-check that a
// click passes through.
void AttackController::StartRequest(std::int32_t index) {
    _goalBuildingIndex = index;
    StartRoutine(Requesting());
}

// Sends the shot and waits for both the reply and the end of the aiming. Success moves the status
// to Shooting, which is what the Shooting routine looks for; after a failure the status is left to
// OnAttackFail.
engine::Routine AttackController::Requesting() {
    engine::Ref<AttackController> self(this);
    _requestSucceeded = false;
    // Set before the call, because the aim may complete inside it and a later assignment would
    // leave the loop below waiting for good.
    _aiming = true;
    if (_action) {
        _action->TakeCannonAimAtTarget(false, [self] {
            if (self) self->_aiming = false;
        });
    } else {
        _aiming = false;
    }
    if (AttackMgr* mgr = AttackMgr::Instance()) {
        auto done = [self](bool ok) {
            if (self) self->_requestSucceeded = ok;
        };
        engine::Routine shot = mgr->RequestShoot(_goalBuildingIndex, done);
        co_await std::move(shot);
    }
    while (self && self->_aiming) co_await engine::NextFrame{};
    if (self && self->_requestSucceeded) self->SetStatus(AttackStatus::Shooting);
}

void AttackController::StartShoot() {
    if (_resumeRoutine.IsRunning()) _resumeRoutine.Stop();
    StartRoutine(Shooting());
}

// Waits for Requesting to set Shooting, then hands the shot to the action manager. The eel strikes
// in place of the shell; with any other pet, or none, the shell is launched.
engine::Routine AttackController::Shooting() {
    engine::Ref<AttackController> self(this);
    while (self && self->_status != AttackStatus::Shooting) {
        // A refused or lost shot never reaches Shooting.
        if (self->_status != AttackStatus::Ready) co_return;
        co_await engine::NextFrame{};
    }
    if (!self) co_return;
    // Has to come before the launch, since OnShellDefended ignores a contact in any status but
    // Flying.
    SetStatus(AttackStatus::Flying);
    if (!_action) co_return;
    if (_result && _result->IsTurtleDefend()) _action->ShowTurtleSkill();
    if (Services::Get<IAttackPets>().IsUsingPet(IAttackPets::ElectricEelId)) {
        _action->StartRoutine(_action->ShootElectricEel());
    } else {
        _action->StartRoutine(_action->LaunchShell());
    }
}

// Stores the outcome that the flight, the rewards and the confirm panel all read. The goal index
// must still be the one that was requested, because the result is built from it and the current
// island.
void AttackController::OnAttackRequestSuccess(const pb::SlotFireRsp& rsp) {
    SetMainVisible(true);
    _result = std::make_shared<AttackResultData>(rsp, CurrentIslandData(), _goalBuildingIndex);
    // FormatParms keeps its first object, so the one from an earlier shot has to go.
    _confirmParms.reset();
    // The balance is brought up to date now, while ResumeValueOnShow waits until the coins have
    // dropped at the end of ShowAttackResult.
    if (Global::userData) Global::userData->Money()->SyncRealValue(rsp.globalmoney());
    EventCenter::Invoke(EventNames::ActivityStatistic,
                        std::string(_result->resultType == SlotFireResultType::Damage ? "FireDestroy" : "FireDefend"));
    if (_action) _action->StartRoutine(_action->PreLoadModelByResult());
    IAttackPets& pets = Services::Get<IAttackPets>();
    if (pets.IsUsingPet(IAttackPets::SharkId))
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("AttackShark"));
    if (pets.IsUsingPet(IAttackPets::ElectricEelId))
        EventCenter::Invoke(EventNames::ActivityStatistic, std::string("AttackElectricEel"));
}

// Reopens the choice of a building after a refused shot, with the shell back at its launch point.
// The skills are offered again only if no pet is in use, so a pet already chosen stays chosen.
void AttackController::ShowAgain(std::shared_ptr<InteractTargetDataBase> panelTarget, std::shared_ptr<IslandData> selectIsland) {
    if (_action) _action->DoOnAttackFail();
    SetMainVisible(false);
    IAttackPanels& panels = Services::Get<IAttackPanels>();
    StartRoutine(panels.ShowTargetPanel(PanelDelaySeconds, _infoData, std::move(panelTarget)));
    StartRoutine(panels.ShowBuildingButtons(std::move(selectIsland)));
    IAttackPets& pets = Services::Get<IAttackPets>();
    if (!pets.IsUsingAnyPet()) pets.ShowSkills(false);
}

// Sorts a refused shot into three cases: a changed friend moves the attack to the random target, a
// building that is already destroyed allows another choice on the same island, and any other code
// ends the attack.
void AttackController::OnAttackFail(std::int32_t code) {
    SetStatus(AttackStatus::Ready);
    if (code == AttackMgr::FriendChangedCode) {
        if (_infoData) _infoData->RefreshFriendData();
        SetStatus(AttackStatus::Ready);
        // Read after RefreshFriendData, so the island and the target below are taken from the
        // refreshed data.
        const auto random = _infoData ? _infoData->randomIslandData : nullptr;
        ChangeIsland(random);
        ShowAgain(_infoData ? _infoData->randomTargetData : nullptr, random);
        return;
    }
    if (code == TargetBuildFinishCode) {
        const auto data = CurrentIslandData();
        // Corrects the local copy to match the server's answer before the island is redrawn, so
        // the building no longer appears intact.
        if (data) data->SetBuildingStatus(_goalBuildingIndex, 0, IslandBuildingStatus::Damaged);
        if (_action && _action->island()) _action->island()->StartRoutine(_action->island()->CreatIsland());
        OnAttackFailToTryAgain();
        // Asked after the correction above, so a last building that has just been marked counts as
        // gone. Missing data is treated the same way and picks the text for no buildings left.
        const bool none = !data || data->IsEmpty();
        TopTip::ShowTopTip(
            Language::GetText(none ? "Toptip.targetBuildingDestroyAndNoBuilding" : "Toptip.targetBuildingDestroy"),
            2.0f);
        return;
    }
    // The request layer has shown this failure's tip: the server's message for its code,
    // or the bad-network tip for a reply that was lost.
    FatalError("Request failed.");
}

void AttackController::OnAttackFailToTryAgain() {
    SetStatus(AttackStatus::Ready);
    ShowAgain(nullptr, CurrentIslandData());
}

void AttackController::HidePanels() {
    IAttackPanels& panels = Services::Get<IAttackPanels>();
    panels.HideTargetPanel();
    panels.HideBuildingButtons();
}

void AttackController::ShowPanels() {
    IAttackPanels& panels = Services::Get<IAttackPanels>();
    CoroutineProxy::Start(panels.ShowTargetPanel(0, _infoData, _currentTarget));
    CoroutineProxy::Start(panels.ShowBuildingButtons(CurrentIslandData()));
}

void AttackController::Change2GoldBubble() { Services::Get<IAttackPanels>().Change2GoldBubble(); }

// Ends the attack from any point. Inactive has nothing to return from and Backing is already
// returning, so in those two a second error does not start another return.
void AttackController::FatalError(const std::string& message) {
    KTDebug::LogError(Tag, message);
    if (_action) _action->DoOnAttackFail();
    if (_status != AttackStatus::Inactive && _status != AttackStatus::Backing) BackToWheel();
}

void AttackController::OnShellFlyComplete() {
    SetStatus(AttackStatus::FlyComplete);
    StartRoutine(ShowAttackResult());
}

// Plays the aftermath in sequence: the target's card, the face, the coins, then the confirm panel.
// The shell's end and the eel's hit both lead here.
engine::Routine AttackController::ShowAttackResult() {
    engine::Ref<AttackController> self(this);
    IAttackPets& pets = Services::Get<IAttackPets>();
    if (pets.IsUsingAnyPet()) pets.ShowExtraReward();
    const auto island = CurrentIslandData();
    // Arguments are made before the co_await: GCC 12 may destroy such temporaries twice.
    engine::Routine card = Services::Get<IAttackPanels>().ShowTargetUser(island ? island->PlayerData : nullptr);
    co_await std::move(card);
    if (!self) co_return;
    ShowFace();
    co_await engine::Seconds{FaceSeconds};
    if (!self) co_return;
    co_await MoneyDropRoutine();
    if (!self) co_return;
    // Set before the confirm panel opens, because OnConfirm and OnShare ignore a press in any
    // other status.
    SetStatus(AttackStatus::Shooted);
    StartRoutine(Services::Get<IAttackPanels>().ShowConfirmPanel(FormatParms()));
    if (_result && _result->recruitmentEarnings)
        StartRoutine(Services::Get<IRecruitEarnings>().ParaseEarnings(_result->recruitmentEarnings,
                                                                     IRecruitEarnings::ShowSeconds));
    if (Global::userData) Global::userData->Money()->ResumeValueOnShow();
    PetRepair();
}

void AttackController::PetRepair() {
    if (!_result || !_result->repair || !_result->repairData || !_action || !_action->island()) return;
    const AttackResultData::Repair& repair = *_result->repairData;
    Services::Get<IAttackPets>().PetRepair(*_action->island(), repair.Index, repair.HpFrom, repair.HpTo);
}

// Without damage the face shows a defence. With damage, leftHp decides: 1 or more gives the
// damaged face, 0 the destroyed one. The face is kept so that Return can pass it on for removal.
void AttackController::ShowFace() {
    if (!_result) return;
    EmojiStatus status = EmojiStatus::AttackDefend;
    if (_result->resultType == SlotFireResultType::Damage)
        status = _result->leftHp > 0 ? EmojiStatus::AttackDamage : EmojiStatus::AttackDestroy;
    engine::Ref<AttackController> self(this);
    auto keep = [self](engine::GameObject* face) {
        if (self) self->_emojiGO = face;
    };
    StartRoutine(Services::Get<IAttackPanels>().ShowFace(status, keep));
}

// Shows the reward in parts, a pause after each: the base money, the pet's share, the pet's
// experience, then what the bet multiplier adds. The waits also run when there is no drop object,
// so the timing stays the same.
engine::Routine AttackController::MoneyDropRoutine() {
    if (!_result) co_return;
    engine::Ref<AttackController> self(this);
    // Keeps the result alive through the waits, since Deactivate may reset the member meanwhile.
    const auto result = _result;
    if (_moneyDrop) _moneyDrop->Play(result->rewardMoney);
    co_await engine::Seconds{DropSeconds};
    if (!self) co_return;
    const std::int64_t petMoney = result->petMoney;
    if (petMoney > 0) {
        co_await engine::Seconds{1};
        if (!self) co_return;
        if (self->_moneyDrop) self->_moneyDrop->PlayExtra(petMoney);
        co_await engine::Seconds{DropSeconds};
        if (!self) co_return;
    }
    if (const auto pet = result->petData) {
        const std::int64_t stars = pet->has_upgradeinfo() ? pet->upgradeinfo().awardstars() : 0;
        engine::Routine gain = Services::Get<IAttackPets>().GainExp(pet, stars);
        co_await std::move(gain);
        if (!self) co_return;
    }
    // The bet gain window, opened when the attack became ready, lands the multiplier on
    // the money and then counts the rest up.
    if (result->multiple > 1) {
        // Passes on the part not shown yet: with a total of 360, a base of 100 and 20 from the
        // pet, 240 is left.
        if (self->_moneyDrop) self->_moneyDrop->PlayBet(result->TotalRewardMoney() - result->rewardMoney - petMoney);
        co_await engine::Seconds{DropSeconds};
    }
}

// Offers the subsidy after enough defences, if the service also allows it. With a configured 3, a
// defenseCount of 2 is refused and 3 passes.
bool AttackController::SubsidyEnabled() const {
    if (!_result) return false;
    ISceneSubsidy& subsidy = Services::Get<ISceneSubsidy>();
    const std::string param = subsidy.GetSceneData(SubsidyScene);
    int need = 0;
    const auto [end, error] = std::from_chars(param.data(), param.data() + param.size(), need);
    // The whole text has to be a number. For "3x" parsing stops at the x, so need becomes 0 and
    // the decision rests with IsTriggerAble.
    if (error != std::errc() || end != param.data() + param.size()) need = 0;
    return _result->defenseCount >= need && subsidy.IsTriggerAble(SubsidyScene);
}

// Builds the panel's parameters once per result and returns the same object after that; the
// buttons' actions are set again on each call. With a subsidy on offer, sharing is hidden and
// confirming runs the offer before it ends the attack.
std::shared_ptr<ConfirmParms> AttackController::FormatParms() {
    if (!_result) return std::make_shared<ConfirmParms>();
    if (!_confirmParms) {
        const bool novice = Global::userData && Global::userData->IsOnNoviceGuide();
        _confirmParms = std::make_shared<ConfirmParms>(*_result, Global::IsGuest(), novice);
    }
    engine::Ref<AttackController> self(this);
    if (SubsidyEnabled()) {
        _confirmParms->showShare = false;
        _confirmParms->OnConfirm = [self] {
            if (!self) return;
            // Marks the offer as pending, so that coming back to the app can finish the attack
            // through DelayEnsureCallback if the offer's callback has not arrived.
            self->_isSharing = true;
            const std::int64_t total = self->_result ? self->_result->TotalRewardMoney() : 0;
            // Whatever the offer's outcome, its end takes the attack back.
            Services::Get<ISceneSubsidy>().Trigger(SubsidyScene, std::to_string(total), true, [self] {
                if (!self) return;
                self->_isSharing = false;
                self->OnConfirm();
            });
        };
    } else {
        _confirmParms->OnConfirm = [self] {
            if (self) self->OnConfirm();
        };
        _confirmParms->OnShare = [self] {
            if (self) self->OnShare();
        };
    }
    return _confirmParms;
}

// The way out shared by the button, the share, the offer and the timers. The first call moves the
// status to Backing, so later ones fail the test and the return starts once.
void AttackController::OnConfirm() {
    if (_status != AttackStatus::Shooted) return;
    if (_shareGiveUp.IsRunning()) _shareGiveUp.Stop();
    _isSharing = false;
    BackToWheel();
}

// Opens the platform's share and goes back once it is over, whatever its result. Three things can
// end the wait: the share's callback, the GiveUpSeconds timer, or the check after the app resumes.
void AttackController::OnShare() {
    if (_status != AttackStatus::Shooted) return;
    engine::Ref<AttackController> self(this);
    ShareParam param(_confirmParms ? _confirmParms->shareType : ShareType::None, ShareOpenType::Initiative,
                     ShareWay::Either, ShareActive::Invite,
                     [self](const PlatformSocialResult&) {
                         if (!self) return;
                         self->_isSharing = false;
                         self->OnConfirm();
                     },
                     std::any(_result));
    // Flag and timer are set before Share is called, so a callback that arrives at once clears
    // them and is not overwritten.
    _isSharing = true;
    if (_shareGiveUp.IsRunning()) _shareGiveUp.Stop();
    _shareGiveUp = StartRoutine(GiveUpWaiting(GiveUpSeconds));
    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance()) social->Share(std::move(param));
}

engine::Routine AttackController::GiveUpWaiting(float seconds) {
    co_await engine::Seconds{seconds};
    if (_isSharing) {
        _isSharing = false;
        OnConfirm();
    }
}

// Pausing cancels a pending check and resuming starts a new one, so quick switches in and out
// leave a single timer. An inactive object is skipped, as it cannot run the routine.
void AttackController::OnApplicationPause(bool paused) {
    if (_resumeRoutine.IsRunning()) _resumeRoutine.Stop();
    if (!paused && gameObject().activeInHierarchy()) _resumeRoutine = StartRoutine(ResumeAfterDelay());
}

// A share callback that arrives during the delay clears _isSharing, and the check then finds
// nothing to do.
engine::Routine AttackController::ResumeAfterDelay() {
    co_await engine::Seconds{ResumeDelaySeconds};
    DelayEnsureCallback();
}

// Finishes a share or offer that is still pending after a resume. An exception is logged here and
// does not pass into the routine that called.
void AttackController::DelayEnsureCallback() {
    try {
        if (gameObject().activeInHierarchy() && _isSharing) {
            _isSharing = false;
            OnConfirm();
        }
    } catch (const std::exception& e) {
        KTDebug::LogError(Tag, std::string(e.what()));
    }
}

// Moves the attack to another island without leaving it. The shell returns to normal and the pets
// in use are cleared, which matters to ShowAgain: it runs next in OnAttackFail and offers the
// skills only when no pet is in use.
void AttackController::ChangeIsland(std::shared_ptr<IslandData> island) {
    if (_action) _action->ResetShell(true, true);
    if (_islandMgr) {
        _islandMgr->HideIsland();
        _islandMgr->ShowIsland(std::move(island));
    }
    Services::Get<IAttackPanels>().HideTargetUser();
    Services::Get<IAttackPets>().CleanUsing();
    SetStatus(AttackStatus::Ready);
}

void AttackController::OnRefreshFriendList() {
    if (_infoData) _infoData->RefreshFriendData();
}

void AttackController::BackToWheel() {
    // Set before Return starts, so that a confirm or a fatal error during the way back is ignored.
    SetStatus(AttackStatus::Backing);
    StartRoutine(Return());
}

// Waits for the camera and the action's clearing before it sets Inactive, the status MoveToAttack
// requires. Deactivate follows without another wait, so the old data is gone before a new attack
// can begin.
engine::Routine AttackController::Return() {
    engine::Ref<AttackController> self(this);
    if (_action) co_await _action->BackToWheel(_emojiGO.get());
    if (!self) co_return;
    SetStatus(AttackStatus::Inactive);
    if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::UIBetGainAnim);
    Deactivate();
}

// Drops the data, panels and assets of an attack; both Return and OnDestroyed call it, so it must
// also work when there is nothing to drop. The status is not touched here.
void AttackController::Deactivate() {
    _infoData.reset();
    _result.reset();
    _confirmParms.reset();
    _currentTarget.reset();
    _islandToShow.reset();
    _goalBuildingIndex = -1;
    // True is the resting value: ChooseTarget sets false only while it asks for a friend's island,
    // and Attack would wait on a leftover false.
    _targetComplete = true;
    _isSharing = false;
    if (_shareGiveUp.IsRunning()) _shareGiveUp.Stop();
    if (_islandMgr) {
        _islandMgr->Reset();
        _islandMgr->ClearCurrentIslandData();
    }
    Services::Get<IAttackPets>().DestroySkills();
    // At shutdown the panels' owner may be destroyed first, and its panels with it.
    if (Services::Has<IAttackPanels>()) {
        IAttackPanels& panels = Services::Get<IAttackPanels>();
        panels.DestroyBuildingButtons();
        panels.DestroyTargetPanel();
    }
    if (_moneyDrop) engine::Destroy(&_moneyDrop->gameObject());
    _moneyDrop = nullptr;
    // The drop object goes before the assets it was made from. Emptying the request also tells a
    // SetUp that is still waiting to discard its load.
    if (_dropRequest) _dropRequest->Unload();
    _dropRequest.reset();
    _emojiGO = nullptr;
}

}  // namespace game
