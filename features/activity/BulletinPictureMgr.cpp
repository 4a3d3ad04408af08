/*
 * Turns the rows of the bulletin table into bulletin objects, decides which of them may show, and
 * opens the bulletin window either after start-up or on a click. Constructing the activity record
 * requests the table; ProcessTable then builds the lists and starts the picture downloads.
 * RunAutoPop does not get called back: it polls the flags and the counter which those answers
 * leave in the manager. Both ways of opening end in ShowBulletins, which checks every bulletin
 * again, as time and pictures may have changed since the lists were built.
 */
#include "features/activity/BulletinPictureMgr.h"

#include <algorithm>
#include <any>
#include <chrono>

#include <fmt/format.h>

#include "assets/TopTip.h"
#include "core/ConfigCenterMgr.h"
#include "core/CoroutineProxy.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/UserPrefs.h"
#include "core/Utils.Images.h"
#include "core/Utils.Platform.h"
#include "core/Utils.Text.h"
#include "core/Utils.Time.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/hud/JumpInfoHelper.h"
#include "net/DownloadHelper.h"
#include "state/GameStateMgr.h"
#include "state/GameTask.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "table.pb.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::activity {

namespace {

constexpr const char* LogTag = "BulletinPictureMgr";

// Text that does not parse becomes 0. As a start that means already begun, but as an end it means
// long over, so a bulletin judged by its own period never shows without a readable end.
std::int64_t ParseTime(const std::string& text) {
    std::int64_t stamp = 0;
    return Utils::TryParseDateToTimestamp(text, stamp) ? stamp : 0;
}

// The local date in the short pattern "d" (M/d/yyyy).
std::string LocalShortDate() {
    const LocalDateTime local = NewDays::Convert2LocalDateTime(NewDays::LocalTimeStamp());
    // Cutting the time to whole days is what allows the conversion to year, month and day.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(local)};
    // Pop counts are written and compared with this exact text, so changing the format makes the
    // stored counts read as 0.
    return fmt::format("{}/{}/{}", static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()),
                       static_cast<int>(day.year()));
}

}  // namespace

// ---- one bulletin ----

BulletinData::BulletinData(const pb::BulletinDataConfig& cfg) {
    Type = static_cast<BulletinType>(cfg.bulletintype());
    Priority = cfg.priority();
    DailyPopTimeLimit = cfg.dailypoptimelimit();
    MinVersion = Utils::GetVersionCode(cfg.version());
    JumpType = cfg.jumpid();
    ButtonTextKey = cfg.buttonkey();
    DescriptionKey = cfg.descriptionkey();
    ShowCountDown = cfg.showcountdown() != 0;
    IsOpen = cfg.isopen() != 0;
    _bulletinId = cfg.bulletinid();
    _imageKey = cfg.imagekey();
    _url = cfg.url();
    _startTimeStamp = ParseTime(cfg.starttime());
    _endTimeStamp = ParseTime(cfg.endtime());
    // Empty pieces are dropped: "a||b" gives two channels, and an empty column gives an empty
    // list, which means no filter.
    for (std::string& channel : StringUtils::Split(cfg.channel(), '|'))
        if (!channel.empty()) _supportChannelsList.push_back(std::move(channel));
    // Needs _bulletinId, which is part of the storage key, so it must come after that field is
    // set.
    HasPopTimes = GetHasPopTimesToday();
}

// The start is included and the end is not: with a period from 100 to 200, the bulletin shows at
// 100 and at 199 (1 second left) but not at 200.
bool BulletinData::TimeCanShow() const { return NewDays::LocalTimeStamp() >= _startTimeStamp && RemainTime() > 0; }

std::int64_t BulletinData::RemainTime() const { return _endTimeStamp - NewDays::LocalTimeStamp(); }

// An address takes precedence over the feature jump. A refused address is only logged and does not
// fall back to the jump.
void BulletinData::ClickJumpButton() {
    if (!_url.empty()) {
        if (ActivityData::IsOpenableUrl(_url))
            Utils::OpenURL(_url);
        else
            KTDebug::LogWarning(LogTag, fmt::format("bulletin {}: refused an address that is not a web or game link",
                                                    _bulletinId));
        return;
    }
    CoroutineProxy::Start(JumpInfoHelper::Jump(static_cast<game::JumpType>(JumpType)));
}

