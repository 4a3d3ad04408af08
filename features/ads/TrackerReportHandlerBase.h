#pragma once
// Base of the analytics handlers: one per outside service, each deciding what reaches
// its service and how often. The once-per-player gates live in the per-player
// preferences under the event key followed by the service's name ("PayFailedAdjust"),
// so each service and each player id has its own. Engine thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/UserId.h"
#include "engine/EngineFwd.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

// The service a handler reports to; its name is part of the gate keys.
enum class ReportType : std::int32_t { Adjust = 0, Firebase = 1 };
// The kind of a purchase.
enum class PayType : std::int32_t { Shop = 0, Package = 1 };

struct TrackerInitParam {
    engine::GameObject* Go = nullptr;
};

class TrackerReportHandlerBase {
public:
    static constexpr const char* BehaviorTimesKeyFormat = "{0}_{1}_times";

    struct CompletedRegistrationParam {
        UserId uid = 0;
    };
    struct LoginParam {
        std::string loginType;
        UserId uid = 0;
    };
    struct PassIslandParam {
        UserId uid = 0;
        std::int32_t islandId = 0;
    };
    struct PayFailedParam {
        UserId uid = 0;
        std::string errorCode;
    };
    struct SpecialEventParam {
        std::string normalEvent;      // reported every time
        std::string filterUserEvent;  // reported once per player
    };

    virtual ~TrackerReportHandlerBase() = default;

    virtual void InitHandler(const TrackerInitParam&) {}
    virtual void ReportCompletedRegistration(const CompletedRegistrationParam&) {}
    virtual void ReportStartedTutorial() {}
    virtual void ReportCompletedTutorial() {}
    virtual void ReportLogin(const LoginParam&) {}
    virtual void TrackNewUserConversion(const std::string&) {}
    virtual void ReportPassIsland(const PassIslandParam&) {}
    virtual void ReportSendInviteUserNum() {}
    virtual void ReportSuccessPay(PayType) {}
    virtual void ReportPayFailed(const PayFailedParam&) {}
    virtual void ReportClickEarningOnlineEntrance() {}
    virtual void ReportUseBet(const SpecialEventParam&) {}
    virtual void ReportPlatformLoginFail(const std::string&) {}

    ReportType TrackReportType() const { return _trackReportType; }

    // False while the trigger count is below `triggerTimes` or the key was reported;
    // otherwise counts the report and lets it through.
    bool IsReportAble(std::string_view key, int triggerTimes);
    int GetLocalCacheTimes(std::string_view key) const;
    int GetLocalTriggerTimes(std::string_view key) const;
    void AddLocalCacheTrackTimes(std::string_view key);
    void AddLocalTriggerTimes(std::string_view key, int times);

protected:
    explicit TrackerReportHandlerBase(ReportType type) : _trackReportType(type) {}

    ReportType _trackReportType;

private:
    std::string CacheKey(std::string_view key) const;
    std::string TriggerKey(std::string_view key) const;
};

}  // namespace game

template <>
struct pivotra::EnumInfo<game::ReportType> {
    static constexpr EnumMember<game::ReportType> members[] = {
        {game::ReportType::Adjust, "Adjust"},
        {game::ReportType::Firebase, "Firebase"},
    };
};
template <>
struct pivotra::EnumInfo<game::PayType> {
    static constexpr EnumMember<game::PayType> members[] = {
        {game::PayType::Shop, "Shop"},
        {game::PayType::Package, "Package"},
    };
};
