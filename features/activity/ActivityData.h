#pragma once
// One activity of the server's list: its identity, entrance positions, island range,
// times, click action and notice mark, and the status machine the entrances read.
//
// Times are absolute device seconds: the server sends start and end relative to its
// reply, and the record adds the device clock once, when it is made. Reading `Status`
// moves a stored WaitingOnline to New once the start has passed; nothing else changes
// the stored status. Kinds override the virtual slots (ActivityDataFactory.h).
//
// Read first: IsActive, Status, RefreshStatus, OnEntranceClick.

#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/JsonUtils.h"
#include "core/WWWForm.h"
#include "engine/Routine.h"
#include "features/main/entrance/IActivityRegistry.h"

namespace pb {
class ActData;
}
namespace google::protobuf {
class Message;
}

namespace game::activity {

// The schema's click actions, by the same numbers.
enum class ActivityOperationType : std::int32_t {
    ActivityOperationTypeInit = 0,
    ActivityOperationTypeJump = 1,
    ActivityOperationTypeDrop = 2,
    ActivityOperationTypeURL = 3,
};

// The analytics entrance-click modules; None sends no click record.
enum class ReportEntranceClickModuleID : std::int32_t { None = 0 };

// Something to run inside a click before the activity opens (the list card's unlock
// effect); empty for none.
using BeforeEnter = std::function<engine::Routine()>;

// A reward-multiple window an activity's detail can carry, in device seconds.
class ActivityMultipleInfo {
public:
    // No window: a multiple of 1.
    ActivityMultipleInfo() = default;
    // "times", "first" (1: the first window), "startTime" and "endTime" relative to now.
    explicit ActivityMultipleInfo(const Json& json);

    bool IsInMultipleReward() const;
    std::int64_t LeftSecond() const;

    std::int32_t multipleNum = 1;
    bool isFirst = false;

private:
    std::int64_t _multipleBeginTimestamp = 0;
    std::int64_t _multipleEndTimestamp = 0;
};

class ActivityData : public game::ActivityData, public std::enable_shared_from_this<ActivityData> {
public:
    static constexpr const char* LogTag = "ActivityData";

    // From a row; the factory logs every creation.
    ActivityData(const pb::ActData& data, bool debugLog);
    // The placeholder the registry hands out for an id it does not hold: no position,
    // every number 0.
    ActivityData(std::string activityName, bool isDone);
    ~ActivityData() override = default;

    // ---- what the entrances read ----
    const std::string& Id() const override { return _id; }
    std::int32_t Priority() const override { return _priority; }
    bool IsActive() const override;
    ActivityStatus Status() const override;
    std::int64_t LeftSecond() const override;
    bool IsShowLeftSecond() const override { return _isShowLeftSecond; }
    bool IsNotice() const override { return _isNotice || IsShowNotice(); }
    bool IsShowNewFlagOnMainEntrance() const override { return false; }
    void RefreshStatus(bool isActiveStatusChange) override;
    engine::Routine OnEntranceClick(ActivityPosition position) override { return OnEntranceClick(position, {}); }

    // ---- the kinds' slots ----
    virtual bool IsUnReachIslandLimit() const;
    // The parser of `detailData`; none in the base.
    virtual const google::protobuf::Message* DetailParser() const { return nullptr; }
    virtual bool HasUnlock() const;
    virtual bool IsShowAble() const;
    virtual bool IsShowNotice() const { return false; }
    virtual void OnRefreshStatus() {}
    virtual bool IsCanReward() const { return false; }
    virtual void OnInitData() {}
    virtual engine::Routine RequestDetail();
    virtual engine::Routine HandleEntranceClick(ActivityPosition position, BeforeEnter beforeEnter);

    // ---- texts ----
    // The countdown; reading it after the end marks the record done.
    std::string RemainTimeText();
    // "{online text}{start}～{end}", dates as "M.dd".
    std::string OnlineTimeText() const;
    std::string GetDetailContentText(const pb::ActData& data) const;

    // ---- queries ----
    const std::set<ActivityPosition>& PositionSet() const { return _positionSet; }
    bool HasPosition(ActivityPosition position) const { return _positionSet.count(position) != 0; }
    bool IsOverCloseIsland() const;
    bool IsActivityOnline() const;
    bool IsPermanent() const { return _permanent; }
    bool IsNoticeMark() const { return _isNotice; }
    std::int64_t StartTimestamp() const { return _startTimestamp; }
    std::int64_t EndTimestamp() const { return _endTimestamp; }

    std::int32_t SubId = 0;
    std::int32_t UnlockIslandId = 0;
    std::int32_t CloseIslandId = 0;
    std::int32_t ReportModuleID = 0;  // pb::ReportMod2; 0 = Empty
    ReportEntranceClickModuleID ClickModuleID = ReportEntranceClickModuleID::None;
    ActivityOperationType Operation = ActivityOperationType::ActivityOperationTypeInit;
    std::int32_t JumpType = 0;
    std::string Description;
    std::string Url;
    std::string CurrentMode;
    // The row's skin, as the language's own bundle when there is one.
    std::string SkinName;
    bool IsDone = false;  // the plain setter: stores only

    // ---- changes ----
    void SetIsShowLeftSecond(bool show) { _isShowLeftSecond = show; }
    void SetEndTimestamp(std::int64_t stamp) { _endTimestamp = stamp; }
    void SetDoneStatus(bool isDone);
    void SetNoticeStatus(bool isNotice);
    void RefreshNoticeStatus();
    // Clears the mark without announcing it (the registry announces).
    void ClearNoticeMark() { _isNotice = false; }

    // ---- actions ----
    engine::Routine OnEntranceClick(ActivityPosition position, BeforeEnter beforeEnter);
    // Makes the row's skin this activity's and queues its bundle's download.
    void PreLoadSkin();
    // A new form for the kinds' detail requests: "id" and "mode".
    WWWForm GetBaseRequestForm() const;

    // Whether an address from outside may be opened: http(s) or the game's own scheme.
    static bool IsOpenableUrl(const std::string& url);
    static constexpr const char* GameScheme = "marrowby";

private:
    std::string _id;
    std::set<ActivityPosition> _positionSet;
    std::int32_t _priority = 0;
    bool _permanent = false;
    bool _isNotice = false;
    mutable ActivityStatus _status = ActivityStatus::ActivityStatusInit;
    bool _isShowLeftSecond = false;
    std::int64_t _startTimestamp = 0;
    std::int64_t _endTimestamp = 0;
};

using ActivityDataPtr = std::shared_ptr<ActivityData>;

// ASCII letters lower-cased (ids compare so when case is ignored).
std::string AsciiLower(std::string_view text);

}  // namespace game::activity
