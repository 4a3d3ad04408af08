#pragma once
// What the game state reads of the start-up (the build's settings, the login platform,
// the iOS bridge), provided by the client's settings at boot. Without a provider: version
// code 0, not international, not a guest, the engine's version, the main variant.

#include <cstdint>
#include <string>
#include <string_view>

#include "sdk/core/EnumExtensions.h"

namespace game {

// The build platform variants (the build's settings name one).
enum class Platform : std::int32_t { Marrowby = 0, RovIdo = 1, VOZU = 2 };

class IStartSource {
public:
    static constexpr std::string_view ServiceName = "IStartSource";
    static IStartSource& Null();
    virtual ~IStartSource() = default;

    virtual int VersionCode() = 0;
    virtual bool IsInternational() = 0;
    // The current login platform is the guest one.
    virtual bool IsGuest() = 0;
    // The app's version as the iOS bridge gives it.
    virtual std::string NativeVersion() = 0;
    virtual Platform CurrentPlatform() = 0;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::Platform> {
    static constexpr EnumMember<game::Platform> members[] = {
        {game::Platform::Marrowby, "Marrowby"},
        {game::Platform::RovIdo, "RovIdo"},
        {game::Platform::VOZU, "VOZU"},
    };
};
