/*
 * Runs the recall activity on the client: it reads the recall list into `data`, sends recalls in
 * batches, claims stage and return rewards, and decides the red point. Control enters through the
 * activity record, through callers that start the routines, and through the new-day event, message
 * push and read-back that OnAwake wires up. Each request routine suspends on its operation, checks
 * that the manager still exists, and touches `data` only after a reply with ret 0. List reads,
 * claims and ResetData refresh the red point, and claims also raise RefreshRecallPanel for the
 * page.
 */
#include "features/recall/RecallMgr.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/ReportDataBase.h"
#include "core/ReportHelper.h"
#include "core/Services.h"
#include "core/FormOf.h"
#include "core/WWWForm.h"
#include "engine/Application.h"
#include "features/activity/ActivityCenterMgr.h"
#include "features/activity/ActivityDataFactory.h"
#include "features/activity/ActivityName.h"
#include "features/chat/message/IRecallState.h"
#include "features/chat/message/MessageCenterMgr.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/PlatformSocialMgr.h"
#include "features/social/QuietMgr.h"
#include "net/ErrorCodeHelper.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "report.pb.h"
#include "state/Global.h"
#include "state/IGameRefresh.h"

namespace game {

namespace {

// The reply of a finished form request, or null when it failed or is not a document.
const Json* Reply(const std::shared_ptr<HTTPOperation>& op) {
    // The returned pointer belongs to the operation's document, so a caller must keep `op` alive
    // while it reads the reply. The routines do this by holding `op` as a local across their
    // suspensions.
    if (!op || op->IsFailed() || !op->GetJsonData()) return nullptr;
    return op->GetJsonData().get();
}

// A null reply becomes UnknowErrorCode, so the callers' `!= 0` test covers failed and refused
// requests alike and also guards their later `*reply`.
int Ret(const Json* reply) { return reply ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode; }

void Report(ReportAction action) {
    ReportHelper::ReportToDataCenter(std::make_shared<ReportOptionalData>(
        action, ReportOperationType::Active,
        ReportModules(pb::ReportMod1Action, pb::ReportMod2CallBack, pb::ReportMod3Empty, ""), 0));
}

// What the message centre's push asks of this manager.
class RecallState final : public IRecallState {
public:
    void ResetData() override {
        // The manager is looked up at each call and not captured, so a push that arrives without
        // one does nothing.
        if (RecallMgr* mgr = RecallMgr::Instance()) mgr->ResetData();
    }
};

}  // namespace

// ---- quiet messages ----

int RecallQuietMessages::MaxQuietSendCountOnce() {
    PlatformSocialMgr* platform = PlatformSocialMgr::Instance();
    // Without a platform manager the batch size falls to 1, one message per friend.
    return platform ? platform->MaxQuietSendCountOnce() : 1;
}

void RecallQuietMessages::SendQuiet(ShareType type, const std::vector<std::shared_ptr<FriendData>>& friends,
                                    PlatformSocialCallback callback) {
    QuietMgr::SendQuiet(type, friends, std::move(callback), false, ShareActive::CallBack);
}

// ---- life ----

void RecallMgr::RegisterKind(Owner owner) {
    activity::ActivityDataFactory::RegisterKind<ActivityDataCallback>(activity::ActivityName::CallBack, owner, true);
}

void RecallMgr::ClearDataAndStatus() {
    // Unlike ResetData, this also drops the in-flight mark and hasCheckDetail, and it does not
    // refresh the red point.
    data = RecallData{};
    _isRequesting = false;
    hasCheckDetail = false;
}

void RecallMgr::OnAwake() {
    RegisterKind(this);
    EventCenter::AddListener(EventNames::NewDays, {this, &RecallMgr::OnNewDay}, this);
    Services::Provide<IRecallState>(std::make_shared<RecallState>(), this);
    ReadBacks::Register({RecallPath, StagePath, ReturnPath}, this, [this] { return ReadBack(); });
}

engine::Routine RecallMgr::ReadBack() {
    engine::Ref<RecallMgr> self(this);
    co_await Services::Get<IGameRefresh>().UpdateGame();
    // The list names friends by uid and waits for their records: without them it is read
    // when the activity next asks, not behind the cover.
    const auto friendsBack = [] { return FriendMgr::Instance() && FriendMgr::Instance()->IsFriendDataBack(); };
    if (!self || !friendsBack()) co_return;
    // A list request already in flight answers for this one.
    while (self && _isRequesting) co_await engine::NextFrame{};
    if (!self) co_return;
    co_await RequestData();
    // Raised even when the request failed, so the panel redraws from whatever `data` holds.
    if (self) EventCenter::Invoke(EventNames::RefreshRecallPanel);
}

void RecallMgr::OnNewDay() { ResetData(); }

void RecallMgr::ResetData() {
    // hasCheckDetail and a request in flight survive the reset; that request's reply still fills
    // the emptied state when it arrives.
    data = RecallData{};
    RefreshRedPoint();
}

void RecallMgr::SetQuietMessages(std::shared_ptr<RecallQuietMessages> quiet) {
    // Null puts the default sender back, which lets the recall code use `_quiet` without a check.
    _quiet = quiet ? std::move(quiet) : std::make_shared<RecallQuietMessages>();
}

// ---- the list ----

engine::Routine RecallMgr::RequestData() {
    // One list request at a time: a second caller returns at once, without waiting for the first
    // one's data.
    if (_isRequesting) co_return;
    _isRequesting = true;
    engine::Ref<RecallMgr> self(this);
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(ListPath, FormOf({}), true);
    co_await op;
    if (!self) co_return;
    // Cleared before the reply is judged, so a failed request can be tried again. The wait for the
    // friend list below runs with the flag already down, so IsRequesting() being false does not
    // yet mean that `data` is filled.
    _isRequesting = false;
    const Json* reply = Reply(op);
    if (Ret(reply) != 0) co_return;
    // The friends are named by uid: their records come with the friend list.
    while (self && !(FriendMgr::Instance() && FriendMgr::Instance()->IsFriendDataBack())) co_await engine::NextFrame{};
    if (!self) co_return;
    data.SetupData(*reply);
    RefreshRedPoint();
}

// ---- recall ----

void RecallMgr::PlatformRecall(const std::vector<std::shared_ptr<FriendData>>& selectFriendList, bool isSelectAll,
                               RecallResult resultCallback, ShareType sharetype) {
    // At least 1: a size of 0 would keep `i` from advancing, and a negative one would become a
    // huge unsigned value. With 120 friends and a size of 50, `i` takes 0, 50 and 100, which gives
    // batches of 50, 50 and 20.
    const std::size_t size = static_cast<std::size_t>(std::max(1, _quiet->MaxQuietSendCountOnce()));
    auto batches = std::make_shared<std::vector<Batch>>();
    for (std::size_t i = 0; i < selectFriendList.size(); i += size) {
        Batch batch;
        for (std::size_t j = i; j < std::min(i + size, selectFriendList.size()); ++j) {
            const auto& friendData = selectFriendList[j];
            if (!batch.uidText.empty()) batch.uidText += ",";
            batch.uidText += std::to_string(friendData ? friendData->Uid() : 0);
            batch.friends.push_back(friendData);
        }
        batches->push_back(std::move(batch));
    }
    // An empty selection ends here, and resultCallback is not called. SendBatch can thus count on
    // a first batch.
    if (batches->empty()) return;
    if (engine::Application::isEditor()) {
        // In the editor no quiet message goes out; every batch is reported to the server at once,
        // as if its message had succeeded.
        for (const Batch& batch : *batches) StartRoutine(RequestRecall(batch, isSelectAll, resultCallback));
        return;
    }
    SendBatch(std::move(batches), 0, isSelectAll, std::move(resultCallback), sharetype);
}

void RecallMgr::SendBatch(Batches batches, std::size_t index, bool isSelectAll, RecallResult resultCallback,
                          ShareType type) {
    // Ends the chain: three batches run as index 0, 1 and 2, and the call with 3 stops.
    if (index >= batches->size()) return;
    engine::Ref<RecallMgr> self(this);
    // The answer may come after this call has returned, so the lambda shares ownership of the
    // batches and copies the other arguments, while `self` tells whether the manager is still
    // there.
    auto onResult = [self, batches, index, isSelectAll, resultCallback, type](const PlatformSocialResult& result) {
        // A failed or cancelled message drops its batch and every later one.
        if (!self || !result.IsSucc()) return;
        self->StartRoutine(self->RequestRecall((*batches)[index], isSelectAll, resultCallback));
        // The next message goes out at once, not after this batch's reply.
        self->SendBatch(batches, index + 1, isSelectAll, resultCallback, type);
    };
    _quiet->SendQuiet(type, (*batches)[index].friends, std::move(onResult));
}

// `batch` is taken by value because the coroutine outlives the call that started it and reads
// uidText again after the reply.
engine::Routine RecallMgr::RequestRecall(Batch batch, bool isSelectAll, RecallResult resultCallback) {
    engine::Ref<RecallMgr> self(this);
    std::shared_ptr<HTTPOperation> op =
        HTTP::Submit(RecallPath, FormOf({{"fuid", batch.uidText}, {"isSendAll", isSelectAll ? "1" : "0"}}), true);
    co_await HTTP::YieldReturnOperation(op, true);
    if (!self) co_return;
    const Json* reply = Reply(op);
    if (Ret(reply) != 0) co_return;
    // The day is marked as fully recalled only when a select-all reply carries "data". Without it
    // the recall still counts as accepted and reaches the report and the callback.
    if (isSelectAll && reply->contains("data")) {
        data.hasRecallAllToday = true;
        RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo((*reply)["data"]));
    }
    Report(isSelectAll ? ReportAction::OneKeySend : ReportAction::SendSeparately);
    if (resultCallback) resultCallback(isSelectAll, batch.uidText);
}

