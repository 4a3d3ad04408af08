/*
 * Keeps the fruit stock, the trade counts and the current batch in step with the server, and tells
 * the window and the notice about changes. Data arrives through RequestData; claims, skips and
 * friends' trades then adjust it. Each change follows one path: stock first, then the statuses of
 * the orders of that kind, then the panel. IsDataBack says whether the local copy is loaded, and
 * several handlers stop early without it. Requests run as coroutines that outlive their caller, so
 * those using the manager after a wait check a Ref to it first.
 */
#include "features/events/ordermission/IndentMissionMgr.h"

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/WWWForm.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/events/ordermission/ActDataIndentMission.h"
#include "features/events/ordermission/IIndentMissionPanel.h"
#include "features/reward/RewardDataStageEventHandler.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/QuietMgr.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "state/IGameRefresh.h"
#include "state/NewDays.h"
#include "ui/WindowManager.h"

namespace game::ordermission {

namespace {

constexpr const char* kMessagePath = "userMsg/get";

// What the trade hub asks of the order missions: the stock, friends and hand-ons.
class FruitTradeSource final : public ITradeSourceHandler {
public:
    std::vector<FriendType> SendFriendTypes() override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->tradeData.sendFriendTypes : std::vector<FriendType>{};
    }
    // Returns a reference, so a missing manager needs a real map to refer to; _empty serves as
    // that and lives as long as this source.
    std::map<UserId, std::int32_t>& TradeCountDict() override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->tradeData.tradeCountDict : _empty;
    }
    std::int32_t ValidHour() override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->tradeData.ValidHour : 0;
    }
    std::int32_t OwnedCount(std::int32_t subKey) override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->GetPropNum(subKey) : 0;
    }
    std::int32_t ReceivedCount(std::int32_t subKey) override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->tradeData.GetFriendSendCount(subKey) : 0;
    }
    bool IsDataBack() override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr && mgr->IsDataBack;
    }
    std::int32_t PropKindCount() override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->PropKindCount() : 0;
    }
    bool IsAllFriendSendProp(std::int32_t subKey) override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr && mgr->IsAllFriendSendProp(subKey);
    }
    // An exchange request and a gift share one path, as both take a piece out of the stock at
    // once; only the quiet message type differs.
    void OnExchangeRequested(const std::shared_ptr<FriendData>& friendData, std::int32_t selfPropId) override {
        if (IndentMissionMgr* mgr = IndentMissionMgr::Instance())
            mgr->OnRequestTradeSuccess(friendData, selfPropId, ShareType::IndentMissionTrade);
    }
    void OnGiftSent(const std::shared_ptr<FriendData>& friendData, std::int32_t subKey) override {
        if (IndentMissionMgr* mgr = IndentMissionMgr::Instance())
            mgr->OnRequestTradeSuccess(friendData, subKey, ShareType::IndentMissionSend);
    }
    void OnExchangeAnswered(const TradeInfo& info, bool accept) override {
        if (IndentMissionMgr* mgr = IndentMissionMgr::Instance()) mgr->OnMakeTradeStateChange(info, accept);
    }
    void OnReceiveFriendSend(UserId fuid, std::int32_t subKey) override {
        if (IndentMissionMgr* mgr = IndentMissionMgr::Instance()) mgr->OnReceiveFriendSend(fuid, subKey);
    }
    void OnReceiveTradeStateChange(std::int32_t state, const std::shared_ptr<FriendData>& friendData,
                                   std::int32_t friendProp, std::int32_t ownProp) override {
        // A missing friend is passed on as uid 0.
        if (IndentMissionMgr* mgr = IndentMissionMgr::Instance())
            mgr->OnReceiveTradeStateChange(state, friendData ? friendData->Uid() : 0, friendProp, ownProp);
    }
    engine::Routine ReadBack() override {
        IndentMissionMgr* mgr = IndentMissionMgr::Instance();
        return mgr ? mgr->ReadBack() : engine::Routine{};
    }

private:
    std::map<UserId, std::int32_t> _empty;
};

// A missing operation or reply becomes an error code instead of 0. Callers rely on this: after a 0
// they dereference GetJsonData() without another check.
std::int32_t Ret(const std::shared_ptr<HTTPOperation>& operation) {
    // The conditional yields a temporary shared_ptr, and binding it to a const reference keeps it
    // alive until the function returns.
    const std::shared_ptr<Json>& reply = operation ? operation->GetJsonData() : nullptr;
    return reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
}

}  // namespace

