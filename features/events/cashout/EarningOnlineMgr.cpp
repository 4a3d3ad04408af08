/*
 * Runs the cash-out event while the game is up: it asks the server for balance, stages,
 * applications and prizes, keeps the answers in memory and tells the windows to redraw through
 * EventCenter. Setup goes from InitActData() to InitDatas(), at once or after a countdown while
 * the event still waits for its start. Requests run as coroutines that hold an engine::Ref to the
 * manager and test it after a wait, because the manager can be gone by the time a reply comes.
 * Stage and application records are shared pointers, so a reply or push that changes one in place
 * is seen by whoever holds it. An empty application cache means "ask the server again", and
 * several flows clear it for that purpose.
 */
#include "features/events/cashout/EarningOnlineMgr.h"

#include <algorithm>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Transform.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/ads/AIHelpFacade.h"
#include "features/events/cashout/ActDataEarningOnline.h"
#include "features/guide/GuideMgr.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/PropertyUtils.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/PushDispatch.h"
#include "net/ReadBacks.h"
#include "state/GameCamera.h"
#include "state/GameStateMgr.h"
#include "state/ICloudCover.h"
#include "state/GameStateUtils.h"
#include "state/GameTask.h"
#include "state/IGameRefresh.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "ui/EventViewCamera.h"
#include "ui/WindowIds.h"
#include "ui/WindowManager.h"