bool BulletinData::PlatformCanShow() const {
    if (_supportChannelsList.empty()) return true;
    // Without user data the channel is empty, which matches no entry, so a filtered bulletin stays
    // hidden.
    const std::string channel = Global::userData ? Global::userData->Channel() : std::string();
    return std::find(_supportChannelsList.begin(), _supportChannelsList.end(), channel) != _supportChannelsList.end();
}

// Leaves out the show period as well as the picture. ProcessTable relies on this to fetch pictures
// for bulletins that have yet to start.
bool BulletinData::ShowAbleUnexceptImage() const {
    return IsOpen && Global::VersionCode() >= MinVersion && PlatformCanShow() && CanShow();
}

bool BulletinData::ShowAble() const { return ShowAbleUnexceptImage() && _picShowAble && TimeCanShow(); }

// Calls dataBack on failure too, because the manager counts these answers and would otherwise wait
// for one that never comes.
void BulletinData::LoadImage(std::function<void(std::shared_ptr<engine::assets::Texture2D>)> dataBack) {
    if (ImageUrl.empty()) ImageUrl = Utils::GetCdnImageUrlByI18N(_imageKey, PictureDirectory);
    if (ImageUrl.empty()) {
        if (dataBack) dataBack(nullptr);
        return;
    }
    // The download can outlast the bulletin. The token expires with it, and the callback touches
    // the members only while the token lives.
    std::weak_ptr<bool> alive = _alive;
    DownloadHelper::Instance().DownloadTexture(ImageUrl, [this, alive, dataBack](auto texture) {
        if (!alive.expired() && texture) _picShowAble = true;
        if (dataBack) dataBack(texture);
    });
}

