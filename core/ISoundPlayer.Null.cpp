/*
 * Plays nothing: PlaySound logs the missing service and then the sound's name, and one shared
 * instance, reset in place through ProcessState, serves every caller of Null().
 */
#include "core/ISoundPlayer.h"

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"

namespace game {

namespace {
class NullSoundPlayer final : public ISoundPlayer {
public:
    void PlaySound(const std::string& soundName) override {
        Services::LogMissing(ServiceName, "PlaySound");
        KTDebug::LogInfo("UIUtils", "no sound player: " + soundName);
    }
};
}  // namespace

ISoundPlayer& ISoundPlayer::Null() {
    static NullSoundPlayer null;
    [[maybe_unused]] static const bool joined = ProcessState::Join("ISoundPlayer::Null", [] { null = {}; });
    return null;
}
ISLAND_SERVICE(ISoundPlayer);

}  // namespace game
