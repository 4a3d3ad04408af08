#include "features/activity/wheel/ICollectionEndHold.h"

#include "core/Services.h"

namespace game::activity {

namespace {

class NullCollectionEndHold final : public ICollectionEndHold {
public:
    bool IsHolding() override { return false; }
};

}  // namespace

ICollectionEndHold& ICollectionEndHold::Null() {
    static NullCollectionEndHold instance;
    return instance;
}

ISLAND_SERVICE(ICollectionEndHold);

}  // namespace game::activity
