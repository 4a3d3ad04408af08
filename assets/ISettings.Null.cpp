#include "assets/ISettings.h"

#include "core/Services.h"

namespace game {

namespace {

// The device preferences' default volume.
constexpr float kDefaultVolume = 0.8f;

class NullSettings final : public ISettings {
public:
    float sound() override {
        Services::LogMissing(ServiceName, "sound");
        return kDefaultVolume;
    }
    float music() override {
        Services::LogMissing(ServiceName, "music");
        return kDefaultVolume;
    }
};

}  // namespace

ISettings& ISettings::Null() {
    static NullSettings null;
    return null;
}
ISLAND_SERVICE(ISettings);

}  // namespace game
