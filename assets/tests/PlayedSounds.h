#pragma once
// What a test of code that plays sounds observes: the names asked of the audio player
// since the fixture began or last cleared them, from its play log.

#include <algorithm>
#include <string>
#include <vector>

#include "assets/AudioPlayer.h"

namespace game::test {

class PlayedSounds {
public:
    std::vector<std::string> played() const {
        if (!AudioPlayer::HasInstance()) return {};
        const auto& log = AudioPlayer::Instance().PlayLog();
        const auto since = static_cast<std::size_t>(std::max(PlayingAudio::increment - from_, 0));
        const std::size_t n = std::min(since, log.size());
        return {log.end() - static_cast<std::ptrdiff_t>(n), log.end()};
    }
    int Count(const std::string& name) const {
        const std::vector<std::string> all = played();
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
    void clear() { from_ = PlayingAudio::increment; }

private:
    int from_ = 0;
};

}  // namespace game::test
