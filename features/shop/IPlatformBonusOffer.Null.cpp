/*
 * Stands in for the bonus offer while nothing provides it: it is never due, so callers asking
 * IsDue first don't reach Show.
 */
#include "features/shop/IPlatformBonusOffer.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullPlatformBonusOffer final : public NullService<IPlatformBonusOffer> {
public:
    bool IsDue() override { return false; }
    void Show() override { Missing("Show"); }
};

}  // namespace

IPlatformBonusOffer& IPlatformBonusOffer::Null() { return NullInstance<NullPlatformBonusOffer>(); }
ISLAND_SERVICE(IPlatformBonusOffer);

}  // namespace game
