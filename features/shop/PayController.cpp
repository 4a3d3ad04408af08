#include "features/shop/PayController.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/ComponentSingleton.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/NetUtils.h"
#include "core/PayReportCache.h"
#include "core/ProcessState.h"
#include "core/ShopItemReport.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/Utils.Platform.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "features/ads/TrackerReportMgr.h"
#include "features/reward/IPayDeliveries.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/shop/LocalPayManager.h"
#include "features/shop/LocalPayRecords.h"
#include "features/shop/PayBase.h"
#include "features/shop/PayThirdParty.h"
#include "features/shop/ProductMgr.h"
#include "features/shop/ShopMgr.h"
#include "features/shop/TradeController.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Popup.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr float TipSeconds = 2;

void PayLog(const std::string& message) { KTDebug::LogInfo(PayController::LogTag, message, true); }

const char* ResultName(PayController::ResultType type) {
    using R = PayController::ResultType;
    switch (type) {
        case R::Succ: return "Succ";
        case R::Fail: return "Fail";
        case R::Cancel: return "Cancel";
        case R::TimeOut: return "TimeOut";
        case R::Limited: return "Limited";
        case R::SuccNotBack: return "SuccNotBack";
        case R::NotSufficient: return "NotSufficient";
        case R::WaitForPay: return "WaitForPay";
        case R::Restore: return "Restore";
        case R::RestoreButNoRecord: return "RestoreButNoRecord";
        case R::ConsumeOrder: return "ConsumeOrder";
    }
    return "?";
}

}  // namespace

struct PayController::InFlight {
    InFlight(Purchase p, PayBase& c) : purchase(std::move(p)), channel(&c) {}
    const Purchase purchase;
    PayBase* const channel;
    const PurchaseOperation outcome = PurchaseOperation::Started();
    // What its channel's Deliver waits for; ended with the purchase.
    const std::shared_ptr<PaymentWait> wait = std::make_shared<PaymentWait>();
    // A failed call of the purchase has shown its one tip once this moves.
    const int failureTips = NetUtils::FailureTips();
    bool paying = false;
    // The id its result names it by, once ordered; delivering from its result's arrival
    // until its channel's Deliver has ended.
    std::string orderId;
    bool delivering = false;
    // What the server delivered and its reward, as the success flow finds them.
    ShopListItemPtr delivered;
    std::shared_ptr<RewardDisplayInfo> reward;

    // The purchase as its channel serves it, which keeps the rest alive.
    static std::shared_ptr<const Purchase> Served(const std::shared_ptr<InFlight>& run) { return {run, &run->purchase}; }
};

namespace {

// The controller's state, on an object kept across scene loads: its routines (and the
// channels') end with it. It follows the app's focus and pauses, which the time-out
// counts, and takes the pushed deliveries.
class PayControllerHost final : public ComponentSingleton<PayControllerHost, Made::OnFirstUse, Second::Leaves>,
                                public IPayDeliveries {
public:
    static constexpr const char* ObjectName = "PayController";

    void OnAwake() override {
        engine::DontDestroyOnLoad(&gameObject());
        ProcessState::Join("PayController", &PayController::Reset);
    }
    void OnApplicationFocus(bool focused) override { PayController::OnGameFocus(focused); }
    void OnApplicationPause(bool paused) override { PayController::OnGamePause(paused); }
    void OnPaySuccessFromWebSocket(const Json& frame) override { PayController::OnPaySuccessFromWebSocket(frame); }

    // Goes at once: what its channels do as they go finds a fresh one.
    void Leave() {
        Services::RemoveAllFor(this);
        StopAllRoutines();
        LeaveSlot();
        engine::Destroy(&gameObject());
    }

    // The purchase in flight or the last one, for the questions of other parts and the
    // stops from outside (StopPay, the pushes); its own routine never reads it back.
    std::shared_ptr<PayController::InFlight> last;
    // The purchases that wait for their store result or push, by the order's id.
    std::map<std::string, std::shared_ptr<PayController::InFlight>> waiting;
    engine::RoutineHandle sdkPayTimer;
    float payStartTime = 0;
    std::shared_ptr<PayOfficialBase> officialChannel;
    std::map<PayController::ChannelType, std::shared_ptr<PayBase>> channels;
    std::map<std::string, WinID> orderAtWinDict;
    std::set<std::string> pushedDeliveries;
    int autoTrades = 0;
    bool isRealPaySuccess = false;
    bool focused = true;
};

// The controller, made when there is none.
PayControllerHost& Host() { return PayControllerHost::Instance(); }
// The controller if there is one, for reads that need none made.
const PayControllerHost* Peek() { return PayControllerHost::Existing(); }

}  // namespace

