/*
 * Turns one row of the server's activity list into a record that answers whether the activity is
 * shown, what state it is in and what a click does. The constructor fixes the relative times to
 * the device clock; IsActive, Status and LeftSecond then work from the stored values, the current
 * island and the unlock service on each call. Changes to the done flag or the notice mark end in
 * RefreshStatus, which tells listeners by event. A click runs as a coroutine: report, state check,
 * optional effect, action, then the mark is cleared.
 */
#include "features/activity/ActivityData.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <fmt/format.h>
#include <google/protobuf/util/json_util.h>

#include "assets/IFucUnlock.h"
#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonPrettyPrinter.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Time.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/unlock/FucUnlockWinParams.h"
#include "interface.pb.h"
#include "net/ProtocolHelper.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/SkinUIMgr.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

// A time the row gives in seconds from now; one past the clock's range stands at its end.
std::int64_t FromNow(std::int64_t now, std::int64_t seconds) {
    // An addition overflows only when both operands have the same sign, so the sign of seconds
    // tells which end of the range was passed.
    std::int64_t at = 0;
    if (!__builtin_add_overflow(now, seconds, &at)) return at;
    return seconds > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

// A language text with a bad placeholder makes the formatter throw; the raw pattern is then shown,
// so a faulty translation does not break the caller.
std::string FormatOr(const std::string& pattern, const std::string& value) {
    try {
        return StringUtils::Format(pattern, value);
    } catch (const std::exception&) {
        return pattern;
    }
}

// The whole text must be a number: for "12a" stoll uses 2 of 3 characters and the text is refused.
// On failure out keeps its former value, so callers set their own default.
bool ParseInt(const std::string& text, std::int32_t& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        const long long value = std::stoll(text, &used);
        if (used != text.size()) return false;
        out = static_cast<std::int32_t>(value);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Without island data the answer is 0, below any positive unlock island, so such activities stay
// hidden until the data is there.
std::int32_t CurrentIsland() { return Global::islandData ? Global::islandData->islandId : 0; }

// "M.dd" of the device's calendar date.
std::string MonthDay(std::int64_t stamp) {
    const LocalDateTime local = NewDays::Convert2LocalDateTime(stamp);
    // The calendar type is built from whole days, so the time of day is floored away first.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    // The month is not padded but the day is: 5 March gives "3.05".
    return fmt::format("{}.{:02}", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
}

// The row as indented JSON.
std::string RowText(const pb::ActData& data) {
    std::string json;
    if (!google::protobuf::util::MessageToJsonString(data, &json).ok()) return ProtocolHelper::ToString(&data);
    return JsonPrettyPrinter::FormatJson(json);
}

}  // namespace

std::string AsciiLower(std::string_view text) {
    std::string out(text);
    // Bytes outside A to Z stay as they are, so UTF-8 text survives and the result does not depend
    // on the locale.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// The row's flags count as set only at exactly 1; other values read as false. The skin and the log
// come last because they use fields filled in before them.
ActivityData::ActivityData(const pb::ActData& data, bool debugLog) {
    _id = data.id();
    _permanent = data.stay() == 1;
    _isNotice = data.redstatus() == 1;
    IsDone = data.done() == 1;
    UnlockIslandId = data.unlockplanet();
    CloseIslandId = data.closeplanet();
    SubId = data.sid();
    _status = static_cast<ActivityStatus>(data.status());
    CurrentMode = data.mode();
    const SkinUIMgr* skins = SkinUIMgr::Instance();
    SkinName = skins ? skins->ParseSkinName(data.skinname()) : data.skinname();

    // One clock reading serves both ends, which keeps the length of the window. With now 1000, a
    // start of -100 and an end of 500 become 900 and 1500.
    const std::int64_t now = NewDays::LocalTimeStamp();
    _startTimestamp = FromNow(now, data.starttime());
    _endTimestamp = FromNow(now, data.endtime());
    _isShowLeftSecond = data.needshowremaintime() > 0;

    // Positions come as numbers parted by bars: "1|3" gives two. Pieces that are not numbers are
    // skipped, and the set merges duplicates.
    for (const std::string& piece : StringUtils::Split(data.location(), '|')) {
        std::int32_t position = 0;
        if (ParseInt(piece, position)) _positionSet.insert(static_cast<ActivityPosition>(position));
    }
    _priority = data.priority();

    Operation = static_cast<ActivityOperationType>(data.operate());
    // One text field serves three actions, and the operation decides whether it is an address, a
    // description or a jump number. A jump text that does not parse gives 0.
    switch (Operation) {
        case ActivityOperationType::ActivityOperationTypeURL: Url = data.jumportext(); break;
        case ActivityOperationType::ActivityOperationTypeDrop: Description = data.jumportext(); break;
        case ActivityOperationType::ActivityOperationTypeJump:
            if (!ParseInt(data.jumportext(), JumpType)) JumpType = 0;
            break;
        default: break;
    }
    PreLoadSkin();

    // The factory passes false when it falls back after an exception, having logged the row itself
    // by then.
    if (debugLog) {
        KTDebug::LogInfo(LogTag,
                         fmt::format("({}) create:\n{}\nDetail:{}", _id, RowText(data), GetDetailContentText(data)),
                         true);
    }
}

void ActivityData::PreLoadSkin() {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    if (SkinName.empty() || !skins) return;
    // The download call gets just the id, so the skin name is set under that id first.
    skins->SetActSkinNameCfg(_id, SkinName);
    skins->PreDownloadSkinBundle(_id);
}

// The row's other fields keep their defaults, and no skin is requested.
ActivityData::ActivityData(std::string activityName, bool isDone) : _id(std::move(activityName)) { IsDone = isDone; }

// ---- status ----

bool ActivityData::IsUnReachIslandLimit() const { return CurrentIsland() < UnlockIslandId || IsOverCloseIsland(); }

// A close island below 1 means no upper limit. The close island itself still counts as open: with
// 5, the activity is over from island 6.
bool ActivityData::IsOverCloseIsland() const { return CloseIslandId >= 1 && CloseIslandId < CurrentIsland(); }

bool ActivityData::HasUnlock() const { return Services::Get<IFucUnlock>().IsActOpen(_id, false); }

// The end time hides an activity only if its countdown is shown; otherwise the end is ignored
// here.
bool ActivityData::IsShowAble() const { return !_isShowLeftSecond || LeftSecond() > 0; }

// The order matters: the island range overrules everything, then a permanent activity that is
// unlocked or sits on the activity panel skips the done flag and the end time. A permanent one
// meeting neither condition is judged like the rest.
bool ActivityData::IsActive() const {
    if (IsUnReachIslandLimit()) return false;
    if (_permanent && (HasPosition(ActivityPosition::ActivityPositionActivityPanel) || HasUnlock())) return true;
    if (IsDone) return false;
    return IsShowAble();
}

// Goes negative once the end has passed: end 900 at time 1000 gives -100. Callers therefore
// compare with 1 or 0 and do not test for equality.
std::int64_t ActivityData::LeftSecond() const {
    std::int64_t left = 0;
    // When this subtraction overflows, the true result has the sign of the end time, which picks
    // the limit.
    if (__builtin_sub_overflow(_endTimestamp, NewDays::LocalTimeStamp(), &left))
        left = _endTimestamp < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
    // Seconds as a 32-bit count: an end beyond its range is as far as it reaches.
    return std::clamp<std::int64_t>(left, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
}

// The lock is asked first and hides the stored status without changing it. Although const, this
// may write the mutable _status, so a read can have a lasting effect.
ActivityStatus ActivityData::Status() const {
    if (!HasUnlock()) return ActivityStatus::ActivityStatusLock;
    switch (_status) {
        case ActivityStatus::ActivityStatusWaitingOnline:
            // The comparison is strict: with a start of 1000, the status is still waiting at 1000
            // and New at 1001.
            if (_startTimestamp < NewDays::LocalTimeStamp()) _status = ActivityStatus::ActivityStatusNew;
            return _status;
        case ActivityStatus::ActivityStatusActive:
            // An ended countdown changes the answer but not the stored status, so moving the end
            // time later makes the activity read as Active again.
            if (_isShowLeftSecond && LeftSecond() < 1)
                return IsCanReward() ? ActivityStatus::ActivityStatusOverButReward
                                     : ActivityStatus::ActivityStatusWaitingOnline;
            return ActivityStatus::ActivityStatusActive;
        case ActivityStatus::ActivityStatusNew: {
            ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
            // The stored status stays New and the registry decides at each read;
            // HandleEntranceClick makes the entry it looks for.
            if (registry && registry->HasCheckDetailToday(_id)) return ActivityStatus::ActivityStatusActive;
            return ActivityStatus::ActivityStatusNew;
        }
        default: return _status;
    }
}

bool ActivityData::IsActivityOnline() const {
    const ActivityStatus status = Status();
    return status == ActivityStatus::ActivityStatusNew || status == ActivityStatus::ActivityStatusActive;
}

// ---- texts ----

std::string ActivityData::RemainTimeText() {
    const std::int64_t left = LeftSecond();
    if (left < 1) {
        // The flag is set before the refresh, so listeners that ask IsActive see the new state,
        // and later reads of the text do not announce the end again.
        if (!IsDone) {
            IsDone = true;
            RefreshStatus(true);
        }
        return FormatOr(Language::GetText("Activity.Tips.HasOver"), Language::GetText("ActivityName.Name." + _id));
    }
    // Exactly one day left still uses the hours, minutes and seconds form; one second more
    // switches to the days form.
    const std::string time = left <= NewDays::SecondPerDay ? Utils::GetTimeStringFullHMS(left)
                                                           : Utils::GetTimeStringDH(left);
    return FormatOr(Language::GetText("Activity.Tips.CountDown"), time);
}

std::string ActivityData::OnlineTimeText() const {
    return Language::GetText("Activity.Tips.OnlineTime") + MonthDay(_startTimestamp) + "～" + MonthDay(_endTimestamp);
}

std::string ActivityData::GetDetailContentText(const pb::ActData& data) const {
    if (data.detaildata().empty()) return "null";
    const google::protobuf::Message* parser = DetailParser();
    if (!parser) return "No MessageParser";
    // The parser serves as a prototype: New gives an empty message of its type, owned here, and
    // the prototype is left unchanged.
    std::unique_ptr<google::protobuf::Message> detail(parser->New());
    if (!detail->ParseFromString(data.detaildata())) return "No MessageParser";
    return ProtocolHelper::ToString(detail.get());
}

// ---- changes ----

void ActivityData::RefreshStatus(bool isActiveStatusChange) {
    // The kind's hook runs before the events, so listeners read what it has updated.
    OnRefreshStatus();
    if (isActiveStatusChange) {
        EventCenter::Invoke(EventNames::RefreshActivityStatus, _id);
        // The mode is cleared before the request starts, so GetBaseRequestForm sends an empty mode
        // and a further refresh does not request again. Listeners of the event above still see the
        // old mode.
        if (!IsActive() && !CurrentMode.empty()) {
            CurrentMode.clear();
            CoroutineProxy::Start(RequestDetail());
        }
    }
    EventCenter::Invoke(EventNames::RefreshActivityNotice, _id);
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
}

void ActivityData::SetDoneStatus(bool isDone) {
    // An unchanged value sends no events, unlike SetNoticeStatus, which announces each call.
    if (IsDone == isDone) return;
    IsDone = isDone;
    RefreshStatus(true);
}

void ActivityData::SetNoticeStatus(bool isNotice) {
    _isNotice = isNotice;
    RefreshStatus(false);
}

void ActivityData::RefreshNoticeStatus() {
    _isNotice = false;
    RefreshStatus(false);
}

// The base has no detail to fetch and finishes at once; kinds with details override it.
engine::Routine ActivityData::RequestDetail() { co_return; }

WWWForm ActivityData::GetBaseRequestForm() const {
    WWWForm form;
    form.AddField("id", _id);
    form.AddField("mode", CurrentMode);
    return form;
}

// Missing keys read as 0, so without "times" there is no multiple. With now 1000, "startTime" -10
// and "endTime" 60 give a window from 990 to 1060.
ActivityMultipleInfo::ActivityMultipleInfo(const Json& json)
    : multipleNum(JsonUtils::GetInt(json, "times", 0)), isFirst(JsonUtils::GetInt(json, "first", 0) == 1) {
    const std::int64_t now = NewDays::LocalTimeStamp();
    _multipleBeginTimestamp = now + JsonUtils::GetLong(json, "startTime", 0);
    _multipleEndTimestamp = now + JsonUtils::GetLong(json, "endTime", 0);
}

// The begin second belongs to the window and the end second does not.
bool ActivityMultipleInfo::IsInMultipleReward() const {
    const std::int64_t now = NewDays::LocalTimeStamp();
    return multipleNum > 1 && now >= _multipleBeginTimestamp && now < _multipleEndTimestamp;
}

// Counts to the end even before the window has begun, so ask IsInMultipleReward whether it is
// running.
std::int64_t ActivityMultipleInfo::LeftSecond() const {
    if (multipleNum < 2) return 0;
    return std::max<std::int64_t>(0, _multipleEndTimestamp - NewDays::LocalTimeStamp());
}

// ---- the click ----

bool ActivityData::IsOpenableUrl(const std::string& url) {
    const std::string lower = AsciiLower(url);
    for (const std::string& prefix : {std::string("http://"), std::string("https://"), std::string(GameScheme) + "://"})
        if (lower.size() > prefix.size() && lower.compare(0, prefix.size(), prefix) == 0) return true;
    return false;
}

engine::Routine ActivityData::OnEntranceClick(ActivityPosition position, BeforeEnter beforeEnter) {
    // Holds the record through the suspensions below, since the registry may drop it meanwhile.
    // The record must therefore be owned by a shared_ptr.
    const std::shared_ptr<ActivityData> self = shared_from_this();
    // Reported before the state is checked, so clicks on locked or waiting activities are counted
    // too.
    ActivityDataFactory::Report(position, *self, ReportAction::ClickEntrance, ReportOperationType::Active);
    engine::RoutineHandle click = GameStateUtils::DisableInputUntil(HandleEntranceClick(position, std::move(beforeEnter)));
    co_await click;
    // Reached however the handler ended, also after a lock window or a tip.
    self->_isNotice = false;
    self->RefreshStatus(false);
}

// The effect is taken by value so that it lives in the coroutine's frame across suspensions.
engine::Routine ActivityData::HandleEntranceClick(ActivityPosition, BeforeEnter beforeEnter) {
    const std::shared_ptr<ActivityData> self = shared_from_this();
    const ActivityStatus status = Status();
    if (status == ActivityStatus::ActivityStatusWaitingOnline) {
        TopTip::ShowTopTip(Language::GetText("Activity.Tips.WaitingOnline." + _id), 2);
        co_return;
    }
    if (status == ActivityStatus::ActivityStatusLock) {
        FucUnlockWinParams params{_id};
        if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WindowIds::UIFucUnlock, {}, std::move(params));
        co_return;
    }
    // Runs after the waiting and lock checks, so the effect does not play for a click that cannot
    // enter.
    if (beforeEnter) co_await beforeEnter();
    // From here on Status can answer Active for a record stored as New.
    if (ActivityCenterMgr* registry = ActivityCenterMgr::Instance()) registry->RecordCheckDetailTimestamp(_id);
    // The remaining operations open nothing here; a kind that needs more overrides this method.
    switch (Operation) {
        case ActivityOperationType::ActivityOperationTypeURL:
            if (IsOpenableUrl(Url))
                Utils::OpenURL(Url);
            else
                KTDebug::LogWarning(LogTag, "(" + _id + ") refused to open an address that is not a web or game link");
            break;
        case ActivityOperationType::ActivityOperationTypeJump:
            co_await JumpInfoHelper::Jump(static_cast<game::JumpType>(JumpType), std::any(_id));
            break;
        default: break;
    }
}

}  // namespace game::activity
