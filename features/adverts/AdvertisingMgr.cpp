/*
 * Drives one rewarded play at a time from offer to outcome, with _playParam holding the offer and
 * _isPlayingAd keeping the loading display up. Show either plays at once or opens a window that
 * gets the param; PlayRewardedAdvertising checks the advert and consent, and PlayRewardedAd arms
 * the opening guard and calls the SDK. OnRewardedAdShow swaps that guard for the closing one.
 * Endings meet in OnPlayRewardedAdResult, which reports, calls back, claims the reward and clears
 * the play, whether they come from an SDK callback, a guard or the failure box.
 */
#include "features/adverts/AdvertisingMgr.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Platform.h"
#include "core/WWWForm.h"
#include "engine/Object.h"
#include "features/ads/TrackingAuthorityMgr.h"
#include "features/adverts/AdvertisingSdk.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/settings/IAdvertTestScreen.h"
#include "features/social/ISceneSubsidyReward.h"
#include "net/HTTP.h"
#include "state/GameStateUtils.h"
#include "state/NewDays.h"
#include "ui/ConfirmDialogs.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace game {

bool AdvertisingMgr::IsDirectType(const std::string& type) {
    static constexpr std::array<std::string_view, 9> kDirect = {
        SceneSubsidyType::LunaTreasureHunt, SceneSubsidyType::FreeHammyLottery, SceneSubsidyType::GuessRevive,
        SceneSubsidyType::MinecraftExchangeChance, SceneSubsidyType::EarningOnline, SceneSubsidyType::Minecraft,
        SceneSubsidyType::FreeScratchCard, SceneSubsidyType::ShopADGiftBox1, SceneSubsidyType::ShopADGiftBox2};
    // The subsidy manager's storage types would join here; none is ever configured.
    return std::find(kDirect.begin(), kDirect.end(), type) != kDirect.end();
}

// Puts consent back to "not asked" and lets InitSdk run the SDK's Init again.
void AdvertisingMgr::ClearDataAndStatus() {
    _hasInit = false;
    _authStatus = 0;
    _currentChannel.clear();
}

namespace {

// The debug console's advert test screen.
class AdvertTestScreen final : public IAdvertTestScreen {
public:
    explicit AdvertTestScreen(AdvertisingMgr& mgr) : mgr_(&mgr) {}
    void ShowTestUI() override {
        if (mgr_) mgr_->ShowTestUI();
    }

private:
    // A checked reference, so a call after the manager is destroyed does nothing.
    engine::Ref<AdvertisingMgr> mgr_;
};

}  // namespace

void AdvertisingMgr::OnAwake() {
    _sdk = AdvertisingSdk::CreateSdk();
    Services::Provide<IAdvertTestScreen>(std::make_shared<AdvertTestScreen>(*this), this);
}

void AdvertisingMgr::OnDestroyed() {
    if (_sdk) _sdk->OnLogout();
}

void AdvertisingMgr::SetSdk(std::shared_ptr<AdvertisingSdk> sdk) {
    if (_sdk) _sdk->OnLogout();
    _sdk = std::move(sdk);
}

void AdvertisingMgr::Report(AdvertisingReportStep step, const std::string& channel, const std::string& error,
                            const ADRevenueData* revenue) const {
    const ShareType type = _playParam && _playParam->data ? _playParam->data->GetShareType() : ShareType::None;
    ReportHelper::ReportToDataCenter(std::make_shared<AdvertisingReportData>(type, step, channel, error, revenue));
}

