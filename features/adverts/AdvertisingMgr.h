#pragma once
// Plays rewarded adverts for scene subsidies: after the advert confirm or lottery window
// (opened by id) or at once, through the advert facade, with a 3 s guard on the opening
// and a guard of about 63 s on the close, one "t_advert" report per step, the offer's
// outcome (isCancel, isSuccess), the reward claim and today's count of finished adverts.
// It keeps the player's consent to adverts and passes interstitials to the facade.
// Lives on the game controller, one per login. Engine thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/ComponentSingleton.h"
#include "core/DailyCountRecord.h"
#include "engine/Routine.h"
#include "features/adverts/AdvertisingReportData.h"

namespace game {

class AdvertisingSdk;
class SceneSubsidyData;

// The offer being played and its outcome handler.
class AdvertisingConfirmParam {
public:
    using CallbackAction = std::function<void(bool isCancel, bool isSuccess)>;

    AdvertisingConfirmParam(std::shared_ptr<SceneSubsidyData> sceneData, CallbackAction callbackAction)
        : data(std::move(sceneData)), callback(std::move(callbackAction)) {}

    void Callback(bool isCancel, bool isSuccess) const {
        if (callback) callback(isCancel, isSuccess);
    }

    std::shared_ptr<SceneSubsidyData> data;
    CallbackAction callback;
};

class AdvertisingMgr : public ComponentSingleton<AdvertisingMgr> {
public:
    static constexpr const char* Tag = "AdvertisingMgr";
    static constexpr std::int32_t MaxAskAuthTimes = 2;
    static constexpr std::int32_t AgreeAuthValue = -1;
    static constexpr const char* FinishWatchAdKey = "finishAD";
    static constexpr float ShowCallbackTimeout = 3;
    static constexpr std::int64_t CompleteCallbackTimeout = 60;

    // The types that play at once, without a window.
    static bool IsDirectType(const std::string& type);

    void Show(std::shared_ptr<SceneSubsidyData> data, AdvertisingConfirmParam::CallbackAction callback);
    void PlayRewardedAdvertising(std::shared_ptr<AdvertisingConfirmParam> param);
    bool IsAdvertisingEnable(const std::string& sceneType);
    void RequestAgainWhenAdExpire(const std::string& sceneType);
    void ShowNoAdTips(AdvertisingReportStep reportStep, const std::string& errorMsg, const std::string& channelName);
    void OnRewardedAdShow(const std::string& channelName);
    void OnPlayRewardedAdResult(bool canGetReward, bool isCancel, bool isCompleteActually,
                                const std::string& channelName, const std::string& errorMsg, bool showFailTips);
    void OnRewardedAdFinish(const std::string& channelName, bool canGetReward);
    void ReportRequestResult(AdvertisingRequestReportData::Status status, int currentTimes, const std::string& unitId,
                             int costSecond, bool isTotallyFail, const std::string& errorMsg);
    static bool EnableRewardCallbackFaultTolerant();

    void ParseLoginInfo(bool needAuth) { _needGetAuth = needAuth; }
    void SetAuthStatus(int status) { _authStatus = status; }
    bool IsAuthEnough() const { return !_needGetAuth || _authStatus == AgreeAuthValue; }
    bool NeedAskAuth() const {
        return _needGetAuth && _authStatus != AgreeAuthValue && _authStatus < MaxAskAuthTimes;
    }
    void ReportAskAuth(bool isAgree);
    void PlayRewardedAdWithAskAuth(bool isAgree);
    void InitSdk();
    int WatchAdTimesToday();

    void GetInterstitialAd();
    void ShowInterstitialAd(const std::string& sceneType);
    void ShowTestUI();

    // Tests read these.
    AdvertisingSdk* Sdk() const { return _sdk.get(); }
    void SetSdk(std::shared_ptr<AdvertisingSdk> sdk);
    bool IsPlayingAd() const { return _isPlayingAd; }
    int AuthStatus() const { return _authStatus; }
    const std::shared_ptr<AdvertisingConfirmParam>& PlayParam() const { return _playParam; }

    void ClearDataAndStatus() override;
    void OnAwake() override;
    void OnDestroyed() override;

private:
    engine::Routine PlayRewardedAd();
    engine::Routine CheckRewardCallbackException_Show();
    engine::Routine CheckRewardCallbackException_Compelete();
    engine::Routine OnRewardedAdFinishIEnum(std::string channelName, bool canGetReward);
    engine::Routine CheckInterstitialAdEnable();
    void StartCallbackTimeout(engine::Routine routine);
    void StopCallbackTimeout();
    void Report(AdvertisingReportStep step, const std::string& channel, const std::string& error,
                const ADRevenueData* revenue) const;
    void EnsureRecordInit();

    std::int32_t _authStatus = 0;
    bool _needGetAuth = false;
    std::shared_ptr<AdvertisingSdk> _sdk;
    bool _hasInit = false;
    std::shared_ptr<AdvertisingConfirmParam> _playParam;
    std::string _currentChannel;
    engine::RoutineHandle _callbackTimeout;
    DailyCountRecord _finishWatchADRecord;
    bool _isRecordInited = false;
    bool _isPlayingAd = false;
};

}  // namespace game
