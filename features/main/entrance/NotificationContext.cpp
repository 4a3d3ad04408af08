/*
 * Decides when to ask the player to allow push notifications, shows that panel as a queued task,
 * and keeps the push switches in step with the server. The asking side keeps its counters in
 * UserPrefs, so they survive a restart, and IsShowNotify reloads them before ShowNotification
 * raises them. The switch side changes its local table at once and posts through one routine per
 * id. Clear empties the memory state and raises _generation, by which routines started earlier
 * know to stop.
 */
#include "features/main/entrance/NotificationContext.h"

#include <memory>

#include "core/CoroutineProxy.h"
#include "core/DynamicConfig.h"
#include "core/IslandData.h"
#include "core/PrefsKeys.h"
#include "core/ReportHelper.h"
#include "core/StringUtils.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "core/Utils.Platform.h"
#include "core/WWWForm.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "platform/IPushAuthorization.h"
#include "report.pb.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// One key for each island, so showing the panel on one island does not mark another.
std::string IslandKey(std::int32_t islandId) {
    return StringUtils::Format(PrefsKeys::CurIslandNotificationTimes, islandId);
}

// Without island data the id is 0, which then also serves as the key and in the limit comparison.
std::int32_t CurrentIslandId() { return Global::islandData ? Global::islandData->islandId : 0; }

}  // namespace

bool NotificationContext::IsOpened() const { return Utils::IsPushPermissionOn(); }

void NotificationContext::OpenPushAuthUI() {
    auto native = platform::IPushAuthorization::Instance();
    if (Utils::IsAndroid()) {
        native->AndroidOpenPushAuthUI();
    } else if (Utils::IsIPhone()) {
        // The flag is 0 until the first request. iOS shows its permission prompt only once, so the
        // first call registers with the system and sets 1, and later calls open the authorization
        // page instead.
        if (!UserPrefs::HasKey(PrefsKeys::IsIosPopup)) UserPrefs::SetInt(PrefsKeys::IsIosPopup, 0);
        if (UserPrefs::GetInt(PrefsKeys::IsIosPopup) != 0) {
            native->IOSOpenPushAuthUI();
        } else {
            native->IOSRegisterPushToSystem();
            UserPrefs::SetInt(PrefsKeys::IsIosPopup, 1);
        }
    }
}

// More than a query: on a new version it resets the stored counters, and it always reloads both
// fields, which ShowNotification relies on.
bool NotificationContext::IsShowNotify() {
    const std::string& version = Global::FullVersion();
    if (UserPrefs::GetString(PrefsKeys::PreviousVersion, "") != version) {
        UserPrefs::SetInt(PrefsKeys::NotificationTimes, 0);
        // Only the current island's mark is cleared; marks of other islands stay across versions.
        UserPrefs::SetInt(IslandKey(CurrentIslandId()), 0);
        UserPrefs::SetString(PrefsKeys::PreviousVersion, version);
    }
    _totalNotifyTimes = UserPrefs::GetInt(PrefsKeys::NotificationTimes, 0);
    _isShowNotifyCurIsland = UserPrefs::GetInt(IslandKey(CurrentIslandId()), 0) > 0;
    // Totals of 0 and 1 pass and 2 does not, so a version allows two showings, each on a different
    // island.
    if (IsOpened() || _isShowNotifyCurIsland || _totalNotifyTimes > 1) return false;
    bool tutorial = Global::userData && Global::userData->IsOnNoviceGuide();
    IslandData* island = GlbIslandData();
    return !tutorial && IsReachIslandLimit() && !(island && island->IsCompleted());
}

IslandData* NotificationContext::GlbIslandData() { return Global::islandData.get(); }

bool NotificationContext::IsReachIslandLimit() {
    return CurrentIslandId() >= DynamicConfig::GetInt(DynamicConfigKeys::ShowNotificationPanelIslandId);
}

bool NotificationContext::IsReachShowNotificationBuildingLevelCond(std::int32_t currentLevel) {
    IslandData* island = GlbIslandData();
    if (!island || island->islandId >= IslandCondition) return false;
    // Without a config the maximum is 0, so any level from 0 up reaches it.
    std::int32_t maxLevel = island->config ? island->config->BuildingMaxLevel() : 0;
    return currentLevel >= maxLevel;
}

bool NotificationContext::IsReachShowNotificationRepireAllCond() {
    IslandData* island = GlbIslandData();
    return island && island->islandId >= IslandCondition && !island->HasBuildingToRepire();
}

