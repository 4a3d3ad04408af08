/*
 * Drives the wish tree: sends its requests, feeds the replies to the listed record and tells the
 * windows through events. The configuration comes before the details, because it builds the
 * ladders the details fill; OpenWin and ReadBack both keep that order. Each request routine holds
 * a Ref to the manager and tests it after a wait before touching members, as the manager may be
 * gone by then. Ball counts from replies pass through SetWishPropNum, which also updates the red
 * point. Broadcasts go their own way, into a queue that a single loop shows line by line.
 */
#include "features/events/wishtree/WishTreeMgr.h"

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonReply.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/PlayerBaseData.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/Utils.Money.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Text.h"
#include "core/WWWForm.h"
#include "engine/Clock.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityName.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/main/entrance/Horn.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "report.pb.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"
#include "ui/MarkupText.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::wishtree {

namespace {

constexpr const char* DetailPath = "action/detail/";
constexpr const char* CheckPath = "wishTree/check";
constexpr const char* ProgressPath = "wishTree/progress";
constexpr const char* WishPath = "wishTree/wish";
constexpr const char* RewardPath = "wishTree/reward";
constexpr int NameWidth = 6;

// Whole seconds, with the fraction cut off: 1,999,999 microseconds give 1.
std::int64_t NowSeconds() { return engine::Clock::Current().UtcNowMicros() / 1'000'000; }

std::shared_ptr<WWWForm> Form(std::initializer_list<std::pair<const char*, std::string>> fields) {
    auto form = std::make_shared<WWWForm>();
    for (const auto& [name, value] : fields) form->AddField(name, value);
    return form;
}

}  // namespace

// ---- broadcast line ----

std::string WishTreeMgr::ShownName(const std::string& name) {
    // Without a language controller the name is shortened as for a non-alphabetic language.
    std::shared_ptr<LanguageController> language = LanguageController::Instance();
    const bool alphabetic = language && language->IsCurrentAlphabeticLanguage();
    // Shortened first and escaped last. The other way round, the escape's characters would count
    // towards the width and the cut could split an escape.
    return MarkupText::Escape(Utils::ShortenNick(name, NameWidth, alphabetic));
}

std::string WishTreeMgr::EntireLineOf(const WishTreeData::EntireBoxPlayerInfo& info) {
    // These stay empty and 0 when there is no record or ladder, or the box is unknown or has no
    // rewards; the line is then still formatted.
    std::string prize;
    std::int64_t amount = 0;
    const WishTreeMgr* mgr = WishTreeMgr::Instance();
    if (std::shared_ptr<WishTreeData> data = mgr ? mgr->Data() : nullptr; data && data->entireTargetInfo) {
        const WishTreeTargetPtr box = data->entireTargetInfo->GetTargetData(info.Id);
        if (box->reward && box->reward->RewardCount() > 0) {
            const RewardDetailPtr first = box->reward->GetRewardByIndex(0);
            prize = PropertyUtils::GetPropertyNameText(first->PropertyKey(), first->SubKey());
            amount = first->Num();
        }
    }
    return Utils::Format(Language::GetText("WishTree.EntireWish.TopTips", false),
               ShownName(info.PlayerData ? info.PlayerData->Name : std::string()), prize, amount);
}

WishTreeBroadcastMsg::WishTreeBroadcastMsg(const WishTreeData::EntireBoxPlayerInfo& info, std::int32_t durationMinute)
    : Content(WishTreeMgr::EntireLineOf(info)) {
    const std::int64_t now = NowSeconds();
    // With a duration of 1, a line made at second 1000 may show at once and expires at 1060.
    // Widening before the multiplication keeps a long duration from overflowing 32 bits.
    ExpireTimestamp = now + std::int64_t(durationMinute) * 60;
    NextShowTimestamp = now;
}

// ---- life ----

void WishTreeMgr::OnAwake() {
    RegisterKinds(this);
    RegisterBroadcastTo(BroadcastId, &WishTreeMgr::HandleBroadcastMsg);
    RegisterJumpTo(JumpType::WishTree, &WishTreeMgr::OpenWin);
    // The two requests that change the player's state get a read-back, so a lost reply ends in
    // fetching what the server now holds.
    ReadBacks::Register({WishPath, RewardPath}, this, [this] { return ReadBack(); });
}

