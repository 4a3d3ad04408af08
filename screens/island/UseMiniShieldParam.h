#pragma once
// The mini-shield placing window's parameter, and what "HideMiniShieldUseUI" carries when
// the window goes.

#include <optional>

#include "engine/Math.h"

namespace game::island {

struct UseMiniShieldParam {
    int BuildingIndex = 0;         // 1-based, as the mini-shield data numbers it
    engine::Vector3 IconPosition;  // the part item's marker, where the shield flies to
};

struct MiniShieldUseEnded {
    std::optional<UseMiniShieldParam> placed;  // none: the player cancelled
};

}  // namespace game::island
