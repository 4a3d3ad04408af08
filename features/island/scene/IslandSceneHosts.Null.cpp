#include "features/island/scene/IslandSceneHosts.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSelfIslandHost final : public ISelfIslandHost {
public:
    void Decorate(engine::GameObject&) override { Services::LogMissing(ServiceName, "Decorate"); }
    void VibrateShort() override { Services::LogMissing(ServiceName, "VibrateShort"); }
};

class NullVisitIslandHost final : public IVisitIslandHost {
public:
    void Decorate(engine::GameObject&) override { Services::LogMissing(ServiceName, "Decorate"); }
};

class NullAttackPetChoice final : public IAttackPetChoice {
public:
    int ChosenPet() override { return 0; }
};

}  // namespace

ISelfIslandHost& ISelfIslandHost::Null() {
    static NullSelfIslandHost instance;
    return instance;
}

IVisitIslandHost& IVisitIslandHost::Null() {
    static NullVisitIslandHost instance;
    return instance;
}

IAttackPetChoice& IAttackPetChoice::Null() {
    static NullAttackPetChoice instance;
    return instance;
}

ISLAND_SERVICE(ISelfIslandHost);
ISLAND_SERVICE(IVisitIslandHost);
ISLAND_SERVICE(IAttackPetChoice);

}  // namespace game
