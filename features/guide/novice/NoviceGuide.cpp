/*
 * Runs the tutorial's script: a loop reads the current step's record, runs the routine for its
 * action and waits until the step number changes. The routines steer the player with dialogs, a
 * finger and a mask, wait for pages, camera views and registered targets, and end in AdvanceStep,
 * which hands over to GuideServerNew. Parts of the main screen are hidden at the start and brought
 * back by the steps that introduce them. Position and properties are written to the manager's
 * local state along the way, so an interrupted tutorial can resume on the right page. The loop
 * ends at step 0 or when the manager is gone, and Finish follows.
 */
#include "features/guide/novice/NoviceGuide.h"

#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/guide/GuideConfigItems.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "features/guide/IGuideOverlay.h"
#include "features/guide/novice/GuideServerNew.h"
#include "features/guide/novice/INoviceGuideScreens.h"
#include "features/guide/novice/NoviceGuideData.h"
#include "features/guide/novice/NoviceGuideLocalData.h"
#include "features/guide/novice/NoviceGuideMgr.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/island/scene/Island.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/Global.h"
#include "state/INavigation.h"
#include "state/PlayCamera.h"
#include "ui/IAccountBinding.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

using Part = INoviceGuideScreens::MainPart;

INoviceGuideScreens& Screens() { return Services::Get<INoviceGuideScreens>(); }
INavigation& Pages() { return Services::Get<INavigation>(); }
// Writes only the Guide channel's value for the wheel button.
void SetWheelButtonOnGuideChannel(bool enabled) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->WheelButonEnabled().SetValue(enabled, GameStateChannel::Guide);
}
void SetForceHideNavigationBar(bool force) {
    if (auto* navigation = game::NavigationMgr::Instance()) navigation->SetForceHideNavigationBar(force);
}

}  // namespace

void NoviceGuide::Register() {
    // The check runs when the guide is created, not at registration, so a login that happens later
    // still counts.
    GuideRegistry::Register(GuideID::Novice, [](const std::vector<std::any>&) -> std::shared_ptr<GuideBase> {
        // Without its steps the tutorial does not start (the loading logged why).
        if (!NoviceGuideMgr::HasInstance() || !NoviceGuideMgr::Instance().IsReady()) return nullptr;
        return GuideBase::Make<NoviceGuide>();
    });
}

// Reads the same step that GuideServerNew::set_Guide moves; without user data it is 0, which ends
// the loop.
int NoviceGuide::GuideId() { return Global::userData ? Global::userData->GuideStep() : 0; }
// Dereferenced without a test, so call it only while the manager exists and its steps are loaded.
// Register and each pass of the loop check that first.
const NoviceGuideData& NoviceGuide::Data() { return *NoviceGuideMgr::Instance().GuideData; }
float NoviceGuide::FingerDelayShowTime() { return static_cast<float>(NoviceGuideMgr::Instance().FingerDelayTime); }
bool NoviceGuide::IsFirstBuildAction() const { return GuideId() == Data().GetFirstBuildActionStepID(); }

void NoviceGuide::ChangeCurrentCkData(const NoviceGuideSlotPlayData& data) {
    // Attack and raid spins are left out here even if their record asks for the change.
    if (data.Type != "fire" && data.Type != "steal" && data.ShouldChangeCk) NoviceGuideMgr::Instance().ChangeCkData(data);
}
void NoviceGuide::SetCurrentStateTypeToLocal(int type) {
    NoviceGuideMgr::Instance().SetCurrentStateTypeToLocal(static_cast<CurrentPositionType>(type));
}
void NoviceGuide::SetUserPropertyDataToLocal() { NoviceGuideMgr::Instance().SetUserPropertyDataToLocal(); }
// The routines' way to the next step. On the final step GuideId() does not change here; it becomes
// 0 later, when the server has accepted the report.
void NoviceGuide::AdvanceStep() { GuideServerNew::Instance().StepChanged(); }

engine::Routine NoviceGuide::MoveCamera(CameraStatus status) { return PlayCamera(status); }

