/*
 * Turns both forms of a quiet message into one list request for the social manager, or fails it on
 * the spot when sending is off or there is no manager.
 */
#include "features/social/platform/QuietMgr.h"

#include "features/social/platform/PlatformSocialMgr.h"
#include "state/Global.h"

namespace game {

void QuietMgr::SendQuiet(ShareType type, const std::shared_ptr<FriendData>& friendData,
                         PlatformSocialCallback callback, bool showGeneralResultTips, ShareActive activeType) {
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
    // The list travels by address. In the single-friend form it is a temporary that ends with this
    // call, so the pointer can't be kept.
    mgr->SendQuiet(QuietMessageParam(type, activeType, std::move(callback), &friends, showGeneralResultTips));
}

}  // namespace game
