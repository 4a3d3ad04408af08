#pragma once
// The feature list's entries of the pets.

#include "engine/EngineFwd.h"

namespace game::features {

void StartPetPrefabs(engine::GameObject* go);
void AddPetMgr(engine::GameObject* go);
void AddPetSkillServices(engine::GameObject* go);
void AddPetWindowServices(engine::GameObject* go);

}  // namespace game::features
