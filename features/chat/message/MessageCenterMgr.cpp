/*
 * Keeps the message centre's two lists, system messages and mails, along with the counts behind
 * the menu's badge. The lists come from one server request, shared by those who ask while it runs,
 * and OnRequestDataResult decides whether a reply fills or empties them. Pushes and claims adjust
 * the counts locally between fetches, and EventCenter tells the window and the badge to redraw.
 * Claims go out as separate routines and change local state only after a good reply. Mails read
 * are collected and reported together when the window closes.
 */
#include "features/chat/message/MessageCenterMgr.h"

#include <algorithm>

#include "assets/IActivity.h"
#include "assets/TopTip.h"
#include "cmd.pb.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/JsonUtils.h"
#include "core/KTDebug.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/Utils.Platform.h"
#include "core/WWWForm.h"
#include "features/chat/message/IRecallState.h"
#include "features/hud/IMenuNotices.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/reward/RewardMgr.h"
#include "features/settings/ISubmitEmail.h"
#include "features/settings/SettingsWinParams.h"
#include "features/social/friends/FriendSendEnergyMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/ReadBacks.h"
#include "net/PushDispatch.h"
#include "state/GameStateMgr.h"
#include "state/IGameRefresh.h"
#include "state/GameTask.h"
#include "state/TaskManager.h"
#include "ui/InformData.h"
#include "ui/UIInform.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

constexpr float TipSeconds = 2;

bool Good(const pb::RpcRspHead* head) { return head && head->code() == 0; }

template <class Rsp>
const Rsp* GoodReply(const RpcOperation<Rsp>& op) {
    // Null stands for three failures alike: no reply, a reply without a head, and a head code
    // other than 0.
    const Rsp* rsp = op.Reply();
    return rsp && rsp->has_head() && Good(&rsp->head()) ? rsp : nullptr;
}

std::shared_ptr<WWWForm> Form(const char* name, const std::string& value) {
    auto form = std::make_shared<WWWForm>();
    form->AddField(name, value);
    return form;
}

// The form reply's "ret", or the unknown code without a reply.
int Ret(const std::shared_ptr<HTTPOperation>& op) {
    const std::shared_ptr<Json>& reply = op ? op->GetJsonData() : nullptr;
    // Callers test only for 0, so UnknowErrorCode must not be 0: GetInviteReward dereferences the
    // JSON once it sees that value.
    return reply && !op->IsFailed() ? JsonUtils::GetRequestRet(*reply) : HTTP::UnknowErrorCode;
}

engine::Routine OpenWindow() {
    // Without a UIManager the routine ends having opened nothing, and its caller gets no sign of
    // it.
    if (UIManager* ui = UIManager::Instance()) co_await ui->OpenWin(WinID::UIMessageCenter);
}

}  // namespace

// The side menu's badge and entry.
class MessageCenterMgr::Notices final : public IMenuNotices {
public:
    explicit Notices(MessageCenterMgr& mgr) : _mgr(mgr) {}
    // The friends' free spins are the gifting manager's.
    bool FreeSpinsWaiting() override {
        FriendSendEnergyMgr* gifts = FriendSendEnergyMgr::Instance();
        return gifts && gifts->NeedShowNotice();
    }
    int SystemRewardCount() override { return _mgr.systemRewardCount; }
    int CanHandleMailCount() override { return _mgr.canHandleMailCount; }
    engine::Routine ShowMessageCenter() override {
        engine::Ref<MessageCenterMgr> mgr(&_mgr);
        co_await mgr->ShowByClick(true);
    }

private:
    MessageCenterMgr& _mgr;
};

void MessageCenterMgr::OnAwake() {
    // Services is handed a reference to this object, so the member has to keep it alive while the
    // menu may use it.
    _notices = std::make_shared<Notices>(*this);
    Services::Provide<IMenuNotices>(*_notices, this);
    // The handler holds an engine::Ref and tests it on each push, so a push arriving after the
    // manager has gone does nothing.
    PushDispatch::Register(
        BroadcastMsgType::NewMessage,
        [self = engine::Ref<MessageCenterMgr>(this)](const Json& frame) {
            if (self) self->OnNewMessagePush(frame);
        },
        this);
    ReadBacks::Register({"cmd 3700503", "userinvite/eachReward/"}, this, [this] { return ReadBackRoutine(); });
}

