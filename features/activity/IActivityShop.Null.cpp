#include "core/Services.h"
#include "features/activity/IActivityShop.h"

namespace game::activity {

namespace {

class NullDailyPackShop final : public IDailyPackShop {
public:
    void PlaceDailyPack(int) override { Services::LogMissing(ServiceName, "PlaceDailyPack"); }
};

}  // namespace

IDailyPackShop& IDailyPackShop::Null() {
    static NullDailyPackShop instance;
    return instance;
}

ISLAND_SERVICE(IDailyPackShop);

}  // namespace game::activity