PayBase* PayController::PayChannel() { return Peek() && Peek()->last ? Peek()->last->channel : nullptr; }
PayOfficialBase* PayController::OfficialChannel() { return Peek() ? Peek()->officialChannel.get() : nullptr; }
bool PayController::Paying() { return Peek() && Peek()->last && Peek()->last->paying; }
bool PayController::IsAutoTrading() { return Peek() && Peek()->autoTrades > 0; }
bool PayController::IsRealPaySuccess() { return Peek() && Peek()->isRealPaySuccess; }
void PayController::SetRealPaySuccess(bool success) { Host().isRealPaySuccess = success; }
const std::map<std::string, WinID>& PayController::OrderAtWinDict() { return Host().orderAtWinDict; }
std::shared_ptr<const Purchase> PayController::CurrentPurchase() {
    if (!Peek() || !Peek()->last) return nullptr;
    return InFlight::Served(Peek()->last);
}

std::string Purchase::ToString() const {
    return "item = " + (item ? item->ToString() : std::string("null")) + "\nmodules = " + modules.ToString() +
           "\nautoTradePid = " + std::to_string(autoTradePid) + ", tradeTimes = " + std::to_string(tradeTimes);
}

PurchaseOutcome PurchaseOutcome::Stopped(PayResultType type) {
    PurchaseOutcome outcome;
    outcome.type = type;
    outcome.kind = type == PayResultType::Cancel       ? Kind::Cancelled
                   : type == PayResultType::WaitForPay ? Kind::Pending
                                                       : Kind::Failed;
    return outcome;
}

void PayController::SetPaying(InFlight* run, bool value) {
    PayLog("Set s_paying: before value = " + std::string(run && run->paying ? "True" : "False") +
        ", after value = " + (value ? "True" : "False"));
    if (!run) return;
    run->paying = value;
    if (value) return;
    // Its wait ends with it: a result that comes later finds no purchase.
    run->wait->End();
    std::erase_if(Host().waiting, [run](const auto& entry) { return entry.second.get() == run; });
}

bool PayController::IsOnFocus() { return !Peek() || Peek()->focused; }
void PayController::OnGameFocus(bool focused) { Host().focused = focused; }

void PayController::Init() {
    PayControllerHost& host = Host();
    host.sdkPayTimer = {};
    if (!Services::Has<IPayDeliveries>()) Services::Provide<IPayDeliveries>(host, &host);
    // A later game controller (after a logout) finds the store channel set up: a second
    // setup would deliver the store's unconsumed purchases again while the first
    // deliveries are still on their way.
    if (!Host().officialChannel) {
        if (Utils::IsIPhone()) {
            Host().officialChannel = std::make_shared<PayIOS>();
        } else {
            Host().officialChannel = std::make_shared<PayGoogle>();
        }
    }
    // For the host, which outlives logins: a later login's Init finds it on the bus (which
    // keeps one copy of a listener), and a new login's bus reset drops it to be added again.
    EventCenter::AddListener(EventNames::PlatformDelivery, {&PayController::OnPlatformDelivery}, &host);
}

void PayController::Reset() {
    // Its listener and service go with it, and the channels' routines, which run on it
    // and use the channels, stop first.
    if (PayControllerHost* host = PayControllerHost::Existing()) {
        // The purchase in flight ends with it, unsettled: its loading cover goes.
        if (host->last) host->last->wait->End();
        host->Leave();
    }
    PayEditor::s_enabled = false;
}

void PayController::CheckSupported() {
    // The store billing's support is known once its setup has answered; nothing to ask.
}

