/*
 * Collects the data for a report from global state, filters it by rules that hold for all
 * services, and passes it to the handlers. OnAwake builds the handler list, and until then a
 * report reaches nobody. Reports come from direct static calls or from the event bus, once
 * ListenOnBus has subscribed. The handlers run one after another before the static call returns,
 * which is why the lambdas may capture local records by reference. The cached id of the last login
 * separates new players from returning ones in the funnel and login failure reports.
 */
#include "features/ads/TrackerReportMgr.h"

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "core/Utils.Platform.h"
#include "engine/GameObject.h"
#include "features/ads/CrashReportHandler.h"
#include "features/ads/IAttributionSink.h"
#include "features/ads/ISpinBet.h"
#include "features/ads/TrackEventName.h"
#include "features/ads/TrackerReportHandlerAdjust.h"
#include "features/ads/TrackerReportHandlerFirebase.h"
#include "state/Global.h"

// The pack flag is static and outlives the manager, so it has its own hook that puts it back to
// false.
ISLAND_PROCESS_STATE("TrackerReportMgr.releasePack", [] { game::TrackerReportMgr::SetReleasePack(false); });

namespace game {

namespace {

using Base = TrackerReportHandlerBase;

// The login types that get a name below; ReportPlatformLoginFail also picks its event name by
// them.
constexpr int kLoginGuest = 0, kLoginFacebook = 1, kLoginApple = 5, kLoginRovIdo = 6, kLoginVozu = 7;

// Without user data the reports still go out, with player id 0.
UserId Uid() { return Global::userData ? Global::userData->uid : 0; }

}  // namespace

void TrackerReportMgr::OnAwake() {
    _handlerList.push_back(std::make_shared<TrackerReportHandlerFirebase>());
    auto adjust = std::make_shared<TrackerReportHandlerAdjust>();
    // Runs before the InitHandler loop below, so the device ids have been asked for by the time
    // the handler is initialised.
    adjust->ExtractDeviceIDs();
    _handlerList.push_back(adjust);
    const TrackerInitParam param{&gameObject()};
    for (const auto& handler : _handlerList) handler->InitHandler(param);
    // The crash handler is a component of this object and not in the handler list, so it gets no
    // milestones, only the player id from ReportLogin.
    _crashHandler = gameObject().AddComponent<CrashReportHandlerFirebase>();
    if (_crashHandler) _crashHandler->InitHandler();
}

void TrackerReportMgr::AddListeners() {
    if (TrackerReportMgr* mgr = Instance()) mgr->ListenOnBus();
}

void TrackerReportMgr::ListenOnBus() {
    EventCenter::AddListener(EventNames::NewIsland, {this, &TrackerReportMgr::OnNewIsland}, this);
    EventCenter::AddListener(EventNames::OnWheelRotateFinish, {this, &TrackerReportMgr::OnUseBet}, this);
    EventCenter::AddListener(EventNames::Logout, {this, &TrackerReportMgr::OnLogOut}, this);
}

void TrackerReportMgr::OnNewIsland() {
    // Without island data the id is 0, which ReportPassIsland drops as not counted.
    ReportPassIsland(Global::islandData ? Global::islandData->islandId : 0);
}

void TrackerReportMgr::OnUseBet(const std::string&) { ReportUseBet(); }

// Back to the "not read" mark, so the next CachedUserID call reads the device store again.
void TrackerReportMgr::OnLogOut(const ::pb::LoginType&) { _cachedUserID = -1; }

UserId TrackerReportMgr::CachedUserID() {
    // -1 means not read yet. Once another id has been read it stays until logout, so a login in
    // between does not turn a new player into a returning one.
    if (_cachedUserID == -1) _cachedUserID = Utils::GetLastLoginUIDFromCache();
    return _cachedUserID;
}

void TrackerReportMgr::SetupAdjustParams(const AdjustEventReportParams& param) {
    TrackerReportMgr* mgr = Instance();
    if (!mgr) return;
    // Stored before the sink is told, so a sink that reads AdjustParams() during the call finds
    // the new values.
    mgr->_adjustParams = param;
    KTDebug::LogInfo(LogTag, param.LogText());
    Services::Get<IAttributionSink>().OnAttributionParams(param);
}

void TrackerReportMgr::ReportCompletedRegistration() {
    TrackerReportMgr* mgr = Instance();
    if (!mgr) return;
    const Base::CompletedRegistrationParam param{Uid()};
    mgr->ReportTrackEvent([&](Base& h) { h.ReportCompletedRegistration(param); });
}

void TrackerReportMgr::ReportLogin() {
    TrackerReportMgr* mgr = Instance();
    if (!mgr) return;
    const Base::LoginParam param{LoginTypeName(static_cast<int>(Global::loginType)), Uid()};
    mgr->ReportTrackEvent([&](Base& h) { h.ReportLogin(param); });
    // The crash reporter gets the same id as the handlers, 0 when there is no user data.
    if (mgr->_crashHandler) mgr->_crashHandler->SetUID(param.uid);
}

void TrackerReportMgr::TrackNewUserConversion(std::string_view eventName) {
    TrackerReportMgr* mgr = Instance();
    if (!mgr) return;
    // Both conditions must hold to skip: "6_LoginTimeoutV2" is dropped when the cached id is 25
    // but sent when it is 0, and a name outside the set is sent in both cases.
    if (mgr->_newUserConversionEventSet.count(eventName) && mgr->CachedUserID() >= 1) return;
    const std::string name(eventName);
    mgr->ReportTrackEvent([&](Base& h) { h.TrackNewUserConversion(name); });
}

void TrackerReportMgr::ReportStartTutorial() {
    if (TrackerReportMgr* mgr = Instance()) mgr->ReportTrackEvent([](Base& h) { h.ReportStartedTutorial(); });
}

void TrackerReportMgr::ReportCompletedTutorial() {
    if (TrackerReportMgr* mgr = Instance()) mgr->ReportTrackEvent([](Base& h) { h.ReportCompletedTutorial(); });
}

void TrackerReportMgr::ReportPassIsland(std::int32_t islandId) {
    TrackerReportMgr* mgr = Instance();
    if (!mgr) return;
    // Island 10 is reported, 11 is not, 12 is. The filter sits before the handlers, so no service
    // sees the other islands.
    const bool counted = (islandId >= 3 && islandId <= 10) || islandId == 12 || islandId == 15;
    if (!counted) return;
    const Base::PassIslandParam param{Uid(), islandId};
    mgr->ReportTrackEvent([&](Base& h) { h.ReportPassIsland(param); });
}

void TrackerReportMgr::ReportSendInviteUserNum() {
    if (TrackerReportMgr* mgr = Instance()) mgr->ReportTrackEvent([](Base& h) { h.ReportSendInviteUserNum(); });
}

void TrackerReportMgr::ReportSuccessPay(PayType type) {
    if (TrackerReportMgr* mgr = Instance()) mgr->ReportTrackEvent([type](Base& h) { h.ReportSuccessPay(type); });
}

void TrackerReportMgr::ReportPayFailed(const std::string& errorCode) {
    TrackerReportMgr* mgr = Instance();
    if (!mgr || errorCode == "-1") return;
    const Base::PayFailedParam param{Uid(), errorCode};
    mgr->ReportTrackEvent([&](Base& h) { h.ReportPayFailed(param); });
}

void TrackerReportMgr::ReportClickEarningOnlieEntrance() {
    if (TrackerReportMgr* mgr = Instance())
        mgr->ReportTrackEvent([](Base& h) { h.ReportClickEarningOnlineEntrance(); });
}

// The first name is for every bet, the second for the once-per-player count. The tiers have gaps:
// 10 is low and 20 is middle, but 15 or 40 gives two empty names, which ReportUseBet takes as
// nothing to report.
TrackerReportHandlerBase::SpecialEventParam TrackerReportMgr::BetTier(std::int32_t multiple) {
    if (multiple >= 1 && multiple <= 10) return {TrackEventName::PlayLowBet, TrackEventName::PlayLowBet_UserCount};
    if (multiple >= 20 && multiple <= 30)
        return {TrackEventName::PlayMiddleBet, TrackEventName::PlayMiddleBet_UserCount};
    if (multiple >= 50 && multiple <= 100) return {TrackEventName::PlayHighBet, TrackEventName::PlayHighBet_UserCount};
    return {};
}

void TrackerReportMgr::ReportUseBet() {
    TrackerReportMgr* mgr = Instance();
    if (!mgr) return;
    // The multiple is read when the report is made, not carried by the wheel event, so it is the
    // one set at that moment.
    const Base::SpecialEventParam param = BetTier(Services::Get<ISpinBet>().Multiple());
    if (param.normalEvent.empty()) return;
    mgr->ReportTrackEvent([&](Base& h) { h.ReportUseBet(param); });
}

std::string TrackerReportMgr::LoginTypeName(int loginType) {
    switch (loginType) {
        case kLoginGuest: return "Guest";
        case kLoginFacebook: return "Facebook";
        case kLoginApple: return "Apple";
        case kLoginRovIdo: return "RovIdo";
        case kLoginVozu: return "Vozu";
        case 999: return "None";
    }
    // A type without a name is written as its number, so 3 gives "3" and stays distinguishable in
    // the reports.
    return std::to_string(loginType);
}

void TrackerReportMgr::ReportPlatformLoginFail(int loginType) {
    TrackerReportMgr* mgr = Instance();
    // A cached id above 0 means an earlier login on this device, and such failures are not
    // reported.
    if (!mgr || mgr->CachedUserID() > 0) return;
    const std::string platformName(pivotra::EnumExtensions::GetName(Global::CurrentPlatform()));
    const std::string typeName = LoginTypeName(loginType);
    std::string name;
    // Only the Facebook name carries the platform between prefix and type; RovIdo and Vozu have
    // just prefix and type. For other types, such as Apple, the name stays empty.
    if (loginType == kLoginFacebook)
        name = StringUtils::Format("{0}_{1}_{2}", std::string(TrackEventName::Track_PlatformLoginFail), platformName,
                                   typeName);
    else if (loginType == kLoginRovIdo || loginType == kLoginVozu)
        name = StringUtils::Format("{0}_{1}", std::string(TrackEventName::Track_PlatformLoginFail), typeName);
    // Logged before the empty check, so a failure that is not reported still leaves a line.
    KTDebug::LogInfo(LogTag, StringUtils::Format("loginType:{0},currentPlatform:{1},trackEventName:{2}", typeName,
                                                 platformName, name));
    if (name.empty()) return;
    mgr->ReportTrackEvent([&](Base& h) { h.ReportPlatformLoginFail(name); });
}

}  // namespace game
