#pragma once
// An image that shows the icon of the player property its asset names.

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Object.h"

namespace game {

class PropertyIcon : public engine::Component {
public:
    std::string _propertyKey;
    std::int32_t _subKey = 0;
    engine::Ref<engine::ui::Image> _propertyImage;

    void Start() override;
};

}  // namespace game