PayController::ChannelType PayController::GetLocalPayChannel() {
    const std::string& id = ProductMgr::s_defaultChannel;
    for (const char* c : {"VNP", "GATE", "ZING", "VTT"})
        if (id == c) return ChannelType::UpayPointCard;
    if (id == "MOMOPAY") return ChannelType::UpayEbanks;
    if (id == "MOL") return ChannelType::PsmsMOL;
    if (id == "TrueWallet") return ChannelType::TrueWallet;
    for (const char* c : {"Telkomsel", "Indosat", "XL", "Tri Indonesia", "Umobile", "Maxis", "Celcom", "Digi", "LinkAja",
                          "OVO", "DANA", "Go_Pay", "ShopeePay", "Alfamart", "Bank", "TouchAndGo", "Boost"})
        if (id == c) return ChannelType::CodaPay;
    return ChannelType::Google;
}

PayController::ChannelType PayController::GetCurrentChannelType() {
    const std::shared_ptr<const Purchase> purchase = CurrentPurchase();
    return ChannelTypeFor(purchase ? purchase->item : nullptr);
}

PayController::ChannelType PayController::ChannelTypeFor(const ShopListItemPtr& item) {
    LocalPayManager* localPay = LocalPayManager::Instance();
    const bool local = item && localPay && localPay->IsGoodsSupportLocalChannel(item->Pid());
    if (Utils::IsEditor()) return local && ProductMgr::s_defaultChannel != "OFFICIAL" ? GetLocalPayChannel() : ChannelType::Editor;
    if (Utils::IsIPhone()) return ChannelType::Ios;
    return local ? GetLocalPayChannel() : ChannelType::Google;
}

PayBase& PayController::ChannelFor(const ShopListItemPtr& item) {
    const ChannelType type = ChannelTypeFor(item);
    std::shared_ptr<PayBase>& slot = Host().channels[type];
    if (!slot) {
        switch (type) {
            case ChannelType::Editor: slot = std::make_shared<PayEditor>(); break;
            case ChannelType::UpayPointCard: slot = std::make_shared<PayUpayPointCard>(); break;
            case ChannelType::UpayEbanks: slot = std::make_shared<PayUpayEBanks>(); break;
            case ChannelType::PsmsMOL: slot = std::make_shared<PayESMSMOL>(); break;
            case ChannelType::TrueWallet: slot = std::make_shared<PayTrueWallet>(); break;
            case ChannelType::CodaPay: slot = std::make_shared<PayCoda>(); break;
            default: break;
        }
        if (!slot) {
            if (!Host().officialChannel) Host().officialChannel = std::make_shared<PayGoogle>();
            slot = Host().officialChannel;
        }
    }
    slot->SetChannelType(type);
    return *slot;
}

PurchaseOperation PayController::Pay(Purchase purchase) {
    const bool payable = purchase.item && purchase.item->GetCostCurrencyType() == pb::BuyTypeCash;
    if (Paying() || !payable) {
        // A second purchase while one runs waits behind the loading cover; an item the
        // flow cannot pay for would otherwise end without a word.
        if (!payable) {
            KTDebug::LogWarning(LogTag, "pay refused: " + (purchase.item ? purchase.item->ToString() : std::string("no item")) +
                                            " is not priced in cash");
            TopTip::ShowTopTip(Language::GetText("UI.shop.payFail"), TipSeconds);
        }
        const PurchaseOperation refused = PurchaseOperation::Started();
        refused.Settle(PurchaseOutcome::Stopped(ResultType::Fail));
        return refused;
    }
    PayBase& channel = ChannelFor(purchase.item);
    auto run = std::make_shared<InFlight>(std::move(purchase), channel);
    Host().last = run;
    PayLog("Pay begin : " + std::to_string(static_cast<int>(channel.ChannelType)));
    if (!channel.IsSupportPay()) {
        StopOwn(run, ResultType::Fail, {});
        run->outcome.Settle(PurchaseOutcome::Stopped(ResultType::Fail));
        return run->outcome;
    }
    Host().StartRoutine(Run(run));
    return run->outcome;
}