namespace game::cashout {

namespace {

// Gives the reply when it arrived, carries a head and has code 0; anything else becomes null.
// Flows that must tell one error code from another, such as the withdrawal and the wheel, read
// Reply() themselves instead.
template <class Rsp>
const Rsp* GoodReply(const RpcOperation<Rsp>& operation) {
    const Rsp* rsp = operation.Reply();
    return rsp && rsp->has_head() && rsp->head().code() == 0 ? rsp : nullptr;
}

// True before the event's start. It selects the countdown in InitActData() and keeps both notice
// checks quiet until then.
bool IsWaiting(const activity::ActivityData& record) {
    return record.Status() == ActivityStatus::ActivityStatusWaitingOnline;
}

}  // namespace

// ---- life ----

void EarningOnlineMgr::OnAwake() {
    RegisterKinds(this);
    engine::Ref<EarningOnlineMgr> self(this);
    PushDispatch::Register(
        BroadcastMsgType::EarningOnlineChange,
        [self](const Json& frame) {
            // The handler can be called with the manager already destroyed, so the reference is
            // tested before use.
            if (self) self->OnWebSocketWithdrawSucc(frame);
        },
        this);
    EventCenter::AddListener(EventNames::NewDays, {this, &EarningOnlineMgr::OnNewDays}, this);
    EventCenter::AddListener(THBChangeEventName(), {this, &EarningOnlineMgr::OnTHBCoinChanged}, this);
    EventCenter::AddListener(EventNames::NewbieGuideFinish, {this, &EarningOnlineMgr::OnNewbieGuideFinish}, this);
    // For these commands a lost reply is repaired by ReadBack().
    ReadBacks::Register({CallEffects::Command(InviteCommand), CallEffects::Command(RewardCommand),
                         CallEffects::Command(WheelCommand)},
                        this, [this] { return ReadBack(); });
    // The withdrawal does its own read-back in RunRequestWithdraw(), which has to keep
    // _isWithdrawing set until the data is in and then answer the form's callback.
    ReadBacks::RegisterAtCallSite({CallEffects::Command(ApplyCommand)}, this);
}

bool EarningOnlineMgr::IsActivityOnline() const {
    // Asked every frame: an absent activity would cost a done stand-in record each time.
    const activity::ActivityDataPtr record = events::ListedRecord(ActivityId);
    // An event without a listed record counts as offline.
    return record && record->IsActivityOnline();
}

// ---- balance ----

std::int64_t EarningOnlineMgr::THBNum() { return Global::userData ? Global::userData->THBCoin()->Value() : 0; }

// Without user data the new balance is dropped, just as THBNum() then reads 0.
void EarningOnlineMgr::SetTHBNum(std::int64_t num) {
    if (Global::userData) Global::userData->THBCoin()->set_Value(num);
}

TypedOwnedEventName<std::int64_t> EarningOnlineMgr::THBChangeEventName() {
    return PropertyUtils::GetPropertyChangeEventName(EarningRewardType::RedCoin);
}

// ---- lookups ----

std::int64_t EarningOnlineQuota::THBCoin() const {
    // Uses the manager's current rate; with no manager, a default-built rate stands in so the call
    // still gives a value.
    EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    return THBCoin(mgr ? mgr->Rate() : EarningOnlineRate{});
}

bool EarningOnlineQuota::CanExchange() const {
    EarningOnlineMgr* mgr = EarningOnlineMgr::Instance();
    // Missing user data counts as a balance of 0, and missing island data as island 0.
    return CanExchange(mgr ? mgr->Rate() : EarningOnlineRate{}, EarningOnlineMgr::THBNum(),
                       Global::islandData ? Global::islandData->islandId : 0);
}

// Never returns null: with 6 stages, index 6 or -1 yields a new default record. That record is not
// in the list, so changes made to it are lost.
EarningOnlineQuotaPtr EarningOnlineMgr::GetQuotaDataByIndex(std::int32_t index) const {
    if (index >= 0 && index < QuotaCount()) return _listQuota[static_cast<std::size_t>(index)];
    return std::make_shared<EarningOnlineQuota>();
}

// Searches by stage number, not list position, and takes the first match. ParseWithdraws() and the
// withdrawal write through the result, so an update for a stage that was not loaded lands on a
// temporary record and leaves the list alone.
EarningOnlineQuotaPtr EarningOnlineMgr::GetQuotaDataByStage(std::int32_t stage) const {
    for (const EarningOnlineQuotaPtr& quota : _listQuota)
        if (quota->Stage == stage) return quota;
    return std::make_shared<EarningOnlineQuota>();
}

// Like the stage lookup, an unknown id gives a fresh record instead of null. Callers can set
// fields without a check, but nothing reaches the cache in that case.
EarningOnlineApplyPtr EarningOnlineMgr::GetApplyData(std::int32_t applyID) const {
    for (const EarningOnlineApplyPtr& apply : _listApply)
        if (apply->applyID == applyID) return apply;
    return std::make_shared<EarningOnlineApplyData>();
}

// ---- start ----

void EarningOnlineMgr::InitActData(std::shared_ptr<activity::ActivityData> actData) {
    StartRoutine(EarningSkinMgr.DownloadCountryAssets());
    _actData = std::move(actData);
    // A null record also takes the immediate branch; the countdown needs a record to read its
    // start time from.
    if (_actData && IsWaiting(*_actData))
        StartRoutine(WaitingOnlinTimeCount());
    else
        InitDatas();
}

// Looks once a second until the start time has passed. The comparison is strict: with a start
// stamp of 1000 it still waits at 1000 and goes on at 1001. The loop also ends when the manager is
// gone or holds no record.
engine::Routine EarningOnlineMgr::WaitingOnlinTimeCount() {
    engine::Ref<EarningOnlineMgr> self(this);
    while (self && _actData) {
        if (_actData->StartTimestamp() < NewDays::LocalTimeStamp()) {
            // Starts loading and then refreshes the status; neither the tables nor the application
            // list is awaited here.
            InitDatas();
            _actData->RefreshStatus(true);
            co_return;
        }
        co_await engine::Seconds{1};
    }
}

void EarningOnlineMgr::InitDatas() {
    LoadConfig();
    // The result is ignored on purpose of the notice: HasShareNotice() reads the cached list, so
    // the entrance is asked to redraw once the request has ended, well or badly.
    GetApplyList([](const std::vector<EarningOnlineApplyPtr>*) {
        EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
    });
}

// ---- calls ----

void EarningOnlineMgr::RequestEarningData(std::function<void()> callback) {
    StartRoutine(RunRequestEarningData(std::move(callback)));
}

// The callback runs after a failed call too and gets no success flag. On failure the earlier
// balance, stages and flags stay as they were. If the manager is destroyed during the wait, the
// callback is not run.
engine::Routine EarningOnlineMgr::RunRequestEarningData(std::function<void()> callback) {
    engine::Ref<EarningOnlineMgr> self(this);
    pb::EarningOnlineInfoRpcReq req;
    auto operation = HTTP::Call<InfoCommand>(req, true);
    co_await operation;
    if (!self) co_return;
    if (const auto* rsp = GoodReply(operation)) {
        SetTHBNum(rsp->coin());
        EarningOnlineInviteInfo.SetBaseInfo(rsp->rewardedinfo());
        ParseWithdraws(*rsp);
        // A reply without a waiting prize passes null instead of skipping the call, so the lottery
        // model is told of the absence as well.
        EarningOnlineLotteryInfo.SetCacheReward(rsp->has_lotteryreward() ? &rsp->lotteryreward() : nullptr);
        // One of the three conditions of IsInviteDataBack(); the other two come from the tables.
        _inviteUserInfoBack = true;
        // Opens the gate in OnTHBCoinChanged(), which ignores balance changes until the first good
        // reply. A later failed request does not close it again.
        IsEarningDataBack = true;
    }
    if (callback) callback();
}

engine::Routine EarningOnlineMgr::ReadBack() {
    engine::Ref<EarningOnlineMgr> self(this);
    // Cleared first, so that if the list call below fails, old entries do not pass for current
    // ones and the next GetApplyList() asks the server.
    _listApply.clear();
    co_await RunRequestEarningData({});
    if (!self) co_return;
    co_await RunGetApplyList({});
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    // The events come after all three reads have ended, so the windows redraw from the new state
    // and not from a half-updated one. The null record means that no particular application caused
    // the refresh.
    EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, EarningOnlineApplyPtr{});
    EventCenter::Invoke(EventNames::FreshEarningOnlineInviteItems, true);
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
}

