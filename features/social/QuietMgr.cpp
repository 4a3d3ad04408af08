/*
 * Turns requests for quiet messages into a QuietMessageParam and passes it to the platform
 * manager. Direct sends go through the list overload, while the picker opens a window first and
 * sends from its close handler. Requests refused at the start, because entries are hidden or a
 * manager is absent, are answered through the callback before the call returns.
 */
#include "features/social/QuietMgr.h"

#include "core/CoroutineProxy.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/SocialWinParams.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

void QuietMgr::SendQuiet(ShareType type, const std::shared_ptr<FriendData>& friendData,
                         PlatformSocialCallback callback, bool showGeneralResultTips, ShareActive activeType) {
    // The single friend becomes a list of one so that the checks live in one place; a null friend
    // ends up as an empty recipient list.
    SendQuiet(type, std::vector<std::shared_ptr<FriendData>>{friendData}, std::move(callback), showGeneralResultTips,
              activeType);
}

void QuietMgr::SendQuiet(ShareType type, const std::vector<std::shared_ptr<FriendData>>& friends,
                         PlatformSocialCallback callback, bool showGeneralResultTips, ShareActive activeType) {
    auto* mgr = PlatformSocialMgr::Instance();
    if (Global::IsHideShareEntry || !mgr) {
        if (callback) callback(PlatformSocialResult(false, false));
        return;
    }
    // The address of friends is needed only during construction, which copies out the platform
    // ids, so the caller's vector need not outlive this call.
    mgr->SendQuiet(QuietMessageParam(type, activeType, std::move(callback), &friends, showGeneralResultTips));
}

void QuietMgr::ShowQuietFriendList(QuietMessageParam param, const std::vector<std::shared_ptr<FriendData>>& friends,
                                   const std::string& title, const std::string& bottomTips) {
    auto* manager = UIManager::Instance();
    if (Global::IsHideShareEntry || !manager) {
        if (param.QuietResultCallback) param.QuietResultCallback(PlatformSocialResult(false, false));
        return;
    }
    // Copied out before param is moved into the handler, because the panel data below still needs
    // the type.
    const ShareType type = param.Type;
    // The handler owns the request while the window is open. It is mutable because it replaces the
    // recipients with the picked friends and then moves the request out, which makes it good for
    // one send.
    auto onClose = [param = std::move(param)](const WinClosed<QuietFriendList>& closed) mutable {
        const QuietFriendList* picked = closed.result;
        auto* mgr = PlatformSocialMgr::Instance();
        if (!picked || picked->empty() || !mgr) return;
        param.SetupFriendList(picked);
        mgr->SendQuiet(std::move(param));
    };
    CoroutineProxy::Start(manager->OpenWin(WindowIds::UIQuietMessageListPanel, std::move(onClose),
                                           UIQuietMessageListPanelData(type, title, bottomTips, friends)));
}

}  // namespace game
