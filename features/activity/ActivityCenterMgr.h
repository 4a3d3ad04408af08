#pragma once
// The activity registry: asks the server once per game start for the activity list
// ("activity/get"), turns each row into a record through the factory, keeps the records
// by id and by entrance position, and re-reads every record once a second so entrances
// appear, disappear and change status without a new request. It also keeps the per-player
// day on which the player last opened each activity (the New status, several marks).
//
// Until the list is back every lookup answers as for an unknown id. Provides the asset
// layer's IActivity and the entrance columns' IActivityRegistry.
//
// Read first: RequestData, InsertAct, the status check, the lookups.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/ComponentSingleton.h"
#include "engine/Routine.h"
#include "engine/ui/RectTransform.h"
#include "features/activity/ActivityData.h"

namespace pb {
class GetActivityDataRsp;
}

namespace game::activity {

class ActivityCenterMgr : public ComponentSingleton<ActivityCenterMgr> {
public:
    static constexpr const char* CheckDetailPrefsKeyPrefix = "CheckActivityDetailTimestamp_";
    static constexpr int MaxRetryDelaySeconds = 5;

    void OnAwake() override;
    void ClearDataAndStatus() override;

    // ---- request ----
    // The game controller's one request per game start, as a detached routine: runs the
    // manager's request (ends at once without a manager).
    static engine::Routine RequestData();
    void RetryRequestData();
    bool IsDataBack() const { return _isDataBack; }
    // The request has been accepted or given up.
    bool IsRequestEnded() const { return _requestEnded; }
    void ClearDatas();
    // Installs a reply's rows (public for tests of the factory and kinds).
    void ParseData(const pb::GetActivityDataRsp& rsp);
    // An accepted list: installs it, raises "ActivityDataReady", starts the status check.
    void ApplyList(const pb::GetActivityDataRsp& rsp);
    void InsertAct(const ActivityDataPtr& record);

    // ---- lookups ----
    // The registered record, else a new done placeholder that is not stored.
    ActivityDataPtr GetActDataByID(const std::string& activityId) const;
    bool HasActivity(std::string_view activityId, bool ignoreCase = false) const;
    bool IsActivityShow(std::string_view activityId, bool ignoreCase = false) const;
    std::vector<ActivityDataPtr> GetActivityDataForPosition(ActivityPosition position) const;
    bool IsAnyActivityShowOnPosition(ActivityPosition position) const;
    bool IsEntryRedPoint(ActivityPosition position) const;
    bool IsEntryShowNewFlag(ActivityPosition position) const;
    bool IsActivityOnPosition(const std::string& activityId, std::span<const ActivityPosition> positions) const;
    std::string GetEntranceActivityId(const std::string& activityId) const;
    static int SortComparatorForPriorityAscending(const ActivityData& a, const ActivityData& b);
    std::size_t Count() const { return _allActivityDict.size(); }

    // ---- day marks ----
    bool HasCheckDetailToday(const std::string& activityId) const;
    void RecordCheckDetailTimestamp(const std::string& activityId);
    static std::string GetCheckActivityDetailPrefsKey(const std::string& activityId);

    // ---- changes on behalf of other parts ----
    void RefreshActivityNotice(const std::string& activityId);
    void SetActivityDoneStatus(const std::string& activityId, bool isDone);

    // ---- entrances ----
    void RegisterEntrance(const std::string& activityId, ActivityPosition position, engine::ui::RectTransform* trans);
    engine::ui::RectTransform* FindEntrance(const std::string& activityId,
                                            std::span<const ActivityPosition> positions) const;

    // ---- tips ----
    static void ShowActNotOpenTip(const std::string& id);
    static void ShowActFinishTip(const std::string& id);

    // ---- dynamic modules ----
    bool IsDynamicModulesActOnShow(std::string_view path) const;
    void PreloadDynamicModulesResources() const;

    static constexpr const char* GiftBagActivityIdList[] = {"achievePackage", "bigPack", "multiPayPack", "bigItem",
                                                            "multiStagePack"};

private:
    engine::Routine RunRequestData();
    engine::Routine StatusCheck();
    void DispatchActivity(const ActivityDataPtr& record, ActivityPosition position);

    std::map<std::string, ActivityDataPtr> _allActivityDict;
    std::map<ActivityPosition, std::vector<ActivityDataPtr>> _activitySetDict;
    std::map<std::string, std::map<ActivityPosition, engine::Ref<engine::ui::RectTransform>>> _dictEntrances;
    bool _isDataBack = false;
    bool _requestEnded = false;
    engine::RoutineHandle _statusCheck;
    std::vector<std::shared_ptr<void>> _providers;
};

}  // namespace game::activity