// Two reply types carry the same withdraws list, so the base type is taken and the casts find
// which one it is. Any other message is ignored. Stages that the reply does not mention keep their
// counts.
void EarningOnlineMgr::ParseWithdraws(const google::protobuf::Message& reply) {
    const google::protobuf::RepeatedPtrField<pb::EarningOnlineWithdrawInfo>* withdraws = nullptr;
    if (const auto* info = dynamic_cast<const pb::EarningOnlineInfoRpcRsp*>(&reply)) withdraws = &info->withdraws();
    if (const auto* check = dynamic_cast<const pb::EarningOnlineCheckRpcRsp*>(&reply)) withdraws = &check->withdraws();
    if (!withdraws) return;
    for (const pb::EarningOnlineWithdrawInfo& entry : *withdraws) GetQuotaDataByStage(entry.stage())->ParseClaim(entry);
}

// The caller has to run this coroutine itself; there is no starting wrapper as for the other
// requests. The callback runs before the reward is shown, with false and null after a failure. A
// GuidReward ends right after the callback, so neither the invite data nor the reward display is
// touched for it.
engine::Routine EarningOnlineMgr::RequestInviteReward(
    EarningOnlineRewardType type, std::int32_t subType, std::int32_t applyID,
    std::function<void(bool, const pb::EarningOnlineRewardRpcRsp*)> callBack) {
    engine::Ref<EarningOnlineMgr> self(this);
    pb::EarningOnlineRewardRpcReq req;
    req.set_type(static_cast<pb::EarningOnlineRewardType>(type));
    req.set_subtype(subType);
    req.set_applyid(applyID);
    auto operation = HTTP::Call<RewardCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = GoodReply(operation);
    if (!rsp) {
        if (callBack) callBack(false, nullptr);
        co_return;
    }
    // The reply stays alive across the presentation below.
    std::shared_ptr<google::protobuf::Message> hold = operation->GetProtoData();
    if (type == EarningOnlineRewardType::WithdrawSuccess) {
        // The reward for sharing this application has been taken. HasShareNotice() looks at this
        // flag through CanShare(), so it is cleared before the notice is refreshed.
        GetApplyData(applyID)->SetCanShare(false);
        EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
    }
    if (callBack) callBack(true, rsp);
    // The callback is outside code and may have brought the manager down, hence another test
    // without a wait in between.
    if (!self || type == EarningOnlineRewardType::GuidReward) co_return;
    EarningOnlineInviteInfo.SetBaseInfo(rsp->rewardedinfo());
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->reward());
    info->Display();
    co_await info->WaitForComplete();
    if (!self) co_return;
    // Redrawn after the reward display has completed. SetBaseInfo() has run by then, so
    // NeedFreshAllItems() decides on the new invite data; subType is the index of the rewarded
    // item.
    if (type == EarningOnlineRewardType::InviteSuccess)
        EventCenter::Invoke(EventNames::FreshEarningOnlineInviteItems, NeedFreshAllItems(subType));
}