// Looks once per frame and returns without waiting if the bar is already still.
engine::Routine NoviceGuide::WaitWhileNavigationMoves() {
    while (Screens().IsNavigationMoving()) co_await engine::NextFrame{};
}

// Has no time limit: the script stays here until some screen registers the target.
engine::Routine NoviceGuide::WaitUntilRegistered(GuideTargetID id) {
    while (!GuideMgr::Instance().IsContainTargetKey(id)) co_await engine::NextFrame{};
}

// ---- the loop ----

engine::Routine NoviceGuide::MainGuide() {
    // The listener lasts until the guide's exit is done, so it covers the whole of Guide().
    EventCenter::AddListener(EventNames::ShowGuideStory, {this, &NoviceGuide::OnShowGuideStory}, UntilExitDone());
    co_await Guide();
}

// An event handler cannot wait, so the story runs as its own routine beside the main loop.
void NoviceGuide::OnShowGuideStory() { CoroutineProxy::Start(ShowGuidePassIslandStory()); }

engine::Routine NoviceGuide::Guide() {
    TrackerReportMgr::ReportStartTutorial();
    // A step other than 1 means the tutorial is being resumed: the camera goes to the page saved
    // with the local state. Any saved position except Island leads to the wheel.
    if (GuideId() != 1) {
        const int position = JsonUtils::GetInt(NoviceGuideMgr::Instance().GuideLocalData->LocalData, "currentPosition", 0);
        co_await MoveCamera(position == static_cast<int>(CurrentPositionType::Island) ? CameraStatus::Build
                                                                                     : CameraStatus::Wheel);
    }
    SetWheelButtonOnGuideChannel(true);
    // The comparison includes the step itself. If the wheel is introduced at step 6, resuming at 6
    // hides the interface again, while resuming at 7 leaves it visible.
    if (NoviceGuideMgr::Instance().GetSlotShowActionStepID() >= GuideId()) GuideInitExtraOperation();
    while (true) {
        if (GuideId() < 1) break;
        // The manager goes at the tutorial's end; the loop reads it step by step.
        if (!NoviceGuideMgr::HasInstance() || !NoviceGuideMgr::Instance().IsReady()) break;
        // Remembered because the routine below usually advances the step before it returns. The
        // wait at the end compares against this number, so the same record is not run twice.
        const int step = GuideId();
        // The shared pointer keeps the record alive across the waits, whatever happens to the
        // table meanwhile.
        std::shared_ptr<NoviceGuideStepData> record = Data().GetGuideStepDataByID(step);
        GuideMgr::NoviceStepActionType = static_cast<int>(record->ActionType);
        // The record's class has to match its ActionType, because the routines use the cast
        // pointer directly.
        switch (record->ActionType) {
            case GuideActionIdType::DataInit: co_await GuideInit(); break;
            case GuideActionIdType::Plot: co_await PlayPlot(std::dynamic_pointer_cast<NoviceGuidePlotData>(record)); break;
            case GuideActionIdType::Animation:
                co_await PlayAnimation(std::dynamic_pointer_cast<NoviceGuideAnimationData>(record));
                break;
            case GuideActionIdType::GuideBuildBuilding:
                co_await BuildBuilding(std::dynamic_pointer_cast<NoviceGuideBuildBuildingData>(record));
                break;
            case GuideActionIdType::GuideFixBuilding: co_await FixBuilding(); break;
            case GuideActionIdType::GuidePlaySlot:
                co_await PlaySlot(std::dynamic_pointer_cast<NoviceGuideSlotPlayData>(record));
                break;
            case GuideActionIdType::BuildBeAttacked: co_await BuildBeAttacked(); break;
            case GuideActionIdType::Reward:
                co_await PassIslandReward(std::dynamic_pointer_cast<NoviceGuideRewardData>(record));
                break;
            // An unlisted action runs nothing, and the wait below then lasts until something else
            // changes the step.
            default: break;
        }
        while (GuideId() == step) co_await engine::NextFrame{};
    }
    Finish();
}

