#pragma once
// Milestones to the analytics service as its events, some under its predefined event
// and parameter names; failed platform logins are not its business.

#include <string>

#include "features/ads/TrackerReportHandlerBase.h"

namespace game {

class TrackerReportHandlerFirebase final : public TrackerReportHandlerBase {
public:
    // Switches the service's data collection on.
    TrackerReportHandlerFirebase();

    void ReportCompletedRegistration(const CompletedRegistrationParam& param) override;
    void ReportStartedTutorial() override;
    void ReportCompletedTutorial() override;
    void ReportLogin(const LoginParam& param) override;
    void TrackNewUserConversion(const std::string& eventName) override;
    void ReportPassIsland(const PassIslandParam& param) override;
    void ReportSendInviteUserNum() override;
    void ReportSuccessPay(PayType type) override;
    void ReportPayFailed(const PayFailedParam& param) override;
    void ReportClickEarningOnlineEntrance() override;
    void ReportUseBet(const SpecialEventParam& param) override;

    // Logs the event without parameters: every time, or once per player when
    // `isRecordByUser`.
    void ReportSimpleEvent(const std::string& reportEventName, bool isRecordByUser, int triggerTimes);
};

}  // namespace game
