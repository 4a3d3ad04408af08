#pragma once
// The icon of a score type key, shared by the event and union windows that list what
// scores: the pets' types take their pet icon, other types the wheel event's score icon
// of that name or else the slot machine's item icon. Each comes with the scale to show
// it at (1 for all of them today).

#include <memory>
#include <string_view>

#include "engine/EngineFwd.h"

namespace game::slot {

struct TypeIcon {
    std::shared_ptr<engine::assets::Sprite> sprite;  // null when no set has it
    float scale = 1;
};

TypeIcon GetTypeIconSprite(std::string_view scoreType);

}  // namespace game::slot
