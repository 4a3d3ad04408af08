/*
 * Supplies the fallback for icon flights: nullopt, not a default PropIconFlight, whose zero count
 * and null target would pass for real settings.
 */
#include "core/NullService.h"
#include "features/reward/IPropIconFlights.h"

namespace game {

namespace {

class NullPropIconFlights final : public NullService<IPropIconFlights> {
public:
    std::optional<PropIconFlight> GetPropIconFlyParam(const std::string&, std::int64_t) override {
        return Missing("GetPropIconFlyParam", std::nullopt);
    }
};

}  // namespace

IPropIconFlights& IPropIconFlights::Null() { return NullInstance<NullPropIconFlights>(); }

ISLAND_SERVICE(IPropIconFlights);

}  // namespace game