void WishTreeMgr::ClearDataAndStatus() {
    _isBaseInfoBack = false;
    // Clearing this also releases callers waiting in RequestBaseInfo, and lets a new request
    // start.
    _isRequestingBaseInfo = false;
    _isDetailInfoBack = false;
    _isRefreshingEntireProgress = false;
    RequestEntireDataTimeGap = 5;
}

// ---- model ----

std::shared_ptr<WishTreeData> WishTreeMgr::Data() const { return ListedRecord(); }

// Reads 0 until the user data exists.
std::int32_t WishTreeMgr::WishPropNum() const { return Global::userData ? Global::userData->WishBall()->ValueInt() : 0; }

void WishTreeMgr::SetWishPropNum(std::int32_t num) {
    // The count is set before the check below, because IsEnoughWishProp reads it back through
    // WishPropNum.
    if (Global::userData) Global::userData->WishBall()->set_Value(num);
    if (std::shared_ptr<WishTreeData> data = Data(); data && data->IsEnoughWishProp()) SetHasCheckRedPoint(false);
}

void WishTreeMgr::SetHasCheckRedPoint(bool value) {
    _hasCheckRedPoint = value;
    // The record asks IsRedPoint for its notice, so the flag has to be stored before this refresh.
    if (std::shared_ptr<WishTreeData> data = Data()) data->RefreshNoticeStatus();
}

bool WishTreeMgr::IsRedPoint() const {
    std::shared_ptr<WishTreeData> data = Data();
    // Once the player has looked, the point stays off, claimable boxes included, until the flag is
    // cleared.
    if (!data || _hasCheckRedPoint) return false;
    return data->IsEnoughWishProp() || data->IsAnyBoxCanGet();
}

// ---- requests ----

engine::Routine WishTreeMgr::RequestBaseInfo(bool showTipsOnFail) {
    engine::Ref<WishTreeMgr> self(this);
    // A second caller waits for the running request instead of sending another. It learns nothing
    // of the outcome here and has to read IsBaseInfoBack, as OpenWin does.
    if (_isRequestingBaseInfo) {
        engine::Until ended{[self] { return !self || !self->_isRequestingBaseInfo; }};
        co_await ended;
        co_return;
    }
    _isRequestingBaseInfo = true;
    auto operation = HTTP::Submit(DetailPath, Form({{"id", activity::ActivityName::WishTree}}), showTipsOnFail);
    co_await operation;
    if (!self) co_return;
    // Cleared before the reply is judged, so a failure also lets the waiting callers go on and a
    // later call try again.
    _isRequestingBaseInfo = false;
    const Json* data = SucceededData(operation);
    if (!data) co_return;
    SetWishPropNum(JsonUtils::GetInt(*data, "ballCount"));
    const Json& config = JsonUtils::GetJson(*data, "cfgList");
    const Json& basic = JsonUtils::GetJson(config, "basic");
    // Kept at one second or more, so a zero or negative value cannot make the refresh run without
    // a pause.
    RequestEntireDataTimeGap = std::max(1, JsonUtils::GetInt(basic, "refreshTime"));
    // The second argument of these two reads is the number of minutes used when the key is
    // missing.
    _broadcastDurationMinute = JsonUtils::GetInt(basic, "broadcastDuration", 1);
    _broadcastIntervalMinute = JsonUtils::GetInt(basic, "broadcastInterval", 30);
    if (std::shared_ptr<WishTreeData> record = Data()) record->ParseConfig(config);
    // Reached only after a successful reply; a failed request leaves the flag as it was.
    _isBaseInfoBack = true;
}

engine::Routine WishTreeMgr::RequestDetailInfo(bool showTipsOnFail) {
    engine::Ref<WishTreeMgr> self(this);
    auto operation = HTTP::Submit(CheckPath, std::make_shared<WWWForm>(), showTipsOnFail);
    co_await operation;
    if (!self) co_return;
    const Json* data = SucceededData(operation);
    if (!data) co_return;
    // Replaced only when the reply hands something out, so a later check without a reward does not
    // wipe one still waiting to be shown.
    if (const Json* reward = PresentMember(*data, "reward")) enterReward = RewardMgr::GetRewardDisplayInfo(*reward);
    if (std::shared_ptr<WishTreeData> record = Data()) record->ParseDetail(*data);
    _isDetailInfoBack = true;
}

