/*
 * Runs the window that presents a finished island and hands control back to the passage that
 * opened it. Opening fills the texts, cuts the hole in the background and stores the confirm
 * action; enabling starts the animator and moves the camera with input blocked, after which the
 * share toggle may appear. Confirming runs the stored action at once or goes through the share and
 * its reward first. Closing is a separate path: the HideNewIslandPanel event leads to
 * OnHideComplete, directly or by way of the hide animation.
 */
#include "screens/island/UIFindNewIsland.h"

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/KTDebug.h"
#include "core/PlayerBaseData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/ComponentAt.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewItem.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/PlatformSocialSwitchConfig.h"
#include "features/social/ShareToggle.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameCamera.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Widgets.h"

namespace game::island {

void UIFindNewIsland::OnAwake() {
    _islandName = engine::ComponentAt<engine::ui::Text>(transform(), "IslandName");
    _content = engine::ComponentAt<engine::ui::Text>(transform(), "Content");
    _myName = engine::ComponentAt<engine::ui::Text>(transform(), "MyName");
    _shareToggle = engine::ComponentAt<ShareToggle>(transform(), "ShareToggle");
    if (engine::GameObject* item = widgets::FindGo(transform(), "ShareReward")) _shareReward = &RewardPreviewItem::Of(*item);
    _captureImage = widgets::FindGo(transform(), "CaptureImage");
    _frameObj = widgets::FindGo(transform(), "Frame");
    _ImageBg = engine::ComponentAt<engine::ui::RawImage>(transform(), "ImageBg");
    _ImageBgCenterFrame = engine::ComponentAt<engine::ui::RawImage>(transform(), "ImageBgCenterFrame");
    _confirmButton = engine::ComponentAt<engine::ui::Button>(transform(), "ConfirmButton");

    if (PlatformSocialMgr* social = PlatformSocialMgr::Instance())
        _shareSwitchConfig = social->GetShareSwitchConfig(ShareType::FindIsland);
    if (_shareToggle) _shareToggle->Init(ShareType::FindIsland);
    _animator = gameObject().GetComponent<engine::anim::Animator>();
    if (_animator) {
        // Kept off until OnWinEnable, so the animation does not start before the window is
        // enabled.
        _animator->set_enabled(false);
        _animator->animationEvent += {this, &UIFindNewIsland::OnAnimationEvent};
    }
    widgets::Show(_captureImage.get(), false);
    // Its own copy, so the hole's parameters touch only this window.
    if (_ImageBg && _ImageBg->material())
        _ImageBg->set_material(std::make_shared<engine::assets::Material>(*_ImageBg->material()));
    if (_confirmButton)
        _confirmButton->onClick().AddListener(engine::ui::UIEvent<>::Listener(this, &UIFindNewIsland::OnConfirmBtnClick));
}

void UIFindNewIsland::OnWinEnable() {
    if (_animator) _animator->set_enabled(true);
    // Input stays blocked until the camera has arrived and ShowBtnToggle has run, so the player
    // cannot confirm before the share choice is settled.
    GameStateUtils::DisableInputUntil(StartRoutine(TransCamera()));
    EventCenter::AddListener(EventNames::HideNewIslandPanel, {this, &UIFindNewIsland::PlayHideAni}, WhileEnabled());
}

engine::Routine UIFindNewIsland::TransCamera() {
    // The window opens before the share entry is decided, even without a camera move.
    co_await engine::NextFrame{};
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(CameraStatus::FinishIslandShare);
    ShowBtnToggle();
}

void UIFindNewIsland::OnOpen(const std::optional<std::function<void()>>& p) {
    InitUI();
    // Opening without an action clears any action left from an earlier opening, and RunOnConfirm
    // then does nothing.
    _onConfirm = p ? *p : std::function<void()>{};
}

void UIFindNewIsland::InitUI() {
    // ShowBtnToggle shows it again after the camera move. Running InitUI later than that would
    // hide the share entry.
    widgets::Show(_shareToggle.get(), false);
    if (_ImageBgCenterFrame && _ImageBg && _ImageBg->material()) {
        engine::Vector3 corners[4] = {};
        if (engine::ui::RectTransform* rect = _ImageBgCenterFrame->rectTransform()) rect->GetWorldCorners(corners);
        const engine::Camera* ui = Global::UiCamera();
        // Corners 0 and 2 are diagonal opposites, bottom left and top right, so these two points
        // are enough to describe the whole frame.
        const engine::Vector2 min = engine::ui::RectTransformUtility::WorldToScreenPoint(ui, corners[0]);
        const engine::Vector2 max = engine::ui::RectTransformUtility::WorldToScreenPoint(ui, corners[2]);
        const float cx = (min.x + max.x) * 0.5f, cy = (min.y + max.y) * 0.5f;
        const float rx = (max.x - min.x) * 0.5f * HoleScale, ry = (max.y - min.y) * 0.5f * HoleScale;
        const float w = static_cast<float>(std::max(1, engine::Screen::width()));
        const float h = static_cast<float>(std::max(1, engine::Screen::height()));
        // The shader vector holds centre and radii as fractions of the screen. On a 1000 x 2000
        // screen, a frame from (200, 800) to (800, 1400) has its centre at (500, 1100) and radii
        // of 300 * 0.85 = 255, which gives (0.5, 0.55, 0.255, 0.1275). The lower limit of 1 on
        // width and height prevents a division by zero.
        _ImageBg->material()->SetVector("_HollowTexCenterRadius", {cx / w, cy / h, rx / w, ry / h});
    }
    const IslandData* island = FindNewIslandMgr::CurrentIslandData();
    if (_islandName)
        _islandName->set_text(Services::Get<IBuildHost>().GetIslandNameById(island ? island->islandId : 0));
    // Undoes the hiding done by OnConfirmBtnClick, so a reopened window shows its text again.
    if (_content) _content->set_enabled(true);
    if (_myName && Global::userData) _myName->set_text(Global::userData->BaseData()->Name);
}

void UIFindNewIsland::ShowBtnToggle() {
    // Leaves the toggle hidden, as InitUI set it.
    if (Global::IsHideShareEntry) return;
    widgets::Show(_shareToggle.get(), true);
    FindNewIslandMgr* mgr = FindNewIslandMgr::Instance();
    std::shared_ptr<RewardData> reward = mgr ? mgr->ShareReward() : nullptr;
    if (!_shareReward) return;
    if (reward) reward->ShowForRewardPreviewItem({_shareReward.get()});
    // The reward preview needs both a reward with at least one entry and a share configuration
    // that enables rewards. The toggle itself does not depend on either, so sharing can be offered
    // without a reward.
    const bool hasEntry = reward && reward->RewardCount() > 0;
    const bool enabled = _shareSwitchConfig && _shareSwitchConfig->IsRewardEnable();
    _shareReward->gameObject().SetActive(hasEntry && enabled);
}

void UIFindNewIsland::OnConfirmBtnClick() {
    if (_content) _content->set_enabled(false);
    if (_shareToggle && _shareToggle->IsOn()) {
        // Sharing finishes later, possibly after the window is gone. The Ref then tests false and
        // the result is dropped, where a bare this would dangle.
        _shareToggle->Share([self = engine::Ref<UIFindNewIsland>(this)](const PlatformSocialResult& result) {
            if (self) self->ToShareFinishCallBack(result);
        });
        return;
    }
    RunOnConfirm();
}

void UIFindNewIsland::ToShareFinishCallBack(const PlatformSocialResult& result) {
    ShowShareInfo(false);
    if (result.IsSucc()) {
        // Input is blocked while the server is asked, so a second tap on confirm cannot start
        // another share or run the action early.
        GameStateUtils::DisableInputUntil(StartRoutine(GetShareReward()));
        return;
    }
    RunOnConfirm();
}

// Swaps two sets of widgets: true shows the capture image and the toggle and hides the frame and
// the island name, false does the reverse. After a share this also takes the toggle away.
void UIFindNewIsland::ShowShareInfo(bool isShow) {
    widgets::Show(_frameObj.get(), !isShow);
    widgets::Show(_islandName.get(), !isShow);
    widgets::Show(_captureImage.get(), isShow);
    widgets::Show(_shareToggle.get(), isShow);
}

engine::Routine UIFindNewIsland::GetShareReward() {
    const pb::PlanetShareRewardReq request;
    auto operation = HTTP::Call<pb::CMD_PLANET_SHARE_REWARD_REQ>(request, true);
    co_await HTTP::YieldReturnOperation(operation, false);
    const auto* reply = operation.Reply();
    // Only a reply with a header, code 0 and at least one reward counts, and only the first reward
    // is displayed. Everything else falls through to RunOnConfirm below, so a failed request does
    // not hold the player here.
    if (reply && reply->has_head() && reply->head().code() == 0 && reply->rewards_size() > 0) {
        auto info = RewardMgr::GetRewardDisplayInfo(&reply->rewards(0));
        if (info && info->HasRewardToDisplay()) {
            // Copied so that the callback does not need this window, which may be closed before
            // the reward display completes. The co_return after Display keeps the action from also
            // running at the end of this routine.
            auto onConfirm = _onConfirm;
            info->MultipleWithBox("").SetCompleteCallback([onConfirm] {
                if (onConfirm) onConfirm();
            });
            info->Display();
            co_return;
        }
    }
    // A refusal, no reply, or a success without a reward: the passage goes on.
    RunOnConfirm();
}

void UIFindNewIsland::RunOnConfirm() {
    // Running the action does not itself close the window; that happens through PlayHideAni.
    if (_onConfirm) _onConfirm();
}

void UIFindNewIsland::PlayHideAni() {
    // All three conditions are needed because closing relies on an event from the animation. An
    // inactive animator, or one without a "Hide" parameter, would never send it and the window
    // would stay open, so the close is then done directly.
    if (_animator && _animator->isActiveAndEnabled() && _animator->HasParameter("Hide")) {
        _animator->SetTrigger("Hide");
        return;
    }
    OnHideComplete();
}

void UIFindNewIsland::OnAnimationEvent(const engine::anim::AnimationEvent& e) {
    // The name must match the event placed in the hide animation; other animation events are
    // ignored.
    if (e.functionName == "OnHideComplete") OnHideComplete();
}

void UIFindNewIsland::OnHideComplete() { CloseWithoutParam(); }

}  // namespace game::island
