#include "features/ads/TrackerReportHandlerAdjust.h"

#include "core/ExcuteMainThreadTask.h"
#include "core/KTDebug.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/Utils.Platform.h"
#include "engine/GameObject.h"
#include "features/ads/AdsSettings.h"
#include "features/ads/IAttributionSink.h"
#include "features/ads/TrackEventName.h"
#include "features/ads/TrackerReportMgr.h"
#include "platform/IAttribution.h"
#include "state/Global.h"

namespace game {

namespace {

std::string CurrentUid() { return std::to_string(Global::userData ? Global::userData->uid : 0); }

std::vector<std::string> BuildEventNames() {
    std::vector<std::string> names = {
        "1_LaunchV2", "2_LoginSceneV2", "3_CheckUpdateV2", "3_CheckUpdateOKV2", "4_ShowLoginButtonsV2",
        "4_ClickLoginButtonV2", "5_PlatformLoginV2", "5_PlatformLoginOKV2", "5_GuestLoginOKV2", "6_LoginStartV2",
        "6_LoginStart_SendV2", "6_LoginTimeoutV2", "6_LoginSysErrV2", "7_LoginOkV2", "8_LoadingPhase0V2",
        "8_LoadingPhase1V2", "8_LoadingPhase2V2", "8_LoadingPhase3V2", "8_LoadingPhase4V2", "9_MainSceneV2",
        "CompletedRegistration", "StartedTutorial", "CompletedTutorial", "Login",
        "PlatformLoginFail_Marrowby_Facebook", "PlatformLoginFail_RovIdo_Facebook", "PlatformLoginFail_VOZU_Facebook",
        "PlatformLoginFail_Vozu", "PlatformLoginFail_RovIdo"};
    for (int island = 1; island <= 10; ++island) names.push_back(TrackEventName::PassIsland + std::to_string(island));
    names.push_back(std::string(TrackEventName::PassIsland) + "12");
    names.push_back(std::string(TrackEventName::PassIsland) + "15");
    names.insert(names.end(), {"ConnectToFB", "InviteUserNum"});
    for (PayType type : {PayType::Shop, PayType::Package})
        names.push_back(TrackEventName::PaySuccessType + std::string(pivotra::EnumExtensions::GetName(type)));
    names.insert(names.end(), {"PayFailed", "ClickEarningOnlineEntrance", "PlayLowBet", "PlayLowBet_UserCount",
                               "PlayMiddleBet", "PlayMiddleBet_UserCount", "PlayHighBet", "PlayHighBet_UserCount"});
    return names;
}

}  // namespace

const std::vector<std::string>& TrackerReportHandlerAdjust::EventNames() {
    static const std::vector<std::string> names = BuildEventNames();
    return names;
}

TrackerReportHandlerAdjust::TrackerReportHandlerAdjust() : TrackerReportHandlerBase(ReportType::Adjust) {
    _trackEventDict.clear();
    SetupCorsabelEvent();
}

void TrackerReportHandlerAdjust::SetupCorsabelEvent() {
    const AdsSettings& settings = AdsSettings::Instance();
    for (const std::string& name : EventNames()) {
        auto it = settings.attributionEventTokens.find(name);
        if (it != settings.attributionEventTokens.end() && !it->second.empty()) _trackEventDict[name] = it->second;
    }
    _appToken = settings.attributionAppToken;
}

void TrackerReportHandlerAdjust::InitHandler(const TrackerInitParam& param) {
    if (!param.Go || param.Go->GetComponent<platform::AttributionComponent>()) return;
    const bool release = TrackerReportMgr::IsReleasePack();
    auto* component = param.Go->AddComponent<platform::AttributionComponent>();
    component->startManually = true;
    component->appToken = _appToken;
    component->environment =
        release ? platform::AttributionEnvironment::Production : platform::AttributionEnvironment::Sandbox;
    component->logLevel = release ? platform::AttributionLogLevel::Suppress : platform::AttributionLogLevel::Verbose;
    platform::AttributionConfig config;
    config.appToken = component->appToken;
    config.environment = component->environment;
    config.logLevel = component->logLevel;
    config.allowSuppressLogLevel = release;
    config.sendInBackground = component->sendInBackground;
    config.eventBufferingEnabled = component->eventBuffering;
    config.launchDeferredDeeplink = component->launchDeferredDeeplink;
    config.deferredDeeplinkDelegate = [](const std::string& content) {
        ExcuteMainThreadTask([content] { DeeplinkCallback(content); }).Invoke();
    };
    platform::IAttribution::Instance()->Start(config);
}

void TrackerReportHandlerAdjust::DeeplinkCallback(const std::string& content) {
    KTDebug::LogInfo(LogTag, "DeeplinkCallback: " + content);
    if (!content.empty()) Services::Get<IAttributionSink>().OnDeepLink(content);
}

void TrackerReportHandlerAdjust::ExtractDeviceIDs() {
    auto sdk = platform::IAttribution::Instance();
    _reportParam = std::make_shared<AdjustEventReportParams>();
    _reportParam->set_AdjustId(sdk->GetAdid());
    if (auto attribution = sdk->GetAttribution()) _reportParam->trackerName = attribution->trackerName;
    if (Utils::IsAndroid()) {
        // The answer comes on the SDK's thread, maybe after the manager went.
        sdk->GetGoogleAdId([](const std::string& googleadid) {
            ExcuteMainThreadTask([googleadid] {
                TrackerReportMgr* mgr = TrackerReportMgr::Instance();
                if (!mgr) return;
                for (const auto& handler : mgr->Handlers())
                    if (auto* adjust = dynamic_cast<TrackerReportHandlerAdjust*>(handler.get()))
                        adjust->OnGoogleIdadCallback(googleadid);
            }).Invoke();
        });
        return;
    }
    if (Utils::IsIPhone()) _reportParam->idfa = sdk->GetIdfa();
    TrackerReportMgr::SetupAdjustParams(*_reportParam);
}

void TrackerReportHandlerAdjust::OnGoogleIdadCallback(const std::string& googleadid) {
    if (!_reportParam) _reportParam = std::make_shared<AdjustEventReportParams>();
    _reportParam->googleAdid = googleadid;
    TrackerReportMgr::SetupAdjustParams(*_reportParam);
}

void TrackerReportHandlerAdjust::TrackEvent(const std::string& key, const EventParams& eventParam) {
    auto it = _trackEventDict.find(key);
    if (it == _trackEventDict.end()) return;
    platform::AttributionEvent event(it->second);
    if (key == TrackEventName::CompletedRegistration) event.AddCallbackParameter("userid", CurrentUid());
    for (const auto& [name, value] : eventParam) event.AddCallbackParameter(name, value);
    platform::IAttribution::Instance()->TrackEvent(event);
    // The token is the account's: the line names the event only. Event level, so that a
    // run shows each event the attribution SDK was given.
    KTDebug::LogEvent(LogTag, "[Adjust] track event:key=" + key + ", value=******");
}

void TrackerReportHandlerAdjust::TrackSimpleEvent(const std::string& key, int triggerTimes, const EventParams& eventParam) {
    if (IsReportAble(key, triggerTimes)) TrackEvent(key, eventParam);
}

void TrackerReportHandlerAdjust::ReportCompletedRegistration(const CompletedRegistrationParam&) {
    TrackSimpleEvent(TrackEventName::CompletedRegistration, 0);
}
void TrackerReportHandlerAdjust::ReportStartedTutorial() { TrackSimpleEvent(TrackEventName::StartedTutorial, 0); }
void TrackerReportHandlerAdjust::ReportCompletedTutorial() { TrackSimpleEvent(TrackEventName::CompletedTutorial, 0); }
void TrackerReportHandlerAdjust::ReportLogin(const LoginParam&) { TrackEvent(TrackEventName::Login); }
void TrackerReportHandlerAdjust::TrackNewUserConversion(const std::string& eventName) { TrackSimpleEvent(eventName, 0); }
void TrackerReportHandlerAdjust::ReportPassIsland(const PassIslandParam& param) {
    TrackSimpleEvent(TrackEventName::PassIsland + std::to_string(param.islandId), 0);
}
void TrackerReportHandlerAdjust::ReportSendInviteUserNum() { TrackSimpleEvent(TrackEventName::SendInvite, 0); }
void TrackerReportHandlerAdjust::ReportSuccessPay(PayType type) {
    TrackSimpleEvent(TrackEventName::PaySuccessType + std::string(pivotra::EnumExtensions::GetName(type)), 0);
}
void TrackerReportHandlerAdjust::ReportPayFailed(const PayFailedParam& param) {
    TrackEvent(TrackEventName::PayFailed, {{"errcode", param.errorCode}, {"userid", CurrentUid()}});
}
void TrackerReportHandlerAdjust::ReportClickEarningOnlineEntrance() {
    TrackEvent(TrackEventName::ClickEarningOnlineEntrance);
}
void TrackerReportHandlerAdjust::ReportUseBet(const SpecialEventParam& param) {
    TrackEvent(param.normalEvent);
    TrackSimpleEvent(param.filterUserEvent, 0);
}
void TrackerReportHandlerAdjust::ReportPlatformLoginFail(const std::string& eventName) { TrackEvent(eventName); }

}  // namespace game
