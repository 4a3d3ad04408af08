#include "features/shop/PayController.h"

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/PayReportCache.h"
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
#include "features/shop/TradeController.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "ui/Popup.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// The owner of the listeners this file's static functions add: they live as long as the
// process, not with any one object.
constexpr struct StaticListeners {
} kStaticListeners{};

constexpr float TipSeconds = 2;

// Hosts the controller's routines across scene loads and follows the app's focus and
// pauses, which the time-out counts.
class PayControllerHost final : public engine::Component {
public:
    static inline bool s_focused = true;
    void OnApplicationFocus(bool focused) override { s_focused = focused; }
    void OnApplicationPause(bool paused) override { PayController::OnGamePause(paused); }
};

class PushedPayDeliveries final : public IPayDeliveries {
public:
    void OnPaySuccessFromWebSocket(const Json& frame) override { PayController::OnPaySuccessFromWebSocket(frame); }
};

PushedPayDeliveries& PushedDeliveries() {
    static PushedPayDeliveries instance;
    return instance;
}

engine::Ref<engine::GameObject>& HostObject() {
    static engine::Ref<engine::GameObject> host;
    return host;
}

PayControllerHost& Host() {
    engine::Ref<engine::GameObject>& object = HostObject();
    if (!object) {
        engine::GameObject* go = engine::GameObject::Create("PayController");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<PayControllerHost>();
        object = go;
    }
    return *object->GetComponent<PayControllerHost>();
}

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

std::string PayOrderParam::ToString() const {
    return "item = " + (item ? item->ToString() : std::string("null")) + "\nmodules = " + modules.ToString() +
           "\nautoTradePid = " + std::to_string(autoTradePid) + ", tradeTimes = " + std::to_string(tradeTimes);
}

PayResult::PayResult(const PayOrderParam& param, PayResultType resultType) : type(resultType) {
    item = param.item;
    modules = param.modules;
    autoTradePid = param.autoTradePid;
    tradeTimes = param.tradeTimes;
}

PayController::Param& PayController::PayParam() {
    // A cleared parameter reads as one without item and with empty modules.
    if (!s_payParam) s_payParam.emplace();
    return *s_payParam;
}

void PayController::SetPaying(bool value) {
    PayLog("Set s_paying: before value = " + std::string(s_paying ? "True" : "False") +
        ", after value = " + (value ? "True" : "False"));
    s_paying = value;
}

bool PayController::IsOnFocus() { return PayControllerHost::s_focused; }

void PayController::Init() {
    s_sdkPayTimer = {};
    Host();
    if (!Services::Has<IPayDeliveries>()) Services::Provide<IPayDeliveries>(PushedDeliveries(), &PushedDeliveries());
    // A later game controller (after a logout) finds the store channel set up: a second
    // setup would deliver the store's unconsumed purchases again while the first
    // deliveries are still on their way.
    if (!s_officialChannel) {
        if (Utils::IsIPhone()) {
            s_officialChannel = std::make_shared<PayIOS>();
        } else {
            s_officialChannel = std::make_shared<PayGoogle>();
        }
    }
    EventCenter::RemoveListener(EventNames::PlatformDelivery, {&PayController::OnPlatformDelivery});
    EventCenter::AddListener(EventNames::PlatformDelivery, {&PayController::OnPlatformDelivery}, &kStaticListeners);
}

void PayController::Reset() {
    Services::RemoveAllFor(&PushedDeliveries());
    s_pushedDeliveries.clear();
    EventCenter::RemoveListener(EventNames::PlatformDelivery, {&PayController::OnPlatformDelivery});
    // The channels' routines run on the host and use the channels: they stop first.
    if (HostObject()) {
        if (auto* host = HostObject()->GetComponent<PayControllerHost>()) host->StopAllRoutines();
        engine::Destroy(HostObject().get());
    }
    HostObject() = nullptr;
    PayControllerHost::s_focused = true;
    s_payChannel = nullptr;
    s_payParam.reset();
    s_payResultCache.reset();
    s_payResultPbCache.reset();
    s_tradeOperation.reset();
    s_sdkPayTimer = {};
    s_payStartTime = 0;
    s_officialChannel.reset();
    s_ChannelDict.clear();
    s_orderAtWinDict.clear();
    s_paying = false;
    s_isAutoTrading = false;
    IsRealPaySuccess = false;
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
    const ShopListItemPtr& item = PayParam().item;
    LocalPayManager* localPay = LocalPayManager::Instance();
    const bool local = item && localPay && localPay->IsGoodsSupportLocalChannel(item->Pid());
    if (Utils::IsEditor()) return local && ProductMgr::s_defaultChannel != "OFFICIAL" ? GetLocalPayChannel() : ChannelType::Editor;
    if (Utils::IsIPhone()) return ChannelType::Ios;
    return local ? GetLocalPayChannel() : ChannelType::Google;
}

