// Fuzzes the store's purchase result ("PaymentDelivery") as the payment channels read
// it: the Android store's, the iPhone store's and the local channels' readers of the
// order, the product, success, cancel and wait, and the delivery request built from it
// (whose log line masks the receipt). The input is the result's JSON text; a result of
// any shape must read as a failed or unknown purchase, never crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "engine/JsonParse.h"
#include "features/shop/PayBase.h"
#include "features/shop/PayThirdParty.h"
#include "interface.pb.h"

namespace {

void ReadOfficial(game::PayOfficialBase& channel, const nlohmann::json& result) {
    (void)channel.GetOrderId(result);
    (void)channel.PidFromPlatformDelivery(result);
    (void)channel.IsPlatformDeliverySucc(result);
    (void)channel.IsPlatformDeliveryCancel(result);
    (void)channel.IsPlatformWaitForPay(result);
    pb::PayCenterDeliveryReq req;
    channel.AddDelivery(req, result);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json parsed = engine::TryParseJson<nlohmann::json>(text);
    if (parsed.is_discarded()) return 0;
    static game::PayGoogle google;
    static game::PayIOS ios;
    ReadOfficial(google, parsed);
    ReadOfficial(ios, parsed);
    static game::PayThirdPartyBase local;
    (void)local.GetOrderId(parsed);
    return 0;
}
