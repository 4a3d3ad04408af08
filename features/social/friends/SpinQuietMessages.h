#pragma once
// The quiet messages ("sendHeart") that tell platform friends about a spin. The gifting
// code talks to this seam, not to QuietMgr directly, so a test can answer each message
// the way a player or the network would.

#include <memory>
#include <string>
#include <vector>

#include "ui/ShareTypes.h"

namespace game {

class FriendData;

class SpinQuietMessages {
public:
    virtual ~SpinQuietMessages() = default;
    // The switch of "sendHeart" allows either way of sending.
    virtual bool AllowsEither();
    // Sends to one friend, without general result tips.
    virtual void SendQuiet(const std::shared_ptr<FriendData>& friendData, PlatformSocialCallback callback);
    // Sends to the list directly, without general result tips.
    virtual void SendQuiet(const std::vector<std::shared_ptr<FriendData>>& friends, PlatformSocialCallback callback);
    // Lets the player pick from the list (the quiet-message list window, result tips on).
    virtual void ShowQuietFriendList(const std::vector<std::shared_ptr<FriendData>>& friends,
                                     PlatformSocialCallback callback);
};

}  // namespace game