void NotificationContext::ShowNotification(std::int32_t level) {
    if (!IsShowNotify() || IsReachShowNotificationBuildingLevelCond(level)) return;
    auto task = GameTask::Create(ShowNotificationPanel(), &NotificationContext::ShowNotifyPredicate,
                                 TaskPriority::Notification);
    // No task means nothing was queued, so the counters are left alone.
    if (!task) return;
    task->SetTaskName(GameTaskNames::Notification);
    task->Invoke();
    // Counted once the task is invoked, not when the panel opens. The field was reloaded by
    // IsShowNotify above, so the stored total rises by exactly one.
    ++_totalNotifyTimes;
    UserPrefs::SetInt(PrefsKeys::NotificationTimes, _totalNotifyTimes);
    UserPrefs::SetInt(IslandKey(CurrentIslandId()), 1);
}

bool NotificationContext::ShowNotifyPredicate() {
    GameStateMgr* states = GameStateMgr::Instance();
    // The task's condition: without a state manager it is false.
    return states && states->ContentEnabled().Value() && TaskPredicate::IsAlmostPlayOrIsland();
}

engine::Routine NotificationContext::ShowNotificationPanel() {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    auto onClose = [](const WinClosed<>&) {
        // Captures nothing, because the routine outlives the lambda object; the context is fetched
        // again through Instance. Permission is read after the delay, so a click is reported only
        // if push is on by then.
        auto later = []() -> engine::Routine {
            co_await engine::Seconds{ClickReportDelay};
            if (Instance().IsOpened()) Report(ReportAction::Click);
        };
        CoroutineProxy::Start(later());
    };
    co_await ui->OpenWin(WinID::NotificationPanel, onClose);
}

// A null or empty list installs two default windows that together cover the day, 08:00 to 22:00
// and 22:00 to 08:00. Otherwise entries are written by id over the existing ones.
void NotificationContext::ParsePushData(const pb::PushSwitchInfo* switchData) {
    if (!switchData || switchData->switch__size() == 0) {
        _pushDataDic[1] = PushData{true, "08:00", "22:00"};
        _pushDataDic[2] = PushData{true, "22:00", "08:00"};
        return;
    }
    for (const pb::PushSwitchState& state : switchData->switch_()) {
        _pushDataDic[state.cfg().id()] = PushData{state.ison(), state.cfg().starttime(), state.cfg().endtime()};
    }
}

// Returns a copy, so changing it does not alter the table; an unknown id gives a default PushData.
PushData NotificationContext::GetPushDatabyId(std::int32_t id) const {
    auto found = _pushDataDic.find(id);
    return found == _pushDataDic.end() ? PushData{} : found->second;
}

void NotificationContext::SetPushSwitchById(std::int32_t id, bool isON) {
    auto found = _pushDataDic.find(id);
    // An id that was never parsed is ignored: no entry is made and nothing is posted.
    if (found == _pushDataDic.end()) return;
    found->second.isOn = isON;
    ReportPushSwitch(id, isON);
}

void NotificationContext::ReportPushSwitch(std::int32_t id, bool isON) {
    if (!_pushDataDic.contains(id)) return;
    // The local state keeps the new value whatever the reply.
    SwitchPosts& posts = _switchPosts[id];
    // Only the latest value is kept. If a post is under way and the player switches off and then
    // on, a single further post follows, carrying on.
    posts.next = isON;
    if (posts.inFlight) return;
    // Set before the routine starts, so a second change cannot start another one for the same id.
    posts.inFlight = true;
    CoroutineProxy::StartWithoutStop(PostPushSwitches(id, _generation));
}

engine::Routine NotificationContext::PostPushSwitches(std::int32_t id, int generation) {
    for (;;) {
        // Looked up afresh each round, as Clear may have emptied the map during the wait. The
        // generation is compared too: a new entry for the same id belongs to a newer routine.
        auto posts = _switchPosts.find(id);
        if (generation != _generation || posts == _switchPosts.end()) co_return;
        if (!posts->second.next) {
            // Lets the next change start a new routine.
            posts->second.inFlight = false;
            co_return;
        }
        const bool isON = *posts->second.next;
        // Taken out before the wait, so a value found afterwards is a newer change. The reply is
        // not examined and a failed post is not repeated.
        posts->second.next.reset();
        auto form = std::make_shared<WWWForm>();
        form->AddField("id", std::to_string(id));
        form->AddField("value", isON ? "1" : "0");
        auto operation = HTTP::Submit(PushSwitchUrl, form, false);
        co_await operation;
    }
}

void NotificationContext::Report(ReportAction action) {
    auto data = std::make_shared<ReportOptionalData>(action, ReportOperationType::None,
                                                     ReportModules(pb::ReportMod1Notification), 0);
    ReportHelper::ReportToDataCenter(data);
}

void NotificationContext::Clear() {
    _pushDataDic.clear();
    _switchPosts.clear();
    // Raised together with the clearing, so a routine waiting on a post ends at its next check.
    // The stored counters in UserPrefs are untouched.
    ++_generation;
    _totalNotifyTimes = 0;
    _isShowNotifyCurIsland = false;
}

}  // namespace game