void PayController::SetCurrentChannel() {
    const ChannelType type = GetCurrentChannelType();
    std::shared_ptr<PayBase>& slot = s_ChannelDict[type];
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
            if (!s_officialChannel) s_officialChannel = std::make_shared<PayGoogle>();
            slot = s_officialChannel;
        }
    }
    s_payChannel = slot.get();
    s_payChannel->SetChannelType(type);
}

void PayController::Pay(Param param) {
    if (s_paying || !param.item || param.item->GetCostCurrencyType() != pb::BuyTypeCash) return;
    s_payParam = std::move(param);
    SetCurrentChannel();
    PayLog("Pay begin : " + std::to_string(static_cast<int>(s_payChannel->ChannelType)));
    if (!s_payChannel->IsSupportPay()) {
        StopPay(ResultType::Fail);
        return;
    }
    Host().StartRoutine(OrderHandle());
}

engine::Routine PayController::OrderHandle() {
    PayLog("OrderHandle begin");
    SetPaying(true);
    PayBase* channel = s_payChannel;
    co_await channel->OrderExtraHandle(PayParam());
    if (!channel->IsReadyToOrder()) co_return;
    GameStateUtils::ActiveLoadingUntil(GameStateUtils::Condition([] { return !s_paying; }));
    channel->Order(PayParam(), &PayController::OnOrderCallBack);
}

void PayController::OnOrderCallBack(bool succ) {
    if (!succ) {
        StopPay(ResultType::Fail, "OrderFailed");
        return;
    }
    if (s_payChannel->Pay() && !Utils::IsIPhone() && ProductMgr::s_defaultChannel == "OFFICIAL")
        s_sdkPayTimer = Host().StartRoutine(PayTimer());
}

engine::Routine PayController::PayTimer() {
    s_payStartTime = engine::Time::time();
    while (true) {
        const float now = engine::Time::time();
        if (IsOnFocus()) {
            if (now - s_payStartTime > SDK_PAY_CALLBACK_TIMEOUT) {
                const float elapsed = now - s_payStartTime;
                // This routine ends by itself: StopPay must not stop it under its feet.
                s_sdkPayTimer = {};
                StopPay(ResultType::TimeOut, std::to_string(static_cast<int>(elapsed)));
                s_payStartTime = 0;
                co_return;
            }
        } else {
            s_payStartTime = now;
        }
        co_await engine::NextFrame{};
    }
}

void PayController::OnGamePause(bool) {
    if (s_sdkPayTimer.IsRunning() && s_payStartTime != 0) s_payStartTime = engine::Time::time();
}

void PayController::ExitPayTimer() {
    if (s_sdkPayTimer.IsRunning() && HostObject()) Host().StopRoutine(s_sdkPayTimer);
    s_sdkPayTimer = {};
    s_payStartTime = 0;
}

void PayController::OnPlatformDelivery(const nlohmann::json& delivery) {
    ExitPayTimer();
    SetCurrentChannel();
    s_payChannel->OnPlatformDelivery(delivery);
}

void PayController::StopPay(ResultType type, const std::string& obj) {
    PayLog(std::string("StopPay resultType = ") + ResultName(type));
    const bool local = s_payChannel && s_payChannel->IsLocalPayChannel();
    SetPaying(false);
    ExitPayTimer();
    const std::string& e = obj;
    const auto clean = [] {
        if (s_payChannel) s_payChannel->Clean();
    };
    switch (type) {
        case ResultType::Succ:
            if (UIManager* windows = UIManager::Instance()) windows->CloseWin(WinID::UIQuickPay);
            break;
        case ResultType::Limited: break;
        case ResultType::Cancel:
            clean();
            KTDebug::LogInfo(LogTag, "Cancel pay");
            if (!local) TopTip::ShowTopTip(Language::GetText("UI.shop.payFail"), TipSeconds);
            break;
        case ResultType::Fail:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            // The reason is for the log; the player reads the text.
            KTDebug::LogWarning(LogTag, "pay failed: " + e);
            if (local) {
                ShowResultPanel(false, e);
            } else {
                TopTip::ShowTopTip(Language::GetText("UI.shop.payFail"), TipSeconds);
            }
            break;
        case ResultType::TimeOut:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            if (local) {
                ShowResultPanel(false, Language::GetText("UI.shop.payTimeOut"));
            } else {
                KTDebug::LogError(LogTag, "SDK_PAY_TIMER: timeout, duration=" + e);
                TopTip::ShowTopTip(Language::GetText("UI.shop.payTimeOut"), TipSeconds);
            }
            break;
        case ResultType::SuccNotBack:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            if (local) {
                ShowResultPanel(false, Language::GetText("UI.shop.paySuccNoBack"));
            } else {
                TopTip::ShowTopTip(Language::GetText("UI.shop.paySuccNoBack"), TipSeconds);
            }
            break;
        case ResultType::NotSufficient:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            if (local) {
                ShowResultPanel(false, Language::GetText("UI.shop.payFailNotSufficient"));
            } else {
                TopTip::ShowTopTip(Language::GetText("UI.shop.payFailNotSufficient"), TipSeconds);
            }
            break;
        case ResultType::WaitForPay:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            TopTip::ShowTopTip(Language::GetText("UI.shop.waitforpay"), TipSeconds);
            break;
        case ResultType::Restore:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            TopTip::ShowTopTip(Language::GetText("UI.shop.restore"), TipSeconds);
            break;
        case ResultType::RestoreButNoRecord:
        case ResultType::ConsumeOrder:
            clean();
            TrackerReportMgr::ReportPayFailed(e);
            break;
    }
    PayLog("StopPay PayParam = " + PayParam().ToString());
    EventCenter::Invoke(EventNames::PaymentStoped, PayResult(PayParam(), type));
}

