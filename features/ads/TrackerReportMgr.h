#pragma once
// The one entry point through which the game reports its milestones to the analytics
// services: each report becomes a small parameter record passed to every handler in
// turn (the analytics handler first, the attribution handler second), which decide
// what reaches their service and how often. Also keeps the attribution identifiers for
// the login request and the crash reporter.
//
// A component of the persistent manager root, made once at start-up. The report calls
// are static: they reach the manager when there is one and do nothing otherwise.
// Engine thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "core/UserId.h"
#include "features/ads/AdjustEventReportParams.h"
#include "features/ads/TrackerReportHandlerBase.h"

namespace pb {
enum LoginType : int;
}  // namespace pb

namespace game {

class CrashReportHandlerBase;

class TrackerReportMgr : public ComponentSingleton<TrackerReportMgr> {
public:
    static constexpr const char* LogTag = "TrackerReportMgr";
    using PayType = game::PayType;

    // The build's pack type, which picks the attribution SDK's environment; the client
    // sets it before the manager is made.
    static void SetReleasePack(bool release) { s_releasePack = release; }
    static bool IsReleasePack() { return s_releasePack; }

    static void ReportCompletedRegistration();
    static void ReportLogin();
    // Funnel names of the first login ("PlatformLoginFail", "6_LoginSysErrV2",
    // "6_LoginTimeoutV2") are skipped for a device that had a login before.
    static void TrackNewUserConversion(std::string_view eventName);
    static void ReportStartTutorial();
    static void ReportCompletedTutorial();
    // Only islands 3 to 10, 12 and 15.
    static void ReportPassIsland(std::int32_t islandId);
    static void ReportSendInviteUserNum();
    static void ReportSuccessPay(PayType type);
    // "-1" is ignored.
    static void ReportPayFailed(const std::string& errorCode);
    static void ReportClickEarningOnlieEntrance();
    // The current bet multiple's tier; multiples outside the tiers report nothing.
    static void ReportUseBet();
    // Players with no earlier login; Facebook, RovIdo and Vozu logins only.
    static void ReportPlatformLoginFail(int loginType);

    // Subscribes "NewIsland", "OnWheelRotateFinish" and "Logout"; the game controller
    // calls it at each login, after it cleared the bus (adding twice keeps one).
    static void AddListeners();
    static void SetupAdjustParams(const AdjustEventReportParams& param);

    // The identifiers; absent until the attribution handler delivers them.
    const std::optional<AdjustEventReportParams>& AdjustParams() const { return _adjustParams; }
    // The last logged-in player id of the device store, read on first use after start
    // or logout.
    UserId CachedUserID();
    const std::vector<std::shared_ptr<TrackerReportHandlerBase>>& Handlers() const { return _handlerList; }
    CrashReportHandlerBase* CrashHandler() const { return _crashHandler; }

    // The bet tier's two names for a multiple; empty names outside the tiers.
    static TrackerReportHandlerBase::SpecialEventParam BetTier(std::int32_t multiple);
    // The name of a login type as the reports write it ("Guest", "Facebook", ...).
    static std::string LoginTypeName(int loginType);

    void OnAwake() override;

private:
    template <class Call>
    void ReportTrackEvent(const Call& reportCall) {
        for (const auto& handler : _handlerList) reportCall(*handler);
    }
    void OnNewIsland();
    // Any finished spin (the result it carries is not read).
    void OnUseBet(const std::string&);
    void OnLogOut(const ::pb::LoginType&);
    void ListenOnBus();

    // Shared: a component is copyable (object clones copy their components).
    std::vector<std::shared_ptr<TrackerReportHandlerBase>> _handlerList;
    CrashReportHandlerBase* _crashHandler = nullptr;
    std::optional<AdjustEventReportParams> _adjustParams;
    UserId _cachedUserID = -1;
    const std::set<std::string, std::less<>> _newUserConversionEventSet = {"PlatformLoginFail", "6_LoginSysErrV2",
                                                                          "6_LoginTimeoutV2"};
    static inline bool s_releasePack = false;
};

}  // namespace game
