#include "core/ISoundPlayer.h"

#include "core/KTDebug.h"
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
    return null;
}
ISLAND_SERVICE(ISoundPlayer);

}  // namespace game
