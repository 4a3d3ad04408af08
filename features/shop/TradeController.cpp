/*
 * Carries a purchase with in-game currency from the tap to the reward. TradeGoods goes to
 * VerifyTradeGoods directly or by way of a confirm window, and that starts Exchange, which sends
 * the request. A failure raises TradeFailed; a success runs the caller's callback and then
 * PlayEffect, which holds the shared playing flag while the reward is on display and raises one
 * event before it and one after.
 */
#include "features/shop/TradeController.h"

#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/shop/IShopWindows.h"
#include "features/shop/ProductMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "report.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// The typed id of the confirm window an item names.
const WindowId<std::optional<ShopTradeParam>, ShopTradeParam>& ConfirmWindow(WinID id) {
    if (id == WinID::UIShopSimpleVerify) return WindowIds::UIShopSimpleVerify;
    if (id == WinID::UIShopCardBoxVerify) return WindowIds::UIShopCardBoxVerify;
    // Other ids fall back to the general trade window, so an item that asks for confirmation still
    // gets one.
    return WindowIds::UIShopTrade;
}

}  // namespace

void TradeController::TradeGoods(const Param& param, std::function<void()>) {
    // Confirmation needs both the pay module and an item that asks for it; a trade without an item
    // goes straight to the request.
    if (param.modules.module1 == pb::ReportMod1Pay && param.item && param.item->IsNeedSecondaryConfirmation()) {
        UIManager* windows = UIManager::Instance();
        // With no window manager the trade is dropped, not sent unconfirmed.
        if (!windows) return;
        auto onClose = [](const WinClosed<Param>& closed) {
            // A close without the parameters cancels the trade.
            if (closed.result) VerifyTradeGoods(*closed.result);
        };
        CoroutineProxy::Start(windows->OpenWin(ConfirmWindow(param.item->GetSecondaryConfirmWin()), onClose, param));
        return;
    }
    VerifyTradeGoods(param);
}

pb::PayExchangeReq TradeController::GetExchangeRequest(const Param& param) {
    pb::PayExchangeReq req;
    const ShopListItem* item = param.item.get();
    // An item without ProductInfo is treated like no item: default trade type, config id -1 and
    // reported product id 0.
    const bool product = item && item->ProductInfo;
    req.set_tradetype(product ? item->ProductInfo->TradeType : pb::TradeTypeDefault);
    req.set_configid(product ? item->Pid() : -1);
    pb::ReportGoodsFlowPropertyItem* report = req.mutable_report();
    report->set_moduleid1(param.modules.module1);
    report->set_moduleid2(param.modules.module2);
    report->set_moduleid3(param.modules.module3);
    report->set_productid(product ? item->ReportID() : 0);
    report->set_configid(product ? item->Pid() : -1);
    req.set_count(param.tradeTimes);
    return req;
}

RpcOperation<pb::PayExchangeRsp> TradeController::RequestTrade(const Param& param) {
    return HTTP::Call<pb::CMD_PAY_EXCHANGE_REQ>(GetExchangeRequest(param), true);
}

// Exchange takes the parameters by value because it goes on after this call returns, when the
// caller's reference may be gone.
void TradeController::VerifyTradeGoods(const Param& param) { CoroutineProxy::StartWithoutStop(Exchange(param)); }

engine::Routine TradeController::Exchange(Param param) {
    auto operation = RequestTrade(param);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* rsp = operation.Reply();
    if (!rsp || !rsp->has_head() || rsp->head().code() != 0) {
        EventCenter::Invoke(EventNames::TradeFailed, param.item);
        co_return;
    }
    const pb::PayExchangeRsp reply = *rsp;
    // The callback runs before the effect, so at that point the reward has not been displayed.
    if (param.OnTradeSuccess) param.OnTradeSuccess(param);
    co_await PlayEffect(reply, param.item ? param.item->Pid() : -1);
}

engine::Routine TradeController::PlayEffect(pb::PayExchangeRsp rsp, int pid) {
    s_isPlayingTradeEffect = true;
    HidePanels();
    ProductMgr* catalogue = ProductMgr::Instance();
    // The item is held here through the whole effect, so TradeGoodsSucc can still carry it after
    // DeleteItem. It may be null, for instance when there is no catalogue, so listeners of both
    // events must allow for that.
    ShopListItemPtr item = catalogue ? catalogue->GetItemByPid(pid) : nullptr;
    EventCenter::Invoke(EventNames::TradeSuccessBeforeShowReward, item);
    auto info = RewardDisplayInfo::Make(&rsp.rewardlist());
    info->Display();
    co_await info->WaitForComplete();
    if (catalogue && item && item->IsTriggerDailyLimit()) catalogue->DeleteItem(pid);
    EventCenter::Invoke(EventNames::TradeGoodsSucc, item);
    // Cleared after the event, so a listener called by TradeGoodsSucc still sees the effect as
    // playing.
    s_isPlayingTradeEffect = false;
}

void TradeController::HidePanels() {
    if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WindowIds::UIQuickPay, true);
    Services::Get<IShopWindows>().HideQuickBuy();
}

}  // namespace game
