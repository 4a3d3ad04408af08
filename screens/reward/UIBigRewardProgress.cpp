/*
 * Runs a stage progress bar with reward boxes and the bubble listing the big reward. InitUI sorts
 * the stages, turns them into slider milestones and lets the slider call back to dress each box by
 * index. The claim sequence is a relay: HideItems starts the animator, the animation's message
 * arrives in OnMessage, and OnAniPlayComplete rebuilds the boxes hidden before ShowItems reveals
 * them. The animator is enabled only for that sequence.
 */
#include "screens/reward/UIBigRewardProgress.h"

#include <algorithm>

#include "assets/AudioPlayer.h"
#include "engine/GameObject.h"
#include "engine/Remap.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/reward/RewardPreviewItem.h"
#include "ui/TapShowItem.h"
#include "ui/UIRewardBoxBase.h"

namespace game {

// ---- UIBigRewardPreview ----

void UIBigRewardPreview::Start() {
    if (_tapShowItem) _tapShowItem->HideImmediately();
}

// In a cloned bubble the references must point at the clone's own nodes, not at those of the
// source.
void UIBigRewardPreview::RemapReferences(const engine::CloneMap& map) {
    _currentProgressText = map.Map(_currentProgressText.get());
    _previewTrans = map.Map(_previewTrans.get());
    _previewItemPrefab = map.Map(_previewItemPrefab.get());
    _tapShowItem = map.Map(_tapShowItem.get());
}

// Null rewards leave the listed items as they are and change only the subtitle; an empty list
// hides them all.
void UIBigRewardPreview::Show(const std::vector<RewardDetailPtr>* rewards, const std::string& subTitle) {
    if (_tapShowItem) _tapShowItem->Show();
    InitUI(rewards);
    UpdateSubTitle(subTitle);
}

void UIBigRewardPreview::InitUI(const std::vector<RewardDetailPtr>* rewards) {
    if (!rewards) return;
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        if (i >= _previewItemList.size()) {
            // Without a template or parent no more items can be made, so the remaining rewards are
            // left out.
            if (!_previewItemPrefab || !_previewTrans) break;
            engine::GameObject* made = engine::Instantiate(*_previewItemPrefab, _previewTrans.get(), false);
            made->SetActive(true);
            _previewItemList.push_back(&RewardPreviewItem::Of(*made));
        }
        _previewItemList[i]->SetItem((*rewards)[i]);
    }
    // Hides items left from a longer list: with 5 items and 3 rewards, items 3 and 4 are hidden
    // and stay available for reuse.
    for (std::size_t i = rewards->size(); i < _previewItemList.size(); ++i) _previewItemList[i]->HideItem();
    // The layout is rebuilt a frame later, after the items changed here have had a frame to take
    // effect.
    StartRoutine(RebuildLayoutNextFrame());
}

engine::Routine UIBigRewardPreview::RebuildLayoutNextFrame() {
    co_await engine::NextFrame{};
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&transform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
}

void UIBigRewardPreview::UpdateSubTitle(const std::string& subTitle) {
    if (_currentProgressText) _currentProgressText->set_text(subTitle);
}

void UIBigRewardPreview::Hide() {
    if (_tapShowItem && _tapShowItem->IsShowing()) _tapShowItem->Hide();
}

void UIBigRewardPreview::HideImmediately() {
    if (_tapShowItem) _tapShowItem->HideImmediately();
}

// ---- UIBigRewardProgressBase ----

void UIBigRewardProgressBase::Awake() {
    if (_bigRewardBtn)
        _bigRewardBtn->onClick().AddListener(
            engine::ui::UIEvent<>::Listener(this, &UIBigRewardProgressBase::OnBigRewardBtnClick));
    // Kept off until HideItems needs it.
    if (_ani) _ani->set_enabled(false);
    if (_targetSlider) _targetSlider->SetValue(0, false);
    // Last, so a derived bar's own setup runs after the button, animator and slider are in their
    // starting state.
    OnAwake();
}

void UIBigRewardProgressBase::OnDisable() {
    OnItemDisable();
    OnEmptyBtnClick();
}

