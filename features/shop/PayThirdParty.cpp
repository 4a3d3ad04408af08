/*
 * Orders, payment hand-off and waiting for purchases paid through outside web, card, bank and SMS
 * providers. OrderHandle gets the server's order into _orderRsp, then Deliver calls Pay and polls
 * once a frame until the server's push ends the wait or a refusal appears in _handOverFailed. Each
 * channel's PayHandle sends its request or opens its page and reports back through HandOver,
 * HandOverFailed or HandOverUnknown. An accepted or unclear answer doesn't complete the purchase:
 * it can start a countdown that stops it as timed out. Provider answers may arrive after the
 * purchase has ended, so the code checks PayController::Paying before acting on a failure.
 */
#include "features/shop/PayThirdParty.h"

#include <charconv>
#include <climits>

#include <nlohmann/json.hpp>

#include "cmd.pb.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Text.h"
#include "core/WWWForm.h"
#include "engine/Application.h"
#include "features/shop/ILoadingText.h"
#include "features/shop/LocalChannelNames.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/ProductMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPExternalOperation.h"
#include "net/HTTPOperation.h"
#include "net/LogRedactor.h"
#include "net/ServerHostConfig.h"
#include "platform/AndroidActivity.h"
#include "report.pb.h"
#include "state/Global.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

void ThirdPartyLog(const std::string& message) { KTDebug::LogInfo(PayThirdPartyBase::LogTag, message, true); }

// The static object outlives every caller, so Settings can return a reference to it when there is
// no LocalPayManager.
const PayProviderSettings& NoProviderSettings() {
    static const PayProviderSettings none;
    return none;
}

// Empty without an item, which the point card's order step then refuses as a price.
std::string LocalPriceDigits(const ShopListItemPtr& item) { return item ? ProductMgr::GetLocalPayPrice(*item, true) : std::string(); }

std::string ProductIdText(const ShopListItemPtr& item) { return item ? std::to_string(item->Pid()) : std::string(); }

// A member of a provider's reply as text ("" when missing).
std::string ReplyText(const std::shared_ptr<Json>& json, const char* key) {
    if (!json || !json->is_object()) return {};
    auto it = json->find(key);
    if (it == json->end()) return {};
    if (it->is_string()) return it->get<std::string>();
    // A number becomes its JSON digits, so 7 reads as "7"; booleans, nulls, arrays and objects
    // fall through to "".
    if (it->is_number()) return it->dump();
    return {};
}

// Reads a status code sent either as a number or as text: 200 and "200" both give 200. The whole
// text must be a number, so "200 OK" gives 0, as do a fraction, a missing member and no reply at
// all. Callers therefore compare with the success code and treat 0 as no success.
int ReplyInt(const std::shared_ptr<Json>& json, const char* key) {
    if (!json || !json->is_object()) return 0;
    auto it = json->find(key);
    if (it == json->end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_string()) {
        const std::string s = it->get<std::string>();
        int value = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (ec == std::errc() && end == s.data() + s.size()) return value;
    }
    return 0;
}

// The provider's own words win; the localized success or failure text stands in when the reply has
// none.
std::string ResultTextOr(const std::string& text, bool ok) {
    if (!text.empty()) return text;
    return Language::GetText(ok ? "UI.shop.paySucc" : "UI.shop.payFail");
}

// Opens the panel in a routine of its own, so the caller goes on to record the failure without
// waiting for the player to close it. Without a window manager only the log line remains.
void ShowPayFailure(const std::string& text) {
    ThirdPartyLog("the purchase did not go through: " + text);
    if (UIManager* windows = UIManager::Instance())
        PayController::StartRoutine(windows->OpenWin(WindowIds::UIPayResultPanel, {}, UPayResultData(false, text)));
}

void ReportLocalPay(ReportAction action, const ReportModules& modules, const std::string& extra) {
    if (LocalPayManager* local = LocalPayManager::Instance()) local->ReportLocalPayData(action, modules, extra);
}

}  // namespace

