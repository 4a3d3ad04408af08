/*
 * Answers for the pet skills with no skill bar behind them: no pet is in use, a strike runs
 * straight through its steps and an experience gain ends at once.
 */
#include "features/attack/AttackPets.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullAttackPets final : public NullService<IAttackPets> {
public:
    bool IsUsingAnyPet() override { return false; }
    bool IsPlayingEffect() override { return false; }
    bool IsUsingPet(int) override { return false; }
};

}  // namespace

engine::Routine IAttackPets::UseEelSkill(engine::Vector3, AttackEelSteps steps) {
    // An empty step is skipped, because calling an empty std::function throws.
    for (const auto* step : {&steps.moveCamera, &steps.shield, &steps.turtleDefend, &steps.hit})
        if (*step) (*step)();
    co_return;
}

engine::Routine IAttackPets::GainExp(std::shared_ptr<const pb::PetItem>, std::int64_t) { co_return; }

IAttackPets& IAttackPets::Null() { return NullInstance<NullAttackPets>(); }

ISLAND_SERVICE(IAttackPets);

}  // namespace game