int BulletinData::GetHasPopTimesToday() const {
    const std::string stored = UserPrefs::GetString(PopCountKeyPrefix + std::to_string(_bulletinId));
    const std::vector<std::string> parts = StringUtils::Split(stored, '|');
    // A count from another day reads as 0, which is how the daily limit renews itself. Today's
    // date followed by "|2" gives 2; a missing entry does not split into two parts and gives 0.
    if (parts.size() != 2 || parts[0] != LocalShortDate()) return 0;
    try {
        std::size_t used = 0;
        const int count = std::stoi(parts[1], &used);
        // Trailing characters void the count: "2x" uses one character of two and gives 0.
        return used == parts[1].size() ? count : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void BulletinData::AddHasPopTimesToday() {
    // Raised before writing, so the stored number includes this showing: after one earlier
    // showing, 2 is saved.
    ++HasPopTimes;
    UserPrefs::SetString(PopCountKeyPrefix + std::to_string(_bulletinId),
                         LocalShortDate() + "|" + std::to_string(HasPopTimes));
}

// ---- an activity bulletin ----

BulletinActivityData::BulletinActivityData(const pb::BulletinDataConfig& cfg)
    : BulletinData(cfg), ActivityId(cfg.activityid()) {}

ActivityDataPtr BulletinActivityData::ActData() const {
    if (_actData) return _actData;
    ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
    // Until the activity list has arrived, a stand-alone record with just the id answers. It is
    // not kept, so a later call can still pick up the registry's record, which then stays for the
    // life of the bulletin.
    if (!registry || !registry->IsDataBack()) return std::make_shared<ActivityData>(ActivityId, true);
    _actData = registry->GetActDataByID(ActivityId);
    return _actData;
}

// The activity decides the period, countdown and button here; the row's own start, end and address
// play no part.
bool BulletinActivityData::TimeCanShow() const { return ActData()->IsActive(); }
bool BulletinActivityData::CanShowCountDown() const { return ActData()->IsShowLeftSecond(); }
bool BulletinActivityData::CanShowJumpButton() const { return ActData()->IsActive(); }
std::int64_t BulletinActivityData::RemainTime() const { return ActData()->LeftSecond(); }
void BulletinActivityData::ClickJumpButton() {
    CoroutineProxy::Start(ActData()->OnEntranceClick(ActivityPosition::ActivityPositionBulletin, {}));
}

// ---- the activity ----

ActDataBulletinPicture::ActDataBulletinPicture(const pb::ActData& data, bool debugLog) : ActivityData(data, debugLog) {
    if (BulletinPictureMgr* mgr = BulletinPictureMgr::Instance()) mgr->RequestBulletinConfig();
}

bool ActDataBulletinPicture::IsShowAble() const {
    const BulletinPictureMgr* mgr = BulletinPictureMgr::Instance();
    return mgr && mgr->NeedShow();
}

// ---- the manager ----

void BulletinPictureMgr::ClearDataAndStatus() {
    // Flags and counter go back along with the lists. A leftover popFinished would end the next
    // automatic run's last wait too early, and a leftover _hasCheckedBulletin would stop that run
    // from showing anything.
    _allBulletinList.clear();
    _showBulletinList.clear();
    _bulletinActivityData.reset();
    _imageloadBackNum = 0;
    popFinished = false;
    _bulletinDataBack = false;
    _hasCheckedBulletin = false;
    _tableRequested = false;
    _tableFailed = false;
}

void BulletinPictureMgr::RequestBulletinConfig() {
    ConfigCenterMgr* centre = ConfigCenterMgr::Instance();
    // Set before the manager check, so that a waiting RunAutoPop can tell a request that failed
    // from one never made.
    _tableRequested = true;
    if (!centre) {
        _tableFailed = true;
        return;
    }
    auto handler = [](const ConfigCenterMgr::Table& table) {
        // The answer may come after this manager is gone, so both handlers look up the current
        // instance instead of capturing this.
        BulletinPictureMgr* mgr = Instance();
        if (!mgr) return;
        if (auto rows = ConfigCenterMgr::As<pb::BulletinDataConfigAry>(table)) mgr->ProcessTable(*rows);
        // Covers an answer of the wrong type and an empty table, both of which leave
        // _bulletinDataBack unset. Rows from an earlier answer keep it set, so they stay in use.
        if (!mgr->_bulletinDataBack) mgr->_tableFailed = true;
    };
    auto failed = [] {
        if (BulletinPictureMgr* mgr = Instance()) mgr->_tableFailed = true;
    };
    CoroutineProxy::Start(centre->RequestConfig(ConfigKey, handler, failed));
}

BulletinDataPtr BulletinPictureMgr::CreateBulletinData(BulletinType type, const pb::BulletinDataConfig& cfg) {
    switch (type) {
        case BulletinType::Activity: return std::make_shared<BulletinActivityData>(cfg);
        case BulletinType::Advance: return std::make_shared<BulletinAdvanceData>(cfg);
        // An unknown type number is treated as a plain bulletin, not rejected.
        default: return std::make_shared<BulletinData>(cfg);
    }
}

void BulletinPictureMgr::ProcessTable(const pb::BulletinDataConfigAry& table) {
    if (table.ary_size() == 0) return;
    _allBulletinList.clear();
    _showBulletinList.clear();
    for (const pb::BulletinDataConfig& row : table.ary()) {
        BulletinDataPtr bulletin = CreateBulletinData(static_cast<BulletinType>(row.bulletintype()), row);
        _allBulletinList.push_back(bulletin);
        // Bulletins rejected here stay in _allBulletinList but get no download from this pass, so
        // they lack the picture that ShowAble demands.
        if (!bulletin->ShowAbleUnexceptImage()) continue;
        _showBulletinList.push_back(bulletin);
        engine::Ref<BulletinPictureMgr> self(this);
        bulletin->LoadImage([self](auto) {
            if (self) ++self->_imageloadBackNum;
        });
    }
    // Raised after the loop, so RunAutoPop compares its counter with the complete show list.
    _bulletinDataBack = true;
    _tableFailed = false;
}

bool BulletinPictureMgr::NeedShow() const {
    return std::any_of(_allBulletinList.begin(), _allBulletinList.end(),
                       [](const BulletinDataPtr& b) { return b->ShowAble(); });
}

// Checks only the daily limit: with a limit of 2, counts 0 and 1 pass and 2 does not, and a limit
// of 0 never pops. Period and picture are left to ShowBulletins. Equal priorities keep table
// order, so 1, 5, 5 becomes 5, 5, 1 with the first 5 still ahead.
std::vector<BulletinDataPtr> BulletinPictureMgr::GetNeedPopList() const {
    std::vector<BulletinDataPtr> list;
    for (const BulletinDataPtr& b : _showBulletinList)
        if (b->HasPopTimes < b->DailyPopTimeLimit) list.push_back(b);
    std::stable_sort(list.begin(), list.end(),
                     [](const BulletinDataPtr& a, const BulletinDataPtr& b) { return a->Priority > b->Priority; });
    return list;
}

engine::Routine BulletinPictureMgr::AutoPopBulletins() {
    BulletinPictureMgr* mgr = Instance();
    if (!mgr) co_return;
    engine::RoutineHandle run = mgr->StartRoutine(mgr->RunAutoPop());
    co_await run;
}

// Ends at once when the list holds no bulletin activity or its table never loads, so
// the start-up sequence goes on.
engine::Routine BulletinPictureMgr::RunAutoPop() {
    // Waits for the activity list first, since whether the table matters depends on it. Once the
    // list is in and holds the activity, a loaded table, a failed one or one never requested ends
    // the wait.
    const engine::Until answered{[this] {
        const ActivityCenterMgr* registry = ActivityCenterMgr::Instance();
        if (!registry || registry->IsRequestEnded()) {
            if (!registry || !registry->IsDataBack() || !registry->HasActivity(ActivityName::BulletinPicture)) return true;
            return _bulletinDataBack || _tableFailed || !_tableRequested;
        }
        return false;
    }};
    co_await answered;
    if (!_bulletinDataBack || _showBulletinList.empty()) co_return;
    // Failed downloads count as well: with three bulletins and one failure the counter still
    // reaches 3, and ShowBulletins later drops the one without a picture.
    const engine::Until loaded{[this] { return _imageloadBackNum >= _showBulletinList.size(); }};
    co_await loaded;
    _bulletinActivityData = ActivityCenterMgr::Instance()->GetActDataByID(ActivityName::BulletinPicture);
    // The player may have opened the bulletins from the entrance during the waits; they are then
    // not popped a second time.
    if (!_bulletinActivityData->IsActive() || _hasCheckedBulletin) co_return;
    auto condition = [] {
        GameStateMgr* states = GameStateMgr::Instance();
        return TaskPredicate::CameraAtPlay() && states && states->ContentEnabled().Value();
    };
    auto action = [] {
        // The list is built when the task runs, not when it is queued, so it uses the pop counts
        // of that moment.
        if (BulletinPictureMgr* self = Instance()) self->ShowBulletins(self->GetNeedPopList(), true);
    };
    if (TaskManager* tasks = TaskManager::Instance()) tasks->Invoke(GameTask::Create(action, condition, TaskPriority::GameStart));
    // ShowBulletins raises popFinished itself when nothing is showable, so the wait also ends if
    // no window opens.
    const engine::Until finished{[this] { return popFinished; }};
    co_await finished;
}

// Passes the full list, so the daily limit does not apply and the pages follow table order, not
// priority.
void BulletinPictureMgr::OnClickEntrance() { ShowBulletins(_allBulletinList, false); }

void BulletinPictureMgr::ShowBulletins(const std::vector<BulletinDataPtr>& list, bool isAuto) {
    auto param = std::make_shared<UIBulletinsOpenParam>();
    param->isAuto = isAuto;
    for (const BulletinDataPtr& b : list)
        if (b->ShowAble()) param->bulletinDatas.push_back(b);
    if (param->bulletinDatas.empty()) {
        // Only a click gets the message; an automatic run that finds nothing stays silent.
        if (!isAuto) TopTip::ShowTopTip(Language::GetText("BulletinMgr.NoBulletins.TopTip"), 2);
        popFinished = true;
        return;
    }
    if (UIManager* ui = UIManager::Instance())
        CoroutineProxy::Start(ui->OpenCommonWin(WindowIds::UIBulletins, {}, std::move(param)));
    // Reached only when something was showable, so an empty attempt does not block a later
    // automatic showing.
    _hasCheckedBulletin = true;
}

}  // namespace game::activity
