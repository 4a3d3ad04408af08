/*
 * Shows the reward of a filled level in its own window, flies it from the bar to the middle and
 * grants it when the player takes it. OnOpen places the items over their counterparts on the bar,
 * then string events from the animation drive the sounds and the flight. The take button starts a
 * routine that shows the reward display, finishes the server info and closes the window. The open
 * parameter is shared by these steps and decides in each whether a limited reward takes part.
 */
#include "screens/activity/UIWheelEventRewardPresentation.h"

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "core/Language.h"
#include "core/ScreenAdaptation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Ease.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/activity/wheel/ActDataWheelEvent.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

// ---- the open parameter ----

bool WheelRewardPresentationParam::HasLimitedReward() const {
    // The registry is asked on every call, so OnOpen, the move event and Take each get the state
    // of that moment. A null reward or one without a key counts as no limited reward.
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    return registry && registry->IsActivityShow(ActivityName::WheelLimitedTime) && LimitedRewardData &&
           !LimitedRewardData->PropertyKey().empty();
}

RewardDetailPtr WheelRewardPresentationParam::Reward() const {
    const RewardDetailPtr& shown = ShownReward;
    // Without a shown reward the server's list is not consulted at all. A fresh empty object is
    // returned instead of null, because Take dereferences the result.
    if (!shown || !RewardServerInfo || !RewardServerInfo->commonRewardData) return std::make_shared<RewardDetailData>();
    const auto& list = RewardServerInfo->commonRewardData->DetailRwardList;
    if (list.empty()) return std::make_shared<RewardDetailData>();
    // With list keys A and B, a shown key of B gives the second entry, while a shown key of C
    // matches nothing and falls through to A's entry.
    for (const RewardDetailPtr& reward : list)
        if (reward && reward->PropertyKey() == shown->PropertyKey()) return reward;
    return list.front();
}

// ---- the window ----

engine::Routine UIWheelEventRewardPresentation::Show(std::shared_ptr<OpenParam> openParam, UIWin::CloseCallback onClose) {
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        // The callback still runs when there is no window manager, so a caller that waits for the
        // close, as the bar does, is not left waiting.
        if (onClose) onClose({});
        co_return;
    }
    co_await ui->OpenWin(WindowIds::UIWheelEventRewardPresentation, std::move(onClose), std::move(openParam));
}

void UIWheelEventRewardPresentation::OnAwake() {
    engine::Transform* content = transform().Find("Concent");
    // Without this child the references below stay unset, which is why later methods test each one
    // before use.
    if (!content) return;
    _anim = content->gameObject().GetComponent<engine::anim::Animator>();
    if (auto* relay = content->gameObject().GetComponent<AnimEventTransmit>()) {
        // The relay keeps this callback, so it captures a Ref and drops events that come after the
        // window is gone.
        engine::Ref<UIWheelEventRewardPresentation> self(this);
        relay->callBackString = [self](const std::string& name) {
            if (self) self->OnAnimEvent(name);
        };
    }
    if (engine::Transform* button = content->Find("Button")) {
        _buttonGO = &button->gameObject();
        auto* take = button->gameObject().GetComponent<engine::ui::Button>();
        // The button component may sit on the node itself or on its first child.
        if (!take && button->childCount() > 0) take = button->GetChild(0)->gameObject().GetComponent<engine::ui::Button>();
        if (take) take->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIWheelEventRewardPresentation::OnTake));
    }
    if (engine::Transform* title = content->Find("Title")) _titleText = title->gameObject().GetComponent<engine::ui::Text>();
    if (engine::Transform* reward = content->Find("Reward")) {
        _rewardRectTrans = reward->gameObject().GetComponent<engine::ui::RectTransform>();
        _rewardItem = &RewardPreviewItem::Of(reward->gameObject());
    }
    if (engine::Transform* limited = content->Find("LimitedReward")) {
        _limitedRewardRectTrans = limited->gameObject().GetComponent<engine::ui::RectTransform>();
        _limitedRewardItem = &RewardPreviewItem::Of(limited->gameObject());
    }
}

void UIWheelEventRewardPresentation::PlaceAt(engine::ui::RectTransform& rect, engine::Transform* source) {
    if (!source) return;
    engine::Vector3 world = source->position();
    GameCamera* rig = Global::Camera();
    engine::Camera* gameCamera = rig ? rig->CameraComponent() : nullptr;
    engine::Camera* uiCamera = Global::UiCamera();
    // The source is seen by the game camera and the window by the UI camera, so the point goes
    // through screen space to land on the same pixel. If either camera is missing, the world
    // position is used unchanged.
    if (gameCamera && uiCamera) world = uiCamera->ScreenToWorldPoint(gameCamera->WorldToScreenPoint(world));
    rect.set_position(world);
    engine::Vector3 local = rect.localPosition();
    // The camera conversion can leave a depth offset, so the rect is put back into its parent's
    // plane.
    local.z = 0;
    rect.set_localPosition(local);
}