void AdvertisingMgr::Show(std::shared_ptr<SceneSubsidyData> data, AdvertisingConfirmParam::CallbackAction callback) {
    if (!data) return;
    auto param = std::make_shared<AdvertisingConfirmParam>(data, std::move(callback));
    if (IsDirectType(data->Type)) {
        ReportHelper::ReportToDataCenter(
            std::make_shared<AdvertisingReportData>(data->GetShareType(), AdvertisingReportStep::ClickWatch, "", ""));
        PlayRewardedAdvertising(std::move(param));
        return;
    }
    // Asked for before the window opens, so a missing or expired advert can load while the player
    // reads the offer.
    RequestAgainWhenAdExpire(data->Type);
    const auto& id = data->Type == SceneSubsidyType::Lottery ? WindowIds::UIAdvertisingLottery : WindowIds::UIConfirmAdvertising;
    if (UIManager* ui = UIManager::Instance()) StartRoutine(ui->OpenWin(id, {}, std::move(param)));
}

void AdvertisingMgr::RequestAgainWhenAdExpire(const std::string& sceneType) {
    if (!_sdk) return;
    if (!_sdk->IsAdEnable(sceneType) || _sdk->IsAdExpire(sceneType)) _sdk->RequestAd(sceneType);
}

bool AdvertisingMgr::IsAdvertisingEnable(const std::string& sceneType) { return _sdk && _sdk->IsAdEnable(sceneType); }

void AdvertisingMgr::PlayRewardedAdvertising(std::shared_ptr<AdvertisingConfirmParam> param) {
    _playParam = std::move(param);
    const std::string type = _playParam && _playParam->data ? _playParam->data->Type : std::string();
    if (!_sdk || !_sdk->IsAdEnable(type)) {
        ShowNoAdTips(AdvertisingReportStep::FetchFailOnPlay, _sdk ? _sdk->LoadedAdFailMsg : std::string(), "");
        return;
    }
    if (_sdk->NeedAskAuth()) {
        // The play pauses here with _playParam kept; PlayRewardedAdWithAskAuth resumes it with the
        // answer.
        _sdk->RequestUserAuth();
        return;
    }
    StartRoutine(PlayRewardedAd());
}

engine::Routine AdvertisingMgr::PlayRewardedAd() {
    co_await Utils::OpenTrackPreAuthoritySystemPanel();
    co_await TrackingAuthorityMgr::PopPreAuthorityWin(InvokeScene::BeforeAd);
    // Set after both prompts, so neither counts as playing; the loading display below ends once
    // the flag drops or the manager is gone.
    _isPlayingAd = true;
    const engine::Ref<AdvertisingMgr> self(this);
    GameStateUtils::ActiveLoadingUntil([self] { return !self || !self->_isPlayingAd; });
    // Armed before the SDK call: if OnRewardedAdShow arrived during that call, arming afterwards
    // would replace the closing guard with the 3 s opening one.
    StartCallbackTimeout(CheckRewardCallbackException_Show());
    if (_sdk) _sdk->ShowRewardedAd(_playParam && _playParam->data ? _playParam->data->Type : std::string());
}

void AdvertisingMgr::StartCallbackTimeout(engine::Routine routine) {
    StopCallbackTimeout();
    _callbackTimeout = StartRoutine(std::move(routine));
}

void AdvertisingMgr::StopCallbackTimeout() {
    _callbackTimeout.Stop();
    _callbackTimeout = {};
}

engine::Routine AdvertisingMgr::CheckRewardCallbackException_Show() {
    co_await engine::Seconds{ShowCallbackTimeout};
    KTDebug::LogWarning(Tag, "[AdCallback] Ad show callback timeout");
    ShowNoAdTips(AdvertisingReportStep::VideoDamaged, "", "");
}

void AdvertisingMgr::OnRewardedAdShow(const std::string& channelName) {
    _currentChannel = channelName;
    StartCallbackTimeout(CheckRewardCallbackException_Compelete());
    if (_playParam) Report(AdvertisingReportStep::BeginPlay, channelName, "", nullptr);
}