// ReportFinal has stored the reward by the time an accepted report brings the loop here.
void NoviceGuide::Finish() {
    EventCenter::Invoke(EventNames::BuildCloseActive, true);
    ShowGuideReward();
    // BuildBeAttacked leaves this false, so it has to be switched on again for normal play.
    UIInform::CanShow = true;
    TrackerReportMgr::ReportCompletedTutorial();
}

// What is hidden here returns in pieces: SlotShow brings the navigation bar, money and star, the
// first build step the build parts and progress, and the reward's callback the menu. Hiding
// something more needs a matching step that shows it.
void NoviceGuide::GuideInitExtraOperation() {
    Screens().SetMainPropVisible(false, {Part::Menu, Part::Money, Part::Star});
    island::BuildMgr::SetForceHideBuildPartState(true);
    SetForceHideNavigationBar(true);
    // The enlarged view is undone by ResetScale in the first build step.
    if (GameCamera* camera = Global::Camera()) camera->SetScale(GameCamera::Build, 1.3f, 0);
    Screens().ShowNavigationBar(false, true);
    // Also true on the first build step itself, since BuildBuilding expects to reveal these parts
    // then. Later steps leave them visible.
    if (Data().GetFirstBuildActionStepID() >= GuideId()) {
        Screens().HandleProgressVisibility(false, false);
        Screens().HandleBuildPartVisibility(false, false);
    }
}

void NoviceGuide::ShowGuideReward() {
    const auto& reward = GuideServerNew::Instance().GuideRewardData;
    // Null when the accepting reply carried no reward, or after a skip.
    if (!reward) return;
    auto info = RewardDisplayInfo::Make(reward.get());
    info->SetExtraMidTag("Guide/NoviceFinish");
    info->SetBottomText(Language::GetText("NoviceGuide.GuideReward.Tips"));
    // The callback captures nothing, so it can still run after this guide object is gone.
    info->SetCompleteCallback([] {
        EventCenter::Invoke(EventNames::PlayNavigationUnlockAni);
        Services::Get<INoviceGuideScreens>().SetMainPropVisible(true, {Part::Menu});
    });
    RewardMgr::DisplayRewardOf(info);
}

engine::Routine NoviceGuide::ShowGuidePassIslandStory() {
    auto record = std::dynamic_pointer_cast<NoviceGuideAnimationData>(Data().GetGuideStepDataByID(GuideId()));
    // A step of another class, or one without dialogs, skips straight to clearing the flag.
    if (record && !record->PlotDataList.empty()) co_await ShowDialogListOnMask(record->PlotDataList, GuideTargetID::None);
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().PlayStoryPolt = false;
}

// ---- steps ----

engine::Routine NoviceGuide::GuideInit() {
    // The island is hidden before the camera moves and shown only after it arrives.
    // Global::selfIsland is read again for the second call, because the object may have changed
    // during the wait.
    if (Island* island = Global::selfIsland.get()) co_await island->Hide(false);
    co_await MoveCamera(CameraStatus::NoviceIslandAppear);
    if (Island* island = Global::selfIsland.get()) co_await island->Show(true);
    if (Global::IsGuest() && DynamicConfig::GetInt(DynamicConfigKeys::NoviceGuideGuestBindSwitch) != 0) {
        // The mask is lifted so that the binding window can be used, and put back once it has
        // closed.
        SetMaskActive(false);
        co_await Services::Get<IAccountBinding>().ShowGuestAccountBinding();
        // The manager is fetched anew each frame; if it is gone the wait ends instead of using a
        // dead pointer.
        while (UIManager* ui = UIManager::Instance()) {
            if (!ui->IsWinShowing(WinID::UIGuestAccountBinding)) break;
            co_await engine::NextFrame{};
        }
        AdvanceStep();
        SetMaskActive(true);
        // Without this return the call below would advance a second time and skip a step.
        co_return;
    }
    AdvanceStep();
}

