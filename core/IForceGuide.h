#pragma once
// The forced guides of the guide feature (GuideMgr.IsForceGuideingById), above core:
// while one runs, the back area does not act as the back key. Unprovided: no forced
// guide runs.

#include <string_view>

namespace game {

class IForceGuide {
public:
    static constexpr std::string_view ServiceName = "IForceGuide";
    static IForceGuide& Null();
    virtual ~IForceGuide() = default;

    // Whether the forced pet guide (PetGuide.GuideId) runs.
    virtual bool IsForcePetGuide() = 0;
};

}  // namespace game
