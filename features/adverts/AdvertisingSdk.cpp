/*
 * Puts a rewarded-advert SDK behind the manager's facade: the base runs the consent dialog, and
 * AdmobAdvertising loads, shows and drops one advert object at a time. A load starts from the
 * retry coroutine or from RequestAd, and both use the same flag, so a second load does not begin
 * while one is pending. SDK callbacks change the atomic flags at once on the calling thread, then
 * queue the rest, which touches the failure count and the manager, for the engine thread. A failed
 * load or a closed advert starts the retry coroutine again. Logging out ends an object's use, as
 * nothing here clears _loggedOut.
 */
#include "features/adverts/AdvertisingSdk.h"

#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ProcessState.h"
#include "engine/MainThreadQueue.h"
#include "features/ads/AdsSettings.h"
#include "features/adverts/AdvertisingMgr.h"
#include "platform/FacebookSdk.h"
#include "platform/IRewardedAds.h"
#include "state/NewDays.h"
#include "ui/ConfirmDialogs.h"

namespace game {

// ---- AdvertisingSdk ----

std::shared_ptr<AdvertisingSdk> AdvertisingSdk::CreateSdk() {
    platform::FacebookSdkHeadless::Current().SetAdvertiserTrackingEnabled(true);
    return std::make_shared<AdmobAdvertising>();
}

AdvertisingMgr* AdvertisingSdk::Manager() { return AdvertisingMgr::Instance(); }

bool AdvertisingSdk::NeedAskAuth() {
    const AdvertisingMgr* mgr = Manager();
    return mgr && mgr->NeedAskAuth();
}

void AdvertisingSdk::RequestUserAuth() {
    // The dialog may outlast the facade, so its answer is dropped if the facade has gone by then.
    const std::weak_ptr<AdvertisingSdk> weak = weak_from_this();
    ConfirmOptionParam param(Language::GetText("Advertising.ConfirmTips.AskAuth", true),
                             [weak](bool isAgree) {
                                 if (auto self = weak.lock()) self->OnRequestUserAuthResult(isAgree);
                             },
                             {}, {}, {}, false, ConfirmOptionParam::RoleType::LittleGirlInset);
    CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
}

void AdvertisingSdk::OnRequestUserAuthResult(bool isAgree) {
    // Init goes first so that the network is starting up before the manager goes on to play.
    Init(isAgree);
    if (AdvertisingMgr* mgr = Manager()) mgr->PlayRewardedAdWithAskAuth(isAgree);
}

// ---- AdmobAdvertising ----

AdmobAdvertising::AdmobAdvertising() { PrintLog("Create AdmobAdvertising", "", ""); }

void AdmobAdvertising::SetUsingProductionHost(bool production) {
    // The function-local static runs Join on the first call only, so the hook that sets the flag
    // back to false is added once, however often the host is reported.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("AdmobAdvertising.productionHost", [] { s_productionHost = false; });
    s_productionHost = production;
}

std::string AdmobAdvertising::ReleaseRewardedUnitID() { return AdsSettings::Instance().advertRewardedUnitId; }

int AdmobAdvertising::MaxRequestFailTimes() { return DynamicConfig::GetInt(DynamicConfigKeys::AdvertisingRetryTimes); }

std::string AdmobAdvertising::RewardedUnitID() const {
    // Until a production host has been reported the flag is false, so the test unit is used.
    return s_productionHost ? ReleaseRewardedUnitID() : std::string(DevelopUnitID);
}

std::weak_ptr<AdmobAdvertising> AdmobAdvertising::Weak() {
    // The inherited shared_from_this yields the base type, hence the cast. It needs an owning
    // shared_ptr, so this must not be called from the constructor.
    return std::static_pointer_cast<AdmobAdvertising>(shared_from_this());
}

std::shared_ptr<platform::IRewardedAd> AdmobAdvertising::Ad() const {
    // The pointer is copied under the lock, so the caller's advert stays alive even if a callback
    // replaces the member on another thread.
    std::lock_guard lock(_adMutex);
    return _rewardedAd;
}

void AdmobAdvertising::SetAd(std::shared_ptr<platform::IRewardedAd> ad) {
    // Declared before the lock, so it is destroyed after the mutex is released. The old advert's
    // destructor then runs outside the lock and cannot deadlock by coming back to Ad() or SetAd().
    std::shared_ptr<platform::IRewardedAd> dropped;
    std::lock_guard lock(_adMutex);
    dropped = std::exchange(_rewardedAd, std::move(ad));
}

void AdmobAdvertising::OnMainThread(std::weak_ptr<AdmobAdvertising> weak,
                                    std::function<void(AdmobAdvertising&)> action) {
    engine::MainThreadQueue::Main().Enqueue([weak = std::move(weak), action = std::move(action)] {
        // The checks are made when the action runs, not when it is queued, so an event already
        // waiting at logout has no effect on the manager.
        const auto self = weak.lock();
        if (self && !self->_loggedOut) action(*self);
    });
}

void AdmobAdvertising::Init(bool) {
    std::weak_ptr<AdmobAdvertising> weak = Weak();
    // The first load waits until the SDK says that it has initialised.
    platform::IRewardedAds::Instance()->Initialize([weak] {
        OnMainThread(weak, [weak](AdmobAdvertising&) { CoroutineProxy::Start(RetryRquestRewardAd(weak)); });
    });
}

// Static and given a weak pointer, so a coroutine asleep in its back-off does not keep the facade
// alive.
engine::Routine AdmobAdvertising::RetryRquestRewardAd(std::weak_ptr<AdmobAdvertising> weak) {
    int waitSeconds = 0;
    {
        // This strong pointer lives only inside the block and is released before the wait.
        const auto self = weak.lock();
        if (!self || self->_loggedOut || self->_isRequestAd || self->IsRequestFailLimit()) co_return;
        // The flag is taken before the wait, so another call during the back-off returns at the
        // check above instead of starting a second load.
        self->_isRequestAd = true;
        // The wait grows with consecutive failures and stops growing at three: with a setting of
        // 10 it is 0, 10, 20, 30 and then still 30 seconds.
        waitSeconds = DynamicConfig::GetInt(DynamicConfigKeys::AutoCheckAdEnable) *
                      std::min(3, self->_unitRequestFailTimes);
    }
    if (waitSeconds > 0)
        co_await engine::Seconds{static_cast<float>(waitSeconds)};
    else
        co_await engine::NextFrame{};
    // The facade may have gone or logged out during the wait, so both are checked again.
    const auto self = weak.lock();
    if (!self || self->_loggedOut) co_return;
    // An advert is already held, so no other is loaded and the flag taken above is given back.
    if (self->Ad()) {
        self->_isRequestAd = false;
        co_return;
    }
    self->RequestAndLoadRewardedAd();
}

// Loads without the back-off, under the same failure limit as the retry coroutine. The scene is
// ignored because one unit serves them all.
void AdmobAdvertising::RequestAd(const std::string&) {
    if (_isRequestAd) return;
    if (_unitRequestFailTimes < MaxRequestFailTimes()) RequestAndLoadRewardedAd();
}

void AdmobAdvertising::RequestAndLoadRewardedAd() {
    _isRequestAd = true;
    // GetRequestCostSecond measures from here, so each load restarts the clock.
    _unitRequestTimestamp = NewDays::LocalTimeStamp();
    const std::string unitId = RewardedUnitID();
    std::shared_ptr<platform::IRewardedAd> ad = platform::IRewardedAds::Instance()->CreateRewardedAd(unitId);
    // Stored before it has loaded, so a non-null Ad() does not mean there is something to show;
    // IsLoaded() tells that.
    SetAd(ad);
    // The facade owns the advert and the advert is given these callbacks, so they hold the facade
    // weakly to avoid an ownership cycle.
    const std::weak_ptr<AdmobAdvertising> weak = Weak();
    platform::RewardedAdEvents events;
    events.loaded = [weak] {
        // Cleared here and not in the queued part, so ShowRewardedAd need not wait for the next
        // drain to accept the advert.
        if (auto self = weak.lock()) self->_isRequestAd = false;
        OnMainThread(weak, [](AdmobAdvertising& self) {
            const std::string unit = self.RewardedUnitID();
            // The successful attempt counts too: after two failures this reports 3. Attempt and
            // cost must be read before the resets below.
            const int times = self._unitRequestFailTimes + 1;
            const int cost = self.GetRequestCostSecond();
            if (AdvertisingMgr* mgr = Manager())
                mgr->ReportRequestResult(AdvertisingRequestReportData::Status::RequestSuccess, times, unit, cost,
                                         false, "");
            self._unitRequestFailTimes = 0;
            self._unitRequestTimestamp = 0;
            self.PrintLog("OnRewardedVideoLoaded", unit,
                          ", times = " + std::to_string(times) + ", costSecond = " + std::to_string(cost));
        });
    };
    events.failedToLoad = [weak](const std::string& error) {
        if (auto self = weak.lock()) {
            // The failed advert must be dropped before the retry runs, or the retry would find it
            // in Ad() and stop without loading.
            self->SetAd(nullptr);
            self->_isRequestAd = false;
            self->_isShowingAd = false;
        }
        OnMainThread(weak, [weak, error](AdmobAdvertising& self) {
            const std::string unit = self.RewardedUnitID();
            self.PrintLog("OnRewardedAdFailedToLoad", unit, ", errorMsg = " + error);
            // Raised before the report and the retry, so the first failure is reported as 1, the
            // limit test includes this failure and the next wait is based on it.
            ++self._unitRequestFailTimes;
            if (AdvertisingMgr* mgr = Manager())
                mgr->ReportRequestResult(AdvertisingRequestReportData::Status::RequestFail,
                                         self._unitRequestFailTimes, unit, self.GetRequestCostSecond(),
                                         self.IsRequestFailLimitTotally(), error);
            // The coroutine returns by itself once the failure limit is reached.
            CoroutineProxy::Start(RetryRquestRewardAd(weak));
        });
    };
    events.opening = [weak] {
        OnMainThread(weak, [](AdmobAdvertising& self) {
            const std::string unit = self.RewardedUnitID();
            self.PrintLog("OnRewardedVideoShown", unit, "");
            self._unitRequestTimestamp = 0;
            if (AdvertisingMgr* mgr = Manager()) mgr->OnRewardedAdShow(unit);
        });
    };
    events.failedToShow = [weak](const std::string& error) {
        if (auto self = weak.lock()) {
            self->_isShowingAd = false;
            self->SetAd(nullptr);
            // Makes the closed handler skip OnPlayRewardedAdResult, since ShowNoAdTips below
            // already tells the manager of this failure.
            self->_playFailed = true;
        }
        OnMainThread(weak, [error](AdmobAdvertising& self) {
            const std::string unit = self.RewardedUnitID();
            self.PrintLog("OnRewardedVideoFailedToPlay", unit, ", errorMsg = " + error, true);
            if (AdvertisingMgr* mgr = Manager()) mgr->ShowNoAdTips(AdvertisingReportStep::VideoDamaged, error, unit);
        });
    };
    events.earned = [weak](const std::string& type, double amount) {
        // Earning is only remembered here; the manager hears of the reward when the advert closes.
        if (auto self = weak.lock()) self->_canReward = true;
        OnMainThread(weak, [type, amount](AdmobAdvertising& self) {
            self.PrintLog("OnRewardedVideoReceivedReward", self.RewardedUnitID(),
                          ", type = " + type + ", float = " + std::to_string(amount));
        });
    };
    events.closed = [weak] {
        if (auto self = weak.lock()) {
            // Dropped before the retry is queued, so that the retry finds no advert and loads the
            // next one.
            self->SetAd(nullptr);
            self->_isRequestAd = false;
            self->_isShowingAd = false;
        }
        OnMainThread(weak, [weak](AdmobAdvertising& self) {
            CoroutineProxy::Start(RetryRquestRewardAd(weak));
            self.PrintLog("HandleRewardedAdClosed event received", "", "");
            const std::string unit = self.RewardedUnitID();
            // With a reward earned the manager gets true and false; closed early, it gets false
            // and true.
            const bool canReward = self._canReward;
            if (!self._playFailed)
                if (AdvertisingMgr* mgr = Manager())
                    mgr->OnPlayRewardedAdResult(canReward, !canReward, true, unit, "", true);
            // Both flags describe one showing, so they are cleared for the next advert once the
            // result has been passed on.
            self._canReward = false;
            self._playFailed = false;
            if (AdvertisingMgr* mgr = Manager()) mgr->OnRewardedAdFinish(unit, false);
        });
    };
    // Weak, because the callback is handed to this same advert and a strong pointer would make it
    // own itself.
    const std::weak_ptr<platform::IRewardedAd> weakAd = ad;
    events.paid = [weak, weakAd](const platform::AdValue& value) {
        // Read on the SDK's thread: the object may be dropped by the time the engine
        // thread runs.
        const auto served = weakAd.lock();
        const std::string adapter = served ? served->AdapterClassName() : std::string();
        OnMainThread(weak, [adapter, value](AdmobAdvertising& self) {
            // Unscaled: the data centre reads the network's integer value as it comes.
            self.SetAdRevenueData(adapter, static_cast<float>(value.value), value.currencyCode);
            self.PrintLog("OnRewardedAdPaid", self.RewardedUnitID(),
                          ", Current adapter name : " + adapter + ", adValue.Value : " + std::to_string(value.value) +
                              ", adValue.CurrencyCode : " + value.currencyCode);
        });
    };
    // Subscribed before loading, so that an event raised early in the load is not missed.
    ad->Subscribe(std::move(events));
    ad->Load();
}

bool AdmobAdvertising::IsAdEnable(const std::string&) {
    const auto ad = Ad();
    return ad && ad->IsLoaded();
}

void AdmobAdvertising::ShowRewardedAd(const std::string&) {
    // Refused while an advert is showing or while a load or its back-off is pending.
    if (_isShowingAd || _isRequestAd) return;
    const auto ad = Ad();
    if (!ad) {
        // With no advert held, this call shows nothing and starts a load for a later one.
        CoroutineProxy::Start(RetryRquestRewardAd(Weak()));
        return;
    }
    if (!ad->IsLoaded()) return;
    // Set before Show, so that a failure or close reported during the call can clear it; set
    // afterwards, it would overwrite that.
    _isShowingAd = true;
    ad->Show();
}

void AdmobAdvertising::OnLogout() {
    // Raised first, so callbacks already queued do nothing while the rest is being reset.
    _loggedOut = true;
    _unitRequestTimestamp = 0;
    _unitRequestFailTimes = 0;
    _isRequestAd = false;
    _isShowingAd = false;
    _canReward = false;
    _playFailed = false;
    SetAd(nullptr);
}

void AdmobAdvertising::ShowTestUI() { platform::IRewardedAds::Instance()->OpenAdInspector(); }

bool AdmobAdvertising::IsRequestFailLimitTotally() {
    // Stricter than IsRequestFailLimit: the failures must be used up and there must be no loaded
    // advert left to show.
    return !IsAdEnable("") && _unitRequestFailTimes >= MaxRequestFailTimes();
}

// Meaningful only between the start of a load and the point where the timestamp is set back to 0.
int AdmobAdvertising::GetRequestCostSecond() const {
    return static_cast<int>(NewDays::LocalTimeStamp() - _unitRequestTimestamp);
}

void AdmobAdvertising::PrintLog(const std::string& actionName, const std::string& unitId,
                                const std::string& extraMsg, bool warning) const {
    if (!KTDebug::Enabled) return;
    const std::string message =
        "[AdCallback] " + actionName + ": " + (unitId.empty() ? std::string() : "unitId = " + unitId) + extraMsg;
    if (warning)
        KTDebug::LogWarning(LogTag, message);
    else
        KTDebug::LogInfo(LogTag, message);
}

// ---- AdvertisingFakeSdk ----

void AdvertisingFakeSdk::ShowRewardedAd(const std::string&) {
    // Shown and rewarded are reported within this call, in the order the real facade uses, so the
    // manager is called back before the method returns.
    AdvertisingMgr* mgr = Manager();
    if (!mgr) return;
    mgr->OnRewardedAdShow("fakeSdk");
    mgr->OnPlayRewardedAdResult(true, false, false, "fakeSdk", "", true);
}

}  // namespace game