// ---- PayThirdPartyBase ----

const PayProviderSettings& PayThirdPartyBase::Settings() {
    LocalPayManager* local = LocalPayManager::Instance();
    // Read afresh on each call, so settings that LocalPayManager gains later reach the next
    // request.
    return local ? local->ProviderSettings() : NoProviderSettings();
}

std::string PayThirdPartyBase::UserId() {
    // Sent to the providers as text; "0" stands for a player whose data is not loaded.
    return Global::userData ? std::to_string(Global::userData->uid) : std::string("0");
}

// The uid goes in as a JSON string, not a number: user 42 gives {"uid":"42"}.
std::string PayThirdPartyBase::ExtraJson() { return nlohmann::json{{"uid", UserId()}}.dump(); }

std::string PayThirdPartyBase::Signature(const std::string& channel, const std::string& productId,
                                         const std::string& orderId, const std::string& price,
                                         const std::string& serverId, const std::string& userId,
                                         const std::string& secretKey) {
    // The parts are joined without separators, so their order is part of the signature. Channel
    // "c", product "12", order "A7", price "30THB", server "1", user "99" and key "k" hash
    // "c12A730THB199k". Each value must be exactly the one sent in the request, including the
    // currency suffix of the price.
    return Utils::StringToMD5(channel + productId + orderId + price + serverId + userId + secretKey);
}

// Joins host and path with exactly one added slash, or none when the host already ends in one. A
// host that is neither https nor an allowed http gives "", which callers must test: they then send
// no request and open no page.
std::string PayThirdPartyBase::ProviderUrl(const std::string& host, const std::string& path) {
    const bool https = host.starts_with("https://");
    const bool http = host.starts_with("http://");
    if (!https && !(http && Settings().allowHttp)) {
        KTDebug::LogError(LogTag, "refused a provider address that is not https");
        return {};
    }
    return host + (host.ends_with("/") ? "" : "/") + path;
}

// Empty until an order reply is stored and again after CleanHandle, so a channel has to read it
// while its purchase is still running.
std::string PayThirdPartyBase::SelfOrderId() const { return _orderRsp ? _orderRsp->selforderid() : std::string(); }

// Asks the server for an order and keeps the reply for the channel's payment request. The product
// and modules come from Item and Modules, not from the parameter. `ordered` becomes true only for
// a reply with head code 0; no operation, no reply or another code leaves it false.
engine::Routine PayThirdPartyBase::OrderHandle(const Purchase&, bool& ordered) {
    pb::LocalPayOrderReq req;
    const ShopListItemPtr product = Item();
    const ReportModules modules = Modules();
    if (product) {
        req.set_pid(product->Pid());
        // A product without ProductInfo is ordered with buy type 0.
        req.set_buytype(product->ProductInfo ? static_cast<std::int32_t>(product->ProductInfo->TradeType) : 0);
        pb::ReportGoodsFlowPropertyItem* report = req.mutable_reportenum();
        report->set_moduleid1(modules.module1);
        report->set_moduleid2(modules.module2);
        report->set_moduleid3(modules.module3);
        report->set_productid(product->ReportID());
        report->set_configid(product->Pid());
    }
    req.set_channel(ProductMgr::s_defaultChannel);
    auto operation = HTTP::Call<pb::CMD_LOCAL_PAY_ORDER_REQ>(req, true);
    if (operation) co_await operation;
    const auto* rsp = operation.Reply();
    // The reply belongs to the local operation, so it is copied to outlast this routine. A refused
    // reply is stored too, and no reply clears the previous order.
    _orderRsp = rsp ? std::make_shared<const pb::LocalPayOrderRsp>(*rsp) : nullptr;
    ordered = rsp && rsp->head().code() == 0;
}

