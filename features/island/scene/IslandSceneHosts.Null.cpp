/*
 * Gives the scene something to call until the real hosts are provided: requests to act are passed
 * to Missing and change nothing, while the question about the pet gets a normal answer.
 */
#include "features/island/scene/IslandSceneHosts.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullSelfIslandHost final : public NullService<ISelfIslandHost> {
public:
    void Decorate(engine::GameObject&) override { Missing("Decorate"); }
    void VibrateShort() override { Missing("VibrateShort"); }
};

class NullVisitIslandHost final : public NullService<IVisitIslandHost> {
public:
    void Decorate(engine::GameObject&) override { Missing("Decorate"); }
};

class NullAttackPetChoice final : public NullService<IAttackPetChoice> {
public:
    // Zero already means that no pet is chosen, so this does not go through Missing.
    int ChosenPet() override { return 0; }
};

}  // namespace

ISelfIslandHost& ISelfIslandHost::Null() { return NullInstance<NullSelfIslandHost>(); }

IVisitIslandHost& IVisitIslandHost::Null() { return NullInstance<NullVisitIslandHost>(); }

IAttackPetChoice& IAttackPetChoice::Null() { return NullInstance<NullAttackPetChoice>(); }

ISLAND_SERVICE(ISelfIslandHost);
ISLAND_SERVICE(IVisitIslandHost);
ISLAND_SERVICE(IAttackPetChoice);

}  // namespace game
