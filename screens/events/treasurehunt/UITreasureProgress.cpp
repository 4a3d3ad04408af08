/*
 * Drives a score bar that fills within one stage, claims the stage when it is full and then moves
 * on to the next. Init and score changes both run SetProgress, which ends in CheckStageReward;
 * that sends the claim, and its second callback starts PlayStageChange, which calls Init again. A
 * score that passes several thresholds is therefore claimed one stage at a time. CurrentStageData
 * picks the stage for every step, and _fill carries the bar's position from one tween to the next.
 * These routines run under GameStateUtils::DisableContentUntil.
 */
#include "screens/events/treasurehunt/UITreasureProgress.h"

#include <algorithm>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/StringUtils.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameStateUtils.h"
#include "ui/TapShowItem.h"
#include "ui/UIFillSlicedImage.h"
#include "ui/Widgets.h"

namespace game::treasurehunt {

namespace {

using namespace widgets;

}  // namespace

void UITreasureProgress::Awake() {
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    _progress = Find<UIFillSlicedImage>(*this, "Fill");
    _rewardBoxGo = FindGo(*this, "RewardBox");
    _rewardBox = Find<engine::ui::Image>(*this, "RewardBox/Box");
    _boxAnim = Find<engine::anim::Animator>(*this, "RewardBox/Box");
    _effectGo = FindGo(*this, "CanGetEffect");
    _tapItem = Find<TapShowItem>(*this, "RewardPreview");
    _rewardTemplate = FindGo(*this, "RewardPreview/Rewards/0");
    if (engine::GameObject* rewards = FindGo(*this, "RewardPreview/Rewards")) {
        _rewardContainerTrans = &rewards->transform();
        _gridLayout = rewards->GetComponent<engine::ui::GridLayoutGroup>();
    }
    // The template doubles as the first preview item, so the list starts with it.
    if (_rewardTemplate)
        if (auto* first = _rewardTemplate->GetComponent<RewardPreviewItem>()) _rewardItemList.push_back(first);
    _progressText = Find<engine::ui::Text>(*this, "ProgressText");
    if (engine::GameObject* begin = FindGo(*this, "ProgressBegin")) _progressBegin = &begin->transform();
    engine::Ref<UITreasureProgress> self(this);
    OnClick(gameObject().GetComponent<engine::ui::Button>(), [self] {
        if (self && self->_clickHandle) self->_clickHandle();
    });
    OnClick(Find<engine::ui::Button>(*this, "RewardBox/Box"), [self] {
        if (self) self->ShowRewardPreview();
    });
    if (_tapItem) _tapItem->HideImmediately();
    // The glow stays off until CheckStageReward finds a stage to claim.
    widgets::Show(_effectGo.get(), false);
    // Has to follow the lookup of _progressBegin, which is the transform handed over here.
    if (LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance()) mgr->RegistEffectTarget(_progressBegin.get());
    if (_animator)
        _animator->animationEvent.Add(
            engine::Event<const engine::anim::AnimationEvent&>::Listener(this, &UITreasureProgress::OnAnimEvent));
    EventCenter::AddListener(EventNames::OnPropIconBundleLoaded, {this, &UITreasureProgress::OnBundleLoaded}, this);
}

// Listens and registers only while the bar is enabled; OnDisable takes the icon target back, so
// score icons aren't sent to a hidden bar. The preview also opens on each enable, provided that
// stage data with rewards is there.
void UITreasureProgress::OnEnable() {
    EventCenter::AddListener(LunaTreasureHuntMgr::ScoreChangeEventName, {this, &UITreasureProgress::OnScoreChange},
                             WhileEnabled());
    // Score icons of a play land at the bar's start while it shows.
    if (_progressBegin) RewardCollectEffect::RegisterDynamicTarget(PropertyNames::TreasureHuntScore, _progressBegin.get());
    ShowRewardPreview();
}

void UITreasureProgress::OnDisable() {
    RewardCollectEffect::UnRegisterDynamicTarget(PropertyNames::TreasureHuntScore);
}

// StageAt takes a zero-based index, so CurrentStageLevel itself points to the next unclaimed
// stage. With the big reward at LevelID 5, level 2 gives index 2, and level 5 is held at index 4
// instead of running past the last stage. Returns null without a manager or a big reward.
LunaStageRewardItemData* UITreasureProgress::CurrentStageData() const {
    const LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance();
    if (!mgr || !mgr->TreasureHuntData.BigRewardData) return nullptr;
    const LunaTreasureHuntData& data = mgr->TreasureHuntData;
    return data.StageAt(std::min(data.CurrentStageLevel, data.BigRewardData->LevelID - 1));
}

float UITreasureProgress::Fill() const { return _fill; }

std::string UITreasureProgress::ProgressText() const { return _progressText ? _progressText->text() : std::string(); }

bool UITreasureProgress::IsGlowShown() const { return _effectGo && _effectGo->activeSelf(); }

void UITreasureProgress::SetFill(float value) {
    // Remembered because the next tween starts from this value.
    _fill = value;
    if (_progress) _progress->set_sliceFillAmount(value);
}

void UITreasureProgress::RefreshChest() {
    const LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance();
    if (const LunaStageRewardItemData* stage = CurrentStageData(); mgr && stage)
        mgr->SetLuckyBoxIconSprite(_rewardBox.get(), *stage);
}

// The chest icon is set first, so the bar never fills beside the previous stage's chest.
void UITreasureProgress::Init(bool needAni) {
    RefreshChest();
    GameStateUtils::DisableContentUntil(SetProgress(needAni));
}

// Shows the score as a share of the current stage, at once or over AniSeconds, then checks for a
// claim. With PreScore 100, Score 300 and a total of 150, the range is 200, the fill 0.25 and the
// text 50/200.
engine::Routine UITreasureProgress::SetProgress(bool isNeedAni) {
    engine::Ref<UITreasureProgress> self(this);
    const LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance();
    const LunaStageRewardItemData* stage = CurrentStageData();
    if (!mgr || !stage) co_return;
    const int s = mgr->TreasureHuntData.Score();
    const int p = stage->PreScore;
    // At least 1, so that equal thresholds don't cause a division by zero.
    const int range = std::max(stage->Score - p, 1);
    const float target = std::clamp(static_cast<float>(s - p) / static_cast<float>(range), 0.0f, 1.0f);
    const float duration = isNeedAni ? AniSeconds : 0;
    auto show = [self, range](float value) {
        if (!self) return;
        self->SetFill(value);
        // Adding 0.5 before the cast rounds to the nearest whole point instead of cutting down.
        const int done = std::clamp(static_cast<int>(value * static_cast<float>(range) + 0.5f), 0, range);
        widgets::SetText(self->_progressText.get(), widgets::Fmt(std::string("{0}/{1}"), done, range));
    };
    if (duration <= 0) {
        show(target);
        // Written again from the integers, since turning a float fill back into points can be off
        // by some points in very large ranges.
        widgets::SetText(_progressText.get(), widgets::Fmt(std::string("{0}/{1}"), std::clamp(s - p, 0, range), range));
        CheckStageReward();
        co_return;
    }
    // The score is captured when the tween starts, so the final text matches the bar's target,
    // while CheckStageReward reads the manager's score anew.
    engine::anim::Tweens::Value<float>(_fill, target, duration, show).SetTarget(this).OnComplete([self, s, p, range] {
        if (!self) return;
        widgets::SetText(self->_progressText.get(),
                         widgets::Fmt(std::string("{0}/{1}"), std::clamp(s - p, 0, range), range));
        self->CheckStageReward();
    });
    // The two waits add up to 1.6 s, so the caller's content lock outlasts the 0.8 s tween and the
    // claim check at its end.
    co_await engine::Seconds{duration};
    co_await engine::Seconds{duration};
}

void UITreasureProgress::CheckStageReward() {
    LunaTreasureHuntMgr* mgr = LunaTreasureHuntMgr::Instance();
    const LunaStageRewardItemData* stage = CurrentStageData();
    const LunaTreasureHuntData* data = mgr ? &mgr->TreasureHuntData : nullptr;
    // No claim is made below the threshold, for a stage whose reward has been received, or once
    // the big reward has been received; the glow is cleared in each case.
    if (!data || !stage || data->Score() < stage->Score || stage->HasReward ||
        (data->BigRewardData && data->BigRewardData->HasReward)) {
        widgets::Show(_effectGo.get(), false);
        return;
    }
    widgets::Show(_effectGo.get(), true);
    if (_boxAnim) {
        // An earlier claim leaves this animator disabled, so it is enabled before Play.
        _boxAnim->set_enabled(true);
        _boxAnim->Play(ANI_LOOP);
    }
    engine::Ref<UITreasureProgress> self(this);
    GameStateUtils::DisableContentUntil(mgr->RequestStageReward(
        data->CurrentStageLevel + 1,
        [self] {
            if (!self) return;
            widgets::Show(self->_effectGo.get(), false);
            if (self->_boxAnim) self->_boxAnim->set_enabled(false);
            // Disabling the animator freezes the box at whatever angle it had reached, so it is
            // set upright again.
            if (self->_rewardBox) self->_rewardBox->transform().set_localEulerAngles({0, 0, 0});
        },
        [self] {
            if (self) GameStateUtils::DisableContentUntil(self->PlayStageChange());
        }));
}

// Waits for the reward display to close, plays the bar's change animation with chest and text
// hidden, then shows the next stage. Each wait is followed by a check of self, because the
// component may be gone by then.
engine::Routine UITreasureProgress::PlayStageChange() {
    engine::Ref<UITreasureProgress> self(this);
    const engine::Until shown{[] {
        RewardMgr* rewards = RewardMgr::Instance();
        return !rewards || !rewards->IsDisplayingReward();
    }};
    co_await shown;
    if (!self) co_return;
    // Set before Play, so that an event from the clip can clear it and not be overwritten.
    IsPlayAni = true;
    widgets::Show(_rewardBoxGo.get(), false);
    if (_progressText) _progressText->gameObject().SetActive(false);
    // An asset without the clip has no events to wait for.
    if (_animator && _animator->HasState(0, engine::anim::Animator::StringToHash(ANI_ACTIVE))) {
        _animator->Play(ANI_ACTIVE);
    } else {
        // Does what the clip's events would do: empties the bar and lets the wait below end at
        // once.
        SetFill(0);
        IsPlayAni = false;
    }
    const engine::Until ended{[self] { return !self || !self->IsPlayAni; }};
    co_await ended;
    if (!self) co_return;
    widgets::Show(_rewardBoxGo.get(), true);
    if (_progressText) _progressText->gameObject().SetActive(true);
    Init(true);
    // Raised as soon as Init returns, without waiting for the new fill to finish.
    EventCenter::Invoke(EventNames::LunaTreasureHuntBetChange);
}

void UITreasureProgress::OnAnimEvent(const engine::anim::AnimationEvent& e) { OnAnimationEvent(e.functionName); }

void UITreasureProgress::OnAnimationEvent(const std::string& name) {
    if (name == "resetProgress")
        SetFill(0);
    else
        IsPlayAni = false;
}

// The event's value is ignored; SetProgress reads the total from the manager.
void UITreasureProgress::OnScoreChange(const std::int64_t&) { GameStateUtils::DisableContentUntil(SetProgress(true)); }

void UITreasureProgress::ShowRewardPreview() {
    const LunaStageRewardItemData* stage = CurrentStageData();
    // An open preview is left alone, and a stage without rewards opens none.
    if (!_tapItem || _tapItem->IsShowing() || !stage || !stage->Reward || stage->Reward->RewardCount() == 0) return;
    const int columns = stage->Reward->RewardCount() > 1 ? 2 : 1;
    if (_gridLayout && _rewardContainerTrans)
        if (auto* rect = _rewardContainerTrans->gameObject().GetComponent<engine::ui::RectTransform>()) {
            // Width of one or two columns with the gaps between them. For cells of 100, spacing 10
            // and padding 20 in total, two columns need 230 and one needs 120; the height is left
            // unchanged.
            const float width = _gridLayout->cellSize().x * static_cast<float>(columns) +
                                static_cast<float>(_gridLayout->padding().horizontal()) +
                                _gridLayout->spacing().x * static_cast<float>(columns - 1);
            rect->set_sizeDelta({width, rect->sizeDelta().y});
        }
    if (_rewardTemplate && _rewardContainerTrans)
        stage->Reward->ShowByAutoLoadPreviewItem(*_rewardTemplate, *_rewardContainerTrans, _rewardItemList);
    _tapItem->Show();
}

void UITreasureProgress::OnBundleLoaded(const PropertyItem& prop) {
    const LunaStageRewardItemData* stage = CurrentStageData();
    if (stage && prop.Key == PropertyNames::LuckyBox && prop.SubKey == stage->SourceID) RefreshChest();
}

}  // namespace game::treasurehunt
