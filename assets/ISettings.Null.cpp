/*
 * Gives ISettings its fallback: both volumes hand Missing the same non-zero default, so players
 * that ask early are not muted.
 */
#include "assets/ISettings.h"

#include "core/NullService.h"

namespace game {

namespace {

// The device preferences' default volume.
constexpr float kDefaultVolume = 0.8f;

class NullSettings final : public NullService<ISettings> {
public:
    float sound() override { return Missing("sound", kDefaultVolume); }
    float music() override { return Missing("music", kDefaultVolume); }
};

}  // namespace

ISettings& ISettings::Null() { return NullInstance<NullSettings>(); }
ISLAND_SERVICE(ISettings);

}  // namespace game