engine::Routine MessageCenterMgr::ReadBackRoutine() {
    engine::Ref<MessageCenterMgr> self(this);
    // Must come before RequestData(false), which sends nothing while the data counts as fresh.
    needFreshData = true;
    co_await RequestData(false);
    if (!self) co_return;
    // The window shows the lists it was opened with until told.
    if (IsDataBack) {
        EventCenter::Invoke(EventNames::OnHandleMessageData);
        EventCenter::Invoke(EventNames::OnHandleMailData);
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
    }
    // The game refresh runs even when the list request failed; only the manager's own
    // disappearance stops it.
    co_await Services::Get<IGameRefresh>().UpdateGame();
}

void MessageCenterMgr::OnNewMessagePush(const Json& frame) {
    // The push brings no record, only word that there is one. The count is raised here at once for
    // the badge, and the record itself comes with the next fetch, which this flag allows.
    needFreshData = true;
    const int kind = JsonUtils::GetInt(frame, "userMsgType");
    if (kind == MailData::MailType) {
        ++canHandleMailCount;
    } else if (kind == static_cast<int>(MessageDataType::RecallReward)) {
        // Without the recall running the push changes no counter.
        if (Services::Get<IActivity>().IsActivityShow("callBack", false)) {
            Services::Get<IRecallState>().ResetData();
            ++systemRewardCount;
        }
    } else {
        ++systemRewardCount;
    }
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    // Tested on a field of its own, so the energy gift notice can follow whichever branch was
    // taken above.
    if (JsonUtils::GetString(frame, "type") == "regReward")
        CoroutineProxy::Start(UIInform::Show(std::make_shared<InformDataEnergyGift>()));
}

void MessageCenterMgr::OnRecallRewardClaimed(std::int32_t id) {
    // The count falls before the window is looked at, because a claim lowers the badge whether or
    // not the window is open.
    --systemRewardCount;
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->IsWinOpened(WinID::UIMessageCenter)) return;
    auto it = std::find_if(messageDataList.begin(), messageDataList.end(), [id](const std::shared_ptr<MessageData>& m) {
        // The type is compared along with the id, so a message of another type with the same id is
        // left alone.
        return m && m->Type == MessageDataType::RecallReward && m->Id == id;
    });
    if (it == messageDataList.end()) return;
    messageDataList.erase(it);
    EventCenter::Invoke(EventNames::OnHandleMessageData);
}

void MessageCenterMgr::ClearDataAndStatus() {
    messageDataList.clear();
    mailDataList.clear();
    hasEverShow = false;
    // Also releases any routine still waiting in RequestData, whose loop runs on this flag.
    IsRequestingData = false;
    systemRewardCount = 0;
    canHandleMailCount = 0;
}

// ---- fetching ----

engine::Routine MessageCenterMgr::RequestData(bool isAuto) {
    engine::Ref<MessageCenterMgr> self(this);
    // A call made while a request runs joins it instead of sending a second one. A call that is
    // not automatic returns at once while needFreshData is false, leaving the lists as they are.
    if (!IsRequestingData && (isAuto || needFreshData)) {
        // Both flags are set before the routine starts; set afterwards, they could overwrite the
        // result of one that had already got its reply.
        IsRequestingData = true;
        IsDataBack = false;
        // On the manager, so that the reply is applied even when the asker stops.
        _listRequest = StartRoutine(RequestList(isAuto));
    }
    // Waits frame by frame for the shared request. Leaving the loop does not mean success, so
    // callers look at IsDataBack afterwards. The Ref is tested first, since the manager may go
    // during a wait.
    while (self && self->IsRequestingData) {
        // A request refused its start (the manager's object inactive) or stopped on its
        // way never clears the flag itself: it failed.
        if (!self->_listRequest.IsRunning()) {
            self->IsRequestingData = false;
            break;
        }
        co_await engine::NextFrame{};
    }
}