engine::Routine WishTreeMgr::RefreshEntireProgress() {
    // Unlike RequestBaseInfo, a call during a running refresh returns at once instead of waiting.
    // Failures raise no tip.
    if (_isRefreshingEntireProgress) co_return;
    engine::Ref<WishTreeMgr> self(this);
    _isRefreshingEntireProgress = true;
    auto operation = HTTP::Submit(ProgressPath, std::make_shared<WWWForm>(), false);
    co_await operation;
    if (!self) co_return;
    _isRefreshingEntireProgress = false;
    const Json* data = SucceededData(operation);
    if (!data) co_return;
    if (std::shared_ptr<WishTreeData> record = Data()) record->ParseDetail(*data);
}

engine::Routine WishTreeMgr::RequestWish(std::int32_t id, std::int32_t) {
    engine::Ref<WishTreeMgr> self(this);
    auto operation = HTTP::Submit(WishPath, Form({{"wishID", std::to_string(id)}}), true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    // A failed reply still carries the count the server holds.
    if (const std::shared_ptr<Json>& reply = operation ? operation->GetJsonData() : nullptr) {
        const Json& own = JsonUtils::GetJson(JsonUtils::GetJson(*reply, "data"), "private");
        // The held count is the default, so a reply without "ballCount" changes nothing.
        SetWishPropNum(JsonUtils::GetInt(own, "ballCount", WishPropNum()));
    }
    const Json* data = SucceededData(operation);
    if (!data) co_return;
    // The record is brought up to date before the result event, so its listeners read the new
    // counts and claims.
    if (std::shared_ptr<WishTreeData> record = Data()) record->ParseDetail(*data);
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(*data, "reward"));
    // Added before the event, so the list already holds this wish when the listeners run.
    wishRewardList.push_back(info->commonRewardData);
    EventCenter::Invoke(EventNames::WishTreeWishResult, info);
}

engine::Routine WishTreeMgr::GetTargetReward(WishTreeTargetType type, std::int32_t id) {
    engine::Ref<WishTreeMgr> self(this);
    auto operation = HTTP::Submit(
        RewardPath, Form({{"boxType", std::to_string(static_cast<int>(type))}, {"boxID", std::to_string(id)}}), true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const Json* data = SucceededData(operation);
    if (!data) co_return;
    // Here the reply's data is the reward itself, while a wish reply keeps it under "reward".
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(*data);
    std::shared_ptr<WishTreeData> record = Data();
    if (type == WishTreeTargetType::Self) {
        // The claim's reply is not passed to ParseDetail, so the box is struck off here; otherwise
        // it would look claimable until the next detail.
        if (record && record->selfTargetInfo) record->selfTargetInfo->RemoveCanGetRewardId(id);
        info->MultipleWithBox("").Display();
    } else {
        if (record && record->entireTargetInfo) record->entireTargetInfo->RemoveCanGetRewardId(id);
        // Enters the player as the box's taker straight away, without waiting for a progress
        // reply. Without user data the entry holds an empty player.
        if (record)
            record->entireBoxPlayerDict.insert_or_assign(
                id, WishTreeData::EntireBoxPlayerInfo(id, Global::userData ? Global::userData->BaseData() : nullptr));
        // Started and not awaited, so the event below goes out without waiting for the window.
        if (UIManager* ui = UIManager::Instance())
            StartRoutine(ui->OpenWin(WindowIds::UIWishTreeEntireReward, {}, info));
    }
    EventCenter::Invoke(EventNames::WishTreeGetTargetRewardResult, type);
}

engine::Routine WishTreeMgr::ReadBack() {
    engine::Ref<WishTreeMgr> self(this);
    // Has to run before the details: it rebuilds the ladders with no counts or claims, and the
    // next request fills them again.
    co_await RequestBaseInfo(false);
    if (!self) co_return;
    co_await RequestDetailInfo(false);
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    // The read-back is not told which request was lost, so both ladders are announced as changed.
    EventCenter::Invoke(EventNames::WishTreeGetTargetRewardResult, WishTreeTargetType::Self);
    EventCenter::Invoke(EventNames::WishTreeGetTargetRewardResult, WishTreeTargetType::Entire);
    if (std::shared_ptr<WishTreeData> data = Data()) data->RefreshNoticeStatus();
}

engine::Routine WishTreeMgr::OpenWin() {
    engine::Ref<WishTreeMgr> self(this);
    // Without the configuration the details would find no ladders, so it is fetched first and the
    // opening stops if it fails.
    if (!_isBaseInfoBack) {
        engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(RequestBaseInfo(true));
        co_await cover;
        if (!self || !_isBaseInfoBack) co_return;
    }
    if (!_isDetailInfoBack) {
        engine::RoutineHandle cover = GameStateUtils::ActiveLoadingUntil(RequestDetailInfo(true));
        co_await cover;
        if (!self) co_return;
    } else {
        // Details are already held, so the window opens with those while fresh ones load and
        // arrive through the record's refresh event.
        StartRoutine(RequestDetailInfo(false));
    }
    if (!_isDetailInfoBack) co_return;
    // Recorded only once the details are there. From then on IsShowNotice follows the red point
    // for the rest of the day.
    if (activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance())
        centre->RecordCheckDetailTimestamp(activity::ActivityName::WishTree);
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIWishTree);
}

