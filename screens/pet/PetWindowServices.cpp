/*
 * Answers the questions about the pet windows by passing each one to the UIPetMgr instance, so the
 * answers follow the manager's state at the moment of the call.
 */
#include "screens/pet/PetWindowServices.h"

#include "core/Services.h"
#include "engine/Transform.h"
#include "screens/pet/UIPetCard.h"
#include "screens/pet/UIPetMgr.h"

namespace game::pet {

void PetWindowServices::Awake() { Services::Provide<IPets>(*this, this); }

bool PetWindowServices::IsPetWindowActive() { return UIPetMgr::Instance()->Active(); }
void PetWindowServices::ShowPetWindow() { UIPetMgr::Instance()->Show(); }
bool PetWindowServices::IsPetListVisible() { return UIPetMgr::Instance()->Is1stActive(); }

engine::Transform* PetWindowServices::FindPetCard(int id) {
    UIPetCard* card = UIPetMgr::Instance()->FindPetCard(id);
    // Null tells the caller that the manager found no card for this id; the test also keeps
    // transform() from being called through a null pointer.
    return card ? &card->transform() : nullptr;
}

engine::Transform* PetWindowServices::GetTransForPetGuide(GuideTarget which) {
    return UIPetMgr::Instance()->GetTransForPetGuide(which);
}

engine::Transform* PetWindowServices::GetCurFlyEffectTarget() { return UIPetMgr::Instance()->GetCurFlyEffectTarget(); }

}  // namespace game::pet
