/*
 * Runs the gift box on the puzzle board: its bubble of reward previews and what a tap on the box
 * leads to. Awake looks up the parts, and ShowSetReward fills the previews from the shared
 * PuzzleBoard::Data. A tap goes first to the board, while ShowGiftDetail decides between preview,
 * detail window and claim.
 */
#include "screens/events/puzzle/UIPuzzleGifiDetaile.h"

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "features/events/puzzle/PuzzleBoard.h"
#include "features/events/puzzle/PuzzleData.h"
#include "screens/events/common/EventWindows.h"
#include "screens/events/puzzle/PuzzleUi.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/TapShowItem.h"
#include "ui/Widgets.h"
#include "ui/WindowManager.h"

namespace game::puzzle {

void UIPuzzleGifiDetaile::Awake() {
    _detailedRewardItem = widgets::Find<TapShowItem>(*this, "Bubble");
    _rewardItemTemplate = widgets::FindGo(*this, "Bubble/Rewards/Item");
    _anim = gameObject().GetComponent<engine::anim::Animator>();
    // The list starts with the template itself as its first entry; without a template it stays
    // empty.
    if (_rewardItemTemplate) _rewardItemList = {&RewardPreviewItem::Of(*_rewardItemTemplate)};
    if (_detailedRewardItem) _detailedRewardItem->HideImmediately();
    engine::Ref<UIPuzzleGifiDetaile> self(this);
    if (auto* button = gameObject().GetComponent<engine::ui::Button>())
        button->onClick().AddListener([self] {
            // Both are looked up at the tap, since the box or the board may be gone by then.
            if (UIPuzzle* board = UIPuzzle::Instance(); self && board) board->HideGiftDetail_OnClickEmpty();
        });
}

void UIPuzzleGifiDetaile::OnEnable() {
    ShowSetReward();
    EventCenter::AddListener(EventNames::OnPuzzleDataBack, [this] { ShowSetReward(); }, WhileEnabled());
}

void UIPuzzleGifiDetaile::ShowSetReward() {
    if (PuzzleBoard::Data && PuzzleBoard::Data->Reward) ui::ShowRewards(*PuzzleBoard::Data->Reward, _rewardItemList);
}

void UIPuzzleGifiDetaile::ShowGiftDetail() {
    UIPuzzle* board = UIPuzzle::Instance();
    PuzzleData* data = PuzzleBoard::Data.get();
    // A tap during a piece's or the completion's effect is dropped, so nothing is claimed in the
    // middle of one.
    if (!board || !data || board->IsPlayUseEffect || board->IsPlayFinishEffect) return;
    if (!data->IsComplete()) {
        ShowDetailedReward();
        AudioPlayer::Play(ClickSound);
        return;
    }
    // With 1 extra left the window opens and its buttons claim; with 0 the claim goes out right
    // here.
    if (data->extraRewardRemainCount > 0) {
        OpenWinAsync(WinID::UIPuzzleRewardDetail);
        return;
    }
    board->GetReward(false);
    if (_anim) {
        _anim->SetBool("claim", false);
        _anim->set_enabled(true);
    }
}

void UIPuzzleGifiDetaile::ShowDetailedReward() {
    if (_detailedRewardItem) _detailedRewardItem->Show();
    if (_anim) {
        _anim->set_enabled(true);
        _anim->SetTrigger("click");
    }
}

void UIPuzzleGifiDetaile::Hide() {
    // Only a bubble that is showing is hidden, so a repeated call does nothing.
    if (_detailedRewardItem && _detailedRewardItem->IsShowing()) _detailedRewardItem->Hide();
}

}  // namespace game::puzzle
