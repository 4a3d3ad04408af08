/*
 * Takes a purchase through order, payment and server delivery, and keeps a file of pending store
 * orders so that a payment can still be matched to its product after a restart. Order makes the
 * channel serve a purchase, which Item, Modules and the store steps read until Clean releases it.
 * Deliver starts the payment, which appends an entry to the file, and then waits. ReadResult sorts
 * a store answer and drops the entry of a failed purchase; RequestServerDelivery takes a paid one
 * to the server. currentOrder holds the latest entry in memory and is consulted before the file.
 */
#include "features/shop/PayBase.h"

#include <algorithm>
#include <climits>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/FileEx.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/Utils.Text.h"
#include "engine/Application.h"
#include "engine/SavedFile.h"
#include "features/shop/IStoreBilling.h"
#include "features/shop/ProductMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/LogRedactor.h"
#include "report.pb.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "table.pb.h"

ISLAND_PROCESS_STATE("PayEditor.enabled", [] { game::PayEditor::s_enabled = false; });

namespace game {

namespace {
void Log(const std::string& message) { KTDebug::LogInfo(PayOfficialBase::LogTag, message, true); }

pb::ReportGoodsFlowPropertyItem MakeReport(const ReportModules& modules, const ShopListItem& item) {
    pb::ReportGoodsFlowPropertyItem report;
    report.set_moduleid1(modules.module1);
    report.set_moduleid2(modules.module2);
    report.set_moduleid3(modules.module3);
    report.set_productid(item.ReportID());
    report.set_configid(item.Pid());
    return report;
}
}  // namespace

// ---- PayBase ----

engine::Routine PayBase::OrderExtraHandle(const Purchase&, PayStep&) { co_return; }

// The default for a channel without an order of its own at the server: it counts as placed at
// once. Order skips this call when NeedOrder is false, as it is for the store channels.
engine::Routine PayBase::OrderHandle(const Purchase&, bool& ordered) {
    ordered = true;
    co_return;
}

const ShopListItemPtr& PayBase::Item() const {
    static const ShopListItemPtr none;
    // Returns a reference into the served purchase, or to a static null pointer between purchases.
    // Copy the pointer to keep the item beyond Clean, which lets the purchase go.
    return _served ? _served->item : none;
}

ReportModules PayBase::Modules() const { return _served ? _served->modules : ReportModules(static_cast<pb::ReportMod1>(0)); }

void PayBase::Serve(std::shared_ptr<const Purchase> purchase) {
    // Logged before the move, which empties `purchase`; the pointer must not be null.
    KTDebug::LogInfo(PayController::LogTag, "SetItem:\n" + purchase->ToString(), true);
    _served = std::move(purchase);
}

engine::Routine PayBase::Order(std::shared_ptr<const Purchase> purchase, std::shared_ptr<const PaymentWait> wait,
                               PayStep& step) {
    co_await OrderExtraHandle(*purchase, step);
    // Leaves before the cover is raised and before anything is served, so `step.ordered` stays
    // false and Item() is unchanged.
    if (step.stop || !IsReadyToOrder()) co_return;
    // The condition holds its own share of `wait`, so the cover can go on polling after this
    // routine has returned. It goes when the purchase is marked ended, not when the order is done.
    GameStateUtils::ActiveLoadingUntil(GameStateUtils::Condition([wait] { return wait->Ended(); }));
    KTDebug::LogInfo(PayController::LogTag, "Order:\n" + purchase->ToString(), true);
    // Must come before OrderHandle and ResultKey: the store channels build their key from Item(),
    // which is null until now.
    Serve(purchase);
    if (!Item()) co_return;
    if (NeedOrder()) {
        co_await OrderHandle(*purchase, step.ordered);
    } else {
        step.ordered = true;
    }
    if (step.ordered) step.orderId = ResultKey();
}

void PayBase::Clean() {
    // Written before the reset, since Item() and Modules() read the purchase that is about to go.
    // CleanHandle runs after it and so finds no item.
    KTDebug::LogInfo(PayController::LogTag,
                     "Clean:\nitem = " + (Item() ? Item()->ToString() : std::string("null")) + "\n" + Modules().ToString(),
                     true);
    _served.reset();
    CleanHandle();
}

// ---- PayOfficialBase ----

std::string PayOfficialBase::ResultText(const nlohmann::json& result, const char* key) {
    if (!result.is_object()) return {};
    auto it = result.find(key);
    if (it == result.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A number is turned into text, so a "ret" of 7 and one of "7" both read as "7". Other types
    // read as missing.
    if (it->is_number()) return it->dump();
    return {};
}

int PayOfficialBase::ResultInt(const nlohmann::json& result, const char* key) {
    // The smallest int stands for "no value", so a missing "ret" cannot match the codes 2 and 7
    // that the channels compare with.
    if (!result.is_object()) return INT_MIN;
    auto it = result.find(key);
    if (it == result.end()) return INT_MIN;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        try {
            // Reads the leading number: "2" gives 2. Text that does not begin with a number, or
            // one too large for an int, throws and is treated as missing.
            return std::stoi(it->get<std::string>());
        } catch (const std::exception&) {
            return INT_MIN;
        }
    }
    return INT_MIN;
}

std::string PayOfficialBase::OrderFilePath() {
    return (std::filesystem::path(engine::Application::persistentDataPath()) / FolderName /
            Utils::FileNameToMD5(OrderFileName))
        .string();
}

std::string PayOfficialBase::ResultKey() const {
    const ShopListItemPtr& item = Item();
    return item && item->ShopPriceInfo ? item->ShopPriceInfo->PlatId : std::string();
}

bool PayOfficialBase::Pay() {
    // Comes before PayHandle because it also sets currentOrder, which a quick store answer is
    // matched against in ReadResult and GetOrderItem.
    StoreToFolder();
    PayHandle();
    return true;
}

void PayOfficialBase::StoreToFolder() {
    const ShopListItemPtr& item = Item();
    Log("Store Order,pid=" + std::to_string(item ? item->Pid() : -1));
    FileEx::EnsureDirectoryExist(std::filesystem::path(engine::Application::persistentDataPath()) / FolderName);
    // The new entry is added to those already pending, since an earlier purchase may still be
    // waiting for its payment. Buying one product twice therefore gives two entries, and a removal
    // takes one of them.
    pb::PayOrderInfoItemList list = GetFileOrderList();
    Log("Store Order ,list in File.Count=" + std::to_string(list.itemlist_size()));
    pb::PayOrderInfoItem* order = list.add_itemlist();
    if (item) {
        order->set_pid(item->Pid());
        order->set_platid(item->ShopPriceInfo ? item->ShopPriceInfo->PlatId : std::string());
        *order->mutable_report() = MakeReport(Modules(), *item);
        order->set_tradetype(item->ProductInfo ? item->ProductInfo->TradeType : 0);
    }
    // A separate copy, because `list` ends with this method. Later changes to the file do not
    // reach it.
    currentOrder = std::make_shared<pb::PayOrderInfoItem>(*order);
    StoreInFile(list);
}

// Replaces the whole file, so callers read the list, change it and pass all of it back.
void PayOfficialBase::StoreInFile(const pb::PayOrderInfoItemList& list) {
    const std::string bytes = list.SerializeAsString();
    FileEx::WriteAllBytes(OrderFilePath(), std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

pb::PayOrderInfoItemList PayOfficialBase::GetFileOrderList() {
    pb::PayOrderInfoItemList list;
    const std::string path = OrderFilePath();
    std::error_code ec;
    // No file yet simply means no pending orders. The error code form keeps a failed check from
    // throwing.
    if (!std::filesystem::exists(path, ec)) return list;
    std::string why;
    try {
        const std::vector<std::uint8_t> bytes = FileEx::ReadAllBytes(path);
        if (!list.ParseFromArray(bytes.data(), static_cast<int>(bytes.size()))) why = "the order list does not decode";
    } catch (const std::exception& e) {
        why = e.what();
    }
    if (!why.empty()) {
        KTDebug::LogError(LogTag, "[PayDatas]Order Deserialize local record fail, with exception : " + why);
        // A failed parse can leave some entries behind; they must not pass for a complete list.
        list.Clear();
        // Kept for a person to look at; the next write starts a new list.
        engine::SavedFile::SetAside(path, why);
    }
    return list;
}

// Removes the first entry with this store id. If currentOrder has the same store id, its pid must
// match too: with pids 11 and 12 both stored under one id and 12 current, 12 is removed. Without a
// current order matchPid is 0, the pid is ignored and 11 goes.
void PayOfficialBase::RemoveOderInfo(const std::string& platId) {
    const int matchPid = currentOrder && currentOrder->platid() == platId ? currentOrder->pid() : 0;
    // matchPid has to be read before this. The reset may also free the order, so `platId` must not
    // refer to its text unless the caller holds the order as well; ReadResult passes a copy for
    // that reason.
    currentOrder.reset();
    pb::PayOrderInfoItemList list = GetFileOrderList();
    if (list.itemlist_size() == 0) {
        Log("Store Remove Order by platID failed,order list is null ,platId=" + platId);
        return;
    }
    auto& items = *list.mutable_itemlist();
    auto it = std::find_if(items.begin(), items.end(), [&](const pb::PayOrderInfoItem& order) {
        return order.platid() == platId && (matchPid < 1 || order.pid() == matchPid);
    });
    if (it == items.end()) {
        Log("Store Remove Order by platID failed ,platId=" + platId);
        return;
    }
    Log("Store Remove Order ,pid=" + std::to_string(it->pid()) + " ,platId=" + platId);
    items.erase(it);
    StoreInFile(list);
}

// The counterpart for a pid, used with the one in the server's reply. The store id narrows the
// match when currentOrder has this pid; an empty matchPlat accepts any store id.
void PayOfficialBase::RemoveOderInfo(int pid) {
    const std::string matchPlat = currentOrder && currentOrder->pid() == pid ? currentOrder->platid() : std::string();
    currentOrder.reset();
    pb::PayOrderInfoItemList list = GetFileOrderList();
    if (list.itemlist_size() == 0) return;
    auto& items = *list.mutable_itemlist();
    auto it = std::find_if(items.begin(), items.end(), [&](const pb::PayOrderInfoItem& order) {
        return order.pid() == pid && (matchPlat.empty() || order.platid() == matchPlat);
    });
    if (it == items.end()) return;
    Log("Store Remove Order ,pid=" + std::to_string(pid));
    items.erase(it);
    StoreInFile(list);
}

std::shared_ptr<pb::PayOrderInfoItem> PayOfficialBase::GetOrderItem(const nlohmann::json& result) {
    const std::string platId = PidFromPlatformDelivery(result);
    // The current order goes first because it is the exact purchase, while the file may hold
    // several entries with this store id. The caller then shares currentOrder itself; an entry
    // from the file is returned as a copy.
    if (currentOrder && currentOrder->platid() == platId) return currentOrder;
    const pb::PayOrderInfoItemList list = GetFileOrderList();
    for (const pb::PayOrderInfoItem& order : list.itemlist())
        if (order.platid() == platId) return std::make_shared<pb::PayOrderInfoItem>(order);
    return nullptr;
}

PayStep PayOfficialBase::ReadResult(const nlohmann::json& delivery) {
    PayStep read;
    // A paid result leaves the pending order in place: RequestServerDelivery still needs it, and
    // removes it once the server has granted the purchase.
    if (IsPlatformDeliverySucc(delivery)) return read;
    const std::string e = ResultText(delivery, "ret");
    const bool cancelled = IsPlatformDeliveryCancel(delivery);
    const std::string platId = PidFromPlatformDelivery(delivery);
    KTDebug::LogError(LogTag, "Delivery failed ,platId=" + platId);
    const bool waiting = IsPlatformWaitForPay(delivery);
    if (waiting) {
        // The store finishes the payment later and reports it again: keep the order.
    } else if (!platId.empty()) {
        RemoveOderInfo(platId);
    } else if (currentOrder) {
        // The purchase never started: nothing will report it again.
        const std::string current = currentOrder->platid();
        RemoveOderInfo(current);
    }
    KTDebug::LogError(LogTag, "PayBase.OnPlatformDelivery not succ, errCode=" + e);
    // Waiting is tested before cancelled. For PayGoogle, an unpaid result with "ret" 7 gives
    // WaitForPay and keeps the entry, 2 gives Cancel and any other value gives Fail, both after
    // the entry was dropped.
    read.Stop(waiting     ? PayController::ResultType::WaitForPay
              : cancelled ? PayController::ResultType::Cancel
                          : PayController::ResultType::Fail,
              e);
    return read;
}

// The outcome is taken from `wait`, not from what Pay returns: PayEditor's Pay returns false even
// though its result has been sent. A wait ended by a push leaves no store result, so nothing is
// requested here.
engine::Routine PayOfficialBase::Deliver(std::shared_ptr<const PaymentWait> wait, PayStep& step) {
    // The editor's store answers within Pay: its result may be here already.
    Pay();
    if (wait->keepWaiting()) co_await wait;
    // Ended without a result: the purchase stopped first (a time-out, a stop).
    if (!wait->Result() || !NeedServerDelivery()) co_return;
    co_await RequestServerDelivery(wait->Result(), step);
    if (step.Delivered()) step.resultOrderId = GetOrderId(*wait->Result());
}

engine::Routine PayOfficialBase::RequestServerDelivery(std::shared_ptr<const nlohmann::json> result, PayStep& step) {
    // Looked up before the first wait, during which another purchase could replace currentOrder.
    // This pointer keeps the order alive whatever happens to that member.
    std::shared_ptr<pb::PayOrderInfoItem> order = GetOrderItem(*result);
    const std::string platId = PidFromPlatformDelivery(*result);
    if (!order) {
        KTDebug::LogError(LogTag, "can not find item in file Order id=" + GetOrderId(*result) + ",platId = " + platId);
        // The order went with the device's data: the catalogue names the product by its
        // store id, and the server verifies the receipt.
        ProductMgr* catalogue = ProductMgr::Instance();
        while (catalogue && !catalogue->IsDataBack() && ProductMgr::Instance() == catalogue) co_await engine::NextFrame{};
        // Asked for again because the loop also ends when the catalogue was replaced or removed
        // during a wait; the old pointer may be dangling by then.
        catalogue = ProductMgr::Instance();
        if (catalogue && !platId.empty()) {
            for (const auto& [pid, product] : catalogue->Items) {
                if (!product->ShopPriceInfo || product->ShopPriceInfo->PlatId != platId) continue;
                // Rebuilt in memory and not written to the file. Its report modules are zero,
                // since a catalogue product does not tell where it was sold.
                order = std::make_shared<pb::PayOrderInfoItem>();
                order->set_pid(pid);
                order->set_platid(platId);
                *order->mutable_report() = MakeReport(ReportModules(static_cast<pb::ReportMod1>(0)), *product);
                order->set_tradetype(product->ProductInfo ? product->ProductInfo->TradeType : 0);
                break;
            }
        }
        if (!order) {
            // Left unconsumed: the store offers it again.
            step.Stop(PayController::ResultType::RestoreButNoRecord);
            co_return;
        }
    }
    // A delivery needs the player's session, which the loading steps have only once the
    // game plays: the store reports unconsumed purchases at start, before the sign-in.
    while (Global::gameStatus != GameStatus::Playing) co_await engine::NextFrame{};
    pb::PayCenterDeliveryReq req;
    req.set_tradetype(static_cast<pb::TradeType>(order->tradetype()));
    req.set_configid(order->pid());
    req.set_productid(order->platid());
    *req.mutable_report() = order->report();
    // Runs after the common fields are set; the channel adds its pay channel and, for the phone
    // stores, the receipt.
    AddDelivery(req, *result);
    auto operation = HTTP::Call<pb::CMD_PAY_CENTER_DELIVERY_REQ>(req, true);
    co_await HTTP::YieldReturnOperation(operation, false);
    const auto* rsp = operation.Reply();
    bool grantedBefore = false;
    if (!rsp && operation->OutcomeUnknown()) {
        // The server may have granted the purchase. The receipt names it, so asking once
        // more cannot grant it twice: a grant made answers "already rewarded". Its tip,
        // if any, was the first attempt's.
        KTDebug::LogError(LogTag, "the delivery's reply was lost; the delivery is asked for again");
        operation = HTTP::Call<pb::CMD_PAY_CENTER_DELIVERY_REQ>(req, false);
        co_await HTTP::YieldReturnOperation(operation, false);
        // Read from the second operation. If that brought no reply either, rsp stays null and the
        // last branch below ends the purchase as failed.
        rsp = operation.Reply();
        grantedBefore = rsp && rsp->has_head() && rsp->head().code() == E_MALL_PAY_ALREADY_REWARD;
    }
    // Must be tested before the plain "already rewarded" branch, which would match the same code
    // but skip the refresh, leaving the coins from the lost reply unseen.
    if (grantedBefore) {
        // Granted by the lost call: the coins it gave are read from the server, and the
        // purchase is consumed.
        RemoveOderInfo(order->platid());
        co_await Services::Get<IGameRefresh>().UpdateGame();
        ConsumeOrder(*result);
        step.Stop(PayController::ResultType::ConsumeOrder);
    } else if (rsp && rsp->has_head() && rsp->head().code() == 0) {
        // Copied because the reply belongs to `operation`, which ends with this routine, while the
        // step is read afterwards.
        auto reply = std::make_shared<const pb::PayCenterDeliveryRsp>(*rsp);
        // The entry goes before the store consumes the purchase. If the game stops in between, the
        // store can report the purchase again, and the catalogue search above finds the product
        // without an entry.
        RemoveOderInfo(reply->pid());
        OnServerDeliverySucc(*reply, *result);
        step.reply = std::move(reply);
    } else if (rsp && rsp->has_head() && rsp->head().code() == E_MALL_PAY_ALREADY_REWARD) {
        // Granted before: the entry would only match a later purchase of the product.
        RemoveOderInfo(order->platid());
        ConsumeOrder(*result);
        step.Stop(PayController::ResultType::ConsumeOrder);
    } else {
        // Releases the purchase but neither removes the file entry nor consumes the purchase, so a
        // later report from the store can still be matched and delivered.
        Clean();
        step.Stop(PayController::ResultType::Fail, "DeliveryFailed");
    }
}

// The base adds nothing to the request and just logs it. The overrides call it first and then fill
// in their own fields.
void PayOfficialBase::AddDelivery(pb::PayCenterDeliveryReq&, const nlohmann::json& result) {
    // The purchase record carries the receipt, its signature and the token: masked.
    Log(std::string("GetServerDeliveryForm: PayController.Paying = ") + (PayController::Paying() ? "True" : "False") +
        ", request pb = " + LogRedactor::JsonText(Json(result)) + "\n");
}

// ---- PayGoogle ----

PayGoogle::PayGoogle() { Services::Get<IStoreBilling>().PaymentInit(); }

bool PayGoogle::IsSupportPay() { return Services::Get<IStoreBilling>().IsSupported(); }

void PayGoogle::QueryProductInfo(const std::vector<std::string>& ids) {
    Services::Get<IStoreBilling>().QueryProductInfo(ids);
}

// The "sku" sent is the same store id that StoreToFolder wrote as platid. The store's result
// carries it back, which is how the order is found.
void PayGoogle::PayHandle() {
    const ShopListItemPtr& item = Item();
    Services::Get<IStoreBilling>().PayGoogle(
        {{"sku", item && item->ShopPriceInfo ? item->ShopPriceInfo->PlatId : std::string()},
         {"productType", ShopListItem::TransactionType},
         {"orderId", ""}});
}

void PayGoogle::AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result) {
    PayOfficialBase::AddDelivery(req, result);
    req.set_paychannel(pb::PayChannelTypeAndroidPay);
    // The receipt is the store's original text, passed on unchanged, because the signature is made
    // over exactly that text.
    req.set_receipt(ResultText(result, "originalJson"));
    req.set_signature(ResultText(result, "signature"));
}

// Judged by the receipt and its signature, not by "ret". ReadResult asks this first, so a result
// holding both counts as paid whatever its code; one without a signature does not.
bool PayGoogle::IsPlatformDeliverySucc(const nlohmann::json& result) {
    return !ResultText(result, "originalJson").empty() && !ResultText(result, "signature").empty();
}

// Reached both after a new grant and when the server says the purchase was granted before, so
// either way the store stops offering it.
void PayGoogle::Consume(const nlohmann::json& result) {
    Services::Get<IStoreBilling>().FinishTransaction(ResultText(result, "token"), false);
}

// ---- PayIOS ----

void PayIOS::AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result) {
    PayOfficialBase::AddDelivery(req, result);
    req.set_paychannel(pb::PayChannelTypeIosPay);
    // This store's result has one field to verify, so no signature is set.
    req.set_receipt(ResultText(result, "Receipt"));
}

bool PayIOS::IsPlatformDeliverySucc(const nlohmann::json& result) {
    // An empty receipt means not paid; ReadResult then uses "ret" to tell a cancel (2) from a
    // failure.
    const std::string receipt = ResultText(result, "Receipt");
    // The receipt itself is never logged, only its length.
    KTDebug::LogEvent("PayIOS", "[IOSPay] Pay receipt length = " + std::to_string(receipt.size()));
    return !receipt.empty();
}

// ---- PayEditor ----

bool PayEditor::Pay() {
    StoreToFolder();
    // Sent after the order is stored, since a listener may handle it before Invoke returns. The
    // empty object counts as paid because the base IsPlatformDeliverySucc returns true for any
    // result.
    EventCenter::Invoke(EventNames::PlatformDelivery, nlohmann::json::object());
    // False because no real store was called.
    return false;
}

std::string PayEditor::PidFromPlatformDelivery(const nlohmann::json&) {
    // Works from Order until Clean. Within that time it gives the store id that StoreToFolder
    // wrote, so GetOrderItem finds the entry; afterwards it gives an empty text.
    const ShopListItemPtr& item = Item();
    return item && item->ShopPriceInfo ? item->ShopPriceInfo->PlatId : std::string();
}

void PayEditor::AddDelivery(pb::PayCenterDeliveryReq& req, const nlohmann::json& result) {
    // The simulated result has no receipt, so the channel is all that is added to the request.
    PayOfficialBase::AddDelivery(req, result);
    req.set_paychannel(static_cast<pb::PayChannelType>(3));
}

// The pid serves as order id: product 12 gives "12", and no served item gives an empty text.
std::string PayEditor::GetOrderId(const nlohmann::json&) { return Item() ? std::to_string(Item()->Pid()) : std::string(); }

}  // namespace game