// ---- life ----

void IndentMissionMgr::OnAwake() {
    RegisterKinds(this);
    // The display handler holds this Ref rather than a bare pointer, and does nothing once the
    // manager is gone.
    engine::Ref<IndentMissionMgr> self(this);
    RewardDataStageEventHandler::Instance().RegisterRewardDisplayActionDict(
        "fruit", [self](const RewardDetailData& reward) {
            if (self) self->OnIndentPropRewardDisplay(&reward);
        }, this);
    EventCenter::AddListener(EventNames::NewIsland, {this, &IndentMissionMgr::OnNewIsland}, this);
    TradeSystemMgr::RegisterSource(TradeSource::IndentMission, std::make_shared<FruitTradeSource>(), this);
    // These three requests change orders or the batch on the server, so the routine registered for
    // them reloads everything.
    ReadBacks::Register({URLs::IndentMissionSimpleReward, URLs::IndentMissionBatchReward, URLs::IndentMissionBatchRefresh},
                        this, [this] { return ReadBack(); });
}

// Marks the loaded data as stale without clearing it; the next unforced RequestData then fetches
// again.
void IndentMissionMgr::OnNewIsland() { IsDataBack = false; }

// ---- model ----

std::int64_t IndentMissionMgr::Now() { return NewDays::LocalTimeStamp(); }

// The lookup reads the live stock on each call and holds a bare this, so it must not outlive the
// manager. Here it is passed straight into calls that use it at once.
StockOf IndentMissionMgr::Stock() const {
    return [this](std::int32_t subKey) { return GetPropNum(subKey); };
}

void IndentMissionMgr::SetHasNewMsg(bool value) {
    _hasNewMsg = value;
    RefreshNotice();
}

bool IndentMissionMgr::IsActNotice() const {
    activity::ActivityDataPtr record = ActivityRecord();
    return record && record->IsNotice();
}

// The notice has three independent sources: a recent gain, a claimable order or batch, and a new
// message. One of them is enough.
bool IndentMissionMgr::IsShowNotice() const { return _gainNotice || Data.HasAnyReward() || _hasNewMsg; }

void IndentMissionMgr::RefreshNotice() { RefreshEntranceNotice(); }

std::int32_t IndentMissionMgr::GetPropNum(std::int32_t subKey) const {
    auto it = _dictPropNum.find(subKey);
    return it == _dictPropNum.end() ? 0 : it->second;
}

// True when the player has no piece of this kind beyond those friends sent. With 3 in stock and 3
// from friends, 3 - 3 = 0 gives true; with 4 in stock, 1 is left and the answer is false. A kind
// without a stock entry gives false.
bool IndentMissionMgr::IsAllFriendSendProp(std::int32_t subKey) const {
    if (!_dictPropNum.contains(subKey)) return false;
    return GetPropNum(subKey) - tradeData.GetFriendSendCount(subKey) < 1;
}

// Hands out a copy, so changing it does not touch the batch. An index out of range gives the empty
// order.
IndentMissionData IndentMissionMgr::GetDataByIndex(std::int32_t index) const {
    if (index < 0 || index >= Data.MissionCount()) return {};
    return Data.ListMission[static_cast<std::size_t>(index)];
}

IndentMissionData IndentMissionMgr::GetDataById(std::int32_t id) const {
    for (const IndentMissionData& mission : Data.ListMission)
        if (mission.MissionId == id) return mission;
    return {};
}

// Creates a missing kind at 0 and never lets a count go below it: 0 with a delta of -1 stays 0.
void IndentMissionMgr::ChangePropNum(std::map<std::int32_t, std::int32_t>& dict, std::int32_t subKey,
                                     std::int32_t deltaNum) {
    std::int32_t& value = dict[subKey];
    value = std::max(0, value + deltaNum);
}

// Overwrites the counts of the kinds listed and leaves other kinds as they were, so a partial list
// is fine.
void IndentMissionMgr::ParsePropNum(const Json& data) {
    for (const Json& item : JsonUtils::GetArray(data, "extra")) {
        const std::int32_t kind = JsonUtils::GetInt(item, "subType");
        _dictPropNum[kind] = std::max(0, JsonUtils::GetInt(item, "num"));
        tradeData.friendSendDict[kind] = JsonUtils::GetInt(item, "tradeNum");
    }
}