engine::Routine NoviceGuide::PlayPlot(std::shared_ptr<NoviceGuidePlotData> record) {
    if (NoviceGuideMgr::Instance().IsFinalPlot()) co_await engine::Seconds{0.8};
    // The parameter is the number of the target the dialog refers to: "12" gives target 12, an
    // empty one gives 0.
    const int target = record->ExtraParam.empty() ? 0 : static_cast<int>(novice::ParseLong(record->ExtraParam, "plot target"));
    co_await ShowDialogListOnMask(record->PlotDataList, static_cast<GuideTargetID>(target));
    AdvanceStep();
}

engine::Routine NoviceGuide::PlayAnimation(std::shared_ptr<NoviceGuideAnimationData> record) {
    switch (record->AnimationType) {
        case GuideAnimationType::SlotShow:
            co_await engine::Seconds{1.25};
            co_await ShowDialogListOnMask(record->PlotDataList, GuideTargetID::None);
            co_await engine::Seconds{0.5};
            // The force-hide set by GuideInitExtraOperation is released before the bar is asked to
            // show.
            SetForceHideNavigationBar(false);
            Screens().ShowNavigationBar(true, true);
            Screens().SetMainPropVisible(true, {Part::Money, Part::Star});
            co_await engine::Seconds{0.8};
            // Returns after the player has followed the finger, so Wheel is saved as the position
            // only from then on.
            co_await ShowFingerOutMask(GuideTargetID::NaviWheel, 0, "", 0);
            co_await engine::Seconds{0.2};
            SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Wheel));
            co_await engine::Seconds{0.5};
            AdvanceStep();
            break;
        case GuideAnimationType::PassIsland: {
            SetMaskActive(false);
            const int islandId = Global::islandData ? Global::islandData->islandId : 1;
            // This reply is made on the device, with no request sent. On island 3 it announces
            // planet 4 with five buildings, index 0 to 4, all at level 0 and normal, and 75 stars
            // (3 times 25).
            auto rsp = std::make_shared<pb::PlanetOperationRsp>();
            rsp->mutable_planetinfo()->set_planet(static_cast<std::uint32_t>(islandId + 1));
            for (int i = 0; i < 5; ++i) {
                pb::UserPlanetBuilding* building = rsp->mutable_planetinfo()->add_buildings();
                building->set_index(static_cast<std::uint32_t>(i));
                building->set_level(0);
                building->set_status(pb::BuildingStatusNormal);
            }
            rsp->mutable_extra()->set_ismark(false);
            rsp->set_star(static_cast<std::int64_t>(islandId) * 25);
            if (auto* passage = island::FindNewIslandMgr::Instance()) co_await passage->DisplayFindIsland(rsp);
            // The display routine returning is not enough; the script also waits for the manager's
            // completion flag.
            while (NoviceGuideMgr::HasInstance() && !NoviceGuideMgr::Instance().CompleteFindNewIsland)
                co_await engine::NextFrame{};
            SetMaskActive(true);
            // Cleared after use, so a later island change waits for its own completion.
            NoviceGuideMgr::Instance().CompleteFindNewIsland = false;
            SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Island));
            AdvanceStep();
            break;
        }
        case GuideAnimationType::Slot2Build:
            // A resumed tutorial may already be off the wheel page; then there is nothing to move
            // and the step just advances.
            if (Pages().IsOnWheelPage()) {
                co_await MoveCamera(CameraStatus::Build);
                co_await WaitWhileNavigationMoves();
            }
            AdvanceStep();
            break;
        // The mirror of Slot2Build: the move happens only from the build page.
        case GuideAnimationType::Build2Slot:
            if (Pages().IsOnBuildPage()) {
                co_await MoveCamera(CameraStatus::Wheel);
                co_await WaitWhileNavigationMoves();
            }
            AdvanceStep();
            break;
        // Unlisted animations advance at once, so they cannot hold up the script.
        default: AdvanceStep(); break;
    }
}

