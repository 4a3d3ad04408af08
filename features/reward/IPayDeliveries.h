#pragma once
// What a pushed grant of type "pay" asks of the purchase flow, which sits above the
// reward feature: the payment controller takes the delivery and shows its reward.

#include <string_view>

#include "core/JsonUtils.h"

namespace game {

class IPayDeliveries {
public:
    static constexpr std::string_view ServiceName = "IPayDeliveries";
    static IPayDeliveries& Null();
    virtual ~IPayDeliveries() = default;

    // The whole "AddAsset" frame of a delivered purchase.
    virtual void OnPaySuccessFromWebSocket(const Json& frame) = 0;
};

}  // namespace game