engine::Routine MessageCenterMgr::RequestList(bool isAuto) {
    pb::MsgCenterListReq req;
    req.set_messagetype(isAuto ? 1 : 0);
    KTDebug::LogInfo(LogTag, std::string("List request, MessageType ") + (isAuto ? "1" : "0"));
    auto op = HTTP::Call<pb::CMD_MESSAGE_CENTER_LIST_REQ>(req, true);
    co_await op;
    // The reply is applied before IsRequestingData falls, so the routines waiting in RequestData
    // find the new lists when they go on.
    if (const auto* rsp = GoodReply(op)) OnRequestDataResult(isAuto, *rsp);
    IsRequestingData = false;
}

void MessageCenterMgr::OnRequestDataResult(bool isAuto, const pb::MsgCenterListRsp& reply) {
    IsDataBack = true;
    // After an automatic fetch the data still counts as stale, so the next click fetches again;
    // after a requested one it is fresh until a push or a read-back.
    needFreshData = isAuto;
    // Only the low 32 bits are the items' reference time.
    const auto serverTime = static_cast<std::uint32_t>(reply.servertime());
    // An automatic reply is used only until the window has been shown once. After that the lists
    // are emptied and the two counts keep their values, so the badge does not change.
    const bool take = !isAuto || !hasEverShow;
    // Noted before the lists are cleared, so that the events at the end go out only for a list
    // that really lost rows.
    const bool hadMessages = !messageDataList.empty();
    const bool hadMails = !mailDataList.empty();
    messageDataList.clear();
    if (reply.messagelist_size() > 0 && take) {
        MessageData::Parsed parsed = MessageData::ParseData(reply.messagelist(), serverTime);
        messageDataList = std::move(parsed.records);
        systemRewardCount = parsed.systemRewardCount;
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
    }
    mailDataList.clear();
    if (reply.maillist_size() > 0 && take) {
        MailData::Parsed parsed = MailData::ParseData(reply.maillist(), serverTime);
        mailDataList = std::move(parsed.records);
        canHandleMailCount = parsed.canHandleMailCount;
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
    }
    // An automatic fetch after the window was shown empties the lists: an open window
    // must drop the rows it still shows (a tap on one would claim a record no longer held).
    if (!take) {
        if (hadMessages) EventCenter::Invoke(EventNames::OnHandleMessageData);
        if (hadMails) EventCenter::Invoke(EventNames::OnHandleMailData);
    }
}

// ---- showing ----

engine::Routine MessageCenterMgr::ShowAuto() {
    engine::Ref<MessageCenterMgr> self(this);
    co_await RequestData(true);
    if (!self) co_return;
    // Messages alone open the window by themselves; a reply holding only mails does not. The
    // opening is queued as a task that AutoShowPredicate holds back until the game state allows
    // it.
    if (!hasEverShow && IsDataBack && !messageDataList.empty())
        GameTask::Create(OpenWindow(), &MessageCenterMgr::AutoShowPredicate, AutoShowPriority)->Invoke();
}

bool MessageCenterMgr::AutoShowPredicate() {
    GameStateMgr* states = GameStateMgr::Instance();
    // False without a GameStateMgr, so the automatic window does not open before the game states
    // exist.
    return states && states->ContentEnabled().Value() && TaskPredicate::IsAlmostPlayOrIsland();
}

engine::Routine MessageCenterMgr::ShowByClick(bool needRequestData) {
    UIManager* ui = UIManager::Instance();
    if (!ui) co_return;
    CoroutineProxy::Start(ui->CreateWin(WinID::UIMessageCenter, false));
    // Started but not awaited, so the window does not wait for the server before it opens.
    if (needRequestData) CoroutineProxy::Start(RequestData(false));
    co_await ui->OpenWin(WinID::UIMessageCenter);
}

// Mails read while the window was open are reported in one request here, not one by one from
// ReadMail.
void MessageCenterMgr::OnWinClose() { StartRoutine(ReportMailStatus()); }

// ---- claims ----

