#include "features/reward/IPayDeliveries.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPayDeliveries final : public IPayDeliveries {
public:
    void OnPaySuccessFromWebSocket(const Json&) override { Services::LogMissing(ServiceName, "OnPaySuccessFromWebSocket"); }
};

}  // namespace

IPayDeliveries& IPayDeliveries::Null() {
    static NullPayDeliveries instance;
    return instance;
}
ISLAND_SERVICE(IPayDeliveries);

}  // namespace game
