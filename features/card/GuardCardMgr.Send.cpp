// Sending cards to friends, the card messages, and the trade hub's card source.

#include <algorithm>

#include "assets/TopTip.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/URLs.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "core/Utils.Time.h"
#include "core/WWWForm.h"
#include "features/card/GuardCardMgr.h"
#include "features/card/ICardWindows.h"
#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/social/QuietMgr.h"
#include "features/social/trade/ITradeSourceHandler.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "state/NewDays.h"
#include "struct.pb.h"
#include "ui/WindowManager.h"

namespace game {

namespace {

// UserPrefs key behind MsgNoticeNum and SetMsgNoticeNum; renaming it makes the count read as 0
// again.
constexpr const char* kMsgNoticeNumKey = "GuardCardMsgNum";

// What the trade hub's friend list asks of the card source.
class GuardCardTradeSource final : public ITradeSourceHandler {
public:
    std::vector<FriendType> SendFriendTypes() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->SendFriendTypes() : std::vector<FriendType>{};
    }
    // Hands out the manager's own map by reference, so a write through it changes the counts the
    // manager holds. Without a manager the reference goes to _empty, because a reference has to be
    // bound to something that outlives the call.
    std::map<UserId, std::int32_t>& TradeCountDict() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->SendCountDict() : _empty;
    }
    std::int32_t OwnedCount(std::int32_t cardId) override { return Card(cardId) ? Card(cardId)->TotalNum : 0; }
    std::int32_t ReceivedCount(std::int32_t cardId) override { return Card(cardId) ? Card(cardId)->ReceiveNum : 0; }
    // Asking has a side effect: the manager's IsDataBack starts the table or data request that is
    // still needed, so a caller that polls this also drives the load.
    bool IsDataBack() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr && mgr->IsDataBack(CardType::GuardCard);
    }
    bool SendsOwnGift() override { return true; }
    engine::Routine SendGift(UserId fuid, std::int32_t cardId, std::string src, GiftCallback callback,
                             std::string msgId) override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        if (!mgr) co_return;
        FriendMgr* friends = FriendMgr::Instance();
        // With no friend manager, a record built from the id alone is enough, as the request posts
        // just the uid. If the lookup gives null, RequestSendCard returns without posting and
        // without running the callback.
        auto friendData = friends ? friends->GetFriendByUid(fuid) : std::make_shared<FriendData>(fuid);
        co_await mgr->RequestSendCard(friendData, cardId, std::move(callback), std::move(src), std::move(msgId));
    }
    engine::Routine ReadBack() override {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->ReadBackCards() : engine::Routine();
    }

private:
    // Null only when there is no manager: for an unknown id GetCardData makes a new record, so the
    // two counts above then come from that record.
    static GuardCardCardPtr Card(std::int32_t cardId) {
        GuardCardMgr* mgr = GuardCardMgr::Instance();
        return mgr ? mgr->GetCardData(cardId, "guardCard") : nullptr;
    }
    std::map<UserId, std::int32_t> _empty;
};

}  // namespace

// The source stores no manager pointer and looks up Instance() on each call, so it never holds one
// that has gone stale.
void GuardCardMgr::RegisterTradeSource() {
    TradeSystemMgr::RegisterSource(TradeSource::GuardCard, std::make_shared<GuardCardTradeSource>(), this);
}

// The window includes its start and excludes its end. Both bounds begin at 0, so this is false
// until ParseSendInfo has run.
bool GuardCardMgr::IsSendable() const {
    const std::int64_t now = NewDays::LocalTimeStamp();
    return now >= _sendStartTimestamp && now < _sendEndTimestamp;
}

void GuardCardMgr::ParseSendInfo(const pb::GuardCardInfoRsp& rsp) {
    _maxSendTimes = static_cast<int>(rsp.sendmax());
    _sendTimesToday = static_cast<int>(rsp.sendtimes());
    const std::int64_t now = NewDays::LocalTimeStamp();
    // The reply gives offsets from the present, not absolute times. With now 1000, a start of 50
    // and an end of 500, the window runs from 1050 up to 1500. IsSendable reads the same clock, so
    // a constant error in the device's time cancels out.
    _sendStartTimestamp = now + rsp.sendstarttime();
    _sendEndTimestamp = now + rsp.sendendtime();
    sendFriendTypes = FriendMgr::ParseFriendType(rsp.sendfrdtype());
    for (const pb::GuardCardSendItem& item : rsp.sendcntlist())
        sendCountDict[static_cast<UserId>(item.fuid())] = static_cast<std::int32_t>(item.count());
}