// A filled cache is answered at once, before this method returns; otherwise the callback runs
// later from the coroutine. An empty list does not count as cached, so a player without
// applications causes a request on each call. The pointer handed over leads to the live member,
// which later requests clear and refill: copy what must be kept.
void EarningOnlineMgr::GetApplyList(std::function<void(const std::vector<EarningOnlineApplyPtr>*)> callback) {
    if (!_listApply.empty()) {
        if (callback) callback(&_listApply);
        return;
    }
    StartRoutine(RunGetApplyList(std::move(callback)));
}

engine::Routine EarningOnlineMgr::RunGetApplyList(std::function<void(const std::vector<EarningOnlineApplyPtr>*)> callback) {
    engine::Ref<EarningOnlineMgr> self(this);
    pb::EarningOnlineApplyListRpcReq req;
    auto operation = HTTP::Call<ApplyListCommand>(req, false);
    co_await operation;
    if (!self) co_return;
    const auto* rsp = GoodReply(operation);
    if (!rsp) {
        // Null tells failure apart from an empty list. The cache is left as it was.
        if (callback) callback(nullptr);
        co_return;
    }
    // Two lists asked while the cache was empty must not both land in it.
    _listApply.clear();
    for (const pb::EarningOnlineApplyInfo& entry : rsp->list())
        _listApply.push_back(std::make_shared<EarningOnlineApplyData>(entry));
    SortApplies(_listApply);
    if (callback) callback(&_listApply);
}

void EarningOnlineMgr::RequestWithdraw(EarningOnlineApplyClientReq req, std::function<void(bool)> callback) {
    // A second tap while one application is on its way, or read back, would be a second
    // application: the first one's answer closes the form.
    if (_isWithdrawing) {
        KTDebug::LogWarning(LogTag, "a withdrawal is still on its way; this one is not sent");
        return;
    }
    StartRoutine(RunRequestWithdraw(std::move(req), std::move(callback)));
}

