#pragma once
// The platform sign-in bonus, offered before the out-of-energy offers when it is due. Its
// rule and window belong to the game's start-up layer, which provides this; without it the
// bonus is never due.

#include <string_view>

namespace game {

class IPlatformBonusOffer {
public:
    static constexpr std::string_view ServiceName = "IPlatformBonusOffer";
    static IPlatformBonusOffer& Null();
    virtual ~IPlatformBonusOffer() = default;

    virtual bool IsDue() = 0;
    virtual void Show() = 0;
};

}  // namespace game
