#pragma once
// Milestones to the attribution service: each event name with a token of the account
// (AdsSettings) is sent as that token, some every time, most once per player. Also
// starts the attribution SDK, reads its identifiers for the login request and hands
// deferred deep links to the client. Engine thread; the SDK's answers are moved onto
// it before they touch anything.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/ads/AdjustEventReportParams.h"
#include "features/ads/TrackerReportHandlerBase.h"

namespace game {

class TrackerReportHandlerAdjust final : public TrackerReportHandlerBase {
public:
    static constexpr const char* LogTag = "Adjust";

    TrackerReportHandlerAdjust();

    // The 53 names of the attribution table, in the order the table is filled.
    static const std::vector<std::string>& EventNames();

    void InitHandler(const TrackerInitParam& param) override;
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
    void ReportPlatformLoginFail(const std::string& eventName) override;

    // Reads the identifiers and hands them to the tracker manager; on Android once the
    // advertising-id answer has come.
    void ExtractDeviceIDs();
    static void DeeplinkCallback(const std::string& content);
    // The advertising-id answer, on the engine thread: completes the identifiers.
    void OnGoogleIdadCallback(const std::string& googleadid);

    using EventParams = std::vector<std::pair<std::string, std::string>>;
    void TrackEvent(const std::string& key, const EventParams& eventParam = {});
    void TrackSimpleEvent(const std::string& key, int triggerTimes, const EventParams& eventParam = {});

    const std::map<std::string, std::string>& TrackEventDict() const { return _trackEventDict; }

private:
    void SetupCorsabelEvent();

    std::map<std::string, std::string> _trackEventDict;
    std::string _appToken;
    std::shared_ptr<AdjustEventReportParams> _reportParam;
};

}  // namespace game