// ---- rewards ----

engine::Routine RecallMgr::GetStageReward(int index) {
    engine::Ref<RecallMgr> self(this);
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(StagePath, FormOf({{"num", std::to_string(index)}}), false);
    co_await HTTP::YieldReturnOperation(op, true);
    if (!self) co_return;
    const Json* reply = Reply(op);
    const int ret = Ret(reply);
    // A claim can be refused with ret 0 and "success" false. "success" is read only once ret is 0,
    // which is when the reply is known to exist. Either refusal leaves the stage statuses as they
    // were.
    if (ret != 0 || !JsonUtils::GetBool(*reply, "success")) {
        // A lost reply had its tip from the request layer, which reads the stages back.
        if (!op->OutcomeUnknown()) ErrorCodeHelper::ProcessErrorCodeGenerally(ret, LogTag);
        co_return;
    }
    // The statuses change first, because the red point and the panel listeners read them.
    data.RefreshStageInfo(*reply, index);
    RefreshRedPoint();
    EventCenter::Invoke(EventNames::RefreshRecallPanel);
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(JsonUtils::GetJson(*reply, "data"));
    info->MultipleWithBox("");
    RewardMgr::DisplayRewardOf(info);
}

// `id` names the reward to the server, while `index` is the entry's place in hasRecallFriendList;
// the two are not checked against each other.
engine::Routine RecallMgr::GetRecallFriendReward(std::int32_t id, int index) {
    engine::Ref<RecallMgr> self(this);
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(ReturnPath, FormOf({{"id", std::to_string(id)}}), true);
    co_await HTTP::YieldReturnOperation(op, true);
    if (!self) co_return;
    const Json* reply = Reply(op);
    if (Ret(reply) != 0) co_return;
    // The reply stays with the operation while the display runs.
    if (reply->contains("data")) {
        RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo((*reply)["data"]);
        info->SetMaskAlpha(0.8f);
        RewardMgr::DisplayRewardOf(info);
        co_await info->WaitForComplete();
        if (!self) co_return;
    }
    // A reply with 1 of 20 shows no tip, one with 20 of 20 does. When both counts are missing the
    // tip shows too.
    if (JsonUtils::GetInt(*reply, "totalCall") >= JsonUtils::GetInt(*reply, "maxCall"))
        TopTip::ShowTopTip(Language::GetText(LimitTipKey), TipSeconds);
    // A reset while the reward showed leaves nothing to take out.
    if (index >= 0 && index < static_cast<int>(data.hasRecallFriendList.size()))
        data.hasRecallFriendList.erase(data.hasRecallFriendList.begin() + index);
    RefreshRedPoint();
    EventCenter::Invoke(EventNames::RefreshRecallPanel);
    if (MessageCenterMgr* messages = MessageCenterMgr::Instance()) messages->OnRecallRewardClaimed(id);
}

