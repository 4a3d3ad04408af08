/*
 * Answers the trade and gift interface from the slingshot event's context. Reads go to its Data,
 * finished exchange steps are passed to the view if one is present, and sending a gift is handed
 * to Data as a coroutine.
 */
#include "features/events/slingshot/AngryBirdTradeSource.h"

#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdView.h"

namespace game::slingshot {

namespace {
AngryBirdData& Data() { return AngryBirdContext::Instance()->Data; }
}  // namespace

std::vector<FriendType> AngryBirdTradeSource::SendFriendTypes() { return Data().sendFriendTypes; }
// Hands out the live map, so a caller's changes land in the context's data, whereas the friend
// types above are returned as a copy.
std::map<UserId, std::int32_t>& AngryBirdTradeSource::TradeCountDict() { return Data().tradeCountDict; }
std::int32_t AngryBirdTradeSource::ValidHour() { return Data().tradeMsgValidTime; }
std::int32_t AngryBirdTradeSource::OwnedCount(std::int32_t subKey) { return Data().OwnedCount(subKey); }

std::int32_t AngryBirdTradeSource::ReceivedCount(std::int32_t subKey) {
    const AngryBirdData& data = Data();
    // Keys count from 1, so key 1 reads slot 0 and PropCount the last. Keys outside that range, or
    // a call before the data has arrived, give 0.
    if (!data.IsDataBack || subKey < 1 || subKey > AngryBirdData::PropCount) return 0;
    return data.friendSendProps[static_cast<std::size_t>(subKey - 1)];
}

bool AngryBirdTradeSource::IsDataBack() { return Data().IsDataBack; }
std::int32_t AngryBirdTradeSource::PropKindCount() { return AngryBirdData::PropCount; }
bool AngryBirdTradeSource::IsAllFriendSendProp(std::int32_t index) { return Data().IsAllFriendSendProp(index); }

void AngryBirdTradeSource::OnExchangeRequested(const std::shared_ptr<FriendData>& friendData, std::int32_t selfPropId) {
    // The view may be absent, and the notice is then dropped.
    if (AngryBirdView* view = AngryBirdContext::Instance()->View.get()) view->AngryBirdTradeSucc(selfPropId, friendData);
}

void AngryBirdTradeSource::OnExchangeAnswered(const TradeInfo& info, bool accept) {
    if (AngryBirdView* view = AngryBirdContext::Instance()->View.get()) view->RequestChangeTradeSucc(info, accept);
}

engine::Routine AngryBirdTradeSource::SendGift(UserId fuid, std::int32_t subKey, std::string src, GiftCallback callback,
                                               std::string msgId) {
    // Kept in the coroutine's frame, so the whole send works with the context found at its start.
    auto context = AngryBirdContext::Instance();
    co_await context->Data.SendFriendProp(fuid, subKey, std::move(src), std::move(callback), std::move(msgId));
}

// Instance() would make a context the game has not entered.
engine::Routine AngryBirdTradeSource::ReadBack() {
    // Without a context the caller still receives a Routine, an empty one.
    return AngryBirdContext::HasInstance() ? AngryBirdContext::Instance()->ReadBack() : engine::Routine{};
}

}  // namespace game::slingshot
