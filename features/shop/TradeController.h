#pragma once
// Purchases with in-game currency: the confirmation where the seller asks for one, the
// exchange request (360703), the reward effect and its events. The purchase flow's auto
// trade sends the same request and plays the same effect.

#include <functional>
#include <memory>

#include "core/ProcessState.h"
#include "core/ReportDataBase.h"
#include "engine/Routine.h"
#include "features/shop/ShopListItem.h"

namespace pb {
class PayExchangeReq;
class PayExchangeRsp;
}  // namespace pb

namespace game {

class HTTPOperation;
template <class Reply>
class RpcOperation;

// A trade, and the open parameter of its confirm windows (UIShopTrade, UIShopSimpleVerify,
// UIShopCardBoxVerify), which close with it to go on.
struct ShopTradeParam {
    ShopTradeParam(ShopListItemPtr item, ReportModules modules,
                   std::function<void(const ShopTradeParam&)> onTradeSuccess)
        : item(std::move(item)), modules(std::move(modules)), OnTradeSuccess(std::move(onTradeSuccess)) {}
    ShopListItemPtr item;
    ReportModules modules{static_cast<pb::ReportMod1>(0)};
    std::int32_t tradeTimes = 1;
    std::function<void(const ShopTradeParam&)> OnTradeSuccess;
};

class TradeController {
public:
    using Param = ShopTradeParam;

    static bool IsPlayingTradeEffect() { return s_isPlayingTradeEffect; }

    // Set by the trade window when the player lacks the coins, cleared by a currency
    // item's buy button: the purchase flow opens the shop after a real-money purchase
    // while it is set (the trade window reads it as UIShopTrade::NeedAutoShowShop).
    static inline bool NeedAutoShowShop = false;

    static void TradeGoods(const Param& param, std::function<void()> close = {});
    static void VerifyTradeGoods(const Param& param);
    static pb::PayExchangeReq GetExchangeRequest(const Param& param);
    static RpcOperation<pb::PayExchangeRsp> RequestTrade(const Param& param);
    static engine::Routine PlayEffect(pb::PayExchangeRsp rsp, int pid);
    static void HidePanels();

private:
    static engine::Routine Exchange(Param param);
    static inline bool s_isPlayingTradeEffect = false;
    static inline const bool s_joined = ProcessState::Join("TradeController.playingEffect", [] {
        s_isPlayingTradeEffect = false;
        NeedAutoShowShop = false;
    });
};

}  // namespace game
