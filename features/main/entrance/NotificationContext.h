#pragma once
// The push-notification prompt and the push time windows. After a building step the
// build manager asks `ShowNotification(level)`, which may queue the prompt window
// (window 76) whose confirm asks the phone for the permission: at most twice per app
// version and once per island, never during the tutorial, on a completed island or once
// notifications are allowed. The windows come from the login reply; the settings window
// switches them, and each change is posted as "userinfo/pushSwitch".

#include <cstdint>
#include <map>
#include <optional>

#include "core/PlainSingleton.h"
#include "core/ReportDataBase.h"
#include "engine/Routine.h"
#include "features/main/entrance/PushData.h"

namespace pb {
class PushSwitchInfo;
}

namespace game {

class IslandData;

class NotificationContext : public PlainSingleton<NotificationContext, Handout::Reference> {
public:
    static constexpr std::int32_t IslandCondition = 10;
    static constexpr const char* PushSwitchUrl = "userinfo/pushSwitch";
    static constexpr double ClickReportDelay = 2;

    bool IsOpened() const;
    static void OpenPushAuthUI();
    bool IsShowNotify();
    static IslandData* GlbIslandData();
    static bool IsReachIslandLimit();
    static bool IsReachShowNotificationBuildingLevelCond(std::int32_t currentLevel);
    static bool IsReachShowNotificationRepireAllCond();
    void ShowNotification(std::int32_t level);
    static bool ShowNotifyPredicate();
    static engine::Routine ShowNotificationPanel();

    void ParsePushData(const pb::PushSwitchInfo* switchData);
    PushData GetPushDatabyId(std::int32_t id) const;
    void SetPushSwitchById(std::int32_t id, bool isON);
    void ReportPushSwitch(std::int32_t id, bool isON);
    static void Report(ReportAction action);

    const std::map<std::int32_t, PushData>& PushDataDic() const { return _pushDataDic; }
    std::int32_t TotalNotifyTimes() const { return _totalNotifyTimes; }
    // Forgets the windows and the counters' mirror (tests, logout).
    void Clear();

private:
    // The posts of one switch: one in flight at a time, so the server takes its changes
    // in the order they were made; the changes made meanwhile collapse into the latest.
    struct SwitchPosts {
        bool inFlight = false;
        std::optional<bool> next;
    };
    engine::Routine PostPushSwitches(std::int32_t id, int generation);

    std::int32_t _totalNotifyTimes = 0;
    bool _isShowNotifyCurIsland = false;
    std::map<std::int32_t, PushData> _pushDataDic;
    std::map<std::int32_t, SwitchPosts> _switchPosts;
    // Bumped by Clear, so the posts of an earlier session stop.
    int _generation = 0;
};

}  // namespace game
