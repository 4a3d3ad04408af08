#pragma once
// The scene-subsidy entrances' asset, registered in PrefabRegistry so that the packed
// bundles' prefab entries can build it:
//   "Advertising/SceneSubsidyEntrances"  a group: the anchor on the root and one entrance
//       per element of the data's "entrances", [{"name", "kind", "sceneType"}], "kind"
//       being "Scene" (the default), "Lottery" (with its "RedPoint"), "RecoverPetEnergy" or
//       "Storage" (with its "Spine": "open" and "loop", and the stored offers' fly
//       anchor). Each entrance is a button of its name.

#include <string>

#include "engine/EngineFwd.h"

namespace game {

class SceneSubsidyEntrance;

// One entrance of `kind` as a child of `parent`; null for an unknown kind.
SceneSubsidyEntrance* BuildSceneSubsidyEntrance(engine::GameObject& parent, const std::string& kind,
                                                const std::string& name, const std::string& sceneType);

// Idempotent.
void RegisterSceneSubsidyEntrancePrefabs();

}  // namespace game
