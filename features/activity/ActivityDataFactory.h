#pragma once
// Row to record: the id table picks the record class of each activity kind, sets the
// record's analytics and entrance-click modules, and carries the per-id entrance tables
// (entrance asset, guide target, the guide that keeps a list card locked). Kinds whose
// feature lives elsewhere register their class when that feature starts; until then
// their rows are plain records with the table's modules.
//
// Read first: CreateActivityData, Report.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Owner.h"
#include "core/ReportDataBase.h"
#include "engine/EngineFwd.h"
#include "features/activity/ActivityData.h"
#include "features/guide/GuideTypes.h"

namespace game::activity {

// The analytics record of an entrance click ("t_click_enter").
class EntranceItemReportData : public ReportDataBase {
public:
    static constexpr const char* TableName = "t_click_enter";
    EntranceItemReportData(ActivityPosition position, ReportEntranceClickModuleID moduleId, int operation = 1);
    // uid | guest | island | star | position + 1000 | module | operation (no final "|").
    std::string FormatContent(std::string* builder) override;

    int _position;
    int _moduleId;
    int _operation;
};

class ActivityDataFactory {
public:
    static constexpr const char* LogTag = "ActivityDataFactory";
    static constexpr const char* EntrancePrefabPath = "Common/MainEntrance/";

    using Creator = std::function<ActivityDataPtr(const pb::ActData& row)>;

    // Never fails: a kind that throws gives the row's plain record.
    static ActivityDataPtr CreateActivityData(const pb::ActData& row);
    // The table lookup; throws what the kind's creation throws.
    static ActivityDataPtr CreateActivityData(const std::string& activityId, const pb::ActData& row);

    // A kind built by another feature, held for `owner`: Services::RemoveAllFor(owner)
    // takes it back, and the id's rows are plain records again. Replaces an earlier class
    // of the id, whoever registered it; the earlier owner's going then leaves it alone.
    static void RegisterKind(const std::string& activityId, Creator creator, Owner owner);
    // The same for a class made from the row and `args` (copied into the creator).
    template <class T, class... A>
    static void RegisterKind(const std::string& activityId, Owner owner, A... args) {
        RegisterKind(
            activityId,
            [args...](const pb::ActData& row) -> ActivityDataPtr { return std::make_shared<T>(row, args...); }, owner);
    }
    static bool HasKind(const std::string& activityId);

    static std::string GetSpecialEntrancePrefabPath(const ActivityData& data);
    static void SetupGuideTarget(const std::string& activityId, engine::Transform* targetTrans);
    static GuideTargetID GuideTargetOf(const std::string& activityId);
    static GuideID GetGuideIdByActivityID(const std::string& activityID);

    // The analytics and click modules the table gives the id (0 = none).
    static std::int32_t ReportModuleOf(const std::string& activityId);
    static ReportEntranceClickModuleID ClickModuleOf(const std::string& activityId);

    // The records a click sends, in order; Report sends them to the data centre.
    static std::vector<std::shared_ptr<ReportDataBase>> MakeReports(ActivityPosition position, const ActivityData& data,
                                                                    ReportAction action,
                                                                    ReportOperationType operationType);
    static void Report(ActivityPosition position, const ActivityData& data, ReportAction action,
                       ReportOperationType operationType);
    static void ReportEntranceClick(ActivityPosition position, ReportEntranceClickModuleID entranceClickModuleID);
};

}  // namespace game::activity
