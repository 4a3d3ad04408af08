#pragma once
// Quiet messages to one friend, to a list of friends, or to the friends the player picks
// in the quiet-message list. Nothing is sent while share entries are hidden (store
// review, guests): the callback then gets a Fail at once.

#include <memory>
#include <string>
#include <vector>

#include "features/social/PlatformSocialTypes.h"

namespace game {

class FriendData;

class QuietMgr {
public:
    static void SendQuiet(ShareType type, const std::shared_ptr<FriendData>& friendData, PlatformSocialCallback callback,
                          bool showGeneralResultTips, ShareActive activeType = ShareActive::Invite);
    static void SendQuiet(ShareType type, const std::vector<std::shared_ptr<FriendData>>& friends,
                          PlatformSocialCallback callback, bool showGeneralResultTips,
                          ShareActive activeType = ShareActive::Invite);
    // Opens the quiet-message list with the friends; the picked ones get the message.
    // A list closed without a pick sends nothing: no callback, no report.
    static void ShowQuietFriendList(QuietMessageParam param, const std::vector<std::shared_ptr<FriendData>>& friends,
                                    const std::string& title, const std::string& bottomTips);
};

}  // namespace game