engine::Routine EarningOnlineMgr::RunRequestWithdraw(EarningOnlineApplyClientReq req, std::function<void(bool)> callback) {
    engine::Ref<EarningOnlineMgr> self(this);
    // Blocks further applications until the reply, or the read-back after a lost one, is finished.
    // Every path that goes on with a living manager has to reset it, or RequestWithdraw() would
    // refuse from then on.
    _isWithdrawing = true;
    auto operation = HTTP::Call<ApplyCommand>(req.webReq(), true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    // Read without GoodReply(), because a refusal with an error code must stay distinct from no
    // reply at all.
    const auto* rsp = operation.Reply();
    if (!rsp && operation->OutcomeUnknown()) {
        // The server may have filed the application and spent its price or prize: the form
        // must not invite a second one. The balance, the stage counts, the waiting prize and
        // the applications are read back, and the windows close on what the server holds.
        KTDebug::LogError(LogTag, "the withdrawal's reply was lost; the event is read from the server");
        // Without this, entries from before the application would remain if the list request
        // failed.
        _listApply.clear();
        co_await RunRequestEarningData({});
        if (!self) co_return;
        co_await RunGetApplyList({});
        if (!self) co_return;
        // Reset after both reads, so that a new application cannot start from the old balance or
        // stage counts.
        _isWithdrawing = false;
        if (callback) callback(true);
        EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, EarningOnlineApplyPtr{});
        co_return;
    }
    _isWithdrawing = false;
    // No reply, and the outcome is not in doubt: the one case in which the callback gets false.
    if (!rsp) {
        if (callback) callback(false);
        co_return;
    }
    EarningOnlineApplyPtr record;
    // A reply without a head becomes -1, which matches neither branch below and changes no local
    // data.
    const std::int32_t code = rsp->has_head() ? rsp->head().code() : -1;
    if (code == 0)
        record = OnRequestWithdrawSucc(req, rsp->coin(), EarningOnlinePhoneInfo(rsp->phoneinfo()), rsp->applyid());
    else if (code == E_EARNING_ONLINE_APPLY_DAY_LIMIT) {
        // The server says the stage's daily limit is reached, so the local figure is moved up to
        // that limit: with a LimitAllPlayers of 500, 500 is passed. The stage then shows as used
        // up without another request.
        EarningOnlineQuotaPtr quota = GetQuotaDataByStage(req.Stage());
        quota->ResetAllPlayers(quota->LimitAllPlayers);
    }
    // True means that the server answered, whatever its code; `record` is filled only for code 0.
    if (callback) callback(true);
    EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, record);
    // The cached list lacks the new application, so the next GetApplyList() has to fetch. `record`
    // is a shared pointer and is not affected by the clearing.
    _listApply.clear();
}

// Applies an accepted withdrawal locally and opens the window that follows it: the confirmation
// for the phone channel, a tip and the share window for the others. The returned record travels
// with the refresh event.
EarningOnlineApplyPtr EarningOnlineMgr::OnRequestWithdrawSucc(const EarningOnlineApplyClientReq& req, std::int32_t coin,
                                                              const EarningOnlinePhoneInfo& phone, std::int64_t applyID) {
    // The balance is the server's figure, not the old one less the price.
    SetTHBNum(coin);
    // Applications of other types do not use up a claim of a stage.
    if (req.ApplyType() == 0) GetQuotaDataByStage(req.Stage())->AddClaim();
    if (req.ChannelType() == EarningOnlineChannelType::Phone) {
        // Copied into a shared object because `phone` refers to a temporary in the caller, which
        // is gone while the window is still opening.
        StartRoutine(OpenWin(WindowIds::UIEarningOnlineWithdrawPhoneConfirm, std::make_shared<EarningOnlinePhoneInfo>(phone)));
    } else {
        Tip("EarningOnline.Recharge.applySucc");
        // The new application is not in the cached list yet, so the share window gets a record
        // built from the request and the id in the reply.
        auto share = std::make_shared<EarningOnlineApplyData>();
        share->auditStatus = EarningOnlineAuditStatus::Init;
        share->withDrawAmount = req.applyNum;
        // The share window takes the id as the server's 32-bit id.
        share->applyID = static_cast<std::int32_t>(applyID);
        StartRoutine(OpenWin(WindowIds::UIEarningOnlineShare, share));
    }
    // Looks up the id the request was made with, not the new applyID. If that id is cached, the
    // old entry itself turns to Again; if not, a fresh record carries the status to the listeners.
    EarningOnlineApplyPtr record = GetApplyData(req.ApplyID());
    record->auditStatus = EarningOnlineAuditStatus::Again;
    return record;
}

