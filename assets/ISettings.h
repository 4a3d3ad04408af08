#pragma once
// The player's sound settings as the audio players read them (the main feature's
// settings). Until the main feature provides them, both volumes are the device
// preferences' defaults.

#include <string_view>

namespace game {

class ISettings {
public:
    static constexpr std::string_view ServiceName = "ISettings";
    static ISettings& Null();
    virtual ~ISettings() = default;

    // The volumes: the device preference, or 0 while switched off.
    virtual float sound() = 0;
    virtual float music() = 0;
};

}  // namespace game