void IndentMissionMgr::RefreshPanel() {
    IIndentMissionPanel& panel = Services::Get<IIndentMissionPanel>();
    if (panel.Exists()) panel.RefreshPanel();
}

// ---- requests ----

engine::Routine IndentMissionMgr::RequestData(bool force) {
    // Loaded data is reused unless the caller forces a reload.
    if (!force && IsDataBack) co_return;
    engine::Ref<IndentMissionMgr> self(this);
    auto operation = HTTP::Submit(URLs::IndentMissionData, std::make_shared<WWWForm>(), false);
    co_await operation;
    if (!self) co_return;
    if (Ret(operation) != 0) {
        // After a failed forced reload the local copy counts as stale, so a later unforced request
        // tries again.
        if (force) IsDataBack = false;
        co_return;
    }
    const Json& data = JsonUtils::GetJson(*operation->GetJsonData(), "data");
    // The order of these three matters. Replacing tradeData would wipe the friend counts that
    // ParsePropNum writes into it, and the batch works out its order statuses from the stock that
    // ParsePropNum fills.
    tradeData = TradeData(data);
    ParsePropNum(data);
    Data = IndentMissionBatchData(data, Stock(), Now());
    // Set before the event, so listeners that ask IsDataBack find the data loaded.
    IsDataBack = true;
    EventCenter::Invoke(EventNames::OnIndentMissionDataBack);
    if (!IsActNotice()) RefreshNotice();
}

// Reloads the order data, then updates the game, and only then redraws. The manager may go away
// during either wait, hence a check after each. The panel is refreshed even if the reload failed.
engine::Routine IndentMissionMgr::ReadBack() {
    engine::Ref<IndentMissionMgr> self(this);
    co_await RequestData(true);
    if (!self) co_return;
    co_await Services::Get<IGameRefresh>().UpdateGame();
    if (!self) co_return;
    RefreshPanel();
    RefreshNotice();
}

void IndentMissionMgr::OnIndentPropRewardDisplay(const RewardDetailData* reward) {
    if (!reward) return;
    // Without loaded data the gain is not counted locally; the load started here brings the
    // server's stock instead.
    if (!IsDataBack) {
        StartRoutine(RequestData(false));
        return;
    }
    // Read before the stock changes, because only a notice that was off until now gets the refresh
    // at the end.
    const bool notice = IsActNotice();
    // Asked before the gain is added: the flag is set when nothing was claimable until now.
    if (!Data.HasAnyReward()) _gainNotice = true;
    ChangePropNum(_dictPropNum, reward->SubKey(), static_cast<std::int32_t>(reward->Num()));
    Data.RefreshMissionStatus(reward->SubKey(), Stock());
    RefreshPanel();
    if (!notice) RefreshNotice();
}

// Only an order at Reach is sent to the server; otherwise the callback gets false at once and no
// request is made.
void IndentMissionMgr::RequestMissionReward(const IndentMissionData& data, std::function<void(bool)> callBack) {
    if (data.MissionStatus != IndentMissionData::Status::Reach) {
        if (callBack) callBack(false);
        return;
    }
    StartRoutine(MissionRewardRoutine(data, std::move(callBack)));
}

