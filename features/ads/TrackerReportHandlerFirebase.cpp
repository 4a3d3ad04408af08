/*
 * Turns milestone calls into analytics events. Events without parameters go through
 * ReportSimpleEvent, which asks the base class's gate when they are to count once per player.
 * Events with parameters are logged directly and so go out on every call. Registration and login
 * set the service's user id first, so that the event that follows is logged under that player.
 */
#include "features/ads/TrackerReportHandlerFirebase.h"

#include "features/ads/TrackEventName.h"
#include "platform/IAnalytics.h"

namespace game {

namespace {
// The service must be installed before the handler is made, since the constructor already calls
// through here.
platform::IAnalytics& Analytics() { return *platform::IAnalytics::Instance(); }
namespace Names = platform::AnalyticsNames;
}  // namespace

TrackerReportHandlerFirebase::TrackerReportHandlerFirebase() : TrackerReportHandlerBase(ReportType::Firebase) {
    Analytics().SetAnalyticsCollectionEnabled(true);
}

void TrackerReportHandlerFirebase::ReportSimpleEvent(const std::string& reportEventName, bool isRecordByUser,
                                                     int triggerTimes) {
    // IsReportAble counts the report as it answers, so it is asked only for gated events, and a
    // true answer has to be followed by the log call or the event is lost for that player.
    if (!isRecordByUser || IsReportAble(reportEventName, triggerTimes)) Analytics().LogEvent(reportEventName);
}

void TrackerReportHandlerFirebase::ReportCompletedRegistration(const CompletedRegistrationParam& param) {
    Analytics().SetUserId(std::to_string(param.uid));
    ReportSimpleEvent(TrackEventName::CompletedRegistration, true, 0);
}
void TrackerReportHandlerFirebase::ReportStartedTutorial() { ReportSimpleEvent(Names::EventTutorialBegin, true, 0); }
void TrackerReportHandlerFirebase::ReportCompletedTutorial() {
    ReportSimpleEvent(Names::EventTutorialComplete, true, 0);
}
void TrackerReportHandlerFirebase::ReportLogin(const LoginParam& param) {
    Analytics().SetUserId(std::to_string(param.uid));
    Analytics().LogEvent(Names::EventLogin, {{"LoginType", param.loginType}});
}
void TrackerReportHandlerFirebase::TrackNewUserConversion(const std::string& eventName) {
    ReportSimpleEvent(eventName, true, 0);
}
void TrackerReportHandlerFirebase::ReportPassIsland(const PassIslandParam& param) {
    // Passing island 12 twice logs the level-up event twice but the event ending in "12" once,
    // because the island id is part of the gate key.
    Analytics().LogEvent(Names::EventLevelUp, {{Names::ParameterCharacter, std::int64_t{param.uid}},
                                               {Names::ParameterLevel, std::int64_t{param.islandId}}});
    ReportSimpleEvent(TrackEventName::PassIsland + std::to_string(param.islandId), true, 0);
}
void TrackerReportHandlerFirebase::ReportSendInviteUserNum() { ReportSimpleEvent(TrackEventName::SendInvite, true, 0); }
void TrackerReportHandlerFirebase::ReportSuccessPay(PayType type) {
    ReportSimpleEvent(TrackEventName::PaySuccessType + std::string(pivotra::EnumExtensions::GetName(type)), false, 0);
}
void TrackerReportHandlerFirebase::ReportPayFailed(const PayFailedParam& param) {
    Analytics().LogEvent(TrackEventName::PayFailed,
                         {{"ErrorCode", param.errorCode}, {Names::ParameterCharacter, std::int64_t{param.uid}}});
}
void TrackerReportHandlerFirebase::ReportClickEarningOnlineEntrance() {
    ReportSimpleEvent(TrackEventName::ClickEarningOnlineEntrance, true, 0);
}
void TrackerReportHandlerFirebase::ReportUseBet(const SpecialEventParam& param) {
    // A player's second bet in the same tier sends this event again, while the next one stops at
    // its gate.
    ReportSimpleEvent(param.normalEvent, false, 0);
    ReportSimpleEvent(param.filterUserEvent, true, 0);
}

}  // namespace game