engine::Routine MessageCenterMgr::GetReward(std::int32_t id, std::function<void(bool)> callback, int rewardType) {
    pb::MsgCenterRewardReq req;
    req.add_messageid(id);
    auto op = HTTP::Call<pb::CMD_MESSAGE_CENTER_REWARD_REQ>(req, true);
    co_await HTTP::YieldReturnOperation(op, true);
    const auto* rsp = GoodReply(op);
    // The callback, if there is one, is called exactly once on either path, before any reward is
    // displayed.
    if (!rsp) {
        if (callback) callback(false);
        co_return;
    }
    if (callback) callback(true);
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(&rsp->rewards());
    info->MultipleWithBox("");
    RewardMgr::DisplayRewardOf(info);
    const bool systemReward = rewardType == static_cast<int>(MessageDataType::SystemReward1) ||
                              rewardType == static_cast<int>(MessageDataType::SystemReward2);
    // Other rewards update the badge at once and end here. The two system reward types wait until
    // the display is finished, so the email panel does not come up over it.
    if (!systemReward) {
        EventCenter::Invoke(EventNames::UpdateNoticeNum);
        co_return;
    }
    co_await info->WaitForComplete();
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
    Services::Get<ISubmitEmail>().ShowSubmitEmailPanel(SubmitEmailWinParams::SystemReward, {});
}

void MessageCenterMgr::OnGetMessageReward(const std::shared_ptr<MessageData>& message) {
    // Removes the record by pointer, so the caller must pass the very object held in the list.
    std::erase(messageDataList, message);
    --systemRewardCount;
    // With 2 left before the claim, 1 remains and the list is redrawn; with 1 left, 0 remains and
    // the window is closed instead.
    if (systemRewardCount <= 0) {
        if (UIManager* ui = UIManager::Instance()) ui->CloseWin(WinID::UIMessageCenter);
        return;
    }
    EventCenter::Invoke(EventNames::OnHandleMessageData);
}

engine::Routine MessageCenterMgr::GetInviteReward(std::string uid, std::function<void(bool)> callback) {
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(InviteRewardPath, Form("fuid", uid), true);
    co_await HTTP::YieldReturnOperation(op, true);
    // Ret gives 0 only when there is a JSON reply, which is what makes the dereference below
    // valid.
    const int ret = Ret(op);
    if (callback) callback(ret == 0);
    if (ret != 0) co_return;
    const Json& reply = *op->GetJsonData();
    // This claim was the last one allowed when the count has reached the limit, for example 5 of
    // 5.
    const bool last = JsonUtils::GetInt(reply, "rewardTimes") >= JsonUtils::GetInt(reply, "rewardLimit");
    const Json& data = JsonUtils::GetJson(reply, "data");
    RewardDisplayInfoPtr info = RewardMgr::GetRewardDisplayInfo(data);
    // The limit tip waits for the reward display to finish. The lambda holds its flag by value
    // because it may run after this routine has ended.
    info->SetCompleteCallback([last] {
        if (last) TopTip::Show(Language::GetText("GameLimit.Tips.InviteRewardLimit"), TipSeconds, {});
    });
    RewardMgr::DisplayRewardOf(info);
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
}

engine::Routine MessageCenterMgr::Ask(std::int32_t id, std::function<void()> callback) {
    engine::Ref<MessageCenterMgr> self(this);
    std::shared_ptr<HTTPOperation> op = HTTP::Submit(ReportPath, Form("id", std::to_string(id)), true);
    co_await HTTP::YieldReturnOperation(op, true);
    // On failure, or once the manager is gone, the callback is not called at all, unlike
    // GetReward, which reports false.
    if (Ret(op) != 0 || !self) co_return;
    --systemRewardCount;
    if (callback) callback();
}

void MessageCenterMgr::GetAllMailReward() {
    // The records are held as well as their ids, because mailDataList may be replaced by a fetch
    // while the claim is out.
    std::vector<std::shared_ptr<MailData>> mails;
    std::vector<std::int32_t> ids;
    for (const auto& mail : mailDataList)
        if (mail->HasReward() && !mail->hasGetReward) {
            mails.push_back(mail);
            ids.push_back(mail->id);
        }
    // Without a reward to claim, the player gets a tip and no request is sent.
    if (mails.empty()) {
        TopTip::Show(Language::GetText("UI.msg.Tips.NoMailCanGet"), TipSeconds, {});
        return;
    }
    StartRoutine(RequestAllMailReward(std::move(mails), std::move(ids)));
}

