#pragma once
// Offers a share in return for a scene subsidy's reward: the share window UISocialShare
// when the kind may be shared, the share itself through PlatformSocialMgr, and the claim
// of the reward after a successful share. One offer at a time: a new Show replaces the
// stored callback and subsidy, and every answer goes to the last callback stored.

#include <any>
#include <functional>
#include <optional>

#include "core/ComponentSingleton.h"
#include "features/social/ISceneSubsidyReward.h"
#include "ui/ShareTypes.h"
#include "ui/WinClosed.h"

namespace game {

class SocialShareMgr : public ComponentSingleton<SocialShareMgr> {
public:
    using ShareCallback = std::function<void(bool isCancel, bool isSuccess)>;

    // Not in store review, share entries shown, and the kind's row allows a dialogue or
    // Messenger share.
    static bool IsShareEnable(ShareType type);

    // Opens the share window for the subsidy, or, when its kind may not be shared, calls
    // back (cancelled, not successful) at once.
    void Show(SocialShareSubsidy data, ShareCallback callback, bool isAuto);
    // The window's close: its ShareParam shares, a close without one cancels.
    void OnConfirmShare(const WinClosed<ShareParam>& closed);
    // The share's result: the answer, and after a success the subsidy's reward.
    void OnShareResult(const PlatformSocialResult& result);

    const std::optional<SocialShareSubsidy>& sceneData() const { return _sceneData; }

    void ClearDataAndStatus() override;

private:
    void CallBack(bool isCancel, bool isSuccess);

    std::optional<SocialShareSubsidy> _sceneData;
    ShareCallback _shareCallBack;
};

}  // namespace game
