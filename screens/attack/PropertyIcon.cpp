/*
 * Fills the image with the icon for its property key and subkey on start.
 */
#include "screens/attack/PropertyIcon.h"

#include "engine/ui/Graphic.h"
#include "features/reward/PropertyUtils.h"

namespace game {

void PropertyIcon::Start() { StartRoutine(PropertyUtils::SetPropertyIcon(_propertyImage.get(), _propertyKey, _subKey, {})); }

}  // namespace game
