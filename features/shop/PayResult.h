#pragma once
// A real-money purchase's order and its end: what "PaymentStoped" carries.

#include <cstdint>
#include <functional>
#include <string>

#include "core/ReportDataBase.h"
#include "features/ads/TrackerReportHandlerBase.h"
#include "features/shop/ShopListItem.h"

namespace game {

enum class PayResultType : std::int32_t {
    Succ = 0, Fail = 1, Cancel = 2, TimeOut = 3, Limited = 4, SuccNotBack = 5, NotSufficient = 6,
    WaitForPay = 7, Restore = 8, RestoreButNoRecord = 9, ConsumeOrder = 10,
};

struct PayOrderParam {
    ShopListItemPtr item;
    ReportModules modules{static_cast<pb::ReportMod1>(0)};
    std::int32_t autoTradePid = 0;
    std::int32_t tradeTimes = 1;
    PayType payType = PayType::Package;
    std::function<void()> onPaySuccess;
    std::string ToString() const;
};

// The order as it stopped (its success action left behind), and how.
struct PayResult : PayOrderParam {
    PayResult(const PayOrderParam& param, PayResultType resultType);
    PayResultType type;
};

}  // namespace game