engine::Routine EarningOnlineMgr::OpenMainWindow() {
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    // Done before the opening checks, so the day's look counts even if the window is already open
    // or the event is not shown. It must precede the event below, whose listeners may ask
    // HasEntranceNotice().
    if (centre) centre->RecordCheckDetailTimestamp(WithdrawPageId);
    EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
    UIManager* ui = UIManager::Instance();
    if (!centre || !centre->IsActivityShow(activity::ActivityName::EarningOnline) || !ui ||
        ui->IsWinOpened(WinID::UIEarningOnline))
        co_return;
    engine::Ref<EarningOnlineMgr> self(this);
    // The cover goes up before the waits, which can take as long as the tables and the country
    // bundle need.
    if (GameCamera* camera = Global::Camera(); camera && camera->Cloud())
        co_await Services::Get<ICloudCover>().Show(*camera->Cloud(), 0);
    // Both conditions also turn true when the manager is gone; otherwise the wait could never end.
    auto tablesIn = [self] { return !self || self->IsEarningCfgBack; };
    co_await engine::Until(tablesIn);
    auto bundleSettled = [self] { return !self || !self->EarningSkinMgr.IsCountryBundleLoading(); };
    co_await engine::Until(bundleSettled);
    // Fetched again after each wait, since the UI manager may have changed or disappeared
    // meanwhile.
    ui = UIManager::Instance();
    if (!self || !ui) co_return;
    co_await ui->OpenWin(WinID::UIEarningOnline);
    ui = UIManager::Instance();
    if (self && ui && ui->IsWinOpened(WinID::UIEarningOnline)) {
        // Reached only if the window really opened; when it did not, the branch below takes the
        // cover away again.
        co_await EventViewCamera::DisableFor(WinID::UIEarningOnline);
    } else if (GameCamera* camera = Global::Camera(); camera && camera->Cloud()) {
        Services::Get<ICloudCover>().Hide(*camera->Cloud());
    }
}

// The type_identity_t keeps `param` out of template deduction: Params follows from the window id
// alone and the argument converts to it. Both arguments are taken by value so that they live in
// the coroutine while the window opens. Without a UI manager nothing happens.
template <class Params>
engine::Routine EarningOnlineMgr::OpenWin(WindowId<Params> id, std::type_identity_t<Params> param) {
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(id, {}, std::move(param));
}

void EarningOnlineMgr::CheckWithdraw(bool force, std::function<void(bool)> callback) {
    StartRoutine(RunCheckWithdraw(force, std::move(callback)));
}

// `force` goes into the call and also selects how the reply is awaited. The callback learns
// whether a good reply came; after a failure the stage counts are unchanged.
engine::Routine EarningOnlineMgr::RunCheckWithdraw(bool force, std::function<void(bool)> callback) {
    engine::Ref<EarningOnlineMgr> self(this);
    pb::EarningOnlineCheckRpcReq req;
    auto operation = HTTP::Call<CheckCommand>(req, force);
    if (force)
        co_await events::AwaitReply(operation);
    else
        co_await operation;
    if (!self) co_return;
    const auto* rsp = GoodReply(operation);
    if (rsp) ParseWithdraws(*rsp);
    if (callback) callback(rsp != nullptr);
}

void EarningOnlineMgr::RequestWheel(std::function<void(std::int32_t, std::shared_ptr<const pb::CommonRewardData>)> callBack) {
    StartRoutine(RunRequestWheel(std::move(callBack)));
}

