/*
 * Stands in for the phone store's billing while the client provides none: requests go to Missing
 * under their own names and start no payment.
 */
#include "features/shop/IStoreBilling.h"

#include "core/NullService.h"

namespace game {

namespace {
class NullStoreBilling final : public NullService<IStoreBilling> {
public:
    void PaymentInit() override { Missing("PaymentInit"); }
    // Answers without calling Missing, so asking about support is not recorded as a missing call.
    bool IsSupported() override { return false; }
    void QueryProductInfo(const std::vector<std::string>&) override { Missing("QueryProductInfo"); }
    void PayGoogle(const std::map<std::string, std::string>&) override { Missing("PayGoogle"); }
    void FinishTransaction(const std::string&, bool) override { Missing("FinishTransaction"); }
};
}  // namespace

IStoreBilling& IStoreBilling::Null() { return NullInstance<NullStoreBilling>(); }
ISLAND_SERVICE(IStoreBilling);

}  // namespace game
