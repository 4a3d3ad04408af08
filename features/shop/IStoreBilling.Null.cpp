#include "features/shop/IStoreBilling.h"

#include "core/Services.h"

namespace game {

namespace {
class NullStoreBilling final : public IStoreBilling {
public:
    void PaymentInit() override { Services::LogMissing(ServiceName, "PaymentInit"); }
    bool IsSupported() override { return false; }
    void QueryProductInfo(const std::vector<std::string>&) override {
        Services::LogMissing(ServiceName, "QueryProductInfo");
    }
    void PayGoogle(const std::map<std::string, std::string>&) override { Services::LogMissing(ServiceName, "PayGoogle"); }
    void FinishTransaction(const std::string&, bool) override { Services::LogMissing(ServiceName, "FinishTransaction"); }
};
}  // namespace

IStoreBilling& IStoreBilling::Null() {
    static NullStoreBilling null;
    return null;
}
ISLAND_SERVICE(IStoreBilling);

}  // namespace game
