#pragma once
// The new-island window: the island just finished under a hollow mask, the player's
// name, and an optional share that earns the island's share reward (370020). Opened with
// the passage's on-confirm action; confirming (after a share and its reward, when the
// player ticked it) runs it. "HideNewIslandPanel" plays its hide animation, whose end
// closes it; without an animation it closes at once.

#include <any>
#include <functional>
#include <memory>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/WindowBase.h"

namespace game {
class PlatformSocialResult;
class PlatformSocialSwitchConfig;
class RewardPreviewItem;
class ShareToggle;
}  // namespace game

namespace game::island {

class UIFindNewIsland : public UIWinOf<std::optional<std::function<void()>>> {
public:
    static constexpr const char* AssetPath = "NewIsland/UINewIsland";
    // The hole is a little smaller than the frame that marks it.
    static constexpr float HoleScale = 0.85f;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::optional<std::function<void()>>& p) override;

    void OnConfirmBtnClick();
    void ToShareFinishCallBack(const PlatformSocialResult& result);
    void ShowShareInfo(bool isShow);
    void PlayHideAni();
    void OnHideComplete();

    // Seen by tests.
    engine::ui::Text* islandName() const { return _islandName.get(); }
    engine::ui::Text* content() const { return _content.get(); }
    engine::ui::Text* myName() const { return _myName.get(); }
    ShareToggle* shareToggle() const { return _shareToggle.get(); }
    RewardPreviewItem* shareReward() const { return _shareReward.get(); }
    engine::GameObject* captureImage() const { return _captureImage.get(); }
    engine::GameObject* frame() const { return _frameObj.get(); }
    engine::ui::RawImage* imageBg() const { return _ImageBg.get(); }
    engine::ui::Button* confirmButton() const { return _confirmButton.get(); }

private:
    engine::Routine TransCamera();
    engine::Routine GetShareReward();
    void InitUI();
    void ShowBtnToggle();
    void RunOnConfirm();
    void OnAnimationEvent(const engine::anim::AnimationEvent& e);

    engine::Ref<engine::ui::Text> _islandName, _content, _myName;
    engine::Ref<ShareToggle> _shareToggle;
    engine::Ref<RewardPreviewItem> _shareReward;
    engine::Ref<engine::GameObject> _captureImage, _frameObj;
    engine::Ref<engine::ui::RawImage> _ImageBg, _ImageBgCenterFrame;
    engine::Ref<engine::ui::Button> _confirmButton;
    engine::Ref<engine::anim::Animator> _animator;
    std::shared_ptr<const PlatformSocialSwitchConfig> _shareSwitchConfig;
    std::function<void()> _onConfirm;
};

}  // namespace game::island
