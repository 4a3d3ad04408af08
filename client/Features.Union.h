#pragma once
// The feature list's entries of unions: the core, its windows, the tree, the store and
// the union championship.

#include "engine/EngineFwd.h"

namespace game::features {

void StartUnionPrefabs(engine::GameObject* go);
void StartUnionChampionshipPrefabs(engine::GameObject* go);
void StartUnionDonatePrefabs(engine::GameObject* go);
void StartUnionTargetPrefabs(engine::GameObject* go);
void StartUnionStorePrefabs(engine::GameObject* go);
void AddUnionManager(engine::GameObject* go);
void AddUnionUIManager(engine::GameObject* go);
void AddUnionTargetMgr(engine::GameObject* go);
void AddUnionChampionshipMgr(engine::GameObject* go);

}  // namespace game::features
