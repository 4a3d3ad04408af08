#pragma once
// The energy bottle's asset, registered in PrefabRegistry under
// "Advertising/EnergyBottleEntrance" so that the packed bundle's prefab entry can build it:
// the root holds the entrance; "Bottle" the model with its animator (triggers "Show" and
// "Click", back to "Idle" after each), "IdleEffect" a particle system, and "Button" the
// 3D button with its box collider.

namespace game {

// Idempotent.
void RegisterEnergyBottlePrefab();

}  // namespace game
