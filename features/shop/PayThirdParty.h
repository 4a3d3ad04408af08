#pragma once
// The web payment channels. PayThirdPartyBase has what they share: the game server's
// order (10006) before the provider is contacted, the hand-over to a page (in-game web
// view or the system) and the wait for the server's push with its countdown: 3 s, then
// the channel's wait time (25 s without one), suspended while an in-game page is open.
// A provider's success only starts the wait; only the server's push delivers: Deliver
// ends with the push that PayController hands to the purchase's wait by its order's id.
//
// The providers: PayUpayPointCard (card windows, then a form POST), PayUpayEBanks (form
// POST, then the bank's page), PayESMSMOL (GET, then the phone's SMS composer),
// PayTrueWallet (a signed wallet page), PayCoda (an airtime page).

#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/Routine.h"
#include "features/shop/PayBase.h"
#include "ui/WinClosed.h"

namespace pb {
class LocalPayOrderRsp;
}

namespace game {

class HTTPExternalOperation;
struct PayProviderSettings;
struct VieLocalPayParam;

class PayThirdPartyBase : public PayBase {
public:
    static constexpr const char* LogTag = "PayThirdPartyBase";
    static constexpr float FirstWaitSeconds = 3;
    static constexpr int DefaultWaitSeconds = 25;

    std::shared_ptr<const pb::LocalPayOrderRsp> _orderRsp;
    float DelayShowTime = 0;
    float Timeout = 0;

    bool Pay() override {
        PayHandle();
        return true;
    }
    bool NeedOrder() override { return NeedRequestOrder(); }
    engine::Routine OrderHandle(const Purchase& purchase, bool& ordered) override;
    // The text member "orderId" of a provider's answer.
    std::string GetOrderId(const nlohmann::json& reply) override;
    // The order id the last answer handed over named, which a late push restores by.
    const std::string& HandedOverOrderId() const { return _handedOverOrderId; }
    // The game server's order id, which its push carries.
    std::string ResultKey() const override { return SelfOrderId(); }
    engine::Routine Deliver(std::shared_ptr<const PaymentWait> wait, PayStep& step) override;
    void CleanHandle() override;
    void CleanTimeoutCoroutine() override;
    bool IsLocalPayChannel() override { return true; }

    virtual std::string PidFromPlatformDelivery() { return {}; }
    virtual void PayHandle() {}
    virtual bool IsPlatformDeliveryCancel(const nlohmann::json&) { return false; }
    virtual bool IsPlatformDeliverySucc(const nlohmann::json&) { return true; }
    virtual bool NeedTimeoutHandle() { return false; }
    virtual bool NeedRequestOrder() { return false; }
    virtual bool NeedServerDelivery() { return false; }
    // The provider took the payment (its reply, or none): the wait for the push starts.
    void HandOver(const nlohmann::json& reply);
    // The provider refused, or did not answer: the purchase ends as `type` says.
    void HandOverFailed(PayResultType type, std::string error = {});
    // The provider's answer did not read (cut short, not JSON, empty): it may have taken
    // the payment, so nothing says it failed; the server's push decides, within the wait.
    void HandOverUnknown();
    // The provider's answer `reply` says the payment failed: the purchase ends.
    virtual void PlatformDeliveryFailedHandle(const nlohmann::json& reply);
    virtual engine::Routine TimeoutHandle();
    virtual void OnServerDeliverySucc() {}

    bool SetTimeCountDown();
    engine::Routine ShowLoadingText(int time);
    void RequestUrl(const std::string& url);
    static bool CanUseWebView();
    bool IsWaiting() const { return _timeOutCoroutine.IsRunning(); }

