#pragma once
// The invite block of a window: one button per share way the switch entry of the
// window's kind allows, reward bubbles over the rewarded ways, or a single
// account-binding button for guests. The horizontal variant lays out up to three buttons
// in the order the entry lists its ways.

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "ui/IInvites.h"
#include "ui/ShareTypes.h"

namespace game {

class InviteButtons : public engine::Component {
public:
    static constexpr const char* BindButtonImageKey = "FBBtn.Connect";
    static constexpr const char* CdnImageDirectory = "img/changeLog/";

    // Set on the asset.
    engine::Ref<engine::ui::Button> _bindBtn;
    engine::Ref<engine::ui::Button> _dialogueBtn, _shareBtn, _localShareBtn;
    std::string _dialogueBtnKey, _shareBtnKey, _localShareBtnKey;
    std::shared_ptr<engine::assets::Sprite> _dialogueDefaultSprite, _shareDefaultSprite, _localShareDefaultSprite;
    ShareType _shareType = ShareType::InviteShare;

    // Called by the owning window when it opens.
    void Init(ShareType shareType);

    bool CanShowInvite() const;
    bool IsDialogueEnable() const { return _switchConfig->IsShareEnable(ShareWay::Dialogue); }
    bool IsShareEnable() const { return _switchConfig->IsShareEnable(ShareWay::ShareAll); }
    bool IsLocalShareEnable() const { return _switchConfig->IsShareEnable(ShareWay::ShareLocal); }
    bool EnableReward() const { return _switchConfig->IsRewardEnable(); }
    const IShareSwitchConfig& switchConfig() const { return *_switchConfig; }

    virtual void OnButtonsEnable() {}
    virtual void OnButtonsDisable() {}
    virtual void ShowContentByInviteType();
    virtual void SetupRewardBubble();
    // The send reward of the way: messenger for ShareAll, dialogue for Dialogue.
    virtual std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way);
    virtual void OnSendDialogueResult(const PlatformSocialResult& result);
    virtual void OnSendShareResult(const PlatformSocialResult& result);
    virtual void OnSendShareLocalResult(const PlatformSocialResult& /*result*/) {}
    virtual void SetRewardBubbleActive();
    // Sends of the way still below their maximum, and rewards on.
    virtual bool IsCanGetReward(ShareWay way);

    void OnEnable() override { OnButtonsEnable(); }
    void OnDisable() override { OnButtonsDisable(); }
    void RemapReferences(const engine::CloneMap& map) override;

protected:
    using ResultHandler = void (InviteButtons::*)(const PlatformSocialResult&);

    // Steps shared with the variant: "Buttons" only for signed-in players, the binding
    // button only for guests. False for a guest (nothing more to show).
    bool ShowInviteOrBinding();
    // Shows or hides the button; a shown one gets its CDN picture (and the default
    // sprite until then, when given).
    void SetButtonShow(bool isShow, engine::ui::Button* button, const std::string& cdnKey,
                       const std::shared_ptr<engine::assets::Sprite>& sprite);
    // The button's "Bubble", filled with the way's send reward when there is one.
    engine::GameObject* SetupBubble(engine::ui::Button* button, ShareWay way);
    void SetBubbleActive(engine::GameObject* bubble, ShareWay way);
    void SendInvite(ShareWay way, ResultHandler onResult);
    // Refreshes the bubbles once the reward claim of a successful send ends.
    void ClaimSendReward(const PlatformSocialResult& result, void (IInvites::*request)(std::function<void()>));

    void OnBindClick();
    void OnDialogueClick() { SendInvite(ShareWay::Dialogue, &InviteButtons::OnSendDialogueResult); }
    void OnShareClick() { SendInvite(ShareWay::ShareAll, &InviteButtons::OnSendShareResult); }
    void OnLocalShareClick() { SendInvite(ShareWay::ShareLocal, &InviteButtons::OnSendShareLocalResult); }

    engine::Ref<engine::GameObject> _dialogueRewardBubbleGO, _shareAllRewardBubbleGO;
    engine::Ref<engine::GameObject> _inviteButtonsGO;
    ShareSwitchConfigPtr _switchConfig = std::make_shared<const EmptyShareSwitchConfig>();

private:
    void InitUI();
    bool _uiInited = false;
};

// One button of the horizontal block: its way, CDN picture key, text key, action and
// picture until the CDN one arrives. The empty record (way None) never shows.
struct ButtonInfo {
    ShareWay Way = ShareWay::None;
    std::string ImageKey;
    std::string TextKey;
    std::function<void()> OnClick;
    std::shared_ptr<engine::assets::Sprite> DefaultSprite;

    ButtonInfo() = default;
    ButtonInfo(ShareWay way, std::string imageKey, std::string textKey, std::function<void()> onClick,
               std::shared_ptr<engine::assets::Sprite> defaultSprite)
        : Way(way),
          ImageKey(std::move(imageKey)),
          TextKey(std::move(textKey)),
          OnClick(std::move(onClick)),
          DefaultSprite(std::move(defaultSprite)) {}
};

// Left, right and an extra text button, from positions 0, 1 and 2 of the entry's ways.
class InviteButtons_CustomHorizontal : public InviteButtons {
public:
    static constexpr int LeftButtonIndex = 0, RightButtonIndex = 1, ExtraButtonIndex = 2;

    // Set on the asset.
    engine::Ref<engine::ui::Button> _leftButton, _rightButton, _extraButton;
    engine::Ref<engine::ui::Text> _extraButtonText;

    void ShowContentByInviteType() override;
    void SetupRewardBubble() override;
    void SetRewardBubbleActive() override;

    const ButtonInfo& leftButtonInfo() const { return _leftButtonInfo; }
    const ButtonInfo& rightButtonInfo() const { return _rightButtonInfo; }
    const ButtonInfo& extraButtonInfo() const { return _extraButtonInfo; }

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void InitHorizontal();
    ButtonInfo MakeButtonInfo(int index);
    void OnLeftClick() { Run(_leftButtonInfo); }
    void OnRightClick() { Run(_rightButtonInfo); }
    void OnExtraClick() { Run(_extraButtonInfo); }
    static void Run(const ButtonInfo& info) {
        if (info.OnClick) info.OnClick();
    }

    engine::Ref<engine::GameObject> _leftRewardBubbleGO, _rightRewardBubbleGO;
    ButtonInfo _leftButtonInfo, _rightButtonInfo, _extraButtonInfo;
    bool _hasInit = false;
};

}  // namespace game
