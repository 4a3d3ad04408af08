/*
 * Answers false to every hold query, so the wait in WheelCollectionAnimMgr::Finish passes at once
 * while this default is in use.
 */
#include "features/activity/wheel/ICollectionEndHold.h"

#include "core/NullService.h"

namespace game::activity {

namespace {

class NullCollectionEndHold final : public NullService<ICollectionEndHold> {
public:
    bool IsHolding() override { return false; }
};

}  // namespace

ICollectionEndHold& ICollectionEndHold::Null() { return NullInstance<NullCollectionEndHold>(); }

ISLAND_SERVICE(ICollectionEndHold);

}  // namespace game::activity
