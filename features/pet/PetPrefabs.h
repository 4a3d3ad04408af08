#pragma once
// The pet assets, registered in PrefabRegistry under their paths so that the packed
// bundles' prefab entries can build them:
//   "Sync/Sync_Pet{id}/Model" (ids 1 to 7) and "Sync/Sync_Pet6/sharkShell": the species'
//       model component on the root, the animated mesh as its first child ("Mesh",
//       with the triggers Idle, Happy, Swim, Special and Skill; the happy state is named
//       "Happy"), the eel's "elec" glow and strike parts ("head", "camFollower",
//       "attackEffectOnBody", "attackTar", "animAttackLight"), the turtle's growth
//       animator ("Scale") on its root and its "Collider", the shark shell's mesh and
//       texture. Data: {"imgPos": [x, y, z], "detailImgPos": [...],
//       "imgAngles": [...], "imgScale": s, "detailScale": s, "extraDelay": s,
//       "extraEffectDelay": s}, each optional.
//   "Sync/Sync_Pet{id}/Effect": the species' effect object; "Sync/Sync_Pet5/BuildingRepair"
//       the starfish's repair effect, of the same kind.
//   "Sync/Sync_Pet{id}/ExtraReward": the reward object with "effectPos" and an animation
//       whose end event ("AnimInvoke") ends the show. Data: {"length": s} (default 1.5),
//       {"noEvent": true} or {"noEffectPos": true} for malformed assets in tests.
//   "Sync/Sync_Pet/Effect": the coin effect of the extra reward.
//   "Sync/Sync_Pet/PetCamera": the stage: a camera (off) and the stage component on the
//       root, "container" with the pet holder "PetHolder" 6 units in front of it.

#include <memory>

#include "engine/EngineFwd.h"

namespace game::pet {

// Idempotent.
void RegisterPetPrefabs();
// The motion controller of the model assets.
std::shared_ptr<engine::anim::AnimatorController> PetMotionController();

}  // namespace game::pet