// Takes the order and the callback by value, because the coroutine goes on after the caller's
// references may have ended.
engine::Routine IndentMissionMgr::MissionRewardRoutine(IndentMissionData data, std::function<void(bool)> callBack) {
    engine::Ref<IndentMissionMgr> self(this);
    auto form = std::make_shared<WWWForm>();
    form->AddField("id", std::to_string(data.MissionId));
    auto operation = HTTP::Submit(URLs::IndentMissionSimpleReward, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    if (!self) co_return;
    if (Ret(operation) != 0) {
        // A lost reply may stand for a claim the server made: the claim is not offered again.
        if (callBack) callBack(operation->OutcomeUnknown());
        co_return;
    }
    const Json& reply = JsonUtils::GetJson(*operation->GetJsonData(), "data");
    // The server's remaining counts replace the local ones before FinishMission, which
    // re-evaluates the other orders of this kind against them.
    _dictPropNum[data.SubKey] = std::max(0, JsonUtils::GetInt(reply, "num"));
    tradeData.friendSendDict[data.SubKey] = JsonUtils::GetInt(reply, "tradeNum");
    Data.FinishMission(data.MissionId, Stock());
    // Answers the caller before the reward display, so it does not wait for the animation.
    if (callBack) callBack(true);
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(reply, "receive"));
    RewardMgr::DisplayRewardOf(info);
    co_await info->WaitForComplete();
    if (!self) co_return;
    RefreshPanel();
    // Done after the display has finished, so the effect window opens on top of a completed
    // reward. It opens only if this claim leaves the batch at Reach, for example with the last
    // open order done, batches remaining and no countdown running.
    Data.CalculateStatus(Now());
    if (Data.BatchStatus != IndentMissionBatchData::Status::Reach) co_return;
    // The window may close after the manager is gone, so the callback holds the Ref and checks it.
    UIManager::CloseCallback onClose = [self](const WinClosed<>&) {
        if (self) self->RefreshPanel();
    };
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::IndentMissionEffect, onClose);
}

// The final reward can be asked for only at Reach, a status set by CalculateStatus rather than by
// finishing an order.
void IndentMissionMgr::RequestBatchReward() {
    if (Data.BatchStatus != IndentMissionBatchData::Status::Reach) return;
    StartRoutine(BatchRewardRoutine());
}

engine::Routine IndentMissionMgr::BatchRewardRoutine() {
    engine::Ref<IndentMissionMgr> self(this);
    auto operation = HTTP::Submit(URLs::IndentMissionBatchReward, std::make_shared<WWWForm>(), true);
    co_await HTTP::YieldReturnOperation(operation, true);
    if (!self || Ret(operation) != 0) co_return;
    const Json& reply = JsonUtils::GetJson(*operation->GetJsonData(), "data");
    // The reply carries both the new stock and the next batch; the stock goes first, as the new
    // orders are measured against it.
    ParsePropNum(reply);
    Data = IndentMissionBatchData(reply, Stock(), Now());
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(reply, "receive"));
    RewardMgr::DisplayRewardOf(info);
    co_await info->WaitForComplete();
    if (self) RefreshPanel();
}

// A skip makes sense only during the countdown, so in other statuses no request is sent.
void IndentMissionMgr::RefreshBatch() {
    if (Data.BatchStatus != IndentMissionBatchData::Status::Waiting) return;
    StartRoutine(RefreshBatchRoutine());
}

engine::Routine IndentMissionMgr::RefreshBatchRoutine() {
    engine::Ref<IndentMissionMgr> self(this);
    auto operation = HTTP::Submit(URLs::IndentMissionBatchRefresh, std::make_shared<WWWForm>(), true);
    co_await HTTP::YieldReturnOperation(operation, true);
    if (!self || Ret(operation) != 0) co_return;
    // Re-reads just the remaining count, the countdown and the refresh limit; the orders, the
    // price and the final reward stay as they are.
    Data.ParseTime(JsonUtils::GetJson(*operation->GetJsonData(), "data"), Now());
    IIndentMissionPanel& panel = Services::Get<IIndentMissionPanel>();
    if (panel.Exists()) panel.RefreshNewBatch();
}

// Touches no manager state after the wait, so it needs no Ref. If the reply is missing or cannot
// be parsed, the callback is not called at all, so a caller must not depend on an answer.
engine::Routine IndentMissionMgr::RequestMessageList(bool showLoading,
                                                     std::function<void(std::vector<IndentMissionMsgData>)> callback) {
    auto form = std::make_shared<WWWForm>();
    form->AddField("modName", "fruit");
    auto operation = HTTP::Submit(kMessagePath, form, true);
    if (showLoading)
        co_await HTTP::YieldReturnOperation(operation, true);
    else
        co_await operation;
    const std::shared_ptr<Json>& reply = operation->GetJsonData();
    std::vector<IndentMissionMsgData> list;
    if (!reply || !IndentMissionMsgData::ParseList(*reply, list)) co_return;
    if (callback) callback(std::move(list));
}

// ---- trade hand-ons ----

