/*
 * Runs one share offer from window to reward. Show stores the callback and the subsidy and opens
 * the window, whose close reaches OnConfirmShare; that hands the chosen ShareParam to the
 * platform, and OnShareResult turns the outcome into an answer and, after a success, starts the
 * reward claim.
 */
#include "features/social/SocialShareMgr.h"

#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/ShareToggle.h"
#include "features/social/SocialWinParams.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

bool SocialShareMgr::IsShareEnable(ShareType type) { return IsSocialShareEnable(type); }

void SocialShareMgr::ClearDataAndStatus() {
    _sceneData.reset();
    _shareCallBack = nullptr;
}

// Runs a local copy, so a callback that calls Show or clears the manager can replace
// _shareCallBack without destroying the function being run.
void SocialShareMgr::CallBack(bool isCancel, bool isSuccess) {
    // Kept: a later answer of the same offer reaches the same callback.
    if (auto callback = _shareCallBack) callback(isCancel, isSuccess);
}

// The callback is stored before the check so that a refused offer is answered through CallBack
// too.
void SocialShareMgr::Show(SocialShareSubsidy data, ShareCallback callback, bool isAuto) {
    _shareCallBack = std::move(callback);
    auto* manager = UIManager::Instance();
    if (!IsShareEnable(data.ShareType) || !manager) {
        KTDebug::LogWarning(LogTag(), "No enable to show SocialShare");
        CallBack(true, false);
        return;
    }
    // Copied before the next line moves data into the window's parameter; the claim in
    // OnShareResult needs it later.
    _sceneData = data;
    SocailShareShowInfo info(std::move(data), isAuto ? ShareOpenType::Auto : ShareOpenType::Initiative);
    engine::Ref<SocialShareMgr> self(this);
    auto onClose = [self](const WinClosed<ShareParam>& closed) {
        if (self) self->OnConfirmShare(closed);
    };
    CoroutineProxy::Start(manager->OpenWin(WindowIds::UISocialShare, std::move(onClose), std::move(info)));
}

void SocialShareMgr::OnConfirmShare(const WinClosed<ShareParam>& closed) {
    const ShareParam* param = closed.result;
    auto* platform = PlatformSocialMgr::Instance();
    if (!param || !platform) {
        CallBack(true, false);
        return;
    }
    // No answer is given here: the callback waits for OnShareResult.
    platform->Share(*param);
}

void SocialShareMgr::OnShareResult(const PlatformSocialResult& result) {
    switch (result.Flag) {
        case PlatformSocialResultFlag::Cancel:
            CallBack(true, false);
            break;
        case PlatformSocialResultFlag::Succ:
            CallBack(false, true);
            if (_sceneData) CoroutineProxy::Start(Services::Get<ISceneSubsidyReward>().GetReward(*_sceneData, true));
            break;
        default:
            CallBack(false, false);
            break;
    }
}

}  // namespace game