engine::Routine PayController::Run(RunPtr run) {
    PayLog("OrderHandle begin");
    SetPaying(run.get(), true);
    PayBase& channel = *run->channel;
    PayStep ordered;
    co_await channel.Order(InFlight::Served(run), run->wait, ordered);
    // Stopped meanwhile (the card's windows are open until the player answers).
    if (!run->paying) co_return;
    if (ordered.stop || !ordered.ordered) {
        StopOwn(run, ordered.stop.value_or(ResultType::Fail), ordered.stop ? ordered.error : "OrderFailed");
        co_return;
    }
    // The store's result or the push for this order finds the purchase here.
    run->orderId = ordered.orderId;
    Host().waiting[run->orderId] = run;
    // Counted from the store's call; the editor's store, which answers within the call,
    // stops it as every store result does.
    if (!Utils::IsIPhone() && ProductMgr::s_defaultChannel == "OFFICIAL")
        Host().sdkPayTimer = Host().StartRoutine(PayTimer());
    PayStep delivered;
    co_await channel.Deliver(run->wait, delivered);
    run->delivering = false;
    if (delivered.stop) {
        StopOwn(run, *delivered.stop, delivered.error);
    } else if (delivered.Delivered()) {
        co_await OnPaySuccess(run, &channel, delivered.resultOrderId, delivered.pushed, delivered.reply);
        // A repeated push of this delivery counts again from now on.
        if (delivered.pushed) Host().pushedDeliveries.erase(delivered.pushed->dump());
    }
}

std::shared_ptr<PayController::InFlight> PayController::TakeWaiting(const std::string& orderId, bool push) {
    auto& waiting = Host().waiting;
    const auto fits = [push](const auto& entry) { return entry.second->channel->IsLocalPayChannel() == push; };
    auto it = orderId.empty() ? std::find_if(waiting.begin(), waiting.end(), fits) : waiting.find(orderId);
    if (it == waiting.end() || !fits(*it)) return nullptr;
    RunPtr run = it->second;
    waiting.erase(it);
    return run;
}

engine::Routine PayController::PayTimer() {
    Host().payStartTime = engine::Time::time();
    while (true) {
        const float now = engine::Time::time();
        if (IsOnFocus()) {
            if (now - Host().payStartTime > SDK_PAY_CALLBACK_TIMEOUT) {
                const float elapsed = now - Host().payStartTime;
                // This routine ends by itself: StopPay must not stop it under its feet.
                Host().sdkPayTimer = {};
                StopPay(ResultType::TimeOut, std::to_string(static_cast<int>(elapsed)));
                Host().payStartTime = 0;
                co_return;
            }
        } else {
            Host().payStartTime = now;
        }
        co_await engine::NextFrame{};
    }
}

void PayController::OnGamePause(bool) {
    if (Host().sdkPayTimer.IsRunning() && Host().payStartTime != 0) Host().payStartTime = engine::Time::time();
}

void PayController::ExitPayTimer() {
    PayControllerHost* host = PayControllerHost::Existing();
    if (!host) return;
    if (host->sdkPayTimer.IsRunning()) host->StopRoutine(host->sdkPayTimer);
    host->sdkPayTimer = {};
    host->payStartTime = 0;
}

void PayController::OnPlatformDelivery(const nlohmann::json& delivery) {
    ExitPayTimer();
    // This phone's store channel names the product; a result naming none (the bridge's own
    // failure, or the editor's store) is the waiting store purchase's.
    auto* store = dynamic_cast<PayOfficialBase*>(&ChannelFor(nullptr));
    if (!store) return;
    const RunPtr run = TakeWaiting(store->PidFromPlatformDelivery(delivery), false);
    // A store purchase's channel is a store channel.
    auto* channel = run ? dynamic_cast<PayOfficialBase*>(run->channel) : store;
    if (!channel) return;
    const PayStep read = channel->ReadResult(delivery);
    if (read.stop) {
        // The store finishes a pending payment later and reports it again: the window on
        // top now is where its reward shows.
        if (*read.stop == ResultType::WaitForPay) UpdateOrderAtWinDict(channel->GetOrderId(delivery), false);
        if (run) {
            StopFromOutside(run, *read.stop, read.error);
        } else {
            StopRestore(channel, *read.stop, read.error);
        }
        return;
    }
    if (!channel->NeedServerDelivery()) return;
    auto result = std::make_shared<const nlohmann::json>(delivery);
    if (run) {
        run->delivering = true;
        run->wait->Arrive(std::move(result));
    } else {
        StartRoutine(Restore(channel, std::move(result)));
    }
}

