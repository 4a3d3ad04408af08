#pragma once
// Hides an effect at creation on devices rated below the effect's lowest quality, so
// costly effects marked Medium or High disappear on weaker phones.

#include "client/DeviceQuality.h"
#include "engine/Component.h"

namespace game {

class DeviceEffectSupportUtils : public engine::Component {
public:
    DeviceQuality::Level _lowestQuality = DeviceQuality::Level::Low;

    // Whether the device's rating is at least the given level.
    static bool IsDeviceSupportEffect(DeviceQuality::Level lowestSupportQuality);

    void Awake() override;
};

}  // namespace game
