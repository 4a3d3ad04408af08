/*
 * Fills the panel's reward items on open and, on close, passes the info to a coroutine that
 * finishes it. The stored info links the two: OnOpen sets it and OnClose takes it out, so one
 * opening hands it over at most once. OnAwake has to run first, because OnOpen shows no items
 * without the template and container found there.
 */
#include "screens/island/UIRushIslandRewardPanel.h"

#include "assets/AudioPlayer.h"
#include "core/CoroutineProxy.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Selectable.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game::island {

void UIRushIslandRewardPanel::OnAwake() {
    engine::Transform* content = transform().Find("Content");
    if (!content) return;
    _anim = content->gameObject().GetComponent<engine::anim::Animator>();
    if (_anim) _anim->animationEvent += {this, &UIRushIslandRewardPanel::OnAnimationEvent};
    for (int i = 0; i < content->childCount(); ++i) {
        engine::Transform* child = content->GetChild(i);
        if (child->gameObject().name() == "Button") {
            if (engine::Transform* take = child->Find("ButtonTakeReward"))
                if (auto* button = take->gameObject().GetComponent<engine::ui::Button>())
                    button->onClick().AddListener(
                        engine::ui::UIEvent<>::Listener(this, &UIRushIslandRewardPanel::OnRewardBtnClick));
        } else if (child->gameObject().name() == "Reward") {
            _rewardTrans = child;
            if (child->childCount() > 0) {
                _rewardPreviewTemplate = &child->GetChild(0)->gameObject();
                // The first child is both the template and the first item, so the list already has
                // one entry before the first opening.
                _rewardItemList.push_back(&RewardPreviewItem::Of(*_rewardPreviewTemplate));
            }
        }
    }
}

void UIRushIslandRewardPanel::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    // The string parameter wins over the function name: parameter "stop" plays the stop sound
    // whatever the function is called.
    OnAnimEvent(e.stringParameter.empty() ? e.functionName : e.stringParameter);
}

void UIRushIslandRewardPanel::OnAnimEvent(std::string_view name) {
    if (name == "start") AudioPlayer::Play("MutipleWheelOpen.mp3");
    else if (name == "stop") AudioPlayer::Play("WheelEventReward.mp3");
}

void UIRushIslandRewardPanel::OnOpen(const std::shared_ptr<RewardDisplayInfo>& p) {
    if (!p) {
        // Drops the info of an earlier opening, so OnClose has nothing to finish.
        _rewardInfo.reset();
        LogWrongOpenParams();
        CloseWithoutParam();
        return;
    }
    _rewardInfo = p;
    AudioPlayer::Play("PieceGet.mp3");
    if (_rewardPreviewTemplate && _rewardTrans && _rewardInfo->commonRewardData)
        _rewardInfo->commonRewardData->ShowByAutoLoadPreviewItem(*_rewardPreviewTemplate, *_rewardTrans, _rewardItemList);
}

void UIRushIslandRewardPanel::OnRewardBtnClick() { CloseWithoutParam(); }

void UIRushIslandRewardPanel::OnClose() {
    UIWin::OnClose();
    // Emptying the member first makes a repeated OnClose return early.
    auto info = std::exchange(_rewardInfo, nullptr);
    if (!info) return;
    // The callback shares ownership, so the info outlives this method and the panel.
    auto done = [info] { info->Finish(0); };
    CoroutineProxy::Start(RewardMgr::TryShowSpecialRewardDisplay(info->commonRewardData, std::move(done)));
}

}  // namespace game::island
