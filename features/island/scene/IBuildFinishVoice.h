#pragma once
// The tutorial's cheer for a finished building, which the guides' voice player owns.
// Unprovided, the cheer is only logged.

#include <string_view>

namespace game::island {

class IBuildFinishVoice {
public:
    static constexpr std::string_view ServiceName = "IBuildFinishVoice";
    static IBuildFinishVoice& Null();
    virtual ~IBuildFinishVoice() = default;

    // GuideAudioPlayer.PlayBuildFinishAudio: one of the voice lines over lowered music.
    virtual void PlayBuildFinishAudio() = 0;
};

}  // namespace game::island
