/*
 * Gives the cards a common base that receives its content as std::any, so the base needs no
 * knowledge of what a particular card displays. The invitation card narrows this to a typed info
 * pointer and private state flags, and tells others through IsClaimable whether its reward is
 * open. The windows keep their timed work in private routines and their scene references in public
 * fields.
 */
#pragma once
// The cash-out invitation window (190, "DynamicModules/earningOnline/UIEarningOnlineInvite"):
// one card per invitation stage, the invite buttons, the time left and the way to the
// main window; and the waiting window (193) counting down to the event's start.

#include <any>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/anim/Tween.h"
#include "features/events/cashout/EarningOnlineData.h"
#include "ui/InviteButtons.h"
#include "ui/WindowBase.h"

namespace game {
// Forward declarations are enough here because these types are only held through engine::Ref.
// InviteButtons needs its full header, since a class below derives from it.
class HeadImage;
class RewardPreviewItem;
class UICdnImage;
}  // namespace game

namespace game::cashout {

// The virtual methods do nothing by default, so a subclass that leaves one out still compiles and
// ignores that call.
class EarningCheckItemBase : public engine::Component {
public:
    engine::Ref<engine::GameObject> _normalHeadGo;
    engine::Ref<engine::GameObject> _canRewardHeadGo;
    engine::Ref<engine::GameObject> _doneBgGo;
    engine::Ref<engine::GameObject> _unfinishedBgGo;
    engine::Ref<engine::GameObject> _canGetRewardEffect;
    engine::Ref<engine::ui::Button> _claimRewardBtn;
    std::int32_t _selfStage = 0;

    virtual void ClaimReward() {}
    // An override has to unpack exactly the type the caller packed: std::any_cast does not convert
    // between types, not even between related pointers.
    virtual void SetContent(const std::any& /*obj*/) {}
    virtual void FreshContent() {}
};

// One invitation stage: its reward, the friend who completed it and whether it is claimed.
class EarningInviteCheckItem : public EarningCheckItemBase {
public:
    engine::Ref<RewardPreviewItem> _previewItem;
    engine::Ref<engine::GameObject> _noFriendIcon;
    engine::Ref<HeadImage> _headImage;
    engine::Ref<engine::ui::CanvasGroup> _playerHead;
    engine::Ref<engine::GameObject> _titleNormal;
    engine::Ref<engine::GameObject> _titleRewarded;
    engine::Ref<engine::GameObject> _specialEffectGo;
    float turnOverTime = 0.2f;
    EarningInviteCheckItemInfoPtr _itemInfo;

    void Awake() override;
    void OnDestroy() override;

    void ClaimReward() override;
    void SetContent(const std::any& obj) override;
    // The arguments stand for finishReward, hasPlayerInfo and canGetReward, in that order.
    // Adjacent bools can be swapped without a compile error, so check the order at each call.
    void SetDefault() { SetItemState(false, false, false); }
    void PlayOverturnAnim(EarningInviteCheckItemInfoPtr newInfo);
    // Both flags must hold: a card in the reward state whose reward cannot be collected gives
    // false. Both start as false, so a new card is not claimable until its state has been set.
    bool IsClaimable() const { return _inRewardState && _canGetReward; }

private:
    void InitItem();
    void SetItemState(bool finishReward, bool hasPlayerInfo, bool canGetReward);
    engine::anim::Animator* ClaimAnimator() const;

    bool _inRewardState = false;
    bool _canGetReward = false;
    bool _hasPlayer = false;
    engine::anim::Sequence _flip;
};

// The invite buttons whose sends pay the event's red coins.
class EarningOnlineInviteButtons : public InviteButtons_CustomHorizontal {
public:
    std::shared_ptr<const RewardData> GetSendInviteReward(ShareWay way) override;
    void OnSendDialogueResult(const PlatformSocialResult& result) override;
    void OnSendShareResult(const PlatformSocialResult& result) override;
    void OnSendShareLocalResult(const PlatformSocialResult& result) override;
    bool IsCanGetReward(ShareWay way) override;
    void OnSendSuccess(ShareWay way);
};

class UIEarningOnlineInvite : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UIEarningOnlineInvite";
    // How long the window waits for its data before it gives up.
    static constexpr float DataWaitSeconds = 15;

    std::vector<engine::Ref<EarningInviteCheckItem>> _checkItemList;
    engine::Ref<engine::ui::Text> _timeCountText;
    engine::Ref<engine::ui::Button> _jumpBtn;
    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _notice;
    engine::Ref<EarningOnlineInviteButtons> _inviteButton;
    engine::Ref<engine::GameObject> _mask;
    float turnoverGapTime = 0.05f;

    void OnAwake() override;
    void OnWinEnable() override;
    void OnOpen(const std::any& openParams) override;

    void SetContent();
    bool IsMaskOn() const;

private:
    // Routines are coroutines that can pause between frames, so anything read before a wait may
    // have changed by the time the body resumes.
    engine::Routine TimeCount();
    engine::Routine WaitForData();
    engine::Routine TurnOver();
    void OnFreshItems(const bool& turnOver);
};

class UIEarningWaitingOnline : public UIWin {
public:
    static constexpr const char* AssetPath = "DynamicModules/earningOnline/UIEarningWaitingOnline";
    // Ends with a slash, so a file name can be appended directly.
    static constexpr const char* ImageDirectory = "img/changeLog/";

    engine::Ref<engine::ui::Button> _closeBtn;
    engine::Ref<engine::ui::Text> _showLeftTime;
    engine::Ref<UICdnImage> _bgCdnImg;

    void OnAwake() override;
    void OnOpen(const std::any& openParams) override;

private:
    engine::Routine CountDown();
};

}  // namespace game::cashout