engine::Routine NoviceGuide::BuildBuilding(std::shared_ptr<NoviceGuideBuildBuildingData> record) {
    // Kept in a variable because it is needed again after several waits.
    const bool first = IsFirstBuildAction();
    // On the first build the list stays hidden until the camera and the money display are ready;
    // later builds release it right away.
    if (!first) island::BuildMgr::SetForceHideBuildPartState(false);
    if (!Pages().IsOnBuildPage()) {
        // The player is led to the build page by tapping its tab, and the camera's arrival
        // confirms it.
        co_await ShowFingerOutMask(GuideTargetID::NaviBuild, 0, "", 0);
        co_await WaitForCameraStatus(CameraStatus::Build);
    }
    if (first) {
        if (GameCamera* camera = Global::Camera()) camera->ResetScale(GameCamera::Build, 1.2f);
        co_await engine::Seconds{1};
        Screens().SetMainPropVisible(true, {Part::Money});
        // The force-hide goes first and the list is shown after it, as with the navigation bar in
        // SlotShow.
        island::BuildMgr::SetForceHideBuildPartState(false);
        Screens().HandleBuildPartVisibility(true, true);
    }
    Screens().SetNavigationRaycastMaskDisable();
    co_await BuildItem(record->BuildingNo);
    if (first) {
        co_await engine::Seconds{1.8};
        Screens().SetMainPropVisible(true, {Part::Star});
        Screens().HandleProgressVisibility(true, true);
    }
    // If the next step is the same action, the script goes straight on. Otherwise it lets the
    // flying stars land before the scene changes.
    if (!Data().IsNowAndNextActionSame(GuideId())) {
        while (island::BuildMgr* build = island::BuildMgr::Instance()) {
            if (build->IsAllStartFlyComplete()) break;
            co_await engine::NextFrame{};
        }
    }
    // Position and properties are written before AdvanceStep, because StepChanged saves the local
    // state as it moves on.
    SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Island));
    SetUserPropertyDataToLocal();
    AdvanceStep();
    // Checked because the manager can be gone once the step has advanced.
    if (NoviceGuideMgr::HasInstance()) NoviceGuideMgr::Instance().CanBuildBuilding = true;
}

engine::Routine NoviceGuide::BuildItem(int index) {
    // The item is looked up by its 1-based number. All items share the BuyBuilding target, so it
    // is set for each build just before the finger looks for it.
    if (engine::Transform* item = Screens().GetBuildItem(index))
        GuideMgr::Instance().SetTarget(GuideTargetID::BuyBuilding, item, GuideTargetType::UI);
    co_await ShowFingerOutMask(GuideTargetID::BuyBuilding, FingerDelayShowTime(), "", 0);
    co_await engine::Seconds{0.2};
}

engine::Routine NoviceGuide::FixBuilding() {
    // Here the camera is moved for the player; no tap on the tab is asked for, unlike
    // BuildBuilding.
    if (!Pages().IsOnBuildPage()) co_await MoveCamera(CameraStatus::Build);
    co_await ShowFingerWithMask(GuideTargetID::RepairButton, "", 0);
    co_await engine::Seconds{3};
    SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Island));
    AdvanceStep();
}

engine::Routine NoviceGuide::BuildBeAttacked() {
    if (!Pages().IsOnBuildPage()) co_await MoveCamera(CameraStatus::Build);
    // Notices are allowed just long enough for the attack notice to appear, with the whole screen
    // masked until its confirm button is registered.
    UIInform::CanShow = true;
    IGuideOverlay& overlay = Services::Get<IGuideOverlay>();
    overlay.ShowMask(true, GuideTargetID::None);
    co_await WaitUntilRegistered(GuideTargetID::UIInformConfirmBtn);
    overlay.ShowMask(false, GuideTargetID::None);
    // Turned off while the notice is still open, so no other follows it; the wait below ends when
    // the player closes this one.
    UIInform::CanShow = false;
    while (GuideMgr::Instance().GetEventValue(GuideEvent::UIInformAcitve)) co_await engine::NextFrame{};
    SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Island));
    AdvanceStep();
}