void PayController::OnPayFailedFromWebSocket() {
    if (s_payChannel) s_payChannel->CleanTimeoutCoroutine();
    if (s_paying) StopPay(ResultType::Fail);
}

engine::RoutineHandle PayController::ShowResultPanel(bool success, const std::string& text,
                                                     std::function<void()> onClose) {
    UIManager* windows = UIManager::Instance();
    if (!windows) {
        if (onClose) onClose();
        return {};
    }
    UIManager::CloseCallback closed;
    if (onClose) closed = [onClose = std::move(onClose)](const std::any&) { onClose(); };
    return Host().StartRoutine(windows->OpenWin(WinID::UIPayResultPanel, std::move(closed),
                                                std::any(UPayResultData(success, text))));
}

void PayController::OnPaySuccessFromWebSocket(const Json& json) {
    std::string key = json.dump();
    if (!s_pushedDeliveries.insert(key).second) {
        PayLog("OnPaySuccessFromWebSocket: the same delivery is already on its way; dropped");
        return;
    }
    const ShopListItemPtr& item = PayParam().item;
    const ShopItemReport report = item ? item->ReportInfo() : ShopItemReport{};
    PayReportCache::Instance()->Report(ReportAction::PaySucc, item ? &report : nullptr,
                                       ReportModules(static_cast<pb::ReportMod1>(0)), PayParam().autoTradePid);
    StartRoutine(DeliverPushed(std::make_shared<const Json>(json), std::move(key)));
}

engine::Routine PayController::DeliverPushed(std::shared_ptr<const Json> json, std::string key) {
    co_await OnPaySuccess(std::move(json), nullptr);
    s_pushedDeliveries.erase(key);
}

