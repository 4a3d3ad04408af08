#pragma once
// The invite-friends window (43): the reward per invited player, the progress towards
// the next stage reward, the invite buttons, and the presentation of the players who
// arrived through the player's invitations. Each presentation counts one of them into
// the progress; a completed stage closes the window, shows the stage reward and opens
// it again. Its data and requests are InviteMgr's.
//
// Read first: InitUI, PlayInviteReward, OnCheckInviteStageReward.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "features/activity/invite/InviteMgr.h"
#include "ui/ShareTypes.h"
#include "ui/WindowBase.h"

namespace game {

class InviteButtons;
class RewardData;

// The stage progress bar: a sliced fill and its "{0}/{1}" text.
class UIInviteFriendsProgress : public engine::Component {
public:
    static constexpr float TweenSeconds = 0.8f;

    // Set on the asset.
    engine::Ref<engine::ui::Image> _progress;
    engine::Ref<engine::ui::Text> _progressText;

    void InitProgress(int cur, int need);
    // Moves the fill to invited / need, then lets the manager count the invitation in;
    // ends a tween's length after the tween.
    engine::Routine SetProgress(int invited, int need);

    // A stage that needs nothing reads full; the fill stays within 0 and 1.
    static float Fraction(int cur, int need);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Show(float fill, int cur, int need);
};

class UIInviteFriend : public UIWinOf<std::optional<ShareType>, bool> {
public:
    static constexpr const char* AssetPath = "InviteFriend/UIInviteFriend";
    static constexpr const char* ANI_HEADPIC = "InviteFriend_HeadPic_Anim";
    static constexpr const char* ANI_INSTRUCTIONS = "InviteFriend_Instructions_Anim";
    static constexpr const char* ANI_TOPTEXT = "InviteFriend_TopText_Anim";
    static constexpr const char* ANI_HEADINFO = "InviteFriend_HeadlnfoBg_Anim";
    static constexpr const char* ANI_INVITERNAME = "InviteFriend_NewInviterName_Anim";
    static constexpr const char* ANI_RESET = "reset";
    static constexpr const char* BoxShakeAnimation = "shake";
    static constexpr float BoxShakeSpeed = 0.5f;
    static constexpr float BoxShakePause = 2.5f;
    static constexpr int HeadPictureSize = 160;
    // The platform never answers a picture request in some failures: the presentation
    // goes on without the picture after this long.
    static constexpr float HeadPictureTimeLimit = 3.0f;

    // Set on the asset.
    engine::Ref<engine::ui::Button> _closeButton, _rewardPreviewButton;
    engine::Ref<InviteButtons> _inviteButtons;
    engine::Ref<engine::Transform> _headInfoTrans, _instructionsTrans;
    engine::Ref<engine::ui::Text> _inviteRewardNum, _newInviterRewardNum, _newInviterName;
    engine::Ref<engine::anim::Animator> _headPicAnim, _instructionsAnim, _headInfoBgAnim;
    engine::Ref<engine::ui::Image> _headPicImg;
    engine::Ref<UIInviteFriendsProgress> _progress;
    engine::Ref<engine::anim::SkeletonGraphic> _boxSpine;
    engine::Ref<engine::GameObject> _rewardBoxGo;
    std::vector<engine::Ref<engine::GameObject>> _rewardsList;
    engine::Ref<engine::GameObject> _tapShowItem;

    void OnAwake() override;
    void OnOpen(const std::optional<ShareType>& type) override;
    void RemapReferences(const engine::CloneMap& map) override;

    engine::Routine UpdateInviteData();
    void InitUI(bool hasNew);
    engine::Routine PlayInviteReward();
    engine::Routine PlaySingleInviteReward();
    void HeadSuccCallback(const std::optional<std::string>& picture);
    void OnAniCallback();
    void OnCheckInviteStageReward(const bool& value);
    void CloseInviteFriend();
    void ShowRewardPreview();
    engine::Routine SpineBoxShake();

    // The presentations of one run: all inviters once every stage is done, else no more
    // than the current stage still needs.
    static int LoopTime(bool allStagesDone, int needInviteNum, int curInviteNum, int inviters);

    // ---- state, for the windows that follow it and for tests ----
    ShareType shareType() const { return _shareType; }
    int curStage() const { return _curStage; }
    int curInviteNum() const { return _curInviteNum; }
    int needInviteNum() const { return _needInviteNum; }
    int loopTime() const { return _loopTime; }
    bool hasStageUp() const { return _hasStageUp; }
    bool hasReward() const { return _hasReward; }
    bool presenting() const { return _presentation.IsRunning(); }
    const std::shared_ptr<RewardData>& curStageRewardData() const { return _curStageRewardData; }
    const std::vector<activity::InviterHeadInfo>& pendingInviters() const;

private:
    static activity::InviteMgr* Mgr() { return activity::InviteMgr::Instance(); }
    void ResetTriggers();
    void OnHeadPicEvent(const engine::anim::AnimationEvent& event);
    void OnCloseClick() { CloseInviteFriend(); }
    void OnPreviewClick() { ShowRewardPreview(); }

    std::shared_ptr<RewardData> _curRewardData;
    std::shared_ptr<RewardData> _curStageRewardData;
    int _curStage = 0;
    int _curInviteNum = 0;
    int _needInviteNum = 0;
    int _loopTime = 0;
    ShareType _shareType = ShareType::InviteShare;
    bool _hasStageUp = false;
    bool _hasReward = false;
    bool _progressUpComplete = false;
    bool _fbPicComplete = false;
    // Which picture request the presentation waits for, so a late answer to an earlier
    // one is ignored.
    int _headRequest = 0;
    // The manager's own list once a presentation starts (entries are taken out of it).
    bool _usesManagerList = false;
    engine::RoutineHandle _presentation;
};

}  // namespace game