// A good spin hands over the slot and the prize; every other outcome ends in -1 and null,
// including the one that opens the form for a prize still waiting.
engine::Routine EarningOnlineMgr::RunRequestWheel(
    std::function<void(std::int32_t, std::shared_ptr<const pb::CommonRewardData>)> callBack) {
    engine::Ref<EarningOnlineMgr> self(this);
    pb::EarningOnlineWheelRpcReq req;
    auto operation = HTTP::Call<WheelCommand>(req, true);
    co_await events::AwaitReply(operation);
    if (!self) co_return;
    const auto* rsp = operation.Reply();
    const std::int32_t code = rsp && rsp->has_head() ? rsp->head().code() : -1;
    if (rsp && code == 0) {
        // Decides which balance is written. With a balance of 1000 and a cost of 100, a red-coin
        // prize sets 900 now and leaves the prize to its presentation, so it is not counted twice.
        // Any other prize takes the coin figure from the reply. Only the first reward entry is
        // looked at.
        const bool redCoins = rsp->has_reward() && rsp->reward().reward_size() > 0 &&
                              rsp->reward().reward(0).type() == EarningRewardType::RedCoin;
        // A red-coin prize arrives through the reward presentation; the spin's cost shows now.
        SetTHBNum(redCoins ? THBNum() - EarningOnlineLotteryInfo.LotteryCost : rsp->coin());
        // Copied out of the reply into a shared object, so the receiver may keep it after this
        // routine and its operation have ended.
        auto prize = std::make_shared<pb::CommonRewardData>(rsp->reward());
        if (callBack) callBack(rsp->case_(), std::move(prize));
        co_return;
    }
    // The server refuses the spin because an earlier prize is still to be dealt with, and sends
    // that prize along. Its withdrawal form is opened, while the caller still gets -1 below.
    if (rsp && code == E_REWARD_NOT_HANDLE && rsp->has_reward() && rsp->reward().reward_size() > 0)
        RequestForLotteryCache(std::make_shared<RewardDetailData>(rsp->reward().reward(0)));
    if (callBack) callBack(-1, nullptr);
}

// Opens the form for a waiting prize and sends nothing itself. A PhoneCard prize goes to the phone
// form, any other to the cash form; a null prize is ignored.
void EarningOnlineMgr::RequestForLotteryCache(const RewardDetailPtr& questData) {
    if (!questData) return;
    auto req = std::make_shared<EarningOnlineApplyClientReq>(2, questData->minNum, 0, 0);
    EarningOnlineLotteryInfo.PopCacheCheck();
    const auto& id = questData->PropertyKey() == EarningRewardType::PhoneCard ? WindowIds::UIEarningOnlineWithdrawPhone
                                                                              : WindowIds::UIEarningOnlineWithdrawCash;
    StartRoutine(OpenWin(id, req));
}

// Changes the cached application in place, then reports it. An id that is not cached, also because
// the cache was just cleared, raises no event; the next fetched list brings the server's entries.
void EarningOnlineMgr::OnWebSocketWithdrawSucc(const Json& frame) {
    const std::int32_t id = JsonUtils::GetInt(frame, "id", 0);
    for (const EarningOnlineApplyPtr& apply : _listApply) {
        if (apply->applyID != id) continue;
        apply->auditStatus = static_cast<EarningOnlineAuditStatus>(JsonUtils::GetInt(frame, "AuditStatus", 0));
        EventCenter::Invoke(EventNames::EarningOnlineApplySucc, apply);
        EventCenter::Invoke(EventNames::RefreshActivityNotice, std::string(activity::ActivityName::EarningOnline));
        return;
    }
}

// ---- listeners ----

void EarningOnlineMgr::OnNewDays() {
    // Outside the active event there are no daily figures to reset and no window to refresh.
    if (!_actData || !_actData->IsActive()) return;
    for (const EarningOnlineQuotaPtr& quota : _listQuota) quota->CleanOnNewDay();
    EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, EarningOnlineApplyPtr());
}

void EarningOnlineMgr::OnTHBCoinChanged(const std::int64_t&) {
    if (IsEarningDataBack) StartRoutine(RefreshAfterRewardWindow());
}

engine::Routine EarningOnlineMgr::RefreshAfterRewardWindow() {
    engine::Ref<EarningOnlineMgr> self(this);
    // Holds the redraw back while the reward window is open, so the balance changes after it
    // closes. Without a UI manager the wait ends at once.
    co_await engine::Until([] {
        UIManager* ui = UIManager::Instance();
        return !ui || !ui->IsWinOpened(WinID::UIDisplayReward3D);
    });
    if (self) EventCenter::Invoke(EventNames::EarningOnlineRefreshUI, EarningOnlineApplyPtr());
}

void EarningOnlineMgr::OnNewbieGuideFinish() { ActiveEntranceGuide(); }

