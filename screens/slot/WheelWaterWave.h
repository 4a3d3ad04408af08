#pragma once
// The spin machine's energy as water in a tank: the level follows the energy as a share
// of the normal maximum (a full tank stays just under the top, an energy maximum of 0
// shows an empty tank), and the surface is a wave drawn by the image's material, moving
// slowly while the reels stand and faster while they spin.

#include <any>
#include <cstdint>
#include <memory>

#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/EngineFwd.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace game {

class WheelWaterWave : public GameComponent {
public:
    void Awake() override;
    void OnComponentDestroy() override;
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
    void OnRefresh(const std::int64_t& args);

    // The fill for an energy and maximum.
    static float FillOf(std::int32_t energy, std::int32_t maxEnergy);
    // The wave's width rate: 1 at a half-full tank, 0.7 when empty or full.
    static float WidthRateOf(std::int32_t energy, std::int32_t maxEnergy);

    // Set in the scene asset.
    engine::Ref<engine::ui::Image> _imgWater;
    float _playingSpeed = 1;
    float _idleSpeed = 0.01f;
    float _playingWidth = 0.06f;
    float _idleWidth = 1;
    float _speedPow = 1;
    float minHeight = -0.57f;
    float maxHeight = 0.5f;

    float WaterHeight() const { return _waterHeight; }
    engine::Vector3 Move() const { return _move; }

private:
    void UpdateLevel();
    std::int32_t MaxEnergy() const;

    std::shared_ptr<engine::assets::Material> _material;
    std::int32_t _energy = 0;
    float _waterHeight = 0;
    engine::Vector3 _move{};
    bool _heightSet = false;
};

}  // namespace game
