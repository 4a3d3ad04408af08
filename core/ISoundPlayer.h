#pragma once
// The asset layer's sound player (AudioPlayer.Play), above core. Unprovided: a sound
// is only logged.

#include <string>
#include <string_view>

namespace game {

class ISoundPlayer {
public:
    static constexpr std::string_view ServiceName = "ISoundPlayer";
    static ISoundPlayer& Null();
    virtual ~ISoundPlayer() = default;

    virtual void PlaySound(const std::string& soundName) = 0;
};

}  // namespace game
