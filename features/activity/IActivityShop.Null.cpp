/*
 * Gives callers a shop object when none is provided; placing a daily pack then only passes the
 * method's name to Missing.
 */
#include "core/NullService.h"
#include "features/activity/IActivityShop.h"

namespace game::activity {

namespace {

class NullDailyPackShop final : public NullService<IDailyPackShop> {
public:
    void PlaceDailyPack(int) override { Missing("PlaceDailyPack"); }
};

}  // namespace

IDailyPackShop& IDailyPackShop::Null() { return NullInstance<NullDailyPackShop>(); }

ISLAND_SERVICE(IDailyPackShop);

}  // namespace game::activity