engine::Routine PayController::Restore(PayOfficialBase* channel, std::shared_ptr<const nlohmann::json> result) {
    // The store may report one purchase twice: the purchase's own delivery goes to the
    // server first, and this one then hears that it was granted.
    const std::string key = channel->PidFromPlatformDelivery(*result);
    const auto delivering = [&key] {
        const RunPtr& last = Host().last;
        return last && last->delivering && last->orderId == key;
    };
    while (delivering()) co_await engine::NextFrame{};
    PayStep delivered;
    co_await channel->RequestServerDelivery(result, delivered);
    if (delivered.stop) {
        StopRestore(channel, *delivered.stop, delivered.error);
    } else if (delivered.Delivered()) {
        co_await OnPaySuccess(nullptr, channel, channel->GetOrderId(*result), nullptr, delivered.reply);
    }
}

void PayController::StopPay(ResultType type, const std::string& obj) {
    // A copy: a listener of the stop may start the next purchase.
    const RunPtr last = Host().last;
    StopFromOutside(last, type, obj);
}

void PayController::StopOwn(const RunPtr& run, ResultType type, const std::string& error) {
    PayLog(std::string("StopPay resultType = ") + ResultName(type));
    EndWith(run.get(), run->channel, true, type, error, run->purchase);
}

void PayController::StopFromOutside(const RunPtr& run, ResultType type, const std::string& error) {
    PayLog(std::string("StopPay resultType = ") + ResultName(type));
    EndWith(run.get(), run ? run->channel : nullptr, true, type, error, run ? run->purchase : Purchase{});
}

void PayController::StopRestore(PayBase* channel, ResultType type, const std::string& error) {
    PayLog(std::string("StopPay resultType = ") + ResultName(type));
    // A delivery no purchase waited for leaves the channel of the purchase in flight as it is.
    const bool cleans = !(Paying() && PayChannel() == channel);
    const RunPtr& last = Host().last;
    EndWith(nullptr, channel, cleans, type, error, last ? last->purchase : Purchase{});
}

void PayController::EndWith(InFlight* run, PayBase* channel, bool cleans, ResultType type, const std::string& error,
                            const Purchase& reported) {
    // A copy: a listener of the stop may start the next purchase, which replaces the last.
    const Purchase stopped = reported;
    const bool paying = run && run->paying;
    // A failed call of the purchase has told the player (a bad network, a lost reply the game
    // reads back, the server's code): the purchase's end is that one tip's, its own stays in
    // the log.
    const bool quiet = type != ResultType::Succ && paying && run->failureTips != NetUtils::FailureTips();
    if (quiet) KTDebug::LogWarning(LogTag, std::string("a failed call had the purchase's tip; none for ") + ResultName(type));
    const bool local = channel && channel->IsLocalPayChannel();
    // A stop while nothing is in flight (a restore's, or the start's own) ends no purchase.
    if (paying && type != ResultType::Succ) run->outcome.Settle(PurchaseOutcome::Stopped(type));
    SetPaying(run, false);
    ExitPayTimer();
    ShowStop(cleans ? channel : nullptr, local, quiet, type, error);
    PayLog("StopPay PayParam = " + stopped.ToString());
    EventCenter::Invoke(EventNames::PaymentStoped, PayResult(stopped, type));
}