engine::Routine AdvertisingMgr::CheckRewardCallbackException_Compelete() {
    // Counts by the clock instead of one 60 s wait. Shown at 1000, the loop ends at the first
    // check at or after 1060, and the extra 3 s, to about 1063, still let a real close callback
    // end the play first.
    const std::int64_t deadline = NewDays::LocalTimeStamp() + CompleteCallbackTimeout;
    while (NewDays::LocalTimeStamp() < deadline) co_await engine::Seconds{1};
    co_await engine::Seconds{3};
    KTDebug::LogWarning(Tag, "[AdCallback] Ad compelete callback timeout, channel = " + _currentChannel);
    // A copy, because OnPlayRewardedAdResult takes the channel by reference and clears
    // _currentChannel before it reports.
    const std::string channel = _currentChannel;
    // Rewards the player without a close callback when the switch is on, with isCompleteActually
    // false.
    OnPlayRewardedAdResult(EnableRewardCallbackFaultTolerant(), false, false, channel, "", true);
}

bool AdvertisingMgr::EnableRewardCallbackFaultTolerant() {
    return DynamicConfig::GetBool(DynamicConfigKeys::AdvertisingRewardCallbackFaultTolerantSwitch, true);
}

// isCancel decides the report step before isCompleteActually, and canGetReward decides the claim.
// For example (true, false, false) reports FakeComplete, calls back with success and claims, but
// leaves today's count as it was.
void AdvertisingMgr::OnPlayRewardedAdResult(bool canGetReward, bool isCancel, bool isCompleteActually,
                                            const std::string& channelName, const std::string& errorMsg,
                                            bool showFailTips) {
    _isPlayingAd = false;
    StopCallbackTimeout();
    _currentChannel.clear();
    // A cancel shows no message, nor does the failure box's own call, which passes showFailTips as
    // false since the box has told the player.
    if (!canGetReward && !isCancel && showFailTips) {
        const std::string text = Language::GetText("Advertising.Tips.PlayFailed", true);
        TopTip::ShowTopTip(errorMsg.empty() ? text : text + "(" + errorMsg + ")", 2);
    }
    if (!_playParam) return;
    // This copy keeps the offer alive while its callback runs, even if that starts a play and
    // replaces _playParam.
    const std::shared_ptr<AdvertisingConfirmParam> param = _playParam;
    const AdvertisingReportStep step = isCancel             ? AdvertisingReportStep::WatchIncomplete
                                       : isCompleteActually ? AdvertisingReportStep::WatchComplete
                                                            : AdvertisingReportStep::FakeComplete;
    Report(step, channelName, errorMsg, _sdk ? &_sdk->RevenueData() : nullptr);
    param->Callback(isCancel, canGetReward);
    if (canGetReward && param->data)
        StartRoutine(Services::Get<ISceneSubsidyReward>().GetReward(param->data->ToShareSubsidy(), true));
    // The callback may have started another play.
    if (_playParam == param) _playParam.reset();
    // Cleared after the report, which has copied the figures, so the next play cannot report this
    // one's revenue.
    if (_sdk) _sdk->RevenueData().Reset();
    if (isCompleteActually) {
        EnsureRecordInit();
        _finishWatchADRecord.RefreshRecord(FinishWatchAdKey, 1);
    }
}

void AdvertisingMgr::OnRewardedAdFinish(const std::string& channelName, bool canGetReward) {
    StartRoutine(OnRewardedAdFinishIEnum(channelName, canGetReward));
}