engine::Routine NoviceGuide::PassIslandReward(std::shared_ptr<NoviceGuideRewardData> record) {
    SetMaskActive(false);
    if (auto* passage = island::FindNewIslandMgr::Instance()) co_await passage->DisplayPassIslandReward(*record->Data);
    // Waits until no reward is on display, or until RewardMgr itself is gone.
    while (RewardMgr* rewards = RewardMgr::Instance()) {
        if (!rewards->IsDisplayingReward()) break;
        co_await engine::NextFrame{};
    }
    NoviceGuideMgr::Instance().UpdateLocalEngry(0);
    if (Global::userData)
        if (auto energy = Global::userData->Energy()) energy->set_Value(energy->Value());
    SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Wheel));
    SetMaskActive(true);
    AdvanceStep();
}

engine::Routine NoviceGuide::PlaySlot(std::shared_ptr<NoviceGuideSlotPlayData> record) {
    if (!Pages().IsOnWheelPage()) {
        co_await ShowFingerOutMask(GuideTargetID::NaviWheel, 0, "", 0);
        co_await WaitForCameraStatus(CameraStatus::Wheel);
    }
    // Lowered before the finger invites the spin and raised after the introduction is dismissed.
    // The slot reads it through GuideServerNew::IsGuideIntroduceFinish.
    NoviceGuideMgr::Instance().IsGuideIntroduceFinish = false;
    co_await ShowFingerOutMask(GuideTargetID::Wheel, FingerDelayShowTime(), "", 0);
    ChangeCurrentCkData(*record);
    // The introduction may start only once the wheel is really turning.
    co_await WaitForGuideEvent(GuideEvent::WheelRotating);
    co_await WaitForClickIntroduceDialog(record);
    NoviceGuideMgr::Instance().IsGuideIntroduceFinish = true;
    // The record's type picks the ending: "fire" is a revenge or a plain attack depending on
    // ExtraParamId, "steal" is a raid, and anything else, such as "shield", only waits for the
    // wheel to stop.
    if (record->Type == "fire") {
        if (NoviceGuideMgr::IsRevenge(record->ExtraParamId))
            co_await WheelRevenge();
        else
            co_await WheelAttack();
    } else if (record->Type == "steal") {
        co_await WheelSteal();
    } else {
        co_await WaitForWheelPlayFinish();
    }
    // The step moves on before the wheel is released, so the next spin belongs to the new step.
    AdvanceStep();
    if (NoviceGuideMgr::HasInstance()) {
        NoviceGuideMgr::Instance().SetCanPlayWheelState(true);
        SetUserPropertyDataToLocal();
    }
    SetWheelButtonOnGuideChannel(true);
    if (NoviceGuideMgr::HasInstance()) SetCurrentStateTypeToLocal(static_cast<int>(CurrentPositionType::Wheel));
}

engine::Routine NoviceGuide::WaitForClickIntroduceDialog(std::shared_ptr<NoviceGuideSlotPlayData> record) {
    // Other types have no introduction and pass straight through.
    if (record->Type == "fire")
        co_await ShowIntroduceDialog("fire", "GuideIntroduce.Attack");
    else if (record->Type == "steal")
        co_await ShowStealIntroduce();
    else if (record->Type == "shield")
        co_await ShowIntroduceDialog("shield", "GuideIntroduce.Shield");
}

// The strings are taken by value, so the routine owns them across its waits.
engine::Routine NoviceGuide::ShowIntroduceDialog(std::string type, std::string textKey) {
    // Each type is introduced only at its first appearance in the step table; repeats return
    // without a delay.
    if (!Data().IsActionFirstShow(GuideId(), type)) co_return;
    co_await engine::Seconds{0.2};
    co_await ShowIntroduceDialogWithMask(GuideTargetID::SlotResultArea,
                                         std::make_shared<IntroduceDialogCofigItem>(std::move(textKey), "", 0.0f));
}

engine::Routine NoviceGuide::ShowStealIntroduce() {
    // ShowIntroduceDialog makes this test too, but the second dialog below does not go through it
    // and would otherwise show at every raid.
    if (!Data().IsActionFirstShow(GuideId(), "steal")) co_return;
    co_await ShowIntroduceDialog("steal", "GuideIntroduce.Steal");
    co_await engine::Seconds{0.2};
    co_await ShowIntroduceDialogWithMask(GuideTargetID::CashKing,
                                         std::make_shared<IntroduceDialogCofigItem>("GuideIntroduce.CashKing", "", 0.0f));
}

