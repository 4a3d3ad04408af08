/*
 * Supplies the fallback lottery, which returns null without calling Missing, since having no
 * landing point is a regular answer.
 */
#include "core/NullService.h"
#include "features/reward/IHammyLottery.h"

namespace game {

namespace {

class NullHammyLottery final : public NullService<IHammyLottery> {
public:
    engine::Transform* GetCurEffectTarget() override { return nullptr; }
};

}  // namespace

IHammyLottery& IHammyLottery::Null() { return NullInstance<NullHammyLottery>(); }

ISLAND_SERVICE(IHammyLottery);

}  // namespace game