void WishTreeMgr::Report(std::int32_t action) {
    auto record = std::make_shared<ReportOptionalData>(ReportAction::Click, ReportOperationType::Active,
                                                       ReportModules(pb::ReportMod1Action, pb::ReportMod2WishTree), 0);
    record->IconId = action;
    ReportHelper::ReportToDataCenter(std::move(record));
}

// ---- broadcast ----

void WishTreeMgr::HandleBroadcastMsg(const Json& json) {
    // The line's text needs the server-wide ladder: without the configuration, or once
    // the record has gone, the broadcast has nothing to say.
    if (!_isBaseInfoBack || !Data()) return;
    // Parsed once and shared as const: the event's listeners may keep it, and the queue line takes
    // its text from it.
    auto info = std::make_shared<const WishTreeData::EntireBoxPlayerInfo>(json);
    EventCenter::Invoke(EventNames::WishTreeEnireBroadcast, info);
    _broadcastMsgList.emplace_back(*info, _broadcastDurationMinute);
    // One loop serves the whole queue. It starts with the first broadcast and idles when the queue
    // is empty, so later broadcasts normally only add a line.
    if (!_broadcastCoroutine.IsRunning()) _broadcastCoroutine = StartRoutine(ShowBroadcastMsg());
}

// Makes one pass a second for as long as the manager lives, showing at most one line per pass.
engine::Routine WishTreeMgr::ShowBroadcastMsg() {
    engine::Ref<WishTreeMgr> self(this);
    while (self) {
        // While the banner is busy the queue is left alone; lines that expire meanwhile are
        // dropped at the next free pass.
        if (!Horn::Visible() && !_broadcastMsgList.empty()) {
            const std::int64_t now = NowSeconds();
            std::vector<std::size_t> expired;
            for (std::size_t i = 0; i < _broadcastMsgList.size(); ++i) {
                WishTreeBroadcastMsg& line = _broadcastMsgList[i];
                if (now >= line.ExpireTimestamp) {
                    // Only noted here, because erasing inside the loop would shift the indices it
                    // is walking.
                    expired.push_back(i);
                } else if (now >= line.NextShowTimestamp) {
                    Horn::Show(line.Content);
                    // The interval is added to the planned time and not to the current one. With a
                    // duration of 60 and an interval of 30 minutes, a line arriving at second 0 is
                    // due at 0 and 1800 and expires at 3600. With the defaults of 1 and 30 it
                    // expires before a second showing.
                    line.RefreshNextShowTimestamp(_broadcastIntervalMinute);
                    // Stops after one line, since the banner is now taken; other due lines wait
                    // for a later pass.
                    break;
                }
            }
            // Erased from the highest index down, so the remaining indices stay valid: for 0 and
            // 2, first 2 goes and then 0.
            for (auto it = expired.rbegin(); it != expired.rend(); ++it)
                _broadcastMsgList.erase(_broadcastMsgList.begin() + static_cast<std::ptrdiff_t>(*it));
        }
        co_await engine::Seconds{1};
    }
}

}  // namespace game::wishtree