// Passes no rewards, so the bubble opens with the items it already has and an empty subtitle; a
// derived bar overrides this to supply its own.
void UIBigRewardProgressBase::OnBigRewardBtnClick() {
    if (_bigRewardPreview) _bigRewardPreview->Show(nullptr, "");
}

void UIBigRewardProgressBase::OnEmptyBtnClick() { StageRewardBubble::Hide(); }

void UIBigRewardProgressBase::InitUI(bool showBool) {
    if (_rewardTargetList.empty() || !_targetSlider) return;
    // The bar orders its milestones by value; the boxes are dressed by that order.
    std::stable_sort(_rewardTargetList.begin(), _rewardTargetList.end(),
                     [](const StageRewardItemData& a, const StageRewardItemData& b) { return a.NeedNum < b.NeedNum; });
    _targets.clear();
    for (const StageRewardItemData& stage : _rewardTargetList) {
        // Each target copies its stage, so later edits to _rewardTargetList do not reach the
        // milestones until InitUI runs again.
        auto target = std::make_shared<StageRewardTarget>(stage);
        _targets.push_back(std::move(target));
    }
    // The index the slider passes back is used on _rewardTargetList, which is why that list is
    // sorted before this call.
    _targetSlider->Init(
        _targets, [this](engine::Transform& item, int index) { SetTargetItem(item, index); }, showBool);
    _targetSlider->RefreshItems();
}

void UIBigRewardProgressBase::SetTargetItem(engine::Transform& item, int index) {
    if (index < 0 || index >= static_cast<int>(_rewardTargetList.size())) return;
    if (auto* box = item.gameObject().GetComponentInChildren<UIRewardBoxBase>(true))
        box->InitBox(_rewardTargetList[static_cast<std::size_t>(index)], index);
}

// Puts the fill back to zero without animation; the real value is set elsewhere through the
// slider.
void UIBigRewardProgressBase::SetProgressValue() {
    if (_targetSlider) _targetSlider->SetValue(0, false);
}

engine::Routine UIBigRewardProgressBase::HideItems() {
    AudioPlayer::Play("HammyLotteryProgress.mp3");
    if (_targetSlider)
        for (engine::GameObject* item : _targetSlider->GetItemGoList())
            if (auto* box = item->GetComponentInChildren<UIRewardBoxBase>(true)) box->PlayDisappearAni();
    // Gives the boxes a moment to play their disappearance before the bar starts its own
    // animation.
    co_await engine::Seconds{0.16f};
    if (_ani) {
        _ani->set_enabled(true);
        _ani->Play(AniActive);
    }
}

void UIBigRewardProgressBase::OnAniPlayComplete() {
    if (_ani) {
        // Returns to the normal state before the animator is switched off, as a disabled animator
        // no longer changes the pose.
        _ani->Play(AniNormal);
        _ani->set_enabled(false);
    }
    // Builds the boxes inactive; ShowItems then activates them one at a time.
    InitUI(false);
    StartRoutine(ShowItems());
}

engine::Routine UIBigRewardProgressBase::ShowItems() {
    // The first box appears after 0.8 s and the others 0.1 s apart, so a fourth box comes at about
    // 1.1 s.
    co_await engine::Seconds{0.8f};
    if (!_targetSlider) co_return;
    for (engine::GameObject* item : _targetSlider->GetItemGoList()) {
        item->SetActive(true);
        if (auto* box = item->GetComponentInChildren<UIRewardBoxBase>(true)) box->PlayAppearAni();
        co_await engine::Seconds{0.1f};
    }
}

// Returns true only for the one message handled here; its argument is not used.
bool UIBigRewardProgressBase::OnMessage(std::string_view method, std::string_view /*argument*/) {
    if (method != "OnAniPlayComplete") return false;
    OnAniPlayComplete();
    return true;
}

void UIBigRewardProgressBase::RemapReferences(const engine::CloneMap& map) {
    engine::Remap(map, _bigRewardBtn);
    engine::Remap(map, _bigRewardPreview);
    engine::Remap(map, _curProgressText);
    engine::Remap(map, _targetSlider);
    engine::Remap(map, _ani);
}

}  // namespace game
