/*
 * Gives IPets its fallback: state queries hand Missing false and lookups hand it null, while
 * ShowPetWindow passes just its name.
 */
#include "assets/IPets.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPets final : public NullService<IPets> {
public:
    bool IsPetWindowActive() override { return Missing("IsPetWindowActive", false); }
    void ShowPetWindow() override { Missing("ShowPetWindow"); }
    bool IsPetListVisible() override { return Missing("IsPetListVisible", false); }
    // Callers must accept null from the three lookups; it is also the interface's regular answer
    // for a card while the list is hidden.
    engine::Transform* FindPetCard(int) override { return Missing("FindPetCard", nullptr); }
    engine::Transform* GetTransForPetGuide(GuideTarget) override { return Missing("GetTransForPetGuide", nullptr); }
    engine::Transform* GetCurFlyEffectTarget() override { return Missing("GetCurFlyEffectTarget", nullptr); }
};

}  // namespace

IPets& IPets::Null() { return NullInstance<NullPets>(); }
ISLAND_SERVICE(IPets);

}  // namespace game