void PayController::ShowStop(PayBase* cleaned, bool local, bool quiet, ResultType type, const std::string& e) {
    const auto tip = [quiet](const std::string& text) {
        if (!quiet) TopTip::ShowTopTip(text, TipSeconds);
    };
    const auto panel = [quiet](const std::string& text) {
        if (!quiet) ShowResultPanel(false, text);
    };
    const auto clean = [cleaned] {
        if (cleaned) cleaned->Clean();
    };
    switch (type) {
        case ResultType::Succ:
            if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::UIQuickPay);
            break;
        case ResultType::Limited: break;
        case ResultType::Cancel:
            clean();
            KTDebug::LogInfo(LogTag, "Cancel pay");
            if (!local) tip(Language::GetText("UI.shop.payFail"));
            break;
        case ResultType::Fail:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            // The reason is for the log; the player reads the text.
            KTDebug::LogWarning(LogTag, "pay failed: " + e);
            if (local) {
                panel(e);
            } else {
                tip(Language::GetText("UI.shop.payFail"));
            }
            break;
        case ResultType::TimeOut:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            if (local) {
                panel(Language::GetText("UI.shop.payTimeOut"));
            } else {
                KTDebug::LogError(LogTag, "SDK_PAY_TIMER: timeout, duration=" + e);
                tip(Language::GetText("UI.shop.payTimeOut"));
            }
            break;
        case ResultType::SuccNotBack:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            if (local) {
                panel(Language::GetText("UI.shop.paySuccNoBack"));
            } else {
                tip(Language::GetText("UI.shop.paySuccNoBack"));
            }
            break;
        case ResultType::NotSufficient:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            if (local) {
                panel(Language::GetText("UI.shop.payFailNotSufficient"));
            } else {
                tip(Language::GetText("UI.shop.payFailNotSufficient"));
            }
            break;
        case ResultType::WaitForPay:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            tip(Language::GetText("UI.shop.waitforpay"));
            break;
        case ResultType::Restore:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            tip(Language::GetText("UI.shop.restore"));
            break;
        case ResultType::RestoreButNoRecord:
        case ResultType::ConsumeOrder:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            break;
    }
}

void PayController::OnPayFailedFromWebSocket() {
    if (PayChannel()) PayChannel()->CleanTimeoutCoroutine();
    if (Paying()) StopPay(ResultType::Fail);
}

engine::RoutineHandle PayController::ShowResultPanel(bool success, const std::string& text,
                                                     std::function<void()> onClose) {
    UIManager* windows = UIManager::Instance();
    if (!windows) {
        if (onClose) onClose();
        return {};
    }
    UIManager::CloseCallback closed;
    if (onClose) closed = [onClose = std::move(onClose)](const WinClosed<>&) { onClose(); };
    return Host().StartRoutine(windows->OpenWin(WindowIds::UIPayResultPanel, std::move(closed),
                                                UPayResultData(success, text)));
}

void PayController::OnPaySuccessFromWebSocket(const Json& json) {
    std::string key = json.dump();
    if (!Host().pushedDeliveries.insert(key).second) {
        PayLog("OnPaySuccessFromWebSocket: the same delivery is already on its way; dropped");
        return;
    }
    // "localPayReward" names the game server's order; "AddAsset" names none.
    const Json& data = JsonUtils::GetJson(json, "data");
    const Json& order = JsonUtils::GetJson(data, "orderId");
    const RunPtr run = TakeWaiting(order.is_string() ? order.get<std::string>() : std::string(), true);
    // Reported as the purchase's that waits for it, or else as the last purchase's.
    const std::shared_ptr<const Purchase> purchase = run ? InFlight::Served(run) : CurrentPurchase();
    const ShopListItemPtr item = purchase ? purchase->item : nullptr;
    const ShopItemReport report = item ? item->ReportInfo() : ShopItemReport{};
    PayReportCache::Instance()->Report(ReportAction::PaySucc, item ? &report : nullptr,
                                       ReportModules(static_cast<pb::ReportMod1>(0)),
                                       purchase ? purchase->autoTradePid : 0);
    auto pushed = std::make_shared<const Json>(json);
    if (run) {
        // Its wait ends now, not at its routine's next step.
        run->channel->CleanTimeoutCoroutine();
        run->wait->Arrive(std::move(pushed));
        return;
    }
    StartRoutine(DeliverPushed(std::move(pushed), std::move(key)));
}

engine::Routine PayController::DeliverPushed(std::shared_ptr<const Json> json, std::string key) {
    // The channel of the last purchase, unless it serves the purchase in flight.
    const RunPtr last = Host().last;
    PayBase* channel = last && !last->paying ? last->channel : nullptr;
    // The order a web channel's last answer named (a store channel's results are its
    // purchases' own).
    const auto* web = dynamic_cast<const PayThirdPartyBase*>(channel);
    const std::string orderId = web ? web->HandedOverOrderId() : std::string();
    if (channel) channel->CleanTimeoutCoroutine();
    co_await OnPaySuccess(nullptr, channel, orderId, std::move(json), nullptr);
    Host().pushedDeliveries.erase(key);
}

