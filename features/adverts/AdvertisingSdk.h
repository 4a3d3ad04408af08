#pragma once
// The advertising manager's facade over an advert network. The base answers neutrally
// (always ready, nothing loaded or shown), carries the consent dialog and the revenue of
// the advert being played. AdmobAdvertising drives the rewarded-advert SDK;
// AdvertisingFakeSdk, for tests only, pays every advert at once. The facade reaches the
// manager only on the engine thread, and not at all once the manager has gone.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/Routine.h"
#include "features/adverts/AdvertisingReportData.h"

namespace platform {
class IRewardedAd;
}

namespace game {

class AdvertisingMgr;

class AdvertisingSdk : public std::enable_shared_from_this<AdvertisingSdk> {
public:
    using ADRevenueData = game::ADRevenueData;

    virtual ~AdvertisingSdk() = default;

    // Switches the social SDK's advertiser tracking on and makes the network's facade.
    static std::shared_ptr<AdvertisingSdk> CreateSdk();

    std::string LoadedAdFailMsg;
    ADRevenueData& RevenueData() { return _revenueData; }

    virtual void Init(bool hasAuth) { (void)hasAuth; }
    virtual void RequestAd(const std::string& sceneType) { (void)sceneType; }
    virtual bool IsAdEnable(const std::string& sceneType) {
        (void)sceneType;
        return true;
    }
    virtual void ShowRewardedAd(const std::string& sceneType) { (void)sceneType; }
    virtual void RequestInterstitialAd(const std::string& sceneType) { (void)sceneType; }
    virtual bool IsInterstitialAdEnable(const std::string& sceneType) {
        (void)sceneType;
        return true;
    }
    virtual void ShowInterstitialAd(const std::string& sceneType) { (void)sceneType; }
    virtual bool IsAdExpire(const std::string& sceneType) {
        (void)sceneType;
        return false;
    }
    virtual void OnLogout() {}
    // The manager's rule: its login asks for consent, not agreed, refused fewer than twice.
    virtual bool NeedAskAuth();
    // The consent dialog; either answer goes on to play.
    virtual void RequestUserAuth();
    virtual void ShowTestUI() {}

    void OnRequestUserAuthResult(bool isAgree);
    void SetAdRevenueData(std::string adgroup, float revenue, std::string currency) {
        _revenueData.SetData(std::move(adgroup), revenue, std::move(currency));
    }

protected:
    // The manager to answer, or null once it has gone.
    static AdvertisingMgr* Manager();

private:
    ADRevenueData _revenueData;
};

// Rewarded adverts of the advert SDK: one unit for every scene, loads with a back-off and
// a limit of consecutive failures (until logout), callbacks moved to the engine thread.
class AdmobAdvertising final : public AdvertisingSdk {
public:
    static constexpr const char* LogTag = "AdmobAdvertising";
    // The SDK's published test unit for rewarded adverts.
    static constexpr const char* DevelopUnitID = "ca-app-pub-3940256099942544/5224354917";

    AdmobAdvertising();

    // The game's own unit, a setting of the build (AdsSettings "adverts.rewardedUnitId").
    static std::string ReleaseRewardedUnitID();
    // Whether the game server in use is the production host; the client says at login.
    static void SetUsingProductionHost(bool production);
    static int MaxRequestFailTimes();
    std::string RewardedUnitID() const;

    void Init(bool hasAuth) override;
    void RequestAd(const std::string& sceneType) override;
    bool IsAdEnable(const std::string& sceneType) override;
    void ShowRewardedAd(const std::string& sceneType) override;
    void OnLogout() override;
    void ShowTestUI() override;

    bool IsRequestFailLimit() const { return _unitRequestFailTimes >= MaxRequestFailTimes(); }
    bool IsRequestFailLimitTotally();
    int GetRequestCostSecond() const;
    int RequestFailTimes() const { return _unitRequestFailTimes; }
    bool IsRequesting() const { return _isRequestAd; }
    bool IsShowing() const { return _isShowingAd; }

    static engine::Routine RetryRquestRewardAd(std::weak_ptr<AdmobAdvertising> weak);

private:
    void RequestAndLoadRewardedAd();
    std::shared_ptr<platform::IRewardedAd> Ad() const;
    void SetAd(std::shared_ptr<platform::IRewardedAd> ad);
    std::weak_ptr<AdmobAdvertising> Weak();
    // Queues `action` for the engine thread's next drain; it does nothing once this facade
    // is gone or logged out.
    static void OnMainThread(std::weak_ptr<AdmobAdvertising> weak, std::function<void(AdmobAdvertising&)> action);
    void PrintLog(const std::string& actionName, const std::string& unitId, const std::string& extraMsg,
                  bool warning = false) const;

    // Written on the SDK's threads.
    mutable std::mutex _adMutex;
    std::shared_ptr<platform::IRewardedAd> _rewardedAd;
    std::atomic<bool> _isRequestAd{false};
    std::atomic<bool> _isShowingAd{false};
    std::atomic<bool> _canReward{false};
    std::atomic<bool> _playFailed{false};
    std::atomic<bool> _loggedOut{false};
    // Engine thread only.
    std::int64_t _unitRequestTimestamp = 0;
    std::int32_t _unitRequestFailTimes = 0;

    static inline std::atomic<bool> s_productionHost{false};
};

// For tests only: every advert begins and ends with a reward at once, channel "fakeSdk".
class AdvertisingFakeSdk final : public AdvertisingSdk {
public:
    void ShowRewardedAd(const std::string& sceneType) override;
};

}  // namespace game