void UIWheelEventRewardPresentation::OnOpen(const std::shared_ptr<WheelRewardPresentationParam>& p) {
    if (!p) {
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _openParam = p;
    // Take leaves this flag set, so it is cleared here for the next opening.
    _taking = false;
    if (_openParam->OnBeginShow) _openParam->OnBeginShow();
    if (_rewardRectTrans) {
        _rewardRectTrans->gameObject().SetActive(true);
        PlaceAt(*_rewardRectTrans, _openParam->RewardItem ? &_openParam->RewardItem->transform() : nullptr);
    }
    if (_rewardItem) _rewardItem->SetItem(_openParam->Reward());
    const bool limited = _openParam->HasLimitedReward();
    if (_limitedRewardRectTrans) {
        _limitedRewardRectTrans->gameObject().SetActive(limited);
        if (limited) PlaceAt(*_limitedRewardRectTrans, _openParam->LimitedRewardTrans.get());
    }
    if (limited && _limitedRewardItem) _limitedRewardItem->SetItem(_openParam->LimitedRewardData);
    if (_buttonGO) _buttonGO->SetActive(true);
    _title = limited ? Language::GetText("WheelEvent.Reward.TitleWithLimitedReward") : std::string();
    // Only a limited reward has a title: without one nothing of it shows.
    if (_titleText) {
        _titleText->set_text(_title);
        _titleText->gameObject().SetActive(!_title.empty());
    }
}

void UIWheelEventRewardPresentation::OnAnimEvent(const std::string& name) {
    if (!_openParam) return;
    if (name == AnimEventParam_Start) {
        AudioPlayer::Play("MutipleWheelOpen.mp3");
    } else if (name == AnimEventParam_Move) {
        AudioPlayer::Play("PieceGet.mp3");
        const bool limited = _openParam->HasLimitedReward();
        auto move = [](engine::ui::RectTransform* rect, engine::Vector2 to) {
            if (!rect) return;
            engine::Ref<engine::ui::RectTransform> target(rect);
            const engine::Vector2 from = rect->anchoredPosition();
            // The value runs from 0 to 1 and blends both axes. From (-300, 200) to (0, 85), t =
            // 0.5 gives (-150, 142.5). The Ref lets the tween outlast the rect.
            engine::anim::Tweens::Value<float>(0, 1, MoveDuration, [target, from, to](float t) {
                if (target) target->set_anchoredPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            }).SetEase(engine::anim::Ease::Linear);
        };
        if (limited) {
            // Two rewards end side by side, 140 units either side of the centre; a single one ends
            // in the middle and higher up.
            move(_rewardRectTrans.get(), {-140, 47});
            move(_limitedRewardRectTrans.get(), {140, 47});
        } else {
            move(_rewardRectTrans.get(), {0, 85});
        }
        if (_anim) _anim->SetTrigger(TriggerNormal);
    } else if (name == AnimEventParam_Stop) {
        AudioPlayer::Play("WheelEventReward.mp3");
    }
}

void UIWheelEventRewardPresentation::OnTake() {
    // A second press while the first is being handled must not grant the reward again.
    if (_taking || !_openParam) return;
    _taking = true;
    CoroutineProxy::Start(Take());
}

engine::Routine UIWheelEventRewardPresentation::Take() {
    engine::Ref<UIWheelEventRewardPresentation> self(this);
    // This copy keeps the parameter alive through the wait below, even if the window is destroyed
    // meanwhile.
    std::shared_ptr<OpenParam> param = _openParam;
    if (_anim) _anim->SetTrigger(TriggerFinish);
    if (_buttonGO) _buttonGO->SetActive(false);
    if (_rewardRectTrans) _rewardRectTrans->gameObject().SetActive(false);
    if (_limitedRewardRectTrans) _limitedRewardRectTrans->gameObject().SetActive(false);
    auto granted = std::make_shared<RewardData>();
    // The level's reward is added as a copy, so the server's list entry is not the object handed
    // on; the limited reward is shared as it is.
    granted->AddReward(std::make_shared<RewardDetailData>(*param->Reward()));
    if (param->HasLimitedReward()) granted->AddReward(param->LimitedRewardData);
    co_await RewardMgr::TryShowSpecialRewardDisplay(granted, {});
    // Finish follows the reward display and does not depend on the window still existing; only the
    // close needs that.
    if (param->RewardServerInfo) param->RewardServerInfo->Finish(0);
    if (self) CloseWithoutParam();
}

}  // namespace game::activity