// ---- notices ----

bool EarningOnlineMgr::HasShareNotice() const {
    if (!_actData || IsWaiting(*_actData)) return false;
    return std::any_of(_listApply.begin(), _listApply.end(), [](const EarningOnlineApplyPtr& a) { return a->CanShare(); });
}

// One reason is enough: an unread help message, an application to share, or one of the two pages
// not looked at today. OpenMainWindow() records just the withdraw page, so opening the main window
// leaves the point lit until the lottery page has been seen too.
bool EarningOnlineMgr::HasEntranceNotice() const {
    if (!_actData || IsWaiting(*_actData)) return false;
    if (AIHelpFacade::hasNewMessage() || HasShareNotice()) return true;
    activity::ActivityCenterMgr* centre = activity::ActivityCenterMgr::Instance();
    return centre && (!centre->HasCheckDetailToday(WithdrawPageId) || !centre->HasCheckDetailToday(LotteryPageId));
}

// ---- fly targets ----

void EarningOnlineMgr::RegistEffectTarget(WinID winID, engine::Transform* anchor) { _dictEffectTar[winID] = anchor; }

// The invite window goes first if both are open. If it has no living anchor, the search falls
// through to the main window; the result is null when neither can give one, so callers have to
// check.
engine::Transform* EarningOnlineMgr::GetCurEffectTarget() const {
    UIManager* ui = UIManager::Instance();
    if (!ui) return nullptr;
    if (ui->IsWinOpened(WinID::UIEarningOnlineInvite))
        if (auto it = _dictEffectTar.find(WinID::UIEarningOnlineInvite); it != _dictEffectTar.end() && it->second)
            return it->second.get();
    if (ui->IsWinOpened(WinID::UIEarningOnline)) {
        auto it = _dictEffectTar.find(WinID::UIEarningOnline);
        return it != _dictEffectTar.end() ? it->second.get() : nullptr;
    }
    return nullptr;
}

// ---- guides ----

void EarningOnlineMgr::ActiveEntranceGuide() {
    // Without a guide manager the task is still created; its action tests for the manager again
    // when it runs.
    if (GuideMgr::HasInstance() && GuideMgr::Instance().IsGuideFinish(GuideID::EarningOnlineEntrance)) return;
    engine::Ref<EarningOnlineMgr> self(this);
    auto task = GameTask::Create(
        [] {
            if (GuideMgr::HasInstance()) GuideMgr::Instance().ActiveGuide(GuideID::EarningOnlineEntrance);
        },
        [self] { return self && self->TaskExcuteCondition(); }, TaskPriority::EarningOnlineNovice);
    task->Invoke();
}

// Tells whether the entrance guide may start now. Missing user data or a missing reward manager
// does not block it, but a missing navigation or state manager does. The entrance is looked for
// last, as the guide needs it on screen.
bool EarningOnlineMgr::TaskExcuteCondition() const {
    if (Global::userData && Global::userData->IsOnNoviceGuide()) return false;
    NavigationMgr* navigation = NavigationMgr::Instance();
    if (!navigation || !navigation->IsOnWheelPage()) return false;
    GameStateMgr* states = GameStateMgr::Instance();
    if (!states || !states->ContentEnabled()) return false;
    RewardMgr* rewards = RewardMgr::Instance();
    if (rewards && rewards->IsDisplayingReward()) return false;
    if (!IsActivityOnline()) return false;
    return FindMainEntrance() != nullptr;
}

// Starts the guide directly, without the queued task and conditions of the entrance guide; a
// finished guide is not started again.
void EarningOnlineMgr::ActiveNoviceGuide() {
    if (!GuideMgr::HasInstance() || !IsActivityOnline()) return;
    GuideMgr& guides = GuideMgr::Instance();
    if (!guides.IsGuideFinish(GuideID::EarningOnlineNovice)) guides.ActiveGuide(GuideID::EarningOnlineNovice);
}

}  // namespace game::cashout