// The name is taken by value, since the routine can outlive the caller's string across its wait.
engine::Routine AdvertisingMgr::OnRewardedAdFinishIEnum(std::string channelName, bool canGetReward) {
    co_await TrackingAuthorityMgr::PopPreAuthorityWin(InvokeScene::AfterAd);
    // The closing guard may settle the play while the prompt is open; the flag is then false and
    // no second result follows. The refresh event goes out either way.
    if (_isPlayingAd) OnPlayRewardedAdResult(canGetReward, false, false, channelName, "", true);
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

// Reports the failure and asks for a new advert at once, but keeps _playParam: the offer hears
// (false, false) from OnPlayRewardedAdResult when the box answers. Steps other than the two below
// add no text of their own.
void AdvertisingMgr::ShowNoAdTips(AdvertisingReportStep reportStep, const std::string& errorMsg,
                                  const std::string& channelName) {
    _isPlayingAd = false;
    std::string text;
    if (reportStep == AdvertisingReportStep::VideoDamaged)
        text = Language::GetText("Advertising.ConfirmTips.VideoDamaged", true);
    else if (reportStep == AdvertisingReportStep::FetchFailOnPlay)
        text = Language::GetText("Advertising.ConfirmTips.NoAdEnable", true);
    if (!errorMsg.empty()) text += "\n(ErrorMsg:" + errorMsg + ")";
    if (_playParam) {
        Report(reportStep, channelName, errorMsg, nullptr);
        if (_sdk) _sdk->RequestAd(_playParam->data ? _playParam->data->Type : std::string());
    }
    const engine::Ref<AdvertisingMgr> self(this);
    ConfirmOptionParam param(std::move(text), [self](bool) {
        if (self) self->OnPlayRewardedAdResult(false, false, false, "", "", false);
    });
    param.DisShowCancelButton();
    CoroutineProxy::Start(UIConfirmOption::Show(std::move(param)));
}

void AdvertisingMgr::ReportRequestResult(AdvertisingRequestReportData::Status, int, const std::string&, int, bool,
                                         const std::string&) {
    // The details are unused; listeners such as the energy bottle recheck whether their offer may
    // still trigger.
    EventCenter::Invoke(EventNames::RefreshSceneSubsidyStatus);
}

void AdvertisingMgr::ReportAskAuth(bool isAgree) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("agree", isAgree ? "1" : "0");
    StartRoutine(HTTP::YieldReturnOperation(HTTP::Submit("videoAD/auth", std::move(form), false), false));
    // Agreement stores -1, a refusal adds one: 0, then 1, then 2, where NeedAskAuth stops asking
    // because 2 is not below MaxAskAuthTimes.
    _authStatus = isAgree ? AgreeAuthValue : _authStatus + 1;
}

void AdvertisingMgr::PlayRewardedAdWithAskAuth(bool isAgree) {
    ReportAskAuth(isAgree);
    StartRoutine(PlayRewardedAd());
}

void AdvertisingMgr::InitSdk() {
    if (_hasInit || !_sdk) return;
    // Consent is read at this moment and Init runs once until ClearDataAndStatus; a later answer
    // does not pass through here again.
    _sdk->Init(IsAuthEnough());
    _hasInit = true;
}

void AdvertisingMgr::EnsureRecordInit() {
    if (_isRecordInited) return;
    _finishWatchADRecord.InitRecord(UserPrefsKeys::WatchADTimes);
    _isRecordInited = true;
}

int AdvertisingMgr::WatchAdTimesToday() {
    EnsureRecordInit();
    return _finishWatchADRecord.GetRecordCount(FinishWatchAdKey);
}

void AdvertisingMgr::GetInterstitialAd() { StartRoutine(CheckInterstitialAdEnable()); }

engine::Routine AdvertisingMgr::CheckInterstitialAdEnable() {
    // At least 60 s apart whatever the setting: 10 gives 60, 300 gives 300.
    const float gap = static_cast<float>(std::max(DynamicConfig::GetInt(DynamicConfigKeys::AutoCheckAdEnable), 60));
    co_await engine::Seconds{gap};
    // Ends once an advert is ready or the SDK is gone; after that another GetInterstitialAd call
    // is needed to look again.
    while (_sdk && !_sdk->IsInterstitialAdEnable("")) {
        _sdk->RequestInterstitialAd("");
        co_await engine::Seconds{gap};
    }
}

void AdvertisingMgr::ShowInterstitialAd(const std::string& sceneType) {
    if (_sdk) _sdk->ShowInterstitialAd(sceneType);
}

void AdvertisingMgr::ShowTestUI() {
    // Logs whether the SDK is missing: "False" means there is one.
    KTDebug::LogInfo(Tag, std::string("[AdvertisingMgr] ShowTestUI : ") + (_sdk ? "False" : "True"));
    if (_sdk) _sdk->ShowTestUI();
}

}  // namespace game
