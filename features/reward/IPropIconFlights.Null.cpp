#include "core/Services.h"
#include "features/reward/IPropIconFlights.h"

namespace game {

namespace {

class NullPropIconFlights final : public IPropIconFlights {
public:
    std::optional<PropIconFlight> GetPropIconFlyParam(const std::string&, std::int64_t) override {
        Services::LogMissing(ServiceName, "GetPropIconFlyParam");
        return std::nullopt;
    }
};

}  // namespace

IPropIconFlights& IPropIconFlights::Null() {
    static NullPropIconFlights instance;
    return instance;
}

ISLAND_SERVICE(IPropIconFlights);

}  // namespace game
