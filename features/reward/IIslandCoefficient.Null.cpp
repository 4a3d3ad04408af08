/*
 * Supplies the fallback coefficient: 1 is neutral in a product, so an amount of 250 stays 250 on
 * any island.
 */
#include "core/NullService.h"
#include "features/reward/IIslandCoefficient.h"

namespace game {

namespace {

class NullIslandCoefficient final : public NullService<IIslandCoefficient> {
public:
    float GetCoefficient(int) override { return Missing("GetCoefficient", 1.0f); }
};

}  // namespace

IIslandCoefficient& IIslandCoefficient::Null() { return NullInstance<NullIslandCoefficient>(); }

}  // namespace game