engine::Routine PayController::OnPaySuccess(std::shared_ptr<const Json> json,
                                            std::shared_ptr<const pb::PayCenterDeliveryRsp> pbRsp) {
    if (json) s_payResultCache = json;
    if (pbRsp) s_payResultPbCache = pbRsp;
    PayBase* channel = s_payChannel;
    const std::string orderId = channel ? channel->GetOrderId() : std::string();
    if (channel) channel->CleanTimeoutCoroutine();
    while (Global::gameStatus != GameStatus::Playing) co_await engine::NextFrame{};
    // The trade window's request to open the shop afterwards is kept for the shop
    // window, which reads it when it is built.
    IsRealPaySuccess = true;
    if (json) IsRealPaySuccess = json->value("payStatus", 0) != 1;
    const bool wasPaying = s_paying;
    StopPay(ResultType::Succ);
    if (!wasPaying) {
        PayLog("OnPaySuccess: Enter raise reward time.");
        co_await FinishRestore(orderId);
        FinishPayStatus();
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
    s_tradeOperation = RequestAutoTrade();
    co_await ContinueResultCache();
}

engine::Routine PayController::ContinueResultCache() {
    co_await FinishPay();
    co_await FinishTrade();
    FinishPayStatus();
}

engine::Routine PayController::FinishPay() {
    ShopListItemPtr item;
    std::shared_ptr<RewardDisplayInfo> reward;
    if (s_payResultCache) {
        item = s_payChannel ? s_payChannel->item : nullptr;
        PayLog("FinishPay: finish pay item.pid=" + std::to_string(item ? item->Pid() : -1) + ", " +
            "auto trade pid=" + std::to_string(PayParam().autoTradePid) +
            ", payChannel.item==null?" + (item ? "False" : "True"));
        if (!item) co_return;
        reward = RewardMgr::GetRewardDisplayInfo(s_payResultCache->value("data", Json::object()));
    } else if (s_payResultPbCache) {
        ProductMgr* catalogue = ProductMgr::Instance();
        if (!catalogue) co_return;
        auto found = catalogue->Items.find(s_payResultPbCache->pid());
        if (found == catalogue->Items.end()) co_return;
        item = found->second;
        reward = RewardDisplayInfo::Make(&s_payResultPbCache->rewardlist());
    } else {
        co_return;
    }
    TopTip::ShowTopTip(Language::GetText("UI.shop.paySucc"), TipSeconds);
    EventCenter::Invoke(EventNames::PaySuccessBeforeShowReward, item);
    co_await ShowPayReward(reward);
}

engine::Routine PayController::ShowPayReward(std::shared_ptr<RewardDisplayInfo> info) {
    if (!info) co_return;
    info->Merge();
    if (!s_isAutoTrading) {
        info->Display();
        co_await info->WaitForComplete();
        PayLog("ShowPayReward: Replenishment order Show reward finish");
    } else {
        PayLog("ShowPayReward: Replenishment order Show reward ,Modify Directly");
        info->ModifyPropertyDirectly();
    }
}

engine::Routine PayController::FinishRestore(std::string orderId) {
    if (!s_payResultCache && !s_payResultPbCache) {
        PayLog("FinishRestore: Replenishment order fail, reward is null");
        co_return;
    }
    std::shared_ptr<RewardDisplayInfo> reward =
        s_payResultCache ? RewardMgr::GetRewardDisplayInfo(s_payResultCache->value("data", Json::object()))
                         : RewardDisplayInfo::Make(&s_payResultPbCache->rewardlist());
    std::optional<WinID> winId;
    if (auto it = s_orderAtWinDict.find(orderId); it != s_orderAtWinDict.end()) winId = it->second;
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
    co_await ShowPayReward(reward);
}

std::shared_ptr<HTTPOperation> PayController::RequestAutoTrade() {
    if (s_isAutoTrading) return s_tradeOperation;
    if (PayParam().autoTradePid < 1) {
        s_isAutoTrading = false;
        return nullptr;
    }
    s_isAutoTrading = true;
    ProductMgr* catalogue = ProductMgr::Instance();
    ShopListItemPtr item = catalogue ? catalogue->GetItemByPid(PayParam().autoTradePid) : nullptr;
    TradeController::Param param(item, PayParam().modules, {});
    param.tradeTimes = PayParam().tradeTimes;
    return TradeController::RequestTrade(param);
}

engine::Routine PayController::FinishTrade() {
    std::shared_ptr<HTTPOperation> operation = s_tradeOperation;
    PayLog(std::string("FinishTrade: finish auto trade after pay, trade operation=null?") + (operation ? "False" : "True"));
    if (operation) {
        co_await HTTP::YieldReturnOperation(operation, true);
        if (const auto* rsp = operation->GetProtoData<pb::PayExchangeRsp>()) {
            const pb::PayExchangeRsp reply = *rsp;
            co_await TradeController::PlayEffect(reply, PayParam().autoTradePid);
        }
    }
    s_isAutoTrading = false;
}

void PayController::FinishPayStatus() {
    s_payResultCache.reset();
    s_payResultPbCache.reset();
    s_tradeOperation.reset();
    ShopListItemPtr item = s_payChannel ? s_payChannel->item : nullptr;
    if (item) {
        const int pid = item->Pid();
        if (ProductMgr* catalogue = ProductMgr::Instance()) {
            catalogue->AddBuyTime(pid);
            if (item->IsTriggerDailyLimit()) catalogue->DeleteItem(pid);
        }
        if (PayParam().onPaySuccess) PayParam().onPaySuccess();
        TrackerReportMgr::ReportSuccessPay(PayParam().payType);
        EventCenter::Invoke(EventNames::PaySucc, item);
    } else {
        s_payParam.reset();
    }
    if (s_payChannel) s_payChannel->Clean();
}

void PayController::UpdateOrderAtWinDict(const std::string& orderID, bool remove) {
    if (remove) {
        s_orderAtWinDict.erase(orderID);
        return;
    }
    UIManager* windows = UIManager::Instance();
    s_orderAtWinDict[orderID] = windows ? windows->CurrentWinId() : WinID{};
}

engine::RoutineHandle PayController::StartRoutine(engine::Routine routine) { return Host().StartRoutine(std::move(routine)); }

}  // namespace game
