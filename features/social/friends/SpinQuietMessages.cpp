/*
 * Sends the spin messages either straight through QuietMgr or by way of a window where the player
 * picks the recipients. A direct send hands the callback on at once. The window path keeps it
 * inside the message parameter until the window closes, then passes it on with the send or answers
 * it itself.
 */
#include "features/social/friends/SpinQuietMessages.h"

#include "core/CoroutineProxy.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/QuietMgr.h"
#include "features/social/SocialWinParams.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

bool SpinQuietMessages::AllowsEither() {
    PlatformSocialMgr* platform = PlatformSocialMgr::Instance();
    if (!platform) return false;
    const auto config = platform->GetQuietSwitchConfig(ShareType::sendHeart);
    // A missing configuration counts as switched off, the same as a missing platform manager.
    return config && config->IsShareEnable(ShareWay::Either);
}

void SpinQuietMessages::SendQuiet(const std::shared_ptr<FriendData>& friendData, PlatformSocialCallback callback) {
    QuietMgr::SendQuiet(ShareType::sendHeart, friendData, std::move(callback), false, ShareActive::Invite);
}

void SpinQuietMessages::SendQuiet(const std::vector<std::shared_ptr<FriendData>>& friends,
                                  PlatformSocialCallback callback) {
    QuietMgr::SendQuiet(ShareType::sendHeart, friends, std::move(callback), false, ShareActive::Invite);
}

void SpinQuietMessages::ShowQuietFriendList(const std::vector<std::shared_ptr<FriendData>>& friends,
                                            PlatformSocialCallback callback) {
    // As QuietMgr.ShowQuietFriendList, except that a list closed without a pick answers
    // Cancel: a batch of sends waits for every list it opened.
    auto* manager = UIManager::Instance();
    if (Global::IsHideShareEntry || !manager) {
        // No window was opened, so the answer is a failure with the cancel flag off, given before
        // this call returns.
        if (callback) callback(PlatformSocialResult(false, false));
        return;
    }
    // The callback moves into the parameter here; from now on it can be reached only through
    // QuietResultCallback.
    QuietMessageParam param(ShareType::sendHeart, ShareActive::Invite, std::move(callback), nullptr, true);
    // The lambda is mutable because a send moves the parameter out of it, which leaves it good for
    // one close only.
    auto onClose = [param = std::move(param)](const WinClosed<QuietFriendList>& closed) mutable {
        const QuietFriendList* picked = closed.result;
        auto* mgr = PlatformSocialMgr::Instance();
        // A window closed without a result, an empty pick and a platform manager gone in the
        // meantime all end as Cancel.
        if (!picked || picked->empty() || !mgr) {
            if (param.QuietResultCallback) param.QuietResultCallback(PlatformSocialResult(false, true));
            return;
        }
        param.SetupFriendList(picked);
        mgr->SendQuiet(std::move(param));
    };
    CoroutineProxy::Start(manager->OpenWin(
        WindowIds::UIQuietMessageListPanel, std::move(onClose),
        UIQuietMessageListPanelData(ShareType::sendHeart, FriendSendEnergyMgr::Text("UI.quietMessage.tittle.informFriend"),
                                             FriendSendEnergyMgr::Text("UI.quietMessage.energy"), friends)));
}

}  // namespace game