engine::Routine PayController::OnPaySuccess(RunPtr run, PayBase* channel, std::string orderId,
                                            std::shared_ptr<const Json> json,
                                            std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp) {
    while (Global::gameStatus != GameStatus::Playing) co_await engine::NextFrame{};
    // The player who lacked the coins for a trade bought them: back to the shop.
    if (TradeController::NeedAutoShowShop) ShopMgr::JumpToShop(ShopGroupType::Other);
    Host().isRealPaySuccess = true;
    if (json) Host().isRealPaySuccess = json->value("payStatus", 0) != 1;
    // A purchase stopped before its delivery came (timed out) gets it as a restore.
    const RunPtr paid = run && run->paying ? run : nullptr;
    if (run) {
        StopOwn(run, ResultType::Succ, {});
    } else {
        StopRestore(channel, ResultType::Succ, {});
    }
    if (!paid) {
        PayLog("OnPaySuccess: Enter raise reward time.");
        co_await FinishRestore(orderId, json, pbRsp);
        FinishPayStatus(nullptr, channel);
        co_return;
    }
    if (channel && channel->IsLocalPayChannel() && json) {
        const int payStatus = json->value("payStatus", 0);
        const bool success = payStatus != 1;
        const char* key = payStatus == 1 ? "LocalPay.PayFail.Less"
                          : payStatus == 2 ? "LocalPay.PaySuccess.More" : "UIPay.PaySuccessDesc";
        auto closed = std::make_shared<bool>(false);
        ShowResultPanel(success, Language::GetText(key), [closed] { *closed = true; });
        while (!*closed) co_await engine::NextFrame{};
    }
    const RpcOperation<pb::PayExchangeRsp> trade = RequestAutoTrade(paid->purchase);
    co_await FinishPay(paid, json, pbRsp);
    co_await FinishTrade(trade, paid->purchase.autoTradePid);
    FinishPayStatus(paid, channel);
}

engine::Routine PayController::FinishPay(RunPtr run, std::shared_ptr<const Json> json,
                                         std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp) {
    ShopListItemPtr item;
    std::shared_ptr<RewardDisplayInfo> reward;
    if (json) {
        item = run->purchase.item;
        PayLog("FinishPay: finish pay item.pid=" + std::to_string(item ? item->Pid() : -1) + ", " +
            "auto trade pid=" + std::to_string(run->purchase.autoTradePid) +
            ", payChannel.item==null?" + (item ? "False" : "True"));
        if (!item) co_return;
        reward = RewardMgr::GetRewardDisplayInfo(json->value("data", Json::object()));
    } else if (pbRsp) {
        ProductMgr* catalogue = ProductMgr::Instance();
        if (!catalogue) co_return;
        auto found = catalogue->Items.find(pbRsp->pid());
        if (found == catalogue->Items.end()) co_return;
        item = found->second;
        reward = RewardDisplayInfo::Make(&pbRsp->rewardlist());
    } else {
        co_return;
    }
    run->delivered = item;
    run->reward = reward;
    TopTip::ShowTopTip(Language::GetText("UI.shop.paySucc"), TipSeconds);
    EventCenter::Invoke(EventNames::PaySuccessBeforeShowReward, item);
    co_await ShowPayReward(reward, run->purchase.autoTradePid >= 1);
}

engine::Routine PayController::ShowPayReward(std::shared_ptr<RewardDisplayInfo> info, bool autoTrade) {
    if (!info) co_return;
    info->Merge();
    if (!autoTrade) {
        info->Display();
        co_await info->WaitForComplete();
        PayLog("ShowPayReward: Replenishment order Show reward finish");
    } else {
        PayLog("ShowPayReward: Replenishment order Show reward ,Modify Directly");
        info->ModifyPropertyDirectly();
    }
}