void GuardCardMgr::OnNewDays() { _sendTimesToday = 0; }

// The result reaches the caller through the callback, for a refusal as well as a success. A null
// friend or a reply that can't be read ends the routine without calling it.
engine::Routine GuardCardMgr::RequestSendCard(std::shared_ptr<FriendData> friendData, int cardId, SendCallback callback,
                                              std::string src, std::string msgId) {
    if (!friendData) co_return;
    auto form = std::make_shared<WWWForm>();
    form->AddField("fuid", std::to_string(friendData->Uid()));
    form->AddField("cardId", std::to_string(cardId));
    form->AddField("src", src);
    form->AddField("fysendMsgID", msgId);
    auto operation = HTTP::Submit(URLs::GuardCardSend, form, true);
    co_await HTTP::YieldReturnOperation(operation, true);
    const auto* rsp = operation->GetProtoData<pb::GuardCardSendRsp>();
    if (!rsp) co_return;
    const int ret = rsp->ret();
    // Runs before the local changes below, so the callback still sees the old card count and the
    // old SendTimesToday.
    if (callback) callback(ret == 0, ret, rsp->fysendaddctb());
    if (ret != 0) co_return;
    TopTip::ShowTopTip(Language::GetText("GuardCard.Tips.SendSuccess"), 2);
    ++_sendTimesToday;
    GuardCardCardPtr card = GetCardData(cardId, "guardCard");
    // Updates the local record at once instead of asking the server for the counts again.
    // GetCardData never returns null, so no check is needed here.
    card->RefreshNum(-1, 0);
    // Tested after the count has changed: sending the last spare copy is what can make the card
    // unsendable, and the open friend list then has nothing left to offer.
    if (!card->IsSendable()) Services::Get<ICardWindows>().CloseTradeFriendList();
    if (friendData->IsType({FriendType::FBandTencent}))
        QuietMgr::SendQuiet(ShareType::GuardCardSend, friendData, {}, false, ShareActive::Invite);
}

// The callback gets a list in every outcome; an empty one can mean no messages, no reply or a
// refused request.
engine::Routine GuardCardMgr::RequestGuardCardMessageList(std::function<void(MessageList)> callback) {
    auto operation = HTTP::Submit(URLs::GetGuardCardMessage, std::make_shared<WWWForm>(), true);
    co_await operation;
    MessageList list;
    const auto* rsp = operation->GetProtoData<pb::GuardCardMessageRsp>();
    if (rsp && rsp->ret() == 0) {
        for (const pb::GuardCardMessageItem& item : rsp->list())
            list.push_back(std::make_shared<pb::GuardCardMessageItem>(item));
        // Oldest first. The stable sort keeps messages with equal times in the order the server
        // sent them.
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a->time() < b->time(); });
    }
    if (callback) callback(std::move(list));
}

GuardCardMgr::MessageRow GuardCardMgr::DescribeMessage(const pb::GuardCardMessageItem& message) {
    MessageRow row;
    row.timeText = Utils::GetTimeStringBeforeNow(message.time());
    // This pair marks the universal-card notice, which has no friend and no real card to look up,
    // so the row returns early with its content empty.
    if (message.fuid() == 0 && message.cardid() == 1) {
        row.universalCard = true;
        return row;
    }
    FriendMgr* friends = FriendMgr::Instance();
    const auto uid = static_cast<UserId>(message.fuid());
    auto friendData = friends ? friends->GetFriendByUid(uid) : std::make_shared<FriendData>(uid);
    const std::string friendName = friendData ? friendData->Name() : std::string();
    const std::string cardName = GetCardData(static_cast<int>(message.cardid()), "guardCard")->Name();
    if (message.type() == 1)
        row.content = Language::GetText("GuardCard.Msg.ReceiveFriendCard", friendName, cardName);
    else if (message.type() == 0)
        row.content = Language::GetText("GuardCard.Msg.SendFriendCard", friendName, cardName);
    return row;
}

// Kept in UserPrefs rather than in a member, and 0 when nothing has been stored.
int GuardCardMgr::MsgNoticeNum() const { return UserPrefs::GetInt(kMsgNoticeNumKey, 0); }

void GuardCardMgr::SetMsgNoticeNum(int value) { UserPrefs::SetInt(kMsgNoticeNumKey, value); }

}  // namespace game
