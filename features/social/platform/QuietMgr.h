#pragma once
// Quiet messages to one friend or a list of friends. Nothing is sent while share
// entries are hidden (store review, guests): the callback then gets a Fail at once.

#include <memory>
#include <vector>

#include "features/social/platform/PlatformSocialTypes.h"

namespace game {

class FriendData;

class QuietMgr {
public:
    static void SendQuiet(ShareType type, const std::shared_ptr<FriendData>& friendData, PlatformSocialCallback callback,
                          bool showGeneralResultTips, ShareActive activeType = ShareActive::Invite);
    static void SendQuiet(ShareType type, const std::vector<std::shared_ptr<FriendData>>& friends,
                          PlatformSocialCallback callback, bool showGeneralResultTips,
                          ShareActive activeType = ShareActive::Invite);
};

}  // namespace game