engine::Routine MessageCenterMgr::RequestAllMailReward(std::vector<std::shared_ptr<MailData>> mails,
                                                       std::vector<std::int32_t> ids) {
    pb::MsgCenterRewardReq req;
    for (std::int32_t id : ids) req.add_messageid(id);
    auto op = HTTP::Call<pb::CMD_MESSAGE_CENTER_REWARD_REQ>(req, true);
    co_await HTTP::YieldReturnOperation(op, true);
    const auto* rsp = GoodReply(op);
    // One request claims the whole set, so a failed reply leaves the mails unchanged and they can
    // be claimed again.
    if (!rsp) co_return;
    RewardMgr::DisplayRewardOf(RewardMgr::GetRewardDisplayInfo(&rsp->rewards()));
    // Marked before the events below, so that handlers redrawing the rows already see the rewards
    // as claimed.
    for (const auto& mail : mails) mail->hasGetReward = true;
    OnGetMailReward(mails);
    EventCenter::Invoke(EventNames::UpdateMailRewardStatus, ids);
    EventCenter::Invoke(EventNames::UpdateNoticeNum);
}

void MessageCenterMgr::OnGetMailReward(const std::vector<std::shared_ptr<MailData>>& mailList) {
    // A read of these mails still waiting to be reported is dropped from the next report.
    for (const auto& mail : mailList) readMailIdSet.erase(mail->id);
    // Each mail passed in must have been counted once: an unclaimed reward makes CanHandle true
    // even for a mail already read.
    canHandleMailCount -= static_cast<int>(mailList.size());
    EventCenter::Invoke(EventNames::OnHandleMailData);
}

void MessageCenterMgr::ReadMail(MailData& mail) {
    // Opening a mail again must not lower the count a second time.
    if (mail.hasRead) return;
    mail.hasRead = true;
    // A mail with a reward stays counted until OnGetMailReward takes it off. With 3 counted,
    // reading one without a reward leaves 2, while reading one with a reward still to claim leaves
    // 3.
    if (!mail.HasReward()) --canHandleMailCount;
    EventCenter::Invoke(EventNames::RefreshMessageCenterRedPoint);
    readMailIdSet.insert(mail.id);
}

engine::Routine MessageCenterMgr::ReportMailStatus() {
    // Nothing was read since the last successful report, so no request is sent.
    if (readMailIdSet.empty()) co_return;
    pb::MsgCenterMailStatusChangeReq req;
    for (std::int32_t id : readMailIdSet) req.add_messageid(id);
    auto op = HTTP::Call<pb::CMD_MESSAGE_CENTER_MAIL_CHANGE_STATUS_REQ>(req, true);
    co_await op;
    const auto* rsp = op.Reply();
    // After any failure the ids stay in the set and go out again with the report on the next
    // close.
    if (!rsp) {
        KTDebug::LogError(LogTag, "Operation proto is null");
    } else if (!rsp->has_head() || rsp->head().code() != 0) {
        KTDebug::LogError(LogTag, "Set mail status errer:" + std::to_string(rsp->has_head() ? rsp->head().code() : -1));
    } else {
        // Only the ids sent: a mail opened while the report was out waits for the next one.
        for (std::int32_t id : req.messageid()) readMailIdSet.erase(static_cast<std::int32_t>(id));
    }
}

bool MessageCenterMgr::OpenWebAddress(const std::string& url) {
    std::string scheme;
    const auto colon = url.find(':');
    // Without a colon the scheme stays empty and the test below fails on it first, so colon + 1 is
    // never used with npos.
    if (colon != std::string::npos) scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    // The scheme alone is not enough: "https:page" is refused because "//" does not follow the
    // colon.
    if ((scheme != "http" && scheme != "https") || url.compare(colon + 1, 2, "//") != 0) {
        KTDebug::LogWarning(LogTag, "Not a web address, not opened: " + url);
        return false;
    }
    Utils::OpenURL(url);
    return true;
}

}  // namespace game
