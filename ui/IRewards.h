#pragma once
// What the notices and the rich texts ask of the reward feature's property table.
// Until the reward feature provides it, a property has no name and no icon.

#include <string>
#include <string_view>

#include "engine/EngineFwd.h"
#include "engine/Routine.h"

namespace game {

class IRewards {
public:
    static constexpr std::string_view ServiceName = "IRewards";
    static IRewards& Null();
    virtual ~IRewards() = default;

    // The shown name of a property (PropertyUtils.GetPropertyNameText).
    virtual std::string GetPropertyNameText(const std::string& propertyKey, int propId) = 0;
    // Ends once the image shows the property's icon (PropertyUtils.SetPropertyIcon); an
    // icon nobody has leaves it without a sprite.
    virtual engine::Routine SetPropertyIcon(engine::ui::Image* image, std::string propertyKey) = 0;
};

}  // namespace game
