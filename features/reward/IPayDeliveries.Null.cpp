/*
 * Supplies the fallback for delivered purchases: the frame is dropped unread, and only the Missing
 * report tells that one came.
 */
#include "features/reward/IPayDeliveries.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPayDeliveries final : public NullService<IPayDeliveries> {
public:
    void OnPaySuccessFromWebSocket(const Json&) override { Missing("OnPaySuccessFromWebSocket"); }
};

}  // namespace

IPayDeliveries& IPayDeliveries::Null() { return NullInstance<NullPayDeliveries>(); }
ISLAND_SERVICE(IPayDeliveries);

}  // namespace game