// Unlike ReplyText, this accepts only a string: a numeric orderId gives "".
std::string PayThirdPartyBase::GetOrderId(const nlohmann::json& reply) {
    if (!reply.is_object()) return {};
    auto it = reply.find("orderId");
    return it != reply.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Fills `step` with either the push or the provider's refusal. When the wait ended in another way,
// `step` is left as it came.
engine::Routine PayThirdPartyBase::Deliver(std::shared_ptr<const PaymentWait> wait, PayStep& step) {
    // Clears a refusal left by an earlier purchase. It must happen before Pay, because a channel
    // may refuse during that call and the reset would then erase the new refusal.
    _handOverFailed.reset();
    Pay();
    // The push may overtake the provider's answer; the provider's refusal ends the wait.
    while (wait->keepWaiting() && !_handOverFailed) co_await engine::NextFrame{};
    // The push is tested first, so it wins when a refusal was recorded in the same frame.
    if (wait->Pushed()) {
        // A countdown left running would later stop a purchase that is already being delivered.
        CleanTimeoutCoroutine();
        step.pushed = wait->Pushed();
        step.resultOrderId = _handedOverOrderId;
    } else if (_handOverFailed && !wait->Ended()) {
        step = *_handOverFailed;
    }
    _handOverFailed.reset();
}

void PayThirdPartyBase::HandOver(const nlohmann::json& reply) {
    // The server's push may overtake the provider's answer: a purchase that has ended
    // needs no wait, and one started now would end it once more as timed out.
    if (!PayController::Paying()) {
        ThirdPartyLog("OnPlatformDelivery: no purchase in flight; no wait");
        return;
    }
    // Kept for Deliver, which passes it on with the push as resultOrderId; "" when the reply names
    // no order, as with the empty object some channels hand over.
    _handedOverOrderId = GetOrderId(reply);
    if (!IsPlatformDeliverySucc(reply)) {
        PlatformDeliveryFailedHandle(reply);
        return;
    }
    // SetTimeCountDown also returns false when the channel wants no time-out, so
    // NeedServerDelivery is asked again before logging.
    if (!SetTimeCountDown() && NeedServerDelivery()) ThirdPartyLog("RequestServerDelivery");
}

// Only records the refusal; the loop in Deliver sees it and ends the step. Nothing is stopped
// here, so callers may still report or log afterwards.
void PayThirdPartyBase::HandOverFailed(PayResultType type, std::string error) {
    PayStep failed;
    failed.Stop(type, std::move(error));
    _handOverFailed = std::move(failed);
}

void PayThirdPartyBase::HandOverUnknown() {
    // A push that overtook the answer has ended the purchase already.
    if (!PayController::Paying()) {
        ThirdPartyLog("the provider's answer did not read; the purchase has ended");
        return;
    }
    KTDebug::LogWarning(LogTag, "the provider's answer did not read; the server's push decides");
    // The provider may have taken the payment, so no refusal is recorded. Deliver keeps waiting
    // for the push, with the countdown as the limit where the channel uses one.
    SetTimeCountDown();
}

// Dropping the order makes SelfOrderId empty, so a later request cannot carry this purchase's id.
void PayThirdPartyBase::CleanHandle() { _orderRsp.reset(); }

void PayThirdPartyBase::PlatformDeliveryFailedHandle(const nlohmann::json& reply) {
    // INT_MIN marks a reply without an integer "ret" and goes into the error text as it is, apart
    // from real codes such as 0 or -1.
    int ret = INT_MIN;
    if (reply.is_object()) {
        auto it = reply.find("ret");
        if (it != reply.end() && it->is_number_integer()) ret = it->get<int>();
    }
    HandOverFailed(IsPlatformDeliveryCancel(reply) ? PayController::ResultType::Cancel : PayController::ResultType::Fail,
                   std::to_string(ret));
}

// Returns whether a countdown was started. Channels that ask the server for the delivery
// themselves, or that want no time-out, get none.
bool PayThirdPartyBase::SetTimeCountDown() {
    if (NeedServerDelivery() || !NeedTimeoutHandle()) return false;
    // Replaces a running countdown, so a second call starts the full time again and two routines
    // never race to stop the purchase.
    CleanTimeoutCoroutine();
    _timeOutCoroutine = PayController::StartRoutine(TimeoutHandle());
    return true;
}

// Waits FirstWaitSeconds silently, then shows the seconds left and finally stops the purchase as
// timed out. A channel configured with 30 gets 30 further seconds; 0, a negative value or no
// configuration gives DefaultWaitSeconds.
engine::Routine PayThirdPartyBase::TimeoutHandle() {
    co_await engine::Seconds{FirstWaitSeconds};
    const LocalPaymentCfgItem* cfg = ProductMgr::Instance() ? ProductMgr::Instance()->CurrentChannelCfg() : nullptr;
    const int configured = cfg ? cfg->WaitTime : 0;
    const int wait = configured >= 1 ? configured : DefaultWaitSeconds;
    _loadingTextCoroutine = PayController::StartRoutine(ShowLoadingText(wait));
    co_await engine::Seconds{static_cast<float>(wait)};
    // This routine ends by itself: the stop must not stop it under its feet.
    _timeOutCoroutine = {};
    // Must be stopped here: with _timeOutCoroutine already empty, CleanTimeoutCoroutine returns
    // early and would leave the text routine alone.
    _loadingTextCoroutine.Stop();
    _loadingTextCoroutine = {};
    PayController::StopPay(PayController::ResultType::TimeOut);
}

// With 3 it shows 3, 2 and 1, a second apart, and ends one second after the last; 0 shows nothing.
engine::Routine PayThirdPartyBase::ShowLoadingText(int time) {
    while (time > 0) {
        Services::Get<ILoadingText>().SetLoadingText(StringUtils::Format(Language::GetText("LoacalPayLoadingTips"), time));
        --time;
        co_await engine::Seconds{1};
    }
}

void PayThirdPartyBase::CleanTimeoutCoroutine() {
    // The loading text is started by the countdown, so with no countdown running there is nothing
    // to stop. This also makes repeated calls harmless.
    if (!_timeOutCoroutine.IsRunning()) return;
    _loadingTextCoroutine.Stop();
    _timeOutCoroutine.Stop();
    _loadingTextCoroutine = {};
    _timeOutCoroutine = {};
}

// False without a channel configuration, so the address then goes outside the game.
bool PayThirdPartyBase::CanUseWebView() {
    const ProductMgr* products = ProductMgr::Instance();
    const LocalPaymentCfgItem* cfg = products ? products->CurrentChannelCfg() : nullptr;
    return cfg && cfg->UseWebView;
}

// Sends the player to the payment page. Call it after HandOver: an in-game page stops the
// countdown that HandOver started, and closing the page starts a new one. In the opposite order
// the countdown would run while the player is still paying.
void PayThirdPartyBase::RequestUrl(const std::string& url) {
    if (!CanUseWebView()) {
        if (WebPages::IsWebAddress(url)) {
            engine::Application::OpenURL(url);
        } else {
            // Not a web address, so OpenUrl checks it against the wallet schemes; no window opens
            // and no close callback is needed.
            WebPages::OpenUrl(url, {});
        }
        return;
    }
    const bool inGame = WebPages::OpenUrl(url, [this](const WinClosed<>&) {
        // The purchase may have ended while the page was open, and a countdown started then could
        // stop a later one.
        if (!IsWaiting() && PayController::Paying()) SetTimeCountDown();
    });
    // A wallet app or a refused address returns false, and the countdown goes on since no window
    // will close to restart it.
    if (inGame) CleanTimeoutCoroutine();
}

// ---- the in-game web view's entry ----

bool WebPages::IsWebAddress(const std::string& url) {
    // Plain http counts only when the settings allow it; the prefix comparison is case-sensitive.
    return url.starts_with("https://") || (url.starts_with("http://") && PayThirdPartyBase::Settings().allowHttp);
}

// Returns true only when the in-game window was asked to open, which is when onClose can be
// expected. Handing the address to a wallet app also returns false.
bool WebPages::OpenUrl(const std::string& url, WinCloseCallback<> onClose) {
    if (IsWebAddress(url)) {
        UIManager* windows = UIManager::Instance();
        if (!windows) return false;
        PayController::StartRoutine(windows->OpenWin(WindowIds::UIWebView, std::move(onClose), url));
        return true;
    }
    // Only the configured wallet apps are handed a payment; anything else is refused.
    const std::size_t colon = url.find(':');
    // The text before the first colon: "abc:pay?x=1" gives "abc". An address without a colon gives
    // "", which is refused, and the match with the list is exact.
    const std::string scheme = colon == std::string::npos ? std::string() : url.substr(0, colon);
    const auto& schemes = PayThirdPartyBase::Settings().walletSchemes;
    if (!scheme.empty() && std::find(schemes.begin(), schemes.end(), scheme) != schemes.end()) {
        engine::Application::OpenURL(url);
    } else {
        KTDebug::LogError(PayThirdPartyBase::LogTag, "refused to open an address of scheme \"" + scheme + "\"");
    }
    return false;
}

// ---- PayUpayPointCard ----

engine::Routine PayUpayPointCard::OrderExtraHandle(const Purchase& purchase, PayStep& step) {
    // Flags from the previous card purchase would end the wait below at once, perhaps with an old
    // confirmation, so they are cleared before the panel opens.
    _verifyDone = false;
    _isReadyToOrder = false;
    LocalPayManager* local = LocalPayManager::Instance();
    if (local) local->SetOrderReadyStatus(false);
    // The card must cover the price, so the price must be a number: a price text without
    // digits, or beyond 32 bits, cannot be paid by card.
    const std::string priceText = LocalPriceDigits(purchase.item);
    std::int32_t price = 0;
    // The parse has to consume the whole text: "50000" passes, while "50,000" stops at the comma
    // and is refused, as is "3000000000" for its size.
    auto [end, ec] = std::from_chars(priceText.data(), priceText.data() + priceText.size(), price);
    if (priceText.empty() || ec != std::errc() || end != priceText.data() + priceText.size()) {
        KTDebug::LogError(LogTag, "the local price \"" + priceText + "\" is not a 32-bit number");
        step.Stop(PayController::ResultType::Fail);
        co_return;
    }
    auto record = std::make_shared<VieLocalPayParam>();
    record->Price = price;
    record->Modules = purchase.modules;
    record->Callback = [this](bool confirm) { CallBackHandle(confirm); };
    record->PanelCloseCallback = [this](const WinClosed<std::shared_ptr<VieLocalPayParam>>& closed) {
        PanelCloseHandle(closed);
    };
    // The channel and the panel share this record, so what the panel writes into it is what
    // PayOrderHandle later sends.
    _payParam = record;
    if (UIManager* windows = UIManager::Instance())
        co_await windows->OpenWin(WindowIds::UIUpayPointCardRechargePanel, record->PanelCloseCallback, record);
    while (!_verifyDone) co_await engine::NextFrame{};
    // CallBackHandle sets both flags: a confirmation lets the order proceed, and a refusal cancels
    // before any order is placed.
    if (!_isReadyToOrder) step.Stop(PayController::ResultType::Cancel);
}

void PayUpayPointCard::CallBackHandle(bool confirm) {
    _verifyDone = true;
    _isReadyToOrder = confirm;
    if (LocalPayManager* local = LocalPayManager::Instance()) local->SetOrderReadyStatus(confirm);
}

void PayUpayPointCard::PanelCloseHandle(const WinClosed<std::shared_ptr<VieLocalPayParam>>& closed) {
    // A panel that closes with a result replaces the shared record; one that closes without a
    // result drops it, and the payment form would then carry empty card fields.
    if (const auto* record = closed.result) {
        _payParam = *record;
    } else {
        _payParam.reset();
    }
}

std::string PayUpayPointCard::PidFromPlatformDelivery() {
    // The id comes from the purchase's own item, not from the provider's reply; "" without an item
    // or price data.
    const ShopListItemPtr& item = Item();
    return item && item->ShopPriceInfo ? item->ShopPriceInfo->PlatId : std::string();
}

void PayUpayPointCard::PayHandle() { PayController::StartRoutine(PayOrderHandle()); }

engine::Routine PayUpayPointCard::PayOrderHandle() {
    const PayProviderSettings& settings = Settings();
    const std::string channel = ProductMgr::s_defaultChannel;
    // This channel is sent under a fixed vendor name and with a card amount of 0; the others use
    // "vietnam" plus the channel name and the amount from the panel.
    const bool gate = channel == LocalChannelNames::GATE;
    auto form = std::make_shared<WWWForm>();
    form->AddField("cardNum", _payParam ? _payParam->PinNum : std::string());
    form->AddField("cardId", _payParam ? _payParam->SerriNum : std::string());
    form->AddField("appKey", settings.appKey);
    form->AddField("uid", UserId());
    form->AddField("cpOrderId", SelfOrderId());
    form->AddField("chKey", "");
    form->AddField("vendor", gate ? std::string("vietnamFPT") : "vietnam" + channel);
    form->AddField("equipmentType", "2");
    form->AddField("goodsKey", settings.pointCardGoodsKey);
    form->AddField("extra", ExtraJson());
    form->AddField("cardPrintAmount", std::to_string(_payParam && !gate ? _payParam->CardAmount : 0));
    // Copied before the await, since the purchase may have ended by the time the answer arrives.
    const ReportModules reportModules = Modules();
    const std::string url = ProviderUrl(settings.pointCardHost, PayPath);
    // A refused host makes no operation. The reply is then null, the result 0, and the flow ends
    // in the failure branch below with the default text.
    auto operation = url.empty() ? nullptr : std::make_shared<HTTPExternalOperation>(url, form, TimeoutSeconds);
    if (operation) co_await operation;
    const std::shared_ptr<Json> reply = operation ? operation->GetJsonData() : nullptr;
    const int result = ReplyInt(reply, "result");
    const std::string text = ResultTextOr(ReplyText(reply, "errorDescr"), result == 200);
    ReportLocalPay(result == 200 ? ReportAction::ThirdPartyPaySuccess : ReportAction::ThirdPartyPayFail, reportModules, text);
    if (result == 200) {
        _upayResult = reply;
        // The reply cannot be null here, because ReplyInt gives 200 only from an existing object.
        HandOver(*reply);
        co_return;
    }
    // A push that overtook the answer has ended the purchase: the answer changes nothing.
    if (!PayController::Paying()) co_return;
    // The order of the checks matters: a time-out and an unclear outcome are taken out first, so
    // the failure panel appears only for a definite refusal or a request never sent.
    if (operation && operation->IsTimeout) {
        HandOverFailed(PayController::ResultType::TimeOut);
        co_return;
    }
    if (operation && operation->OutcomeUnknown()) {
        HandOverUnknown();
        co_return;
    }
    ShowPayFailure(text);
    HandOverFailed(PayController::ResultType::Cancel, std::to_string(result));
}

// ---- PayUpayEBanks ----

std::string PayUpayEBanks::PidFromPlatformDelivery() {
    const ShopListItemPtr& item = Item();
    return item && item->ShopPriceInfo ? item->ShopPriceInfo->PlatId : std::string();
}

void PayUpayEBanks::PayHandle() { PayController::StartRoutine(PayOrderHandle()); }

engine::Routine PayUpayEBanks::PayOrderHandle() {
    const PayProviderSettings& settings = Settings();
    const ShopListItemPtr item = Item();
    auto form = std::make_shared<WWWForm>();
    form->AddField("appKey", settings.appKey);
    form->AddField("goodsKey", settings.bankGoodsKey);
    form->AddField("cpOrderId", SelfOrderId());
    form->AddField("userName", UserId());
    form->AddField("issuerID", item ? item->PropName() : std::string());
    form->AddField("type_id", "11");
    form->AddField("txnAmount", LocalPriceDigits(item));
    form->AddField("extra", ExtraJson());
    const ReportModules reportModules = Modules();
    const std::string url = ProviderUrl(settings.pointCardHost, PayPath);
    auto operation = url.empty() ? nullptr : std::make_shared<HTTPExternalOperation>(url, form, TimeoutSeconds);
    if (operation) co_await operation;
    const std::shared_ptr<Json> reply = operation ? operation->GetJsonData() : nullptr;
    // Compared as text, because the code has a leading zero: a numeric 0 would read as "0" and not
    // match.
    const bool ok = ReplyText(reply, "responsecode") == "00";
    const std::string text = ResultTextOr(ReplyText(reply, "descriptionvn"), ok);
    ReportLocalPay(ok ? ReportAction::ThirdPartyPaySuccess : ReportAction::ThirdPartyPayFail, reportModules, text);
    if (ok) {
        _upayResult = reply;
        // Starts the countdown before the page opens, so RequestUrl can suspend it while an
        // in-game page is showing.
        HandOver(*reply);
        // The bank's page is outside input: it opens only as a verified web address.
        const std::string page = ReplyText(reply, "url");
        // Stricter than IsWebAddress: http is refused here even when the settings allow it. After
        // a refusal the purchase still waits for the push or the countdown.
        if (page.starts_with("https://")) {
            RequestUrl(page);
        } else {
            KTDebug::LogError(LogTag, "refused the bank page: not an https address");
        }
        co_return;
    }
    // A push that overtook the answer has ended the purchase: the answer changes nothing.
    if (!PayController::Paying()) co_return;
    if (operation && operation->IsTimeout) {
        HandOverFailed(PayController::ResultType::TimeOut);
        co_return;
    }
    if (operation && operation->OutcomeUnknown()) {
        HandOverUnknown();
        co_return;
    }
    ShowPayFailure(text);
    HandOverFailed(PayController::ResultType::Cancel);
}

// ---- PayESMSMOL ----

void PayESMSMOL::PayHandle() { PayController::StartRoutine(PayOrderHandle()); }

engine::Routine PayESMSMOL::PayOrderHandle() {
    const PayProviderSettings& settings = Settings();
    const std::string productId = ProductIdText(Item());
    const std::string orderId = SelfOrderId();
    // The suffix is part of the price in both the form and the signature: 30 is sent and signed as
    // "30THB".
    const std::string price = LocalPriceDigits(Item()) + "THB";
    const std::string uid = UserId();
    auto form = std::make_shared<WWWForm>();
    form->AddField("for", productId);
    form->AddField("channel", PsmsChannel);
    form->AddField("operator", "");
    form->AddField("orderid", orderId);
    form->AddField("price", price);
    form->AddField("sid", settings.smsServerId);
    form->AddField("uid", uid);
    form->AddField("sig", Signature(PsmsChannel, productId, orderId, price, settings.smsServerId, uid, settings.secretKey));
    const std::string url = ProviderUrl(settings.smsHost, PayPath);
    auto operation = url.empty() ? nullptr : std::make_shared<HTTPExternalOperation>(url, form, TimeoutSeconds, false, true);
    const ReportModules reportModules = Modules();
    if (operation) co_await operation;
    const std::shared_ptr<Json> reply = operation ? operation->GetJsonData() : nullptr;
    const int code = ReplyInt(reply, "code");
    const std::string text = ResultTextOr(ReplyText(reply, "message"), code == 200);
    if (code == 200) {
        const std::string number = ReplyText(reply, "short_code");
        const std::string message = ReplyText(reply, "sms_text");
        // The phone's SMS screen opens only on Android and only with both a number and a text; in
        // other cases the purchase just goes on waiting.
        if (Utils::IsAndroid() && !number.empty() && !message.empty())
            platform::AndroidActivityHeadless::Current().Call("JumpToSendSMS", {number, message});
        // An empty object carries no order id, so _handedOverOrderId becomes "".
        HandOver(nlohmann::json::object());
        co_return;
    }
    // A push that overtook the answer has ended the purchase: the answer changes nothing.
    if (!PayController::Paying()) {
        ReportLocalPay(ReportAction::ThirdPartyPayFail, reportModules, std::to_string(code));
        co_return;
    }
    // A time-out reads as code 0, a refusal; an answer cut short or unreadable may not be.
    if (operation && !operation->IsTimeout && operation->OutcomeUnknown()) {
        HandOverUnknown();
        ReportLocalPay(ReportAction::ThirdPartyPayFail, reportModules, std::to_string(code));
        co_return;
    }
    ShowPayFailure(text);
    // Only records the refusal, so the report on the next line still runs before Deliver acts on
    // it.
    HandOverFailed(PayController::ResultType::Cancel, std::to_string(code));
    ReportLocalPay(ReportAction::ThirdPartyPayFail, reportModules, std::to_string(code));
}

// ---- PayTrueWallet ----

std::string PayTrueWallet::PageUrl() const {
    const PayProviderSettings& settings = Settings();
    const std::string productId = ProductIdText(Item());
    const std::string orderId = SelfOrderId();
    const std::string price = LocalPriceDigits(Item()) + "THB";
    const std::string uid = UserId();
    const std::string base = ProviderUrl(settings.walletHost, PayPath);
    if (base.empty()) return {};
    return base + StringUtils::Format("?for={0}&channel={1}&orderid={2}&price={3}&sid={4}&uid={5}&sig={6}", productId,
                                      ChannelName, orderId, price, settings.walletServerId, uid,
                                      Signature(ChannelName, productId, orderId, price, settings.walletServerId, uid,
                                                settings.secretKey));
}

void PayTrueWallet::PayHandle() {
    const std::string url = PageUrl();
    // Runs before RequestUrl so that opening an in-game page suspends the countdown. With an empty
    // address no page opens and the countdown, where used, stays in force.
    HandOver(nlohmann::json::object());
    if (!url.empty()) RequestUrl(url);
}

// ---- PayCoda ----

PayCoda::PayCoda() {
    // The address is chosen once, at construction, so later changes of settings or environment
    // don't reach this object. The editor is tested first and uses the PC sandbox even against a
    // production host; every other non-production environment uses the mobile sandbox.
    const PayProviderSettings& settings = Settings();
    if (Utils::IsEditor()) {
        _url = ProviderUrl(settings.airtimePcSandbox, PcPath);
    } else if (ServerHostConfig::GetHostEnvironment() == HostEnvironment::Production) {
        _url = ProviderUrl(settings.airtimeMobileProduction, MobilePath);
    } else {
        _url = ProviderUrl(settings.airtimeMobileSandbox, MobilePath);
    }
}

std::string PayCoda::PageUrl() const {
    if (_url.empty()) return {};
    pb::myOrderExtra extra;
    // A failed parse can leave fields half filled; Clear resets them, so the address then ends in
    // the default txnid.
    if (!_orderRsp || !extra.ParseFromString(_orderRsp->extra())) extra.Clear();
    return _url + std::to_string(extra.txnid());
}

void PayCoda::PayHandle() {
    const std::string url = PageUrl();
    // As with the wallet page, the wait begins before the page opens, and RequestUrl may then
    // suspend the countdown.
    HandOver(nlohmann::json::object());
    if (!url.empty()) RequestUrl(url);
}

}  // namespace game
