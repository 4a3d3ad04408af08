#pragma once
// What pushes about the player's own island do while the player is online: an attack
// ("Fire"), a raid on the coins ("Steal") and buildings changed on the server, for
// example repaired by a friend ("Architecture"). Registered while the manager lives.
// A "Fire" or "Steal" without the other player's profile shows its banner with an empty
// name and no picture.

#include <functional>
#include <memory>

#include "core/ComponentSingleton.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"

namespace pb {
class BroadcastFired;
class BroadcastStolen;
}  // namespace pb

namespace game {

class OnlineInformData;

class IslandPushes : public ComponentSingleton<IslandPushes> {
public:
    static constexpr float ShieldBannerDelay = 0.5f;

    void OnAwake() override;
    void OnDestroyed() override;

    void OnSelfBeAttacked(const pb::BroadcastFired& fired);
    void OnSelfBeStolen(const pb::BroadcastStolen& stolen);
    void OnArchitecture(const Json& frame);

private:
    static engine::Routine AttackedTips(std::shared_ptr<OnlineInformData> banner, float delay);
};

}  // namespace game
