#include "features/shop/IPlatformBonusOffer.h"

#include "core/Services.h"

namespace game {

namespace {

class NullPlatformBonusOffer final : public IPlatformBonusOffer {
public:
    bool IsDue() override { return false; }
    void Show() override { Services::LogMissing(ServiceName, "Show"); }
};

}  // namespace

IPlatformBonusOffer& IPlatformBonusOffer::Null() {
    static NullPlatformBonusOffer null;
    return null;
}
ISLAND_SERVICE(IPlatformBonusOffer);

}  // namespace game