void IndentMissionMgr::OnRequestTradeSuccess(const std::shared_ptr<FriendData>& friendData, std::int32_t propId,
                                             ShareType quietType) {
    // The piece leaves the stock when the request goes out, not when the friend answers. With 4 in
    // stock and an order needing 4, the count falls to 3 and the order goes from Reach back to
    // Collecting. A refused exchange puts the piece back later.
    ChangePropNum(_dictPropNum, propId, -1);
    Data.RefreshMissionStatus(propId, Stock());
    RefreshPanel();
    EventCenter::Invoke(EventNames::OnIndentMissionNumChange);
    FriendMgr* friends = FriendMgr::Instance();
    // The quiet message goes only to social friends; the stock change above applies to everyone.
    if (friendData && friends && friends->IsSocialFriend(friendData->Uid()))
        QuietMgr::SendQuiet(quietType, friendData, {}, false, ShareActive::Invite);
}

// Acts on two cases and ignores the rest. An own request that is not accepted gets its piece back.
// Accepting a friend's request swaps pieces: the friend's kind goes up by 1 and the player's own
// kind goes down by 1.
void IndentMissionMgr::OnMakeTradeStateChange(const TradeInfo& tradeInfo, bool accept) {
    if (tradeInfo.tradeType == FriendTradeType::TradeSend && !accept) {
        ChangePropNum(_dictPropNum, tradeInfo.selfPropId, 1);
        Data.RefreshMissionStatus(tradeInfo.selfPropId, Stock());
        RefreshPanel();
    } else if (tradeInfo.tradeType == FriendTradeType::TradeRecv && accept) {
        if (tradeInfo.friendData) ++tradeData.tradeCountDict[tradeInfo.friendData->Uid()];
        // Counted apart from the stock as well, since IsAllFriendSendProp subtracts the pieces
        // that came from friends.
        ChangePropNum(tradeData.friendSendDict, tradeInfo.friendPropId, 1);
        ChangePropNum(_dictPropNum, tradeInfo.friendPropId, 1);
        ChangePropNum(_dictPropNum, tradeInfo.selfPropId, -1);
        // Two kinds changed, so the orders of both are re-evaluated, after both stock changes are
        // in.
        Data.RefreshMissionStatus(tradeInfo.selfPropId, Stock());
        Data.RefreshMissionStatus(tradeInfo.friendPropId, Stock());
        RefreshPanel();
    }
}

void IndentMissionMgr::OnReceiveTradeStateChange(std::int32_t state, UserId friendUid, std::int32_t friendPropId,
                                                 std::int32_t myPropId) {
    // Set before the data check, so the notice lights up even while the order data is not loaded.
    SetHasNewMsg(true);
    if (!IsDataBack) return;
    switch (static_cast<TradeSystemExchangeState>(state)) {
        case TradeSystemExchangeState::UnResponse: RefreshPanel(); break;
        // Only the friend's piece is added here; the player's own piece already left the stock in
        // OnRequestTradeSuccess.
        case TradeSystemExchangeState::Accept:
            ++tradeData.tradeCountDict[friendUid];
            ChangePropNum(tradeData.friendSendDict, friendPropId, 1);
            ChangePropNum(_dictPropNum, friendPropId, 1);
            Data.RefreshMissionStatus(friendPropId, Stock());
            RefreshPanel();
            break;
        // Gives back the piece taken when the request was sent, which can lift an order to Reach
        // again.
        case TradeSystemExchangeState::Refuse:
            ChangePropNum(_dictPropNum, myPropId, 1);
            Data.RefreshMissionStatus(myPropId, Stock());
            RefreshPanel();
            break;
    }
}

void IndentMissionMgr::OnReceiveFriendSend(UserId fuid, std::int32_t subKey) {
    // Before the data is loaded the gift is not counted here, as a load sets the stock to the
    // server's numbers.
    if (!IsDataBack) return;
    ++tradeData.tradeCountDict[fuid];
    ChangePropNum(tradeData.friendSendDict, subKey, 1);
    ChangePropNum(_dictPropNum, subKey, 1);
    SetHasNewMsg(true);
    // Runs after the stock change above, so an order missing one piece, such as 3 of 4, becomes
    // Reach before the panel is redrawn.
    Data.RefreshMissionStatus(subKey, Stock());
    RefreshPanel();
}

}  // namespace game::ordermission