    // The order's id at the game server ("" without an order).
    std::string SelfOrderId() const;
    // The player's id as decimal text.
    static std::string UserId();
    // The "extra" member of the provider forms: {"uid":"<user id>"}.
    static std::string ExtraJson();
    // MD5 (lower-case hex) of the seven parts joined without separators.
    static std::string Signature(const std::string& channel, const std::string& productId, const std::string& orderId,
                                 const std::string& price, const std::string& serverId, const std::string& userId,
                                 const std::string& secretKey);
    // A provider address: host + path, or "" (logged) when the host is not https (plain
    // http only in test packs).
    static std::string ProviderUrl(const std::string& host, const std::string& path);
    static const PayProviderSettings& Settings();

protected:
    engine::RoutineHandle _timeOutCoroutine;
    engine::RoutineHandle _loadingTextCoroutine;

private:
    // The provider's refusal, for Deliver to end with.
    std::optional<PayStep> _handOverFailed;
    std::string _handedOverOrderId;
};

// Point cards: "VNP", "VTT", "ZING", "GATE".
class PayUpayPointCard : public PayThirdPartyBase {
public:
    static constexpr const char* PayPath = "api/complementary/thaicashcardwebpay";
    static constexpr float TimeoutSeconds = 60;

    engine::Routine OrderExtraHandle(const Purchase& purchase, PayStep& step) override;
    void PayHandle() override;
    std::string PidFromPlatformDelivery() override;
    bool NeedTimeoutHandle() override { return true; }
    bool NeedRequestOrder() override { return true; }

    void CallBackHandle(bool confirm);
    void PanelCloseHandle(const WinClosed<std::shared_ptr<VieLocalPayParam>>& closed);
    const std::shared_ptr<VieLocalPayParam>& PayParam() const { return _payParam; }

private:
    engine::Routine PayOrderHandle();
    std::shared_ptr<const Json> _upayResult;
    std::shared_ptr<VieLocalPayParam> _payParam;
    bool _verifyDone = false;
};

// The online bank: "MOMOPAY".
class PayUpayEBanks : public PayThirdPartyBase {
public:
    static constexpr const char* PayPath = "api/onlineBank/megabankDeposite";
    static constexpr float TimeoutSeconds = 60;

    void PayHandle() override;
    std::string PidFromPlatformDelivery() override;
    bool NeedTimeoutHandle() override { return true; }
    bool NeedRequestOrder() override { return true; }

private:
    engine::Routine PayOrderHandle();
    std::shared_ptr<const Json> _upayResult;
};

// The SMS payment: "MOL".
class PayESMSMOL : public PayThirdPartyBase {
public:
    static constexpr const char* PayPath = "sms/pay/s2s";
    static constexpr const char* PsmsChannel = "psms";
    static constexpr float TimeoutSeconds = 20;

    void PayHandle() override;
    bool NeedTimeoutHandle() override { return true; }
    bool NeedRequestOrder() override { return true; }

private:
    engine::Routine PayOrderHandle();
};

// The e-wallet: "TrueWallet".
class PayTrueWallet : public PayThirdPartyBase {
public:
    static constexpr const char* PayPath = "ewallet/pay";
    static constexpr const char* ChannelName = "truewallet";

    void PayHandle() override;
    bool NeedTimeoutHandle() override { return true; }
    bool NeedRequestOrder() override { return true; }
    // The signed page address of the purchase in flight.
    std::string PageUrl() const;
};

// Airtime and the other Malaysian and Indonesian channels.
class PayCoda : public PayThirdPartyBase {
public:
    static constexpr const char* MobilePath = "airtime/begin?type=3&browser_type=mobile-web&txn_id=";
    static constexpr const char* PcPath = "airtime/begin?type=3&txn_id=";

    PayCoda();
    void PayHandle() override;
    bool NeedTimeoutHandle() override { return true; }
    bool NeedRequestOrder() override { return true; }
    std::string PageUrl() const;

private:
    std::string _url;
};

// The in-game web view as the channels use it: a web address opens window 209 and
// gives true; anything else goes to the system's address handler and gives false.
struct WebPages {
    static bool OpenUrl(const std::string& url, WinCloseCallback<> onClose);
    // Whether the address may load in the web view: https, or http in test packs.
    static bool IsWebAddress(const std::string& url);
};

}  // namespace game
