#pragma once
// The layout record ("Config") each island bundle carries: where the five building
// places put their ruins, effects, hits, models and target bubbles, in the island's
// local space.

#include <array>
#include <climits>

#include "engine/Math.h"

namespace game::island {

struct SerializableTransform {
    engine::Vector3 position{};
    engine::Vector3 eulerAngles{};
    engine::Vector3 scale{};
};

struct IslandConfig {
    static constexpr int Places = 5;
    // The marker of an unset position.
    static constexpr float Unset = static_cast<float>(INT_MIN);
    static engine::Vector3 FlaseValue() { return {Unset, Unset, Unset}; }

    std::array<SerializableTransform, Places> destory{};  // a zero scale: no ruin
    std::array<engine::Vector3, Places> damage{};
    std::array<engine::Vector3, Places> bomb{};
    std::array<engine::Vector3, Places> build{};
    std::array<engine::Vector3, Places> attackSelect{};
    engine::Vector3 treasure{};
};

}  // namespace game::island
