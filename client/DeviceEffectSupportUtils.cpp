/*
 * Turns its object off at creation when the device's rating lies below the component's own lowest
 * quality.
 */
#include "client/DeviceEffectSupportUtils.h"

#include "engine/GameObject.h"

namespace game {

bool DeviceEffectSupportUtils::IsDeviceSupportEffect(DeviceQuality::Level lowestSupportQuality) {
    return DeviceQuality::level() >= lowestSupportQuality;
}

void DeviceEffectSupportUtils::Awake() { gameObject().SetActive(IsDeviceSupportEffect(_lowestQuality)); }

}  // namespace game
