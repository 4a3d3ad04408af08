/*
 * Drives two tutorials by polling the stage of FriendHelpAction, the camera status and the target
 * list once per frame. The first-help guide shares its work with FriendHelpMgr: while it is active
 * the manager leaves the move to the island or the spin to this code, and holds back the result
 * panel until the guide has ended. Its routines therefore call the manager's ToIsland() and
 * ToSpin() themselves. The use hint only shows a drag hand and relies on its pause check.
 */
#include "features/attack/FriendHelpGuide.h"

#include <any>
#include <vector>

#include "core/Services.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/attack/IAttackPanels.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/GuideRegistry.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"

namespace game {

namespace {

FriendHelpActionStage Stage() {
    FriendHelpAction* action = FriendHelpAction::Instance();
    return action ? action->CurrentStage() : FriendHelpActionStage::none;
}

bool AtHelpView() {
    GameCamera* camera = Global::Camera();
    return camera && camera->Status() == CameraStatus::Help;
}

bool TargetListOpen() { return Services::Get<IAttackPanels>().TargetListVisible(); }

bool CardUsed() {
    const FriendHelpActionStage stage = Stage();
    return stage == FriendHelpActionStage::usePause || stage == FriendHelpActionStage::useUnpause;
}

// Ends the drag hint on the screen for the reasons that ShowDrag() then tells apart: card used,
// list open or view left.
bool DragOver() { return CardUsed() || TargetListOpen() || !AtHelpView(); }
bool Never() { return false; }

// Dialog ids as a list, made outside the coroutine frames.
std::vector<int> Lines(int id) { return std::vector<int>(1, id); }
std::vector<int> Lines(int first, int second) {
    std::vector<int> ids(1, first);
    ids.push_back(second);
    return ids;
}

void SetGuideInput(bool enabled) {
    if (GameStateMgr* states = GameStateMgr::Instance())
        states->InputEnabled().SetValue(enabled, GameStateChannel::Guide);
}

}  // namespace

// ---- the first help ----

int FriendHelpGuide::LimitDialog(int limitType) {
    switch (limitType) {
        case 2:
        case 4: return 196;
        case 3:
        case 5: return 197;
        default: return 195;
    }
}

engine::Routine FriendHelpGuide::MainGuide() {
    co_await GuideBase::MainGuide();
    co_await Guide();
}

engine::Routine FriendHelpGuide::Guide() {
    co_await WaitForWheelPlayFinish();
    // Input is blocked for the 0.7 seconds of StartPause and must be back on before the finger
    // appears, because the player has to tap the card.
    SetGuideInput(false);
    co_await WaitForTime(StartPause);
    SetGuideInput(true);
    co_await WaitForFingerTargetRegister(GuideTargetID::HelpCard);
    co_await ShowFingerOutMask(GuideTargetID::HelpCard, 0, "", 0);
    while (Stage() != FriendHelpActionStage::prepareToFly) co_await engine::NextFrame{};

    FriendHelpMgr* help = FriendHelpMgr::Instance();
    if (!help) co_return;
    // A limited offer has no island trip: the guide explains why, lets the manager give the
    // compensation and ends.
    if (help->IsLimit()) {
        const int limitType = help->Data() ? help->Data()->LimitType() : 0;
        co_await ShowDialogListOnMask(Lines(LimitDialog(limitType)));
        // The manager is looked up again because the dialog suspended this routine and the earlier
        // pointer may be stale.
        if (FriendHelpMgr* still = FriendHelpMgr::Instance()) co_await still->ToSpin();
        co_return;
    }

    co_await ShowDialogListOnMask(Lines(CardMiddleDialog));
    co_await engine::NextFrame{};
    co_await ShowFingerOutMask(GuideTargetID::HelpCardMiddle, 0, "", 0);
    engine::RoutineHandle trip = GameStateUtils::DisableInputUntil(ToIsland());
    co_await trip;
    co_await ShowDialogListOnMask(Lines(IslandDialog));

    // Follows the card until it is used or the view is left. A failed request sets the stage back
    // to readyToUse, so the drag hint can come up again, while usePause just waits here for the
    // server's answer.
    for (;;) {
        if (Stage() == FriendHelpActionStage::useUnpause) {
            while (Stage() != FriendHelpActionStage::animFinish) co_await engine::NextFrame{};
            co_await ShowDialogListOnMask(Lines(UsedDialog, EndDialog));
            co_return;
        }
        if (Stage() == FriendHelpActionStage::readyToUse) co_await ShowDrag();
        if (!AtHelpView()) co_return;
        co_await engine::NextFrame{};
    }
}

// Also waits for the target panel to exist, plus one frame, so the island dialog does not start
// before it.
engine::Routine FriendHelpGuide::ToIsland() {
    if (FriendHelpMgr* help = FriendHelpMgr::Instance()) co_await help->ToIsland();
    while (!Services::Get<IAttackPanels>().TargetPanelExists()) co_await engine::NextFrame{};
    co_await engine::NextFrame{};
}

// An open target list only suspends the hint, and the loop shows it again after the list folds.
// The routine returns once the card is used or the camera leaves the help view.
engine::Routine FriendHelpGuide::ShowDrag() {
    for (;;) {
        if (CardUsed()) {
            HideDrag();
            _isShowingDrag = false;
            co_return;
        }
        if (!TargetListOpen() && AtHelpView()) {
            // The hand stays up until the list opens, the card is used or the view leaves.
            _isShowingDrag = true;
            co_await ShowDragOutMask(DragFrom, DragTo, &DragOver);
            _isShowingDrag = false;
            continue;
        }
        if (!AtHelpView()) co_return;
        co_await engine::NextFrame{};
    }
}

// Reporting sits in the exit hook because Guide() has several early returns.
void FriendHelpGuide::OnGuideExit() {
    ForceGuideBase::OnGuideExit();
    GuideMgr::Instance().ReportGuide(GuideID::HelpUnlock);
}

void FriendHelpGuide::Register() { GuideRegistry::Register<FriendHelpGuide>(GuideID::HelpUnlock); }

// ---- the use hint ----

engine::Routine FriendHelpUseGuide::MainGuide() {
    co_await GuideBase::MainGuide();
    // The hand stays on screen while the guide is current; the pause check ends it.
    co_await ShowDragOutMask(FriendHelpGuide::DragFrom, FriendHelpGuide::DragTo, &Never);
}

// Without a FriendHelpAction the stage reads as none, which also pauses the hint.
bool FriendHelpUseGuide::IsPause() { return TargetListOpen() || Stage() != FriendHelpActionStage::readyToUse; }

void FriendHelpUseGuide::Register() { GuideRegistry::Register<FriendHelpUseGuide>(GuideID::FriendHelpUseGuide); }

}  // namespace game
