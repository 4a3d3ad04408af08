#pragma once
// What the invite widgets ask of the social feature's platform manager: the share switch
// entry of a kind, and an invitation. Until the social feature provides it, every kind's
// entry is empty (every way and the reward off) and an invitation goes nowhere.

#include <string_view>

#include "ui/ShareTypes.h"

namespace game {

class IPlatformSocial {
public:
    static constexpr std::string_view ServiceName = "IPlatformSocial";
    static IPlatformSocial& Null();
    virtual ~IPlatformSocial() = default;

    // The switch entry of the kind (PlatformSocialMgr.GetShareSwitchConfig); a provider may
    // answer null for a kind without a table row, which the widgets read as the empty entry.
    virtual ShareSwitchConfigPtr GetShareSwitchConfig(ShareType type) = 0;
    // Sends the invitation; its result comes back once through the request's callback.
    virtual void Invite(ShareParam param) = 0;
};

}  // namespace game
