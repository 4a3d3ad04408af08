/*
 * Fetches the activity list and keeps its records in two indexes, one by id and one by entrance
 * position, which share the same record objects. A reply flows from the request loop through the
 * factory into both maps; after that a routine running once a second watches the records' clocks
 * and active state. Lookups read the maps directly, and a lookup by id that finds nothing yields a
 * throwaway placeholder, so callers need no null check. Other layers reach the manager through two
 * small provider objects registered on awake. Entrance transforms live in a third map that
 * clearing the records leaves alone.
 */
#include "features/activity/ActivityCenterMgr.h"

#include <algorithm>
#include <utility>

#include "assets/IActivity.h"
#include "assets/PreDownloadMgr.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "assets/TopTip.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/URLs.h"
#include "core/UserPrefs.h"
#include "core/Utils.Images.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "engine/GameObject.h"
#include "engine/Sleep.h"
#include "features/main/entrance/MainEntranceKinds.h"
#include "interface.pb.h"
#include "net/DownloadHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/NewDays.h"
#include "ui/WindowRegistry.h"

namespace game::activity {

namespace {

constexpr const char* ListPictureDirectory = "img/changeLog/";
// The trailing slash matters: it stops a sibling such as "DynamicModulesX/" from matching, and it
// makes the activity's folder start right after the prefix.
constexpr const char* DynamicModulesPrefix = "DynamicModules/";

// Holds no pointer to the manager but asks for the instance on each call, so without a manager
// both questions answer false.
class ActivityProvider final : public IActivity {
public:
    bool HasActivity(std::string_view activityId) override {
        const ActivityCenterMgr* mgr = ActivityCenterMgr::Instance();
        return mgr && mgr->HasActivity(activityId);
    }
    bool IsActivityShow(std::string_view activityId, bool ignoreCase) override {
        const ActivityCenterMgr* mgr = ActivityCenterMgr::Instance();
        return mgr && mgr->IsActivityShow(activityId, ignoreCase);
    }
};

// Like the provider above, looks the manager up on each call: without one, queries return an empty
// list, null or false and changes are dropped. The entrance path and the guide target come from
// static helpers and work without a manager.
class RegistryProvider final : public IActivityRegistry {
public:
    std::vector<std::shared_ptr<game::ActivityData>> GetActivityDataForPosition(ActivityPosition position) override {
        std::vector<std::shared_ptr<game::ActivityData>> out;
        if (const ActivityCenterMgr* mgr = ActivityCenterMgr::Instance())
            for (const ActivityDataPtr& record : mgr->GetActivityDataForPosition(position)) out.push_back(record);
        return out;
    }
    std::string GetEntrancePath(const std::string& activityId) override {
        return MainEntranceKinds::EntrancePath(activityId);
    }
    void SetActivityDoneStatus(const std::string& activityId, bool isDone) override {
        if (ActivityCenterMgr* mgr = ActivityCenterMgr::Instance()) mgr->SetActivityDoneStatus(activityId, isDone);
    }
    void RegisterEntrance(const std::string& activityId, ActivityPosition position,
                          engine::ui::RectTransform* trans) override {
        if (ActivityCenterMgr* mgr = ActivityCenterMgr::Instance()) mgr->RegisterEntrance(activityId, position, trans);
    }
    engine::ui::RectTransform* FindEntrance(const std::string& activityId,
                                            std::span<const ActivityPosition> positions) override {
        const ActivityCenterMgr* mgr = ActivityCenterMgr::Instance();
        return mgr ? mgr->FindEntrance(activityId, positions) : nullptr;
    }
    void SetupGuideTarget(const game::ActivityData& data, engine::Transform* trans) override {
        ActivityDataFactory::SetupGuideTarget(data.Id(), trans);
    }
    bool IsActivityOnPosition(const std::string& activityId, std::span<const ActivityPosition> positions) override {
        const ActivityCenterMgr* mgr = ActivityCenterMgr::Instance();
        return mgr && mgr->IsActivityOnPosition(activityId, positions);
    }
};

}  // namespace

void ActivityCenterMgr::OnAwake() {
    auto activity = std::make_shared<ActivityProvider>();
    auto registry = std::make_shared<RegistryProvider>();
    // Shared ownership is kept here for as long as the manager holds the list; both objects are
    // registered with the manager as their owner.
    _providers = {activity, registry};
    Services::Provide<IActivity>(activity, this);
    Services::Provide<IActivityRegistry>(registry, this);
}

// Back to the state before any request: lookups find nothing and both progress flags read false.
void ActivityCenterMgr::ClearDataAndStatus() {
    ClearDatas();
    _isDataBack = false;
    _requestEnded = false;
}

// The two maps are cleared together because they hold the same records; emptying just one would
// let an id lookup and a position lookup disagree.
void ActivityCenterMgr::ClearDatas() {
    _allActivityDict.clear();
    _activitySetDict.clear();
}

// ---- request ----

engine::Routine ActivityCenterMgr::RequestData() {
    ActivityCenterMgr* mgr = Instance();
    if (!mgr) co_return;
    // The loop is started as the manager's own routine, and this one merely waits on its handle
    // until the list is accepted or the attempts run out.
    engine::RoutineHandle run = mgr->StartRoutine(mgr->RunRequestData());
    co_await run;
}

void ActivityCenterMgr::RetryRequestData() { StartRoutine(RunRequestData()); }

// Starts from empty maps, so rows of an earlier list that the new one lacks don't linger. Ends in
// one of two ways: the list is applied, or the attempts are used up and a later retry is armed.
// Either way the request counts as ended.
engine::Routine ActivityCenterMgr::RunRequestData() {
    ClearDatas();
    _requestEnded = false;
    int delay = 1;
    for (;;) {
        auto operation = HTTP::Submit(URLs::ActivityList, false);
        co_await operation;
        // A reply counts only if it parsed, carries a head and that head's code is 0; anything
        // else takes the retry path below.
        const auto* rsp = operation->GetProtoData<pb::GetActivityDataRsp>();
        if (rsp && rsp->has_head() && rsp->head().code() == 0) {
            ApplyList(*rsp);
            co_return;
        }
        // With a limit of 5 the waits are 1, 2, 3, 4 and 5 seconds; the sixth failure finds delay
        // at 6 and gives up, after 15 seconds of waiting in total. The data-back flag is not set
        // here, so "ended" alone does not mean there is a list.
        if (delay > MaxRetryDelaySeconds) {
            _requestEnded = true;
            // Not empty for the rest of the session: the next request that gets through
            // asks for the list again, once.
            EventCenter::AddOneShot(EventNames::RequestSuccess, {this, &ActivityCenterMgr::RetryRequestData}, this);
            co_return;
        }
        co_await engine::Seconds{static_cast<double>(delay)};
        ++delay;
    }
}

// The rows go in first, because the ready event, the status check's snapshot and the module
// preload all depend on filled maps.
void ActivityCenterMgr::ApplyList(const pb::GetActivityDataRsp& rsp) {
    ParseData(rsp);
    EventCenter::Invoke(EventNames::ActivityDataReady);
    _isDataBack = true;
    // The previous check holds a snapshot of the old records, so it is stopped before a new one
    // starts; otherwise two checks would run side by side.
    _statusCheck.Stop();
    // The check only looks for what the clock brings: a record's time running out.
    engine::CatchUpAtRest(*this);
    _statusCheck = StartRoutine(StatusCheck());
    _requestEnded = true;
    PreloadDynamicModulesResources();
}

// Adds to what is already registered and does not clear first; the request loop has done that
// before it gets here.
void ActivityCenterMgr::ParseData(const pb::GetActivityDataRsp& rsp) {
    for (const pb::ActData& row : rsp.activitylist()) InsertAct(ActivityDataFactory::CreateActivityData(row));
}

// A null record, should the factory give one, is skipped. A record with a known id replaces the
// earlier one in the id map. OnInitData runs before the positions are read, so positions it sets
// up are taken into account.
void ActivityCenterMgr::InsertAct(const ActivityDataPtr& record) {
    if (!record) return;
    _allActivityDict[record->Id()] = record;
    record->OnInitData();
    for (ActivityPosition position : record->PositionSet()) DispatchActivity(record, position);
}

void ActivityCenterMgr::DispatchActivity(const ActivityDataPtr& record, ActivityPosition position) {
    std::vector<ActivityDataPtr>& set = _activitySetDict[position];
    // Removing the same id first keeps one entry per activity in a position. A replaced record
    // moves to the end: A, B, C with a new A becomes B, C, A.
    std::erase_if(set, [&](const ActivityDataPtr& other) { return other->Id() == record->Id(); });
    set.push_back(record);
    // Records on the activity panel have their list picture requested as soon as they are
    // registered. The callback ignores the result, so a failed download changes nothing here; an
    // empty address means nothing is requested.
    if (position == ActivityPosition::ActivityPositionActivityPanel) {
        std::string url = Utils::GetCdnImageUrlByI18N("ActivityImg." + record->Id(), ListPictureDirectory);
        if (!url.empty()) DownloadHelper::Instance().DownloadTexture(std::move(url), [](auto) {});
    }
}

// Each second: a waiting record whose time ran out is done, and a record whose active
// state flipped is announced.
engine::Routine ActivityCenterMgr::StatusCheck() {
    // The snapshot shares ownership, so the records stay valid across the waits even if the maps
    // are cleared or refilled meanwhile. Records inserted later are not watched until the next
    // accepted list restarts the check.
    std::vector<ActivityDataPtr> snapshot;
    std::map<std::string, bool> active;
    for (const auto& [id, record] : _allActivityDict) {
        snapshot.push_back(record);
        // The starting state is the baseline, so a record that is already active is not announced
        // on the first pass; only a later flip is.
        active[id] = record->IsActive();
    }
    for (;;) {
        co_await engine::Seconds{1};
        for (const ActivityDataPtr& record : snapshot) {
            if (record->Status() == ActivityStatus::ActivityStatusWaitingOnline && record->LeftSecond() < 1 &&
                !record->IsDone) {
                // Set before the refresh so that the refresh sees the record as done; it also
                // makes the condition above false on later passes, so the expiry is handled once.
                record->IsDone = true;
                record->RefreshStatus(true);
            }
            const bool now = record->IsActive();
            // A reference into the map, so storing the new value below makes the next pass compare
            // against it, and each flip is announced once.
            bool& kept = active[record->Id()];
            if (now != kept) {
                kept = now;
                record->RefreshStatus(true);
            }
        }
    }
}

// ---- lookups ----

ActivityDataPtr ActivityCenterMgr::GetActDataByID(const std::string& activityId) const {
    if (auto found = _allActivityDict.find(activityId); found != _allActivityDict.end()) return found->second;
    return std::make_shared<ActivityData>(activityId, true);
}

bool ActivityCenterMgr::HasActivity(std::string_view activityId, bool ignoreCase) const {
    if (!ignoreCase) return _allActivityDict.count(std::string(activityId)) != 0;
    // The map is ordered by exact id, so ignoring case means lowering and comparing the ids one by
    // one.
    const std::string wanted = AsciiLower(activityId);
    for (const auto& [id, record] : _allActivityDict)
        if (AsciiLower(id) == wanted) return true;
    return false;
}

// Stricter than HasActivity: the record must be registered and also active. When case is ignored,
// the first match in map order decides: with both "Abc" and "abc" registered, "Abc" sorts first
// and its state is the answer.
bool ActivityCenterMgr::IsActivityShow(std::string_view activityId, bool ignoreCase) const {
    if (!ignoreCase) {
        auto found = _allActivityDict.find(std::string(activityId));
        return found != _allActivityDict.end() && found->second->IsActive();
    }
    const std::string wanted = AsciiLower(activityId);
    for (const auto& [id, record] : _allActivityDict)
        if (AsciiLower(id) == wanted) return record->IsActive();
    return false;
}

// Returns a fresh list of the active records in the order they were registered for the position;
// it is not sorted by priority.
std::vector<ActivityDataPtr> ActivityCenterMgr::GetActivityDataForPosition(ActivityPosition position) const {
    std::vector<ActivityDataPtr> out;
    if (auto found = _activitySetDict.find(position); found != _activitySetDict.end())
        for (const ActivityDataPtr& record : found->second)
            if (record->IsActive()) out.push_back(record);
    return out;
}

bool ActivityCenterMgr::IsAnyActivityShowOnPosition(ActivityPosition position) const {
    auto found = _activitySetDict.find(position);
    if (found == _activitySetDict.end()) return false;
    for (const ActivityDataPtr& record : found->second)
        if (record->IsActive()) return true;
    return false;
}

bool ActivityCenterMgr::IsEntryRedPoint(ActivityPosition position) const {
    auto found = _activitySetDict.find(position);
    if (found == _activitySetDict.end()) return false;
    // A notice on an inactive record doesn't count, so an entry shows no red point for something
    // the player can't see in it.
    for (const ActivityDataPtr& record : found->second)
        if (record->IsNotice() && record->IsActive()) return true;
    return false;
}

bool ActivityCenterMgr::IsEntryShowNewFlag(ActivityPosition position) const {
    auto found = _activitySetDict.find(position);
    if (found == _activitySetDict.end()) return false;
    for (const ActivityDataPtr& record : found->second)
        if (record->IsActive() && record->Status() == ActivityStatus::ActivityStatusNew) return true;
    return false;
}

bool ActivityCenterMgr::IsActivityOnPosition(const std::string& activityId,
                                             std::span<const ActivityPosition> positions) const {
    // Includes inactive records: only the record's positions are asked, not its state.
    const ActivityDataPtr record = GetActDataByID(activityId);
    for (ActivityPosition position : positions)
        if (record->HasPosition(position)) return true;
    return false;
}

// Tells which entrance leads to an activity. A position of its own on the main or island screen
// wins over the shared panels, and the activity panel wins over the mission panel: a record on
// both the top right and the activity panel gives its own id. With none of these positions the id
// comes back unchanged.
std::string ActivityCenterMgr::GetEntranceActivityId(const std::string& activityId) const {
    const ActivityDataPtr record = GetActDataByID(activityId);
    using P = ActivityPosition;
    for (P own : {P::ActivityPositionMainBottomLeft, P::ActivityPositionMainBottomRight,
                  P::ActivityPositionIslandTopLeft, P::ActivityPositionMainTopRight})
        if (record->HasPosition(own)) return activityId;
    if (record->HasPosition(P::ActivityPositionActivityPanel)) return ActivityName::ActivityEntrance;
    if (record->HasPosition(P::ActivityPositionMissionPanel)) return ActivityName::MissionEntrance;
    return activityId;
}

// A three-way result, not a "less than": for std::sort wrap it as a test for < 0, because passed
// bare both -1 and 1 would convert to true.
int ActivityCenterMgr::SortComparatorForPriorityAscending(const ActivityData& a, const ActivityData& b) {
    if (a.Priority() < b.Priority()) return -1;
    if (a.Priority() > b.Priority()) return 1;
    return 0;
}

// ---- day marks ----

std::string ActivityCenterMgr::GetCheckActivityDetailPrefsKey(const std::string& activityId) {
    return CheckDetailPrefsKeyPrefix + activityId;
}

bool ActivityCenterMgr::HasCheckDetailToday(const std::string& activityId) const {
    // A missing mark reads as "0", which parses normally and goes through the same day test as a
    // real stamp.
    const std::string text = UserPrefs::GetString(GetCheckActivityDetailPrefsKey(activityId), "0");
    try {
        std::size_t used = 0;
        const std::int64_t stamp = std::stoll(text, &used);
        // std::stoll stops at the first character that isn't a digit, so "123abc" would pass as
        // 123; used is 3 there and the size 6, so the text is rejected. Empty or overflowing text
        // throws and ends in the catch, also as "not today".
        if (used != text.size()) return false;
        return NewDays::IsTodayForTimestamp(stamp);
    } catch (const std::exception&) {
        return false;
    }
}

void ActivityCenterMgr::RecordCheckDetailTimestamp(const std::string& activityId) {
    // Stored before the refresh below, so a status worked out from the day mark already sees
    // today's visit.
    UserPrefs::SetString(GetCheckActivityDetailPrefsKey(activityId), std::to_string(NewDays::LocalTimeStamp()));
    const ActivityDataPtr record = GetActDataByID(activityId);
    record->ClearNoticeMark();
    record->RefreshStatus(false);
}

// ---- changes ----

void ActivityCenterMgr::RefreshActivityNotice(const std::string& activityId) {
    const ActivityDataPtr record = GetActDataByID(activityId);
    record->ClearNoticeMark();
    record->RefreshStatus(false);
}

void ActivityCenterMgr::SetActivityDoneStatus(const std::string& activityId, bool isDone) {
    GetActDataByID(activityId)->SetDoneStatus(isDone);
}

// ---- entrances ----

void ActivityCenterMgr::RegisterEntrance(const std::string& activityId, ActivityPosition position,
                                         engine::ui::RectTransform* trans) {
    // One transform per activity and position; registering again replaces the earlier one. The id
    // need not be in the activity list, so an entrance can register before the list arrives.
    _dictEntrances[activityId][position] = trans;
}

engine::ui::RectTransform* ActivityCenterMgr::FindEntrance(const std::string& activityId,
                                                           std::span<const ActivityPosition> positions) const {
    auto found = _dictEntrances.find(activityId);
    if (found == _dictEntrances.end()) return nullptr;
    // The caller's order is the preference: the first position with a non-null transform wins, and
    // entries whose reference is null are passed over.
    for (ActivityPosition position : positions)
        if (auto entry = found->second.find(position); entry != found->second.end() && entry->second)
            return entry->second.get();
    return nullptr;
}

// ---- tips ----

namespace {
void ShowNamedTip(const std::string& key, const std::string& id) {
    std::string message = Language::GetText(key);
    try {
        // The assignment happens only once formatting succeeds; if it throws, the message stays
        // the raw text for the key and the tip is still shown.
        message = StringUtils::Format(message, Language::GetText("ActivityName.Name." + id));
    } catch (const std::exception&) {
    }
    TopTip::ShowTopTip(message, 2);
}
}  // namespace

void ActivityCenterMgr::ShowActNotOpenTip(const std::string& id) { ShowNamedTip("Activity.Tips.NotOpen", id); }
void ActivityCenterMgr::ShowActFinishTip(const std::string& id) { ShowNamedTip("Activity.Tips.HasOver", id); }

// ---- dynamic modules ----

// The module's folder after "DynamicModules/" names its activity in another letter case.
bool ActivityCenterMgr::IsDynamicModulesActOnShow(std::string_view path) const {
    // For "DynamicModules/BigPack/Main" the folder is "BigPack", which matches the id "bigPack"
    // because case is ignored. Being registered is enough; the record need not be active.
    const std::string_view prefix = DynamicModulesPrefix;
    if (path.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = path.substr(prefix.size());
    // Without a further slash, find gives npos and substr takes the whole rest, so a bare folder
    // path works too. An empty folder is refused below.
    const std::string_view folder = rest.substr(0, rest.find('/'));
    return !folder.empty() && HasActivity(folder, true);
}

void ActivityCenterMgr::PreloadDynamicModulesResources() const {
    PreDownloadMgr* downloads = PreDownloadMgr::Instance();
    if (!downloads) return;
    std::vector<std::pair<int, std::string>> modules;
    for (const auto& [id, path] : WinConfig::WinAssetPathDict())
        if (path.rfind(DynamicModulesPrefix, 0) == 0) modules.emplace_back(static_cast<int>(id), path);
    // Sorting the pairs hands the modules over in ascending window id, whatever order the
    // dictionary iterates in.
    std::sort(modules.begin(), modules.end());
    for (const auto& [id, path] : modules)
        if (IsDynamicModulesActOnShow(path)) downloads->InsertDynamicModules(path);
}

}  // namespace game::activity
