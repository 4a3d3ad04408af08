#pragma once
// The phone store's billing as the store payment channels reach it: the Android
// bridge's store calls, provided by the client at start-up. Unprovided: billing is not
// supported and every call is dropped (logged once).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class IStoreBilling {
public:
    static constexpr std::string_view ServiceName = "IStoreBilling";
    static IStoreBilling& Null();
    virtual ~IStoreBilling() = default;

    // Starts the billing setup; its result arrives as "OnSetupComplete".
    virtual void PaymentInit() = 0;
    // The setup finished and billing is supported.
    virtual bool IsSupported() = 0;
    // Asks for the localised prices; the answer is the event "ProductInfoBack".
    virtual void QueryProductInfo(const std::vector<std::string>& ids) = 0;
    // Opens the store's payment: "orderId", "sku" and "productType"; the result is the
    // event "PaymentDelivery".
    virtual void PayGoogle(const std::map<std::string, std::string>& ht) = 0;
    // Closes a purchase by its token (consumed unless a subscription).
    virtual void FinishTransaction(const std::string& token, bool isSubscr) = 0;
};

}  // namespace game
