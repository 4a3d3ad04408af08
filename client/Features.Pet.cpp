#include "client/Features.Pet.h"

#include "engine/GameObject.h"
#include "features/pet/PetGuide.h"
#include "features/pet/PetMgr.h"
#include "features/pet/PetPrefabs.h"
#include "screens/pet/PetSkillServices.h"
#include "screens/pet/PetUIPrefabs.h"
#include "screens/pet/PetWindowServices.h"
#include "screens/pet/UseOctopusGuide.h"

namespace game::features {

void StartPetPrefabs(engine::GameObject*) {
    pet::RegisterPetPrefabs();
    pet::RegisterPetUIPrefabs();
    pet::UseOctopusGuide::Register();
    pet::PetGuide::Register();
}

void AddPetMgr(engine::GameObject* go) { go->AddComponent<pet::PetMgr>(); }
// The skill bar of attacks, the species' strikes and the trial-card window.
void AddPetSkillServices(engine::GameObject* go) { go->AddComponent<pet::PetSkillServices>(); }
// The seabed's windows: the dolphins, the jump, the reward flight and the pet guide.
void AddPetWindowServices(engine::GameObject* go) { go->AddComponent<pet::PetWindowServices>(); }

}  // namespace game::features
