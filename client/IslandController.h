#pragma once
// The component beside the player's own island in the main scene: it publishes the
// island as Global::selfIsland and turns game events into what happens on it (the
// level-up effect of a built or repaired building, the won shield, the build effect,
// another player's attack, the passage to the next island).

#include <cstdint>
#include <memory>

#include "core/EventNames.h"
#include "core/GameComponent.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class RectTransform;
}
namespace pb {
class BroadcastFired;
}

namespace game {

class Island;
class BuildEffect;

class IslandController : public GameComponent {
public:
    static constexpr const char* LogTag = "IslandController";

    // The island's canvas, where the build effect goes.
    engine::Ref<engine::Transform> canvas;

    void Awake() override;
    void OnEnable() override;

    engine::Routine TryPassIsland();
    engine::Routine SelfBeAttacked(std::shared_ptr<const pb::BroadcastFired> info);
    engine::Routine ShowAttackedEffect(int buildingIndex, bool isDefend, bool isMiniShieldDefend);

    void OnBuild(const island::ShowBuildInfo& info);
    void OnRecoverBuilding(const std::int32_t& index);
    void OnGetShield();
    void OnBuildEffect();
    void OnSelfBeAttacked(const std::shared_ptr<const pb::BroadcastFired>& info);
    void OnCameraChange(const CameraStatus& status);

private:
    engine::Ref<Island> _island;
    engine::Ref<BuildEffect> _buildEffect;
};

}  // namespace game
