#pragma once
// What the lower layers ask of the pet windows (IPets), answered by UIPetMgr. A
// component on the managers' object; it withdraws the service when it goes.

#include "assets/IPets.h"
#include "core/GameComponent.h"
#include "engine/Component.h"

namespace game::pet {

class PetWindowServices : public GameComponent, public IPets {
public:
    void Awake() override;

    bool IsPetWindowActive() override;
    void ShowPetWindow() override;
    bool IsPetListVisible() override;
    engine::Transform* FindPetCard(int id) override;
    engine::Transform* GetTransForPetGuide(GuideTarget which) override;
    engine::Transform* GetCurFlyEffectTarget() override;
};

}  // namespace game::pet
