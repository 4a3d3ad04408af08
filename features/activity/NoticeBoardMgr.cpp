/*
 * Fetches the change log, keeps its notices and opens the notice window by itself a limited number
 * of times per server day. AutoShow starts the request and queues a task side by side; the two
 * meet in _isNoticeDataBack, which the request sets at its end and AutoShowPredicate waits for.
 * AutoOpenWin then checks the list and the day's count held in UserPrefs. The same flag and list
 * decide through IsShowIcon whether the activity entrance shows, and ClearDataAndStatus resets
 * both.
 */
#include "features/activity/NoticeBoardMgr.h"

#include <chrono>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/CheckedInteger.h"
#include "core/CoroutineProxy.h"
#include "core/URLs.h"
#include "core/UserPrefs.h"
#include "core/Utils.Images.h"
#include "core/Utils.Time.h"
#include "features/activity/ActivityData.h"
#include "features/guide/GuideMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

// A missing key and a value of another type both give an empty string, so a malformed notice still
// loads.
std::string TextOf(const Json& json, const char* key) {
    auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The result has at least one element: text without the separator comes back whole, and empty text
// gives one empty string. The separator must not be empty, or the search position would stop
// advancing and the loop would not end.
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> out;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string::npos) break;
        out.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
    out.push_back(text.substr(from));
    return out;
}

// Today's server date as "yyyyMMdd".
std::string ServerDay() {
    const LocalDateTime server = NewDays::ConvertIntDateTime(NewDays::LocalTimeStamp());
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(server)};
    return fmt::format("{:04}{:02}{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                       static_cast<unsigned>(day.day()));
}

bool EndsWith(const std::string& text, std::string_view tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

// ---- one notice ----

NoticeBoardData::NoticeBoardData(const Json& notice) {
    if (!notice.is_object()) {
        // One blank line, the same result an empty "desc" gets from SplitAt, so a notice built
        // from JSON has at least one description line.
        descList = {""};
        return;
    }
    Title = TextOf(notice, "title");
    SubTitle = TextOf(notice, "subTitle");
    std::int64_t start = 0;
    if (auto found = notice.find("startTime"); found != notice.end()) start = CheckedInteger<std::int64_t>(*found).value_or(0);
    TimeString = Utils::FormatServerDate(start);
    _insetName = TextOf(notice, "image");
    descList = SplitAt(TextOf(notice, "desc"), DescSeparator);
}

NoticeBoardData::NoticeBoardData(std::string title, std::string subTitle, std::string timeString,
                                 std::string insetName, std::vector<std::string> lines)
    : Title(std::move(title)),
      SubTitle(std::move(subTitle)),
      TimeString(std::move(timeString)),
      descList(std::move(lines)),
      _insetName(std::move(insetName)) {}

std::string NoticeBoardData::InsetUrl() const {
    // Lower case serves only the extension test; the URL is built from the name as the server
    // wrote it.
    const std::string lower = AsciiLower(_insetName);
    if (EndsWith(lower, ".png") || EndsWith(lower, ".jpg")) return Utils::GetCdnImageUrl(_insetName, PictureDirectory);
    return Utils::GetCdnImageUrlByI18N(_insetName, PictureDirectory);
}

bool ActDataNoticeBoard::IsShowAble() const {
    const NoticeBoardMgr* board = NoticeBoardMgr::Instance();
    return board && board->IsShowIcon();
}

// ---- the manager ----

void NoticeBoardMgr::OnDestroyed() {
    // The task manager holds the queued task too, so it has to be withdrawn there when the board
    // goes away.
    if (_task)
        if (TaskManager* tasks = TaskManager::Instance()) tasks->UnInvoke(_task);
}

void NoticeBoardMgr::ClearDataAndStatus() {
    noticeBoardDataList.clear();
    _isNoticeDataBack = false;
}

void NoticeBoardMgr::AutoShow() {
    NoticeBoardMgr* mgr = Instance();
    if (!mgr) return;
    mgr->StartRoutine(mgr->RequestNoticeBoardData(false, {}));
    auto condition = [] {
        const NoticeBoardMgr* self = Instance();
        return self && self->AutoShowPredicate();
    };
    auto action = [] {
        if (NoticeBoardMgr* self = Instance()) self->StartRoutine(self->AutoOpenWin());
    };
    if (TaskManager* tasks = TaskManager::Instance()) {
        mgr->_task = GameTask::Create(action, condition, TaskPriority::GameStart);
        tasks->Invoke(mgr->_task);
    }
}

engine::Routine NoticeBoardMgr::RequestNoticeBoardData(bool showFailTips, std::function<void(bool)> callback) {
    auto operation = HTTP::Submit(URLs::NoticeBoard, showFailTips);
    co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    bool success = false;
    if (reply && JsonUtils::GetRequestRet(*reply) == 0) {
        // Through the readers, so the replies' field record sees what is read.
        const Json& log = JsonUtils::GetJson(*reply, "changeLog");
        if (log.is_array() && !log.empty()) {
            success = true;
            // The old list is dropped only once a usable reply is in hand; a failed fetch leaves
            // the earlier notices in place.
            noticeBoardDataList.clear();
            const Json& notices = JsonUtils::GetJson(log[0], "Notice");
            if (notices.is_array())
                for (const Json& notice : notices) noticeBoardDataList.emplace_back(notice);
        }
    }
    // On a first fetch the flag below is still unset while the callback runs, so the callback
    // should rely on its argument and not on IsShowIcon.
    if (callback) callback(success);
    // Set after a failure as well: the queued task can then run, and AutoOpenWin ends at once if
    // the list is empty.
    _isNoticeDataBack = true;
}

bool NoticeBoardMgr::AutoShowPredicate() const {
    if (!TaskPredicate::IsAlmostPlayOrIsland()) return false;
    if (GuideMgr::Instance().IsGuideing()) return false;
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states || !states->ContentEnabled().Value()) return false;
    return _isNoticeDataBack;
}

engine::Routine NoticeBoardMgr::AutoOpenWin() {
    if (noticeBoardDataList.empty()) co_return;
    const int times = GetShowTimesToday(PrefKey_NoticeBoard);
    // With a maximum of 3, counts 0, 1 and 2 open the window and 3 stops it.
    if (times > MaxAutoShowTimes_NoticeBoard - 1) co_return;
    // Counted before the window opens, so the attempt uses up one showing even when there is no
    // UIManager.
    SetShowTimesToday(PrefKey_NoticeBoard, times + 1);
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UINoticeBoard);
}

// Reading also rolls the day over: if the stored date is not today's, it writes today's and sets
// the count to 0. SetShowTimesToday leaves the date alone, so call this first, as AutoOpenWin
// does.
int NoticeBoardMgr::GetShowTimesToday(const std::string& key) {
    const std::string today = ServerDay();
    if (UserPrefs::GetString(GetShowDateKey(key)) != today) {
        UserPrefs::SetString(GetShowDateKey(key), today);
        UserPrefs::SetInt(GetShowTimesKey(key), 0);
    }
    return UserPrefs::GetInt(GetShowTimesKey(key), 0);
}

void NoticeBoardMgr::SetShowTimesToday(const std::string& key, int times) {
    UserPrefs::SetInt(GetShowTimesKey(key), times);
}

}  // namespace game::activity