engine::Routine PayController::FinishRestore(std::string orderId, std::shared_ptr<const Json> json,
                                             std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp) {
    if (!json && !pbRsp) {
        PayLog("FinishRestore: Replenishment order fail, reward is null");
        co_return;
    }
    std::shared_ptr<RewardDisplayInfo> reward =
        json ? RewardMgr::GetRewardDisplayInfo(json->value("data", Json::object()))
             : RewardDisplayInfo::Make(&pbRsp->rewardlist());
    std::optional<WinID> winId;
    if (auto it = Host().orderAtWinDict.find(orderId); it != Host().orderAtWinDict.end()) winId = it->second;
    PayLog("FinishRestore: Replenishment order , winID=" + (winId ? WinConfig::Name(*winId) : std::string()) +
        " , PopupMgr.Instance.PopupActive = " + (PopupMgr::IsPopupActive() ? "True" : "False"));
    const auto ready = [&] {
        if (Global::gameStatus != GameStatus::Playing) return false;
        if (!PopupMgr::IsPopupActive()) return true;
        UIManager* windows = UIManager::Instance();
        return winId && windows && windows->CurrentWinId() == *winId;
    };
    while (!ready()) co_await engine::NextFrame{};
    PayLog("FinishRestore: Replenishment order finish wait");
    UpdateOrderAtWinDict(orderId, true);
    PayLog("FinishRestore: Replenishment order Show reward, displayInfo's reward");
    // A restore has no trade of its own, whatever another purchase's trade does meanwhile.
    co_await ShowPayReward(reward, false);
}

RpcOperation<pb::PayExchangeRsp> PayController::RequestAutoTrade(const Purchase& purchase) {
    if (purchase.autoTradePid < 1) return {};
    // Counted for IsAutoTrading: the success flows of two purchases may overlap, and each
    // trades its own product.
    ++Host().autoTrades;
    ProductMgr* catalogue = ProductMgr::Instance();
    ShopListItemPtr item = catalogue ? catalogue->GetItemByPid(purchase.autoTradePid) : nullptr;
    TradeController::Param param(item, purchase.modules, {});
    param.tradeTimes = purchase.tradeTimes;
    return TradeController::RequestTrade(param);
}

engine::Routine PayController::FinishTrade(RpcOperation<pb::PayExchangeRsp> operation, std::int32_t autoTradePid) {
    PayLog(std::string("FinishTrade: finish auto trade after pay, trade operation=null?") +
           (operation ? "False" : "True"));
    if (operation) {
        co_await HTTP::YieldReturnOperation(operation, true);
        if (const pb::PayExchangeRsp* rsp = operation.Reply()) {
            const pb::PayExchangeRsp reply = *rsp;
            co_await TradeController::PlayEffect(reply, autoTradePid);
        }
    }
    if (autoTradePid >= 1 && Host().autoTrades > 0) --Host().autoTrades;
}

void PayController::FinishPayStatus(const RunPtr& run, PayBase* channel) {
    PayControllerHost& host = Host();
    if (const ShopListItemPtr& item = run ? run->purchase.item : nullptr) {
        const int pid = item->Pid();
        if (ProductMgr* catalogue = ProductMgr::Instance()) {
            catalogue->AddBuyTime(pid);
            if (item->IsTriggerDailyLimit()) catalogue->DeleteItem(pid);
        }
        PurchaseOutcome delivered;
        delivered.kind = PurchaseOutcome::Kind::Delivered;
        delivered.type = ResultType::Succ;
        delivered.item = run->delivered ? run->delivered : item;
        delivered.reward = run->reward;
        run->outcome.Settle(std::move(delivered));
        TrackerReportMgr::ReportSuccessPay(run->purchase.payType);
        EventCenter::Invoke(EventNames::PaySucc, item);
    } else if (!Paying()) {
        // A restore leaves no purchase behind; one started meanwhile stays.
        host.last.reset();
    } else if (PayChannel() == channel) {
        // ... with its channel as it is.
        channel = nullptr;
    }
    if (channel) channel->Clean();
}

void PayController::UpdateOrderAtWinDict(const std::string& orderID, bool remove) {
    if (remove) {
        Host().orderAtWinDict.erase(orderID);
        return;
    }
    UIManager* windows = UIManager::Instance();
    Host().orderAtWinDict[orderID] = windows ? windows->CurrentWinId() : WinID{};
}

engine::RoutineHandle PayController::StartRoutine(engine::Routine routine) { return Host().StartRoutine(std::move(routine)); }

}  // namespace game