// Two stages: first the wheel page has to be left, then the camera has to settle on the view asked
// for.
engine::Routine NoviceGuide::LeaveWheelFor(CameraStatus view) {
    while (Pages().IsOnWheelPage()) co_await engine::NextFrame{};
    co_await WaitForCameraStatus(view);
}

// The attack's or raid's confirm button, then the camera back at the wheel (the end).
engine::Routine NoviceGuide::ConfirmTargetThenWheel() {
    // The button exists only after a target has been chosen. Until then the mask stays as the
    // caller left it, which is off.
    co_await WaitUntilRegistered(GuideTargetID::ConfirmButton);
    SetMaskActive(true);
    co_await ShowFingerOutMask(GuideTargetID::ConfirmButton, FingerDelayShowTime(), "", 0);
    co_await WaitForCameraStatus(CameraStatus::Wheel);
}

engine::Routine NoviceGuide::WheelAttack() {
    co_await LeaveWheelFor(CameraStatus::AttackPrepare);
    // Lifted so the player can pick a target; ConfirmTargetThenWheel puts it back.
    SetMaskActive(false);
    co_await WaitForClickSelectAttack();
    co_await ConfirmTargetThenWheel();
}

engine::Routine NoviceGuide::WheelRevenge() {
    co_await LeaveWheelFor(CameraStatus::AttackPrepare);
    co_await engine::Seconds{0.3};
    // The tab may be registered a little after the camera arrives, so the finger waits for it.
    co_await WaitUntilRegistered(GuideTargetID::RevengeTab);
    co_await ShowFingerWithMask(GuideTargetID::RevengeTab, "", 0);
    co_await engine::Seconds{0.5};
    co_await ShowFingerWithMask(GuideTargetID::RevengeButton, "", 0);
    co_await engine::Seconds{2};
    // From here a revenge follows the same path as a plain attack.
    SetMaskActive(false);
    co_await WaitForClickSelectAttack();
    co_await ConfirmTargetThenWheel();
}

engine::Routine NoviceGuide::WheelSteal() {
    co_await LeaveWheelFor(CameraStatus::StealPrepare);
    SetMaskActive(false);
    co_await WaitForClickSelectSteal();
    co_await ConfirmTargetThenWheel();
}

engine::Routine NoviceGuide::WaitForClickSelectAttack() {
    co_await WaitUntilRegistered(GuideTargetID::AttackSelect);
    // Started without waiting for it, because the loop below has to watch the target and the tab
    // at the same time.
    CoroutineProxy::Start(ShowFingerOutMask(GuideTargetID::AttackSelect, FingerDelayShowTime(), "", 0));
    bool fingerHidden = false;
    // Ends when the target is no longer registered.
    while (GuideMgr::Instance().GetTarget(GuideTargetID::AttackSelect)) {
        if (GuideMgr::Instance().GetEventValue(GuideEvent::AttackTabChanging)) {
            HideFinger();
            fingerHidden = true;
        } else if (fingerHidden) {
            // Clearing the flag makes the finger return once per tab change. If the tab changes
            // during frames 10 to 14, the finger is hidden in each of them, restarted in frame 15
            // and left alone afterwards.
            fingerHidden = false;
            CoroutineProxy::Start(ShowFingerOutMask(GuideTargetID::AttackSelect, FingerDelayShowTime(), "", 0));
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine NoviceGuide::WaitForClickSelectSteal() {
    // Later raids get no help in choosing: this returns at once and the script waits for the
    // confirm button instead.
    if (!Data().IsActionFirstShow(GuideId(), "steal")) co_return;
    co_await WaitUntilRegistered(GuideTargetID::StealSelect);
    CoroutineProxy::Start(ShowFingerOutMask(GuideTargetID::StealSelect, FingerDelayShowTime(), "", 0));
    while (GuideMgr::Instance().GetTarget(GuideTargetID::StealSelect)) co_await engine::NextFrame{};
}

}  // namespace game