// ---- red point ----

bool RecallMgr::IsShowRedPoint() const {
    // Until a list has arrived the red point is lit, so it also lights up after each reset.
    if (!data.IsDataBack) return true;
    // hasCheckDetail silences only the recallable friends; waiting return rewards and claimable
    // stages still light the point.
    if (!data.canRecallFriendList.empty() && !hasCheckDetail) return true;
    if (!data.hasRecallFriendList.empty()) return true;
    return std::any_of(data.recallStageStatusList.begin(), data.recallStageStatusList.end(),
                       [](RewardStatus status) { return status == RewardStatus::CanGet; });
}

void RecallMgr::RefreshRedPoint() {
    if (auto* centre = activity::ActivityCenterMgr::Instance())
        centre->RefreshActivityNotice(activity::ActivityName::CallBack);
}

// ---- the record ----

bool ActivityDataCallback::IsShowAble() const { return !Global::IsAppVerify; }

bool ActivityDataCallback::IsShowNotice() const {
    // Without a manager there is no notice, although a manager without data would show one.
    RecallMgr* mgr = RecallMgr::Instance();
    return mgr && mgr->IsShowRedPoint();
}

void ActivityDataCallback::OnInitData() {
    // The routine runs on the proxy and not on the manager, so it relies on its own `self` check
    // if the manager goes away.
    if (RecallMgr* mgr = RecallMgr::Instance()) CoroutineProxy::Start(mgr->RequestData());
}

}  // namespace game
