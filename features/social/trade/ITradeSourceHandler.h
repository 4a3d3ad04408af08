#pragma once
// What the trade hub asks of a feature that owns tradable props (the puzzle, the
// slingshot game, the guard cards, the order missions, the mine). Each feature registers
// its handler with TradeSystemMgr::RegisterSource when it lands; the hub keeps no counts
// of its own. Defaults answer as a feature with nothing to trade.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/FriendEntry.h"
#include "core/UserId.h"
#include "engine/Routine.h"

namespace game {

class FriendData;
class TradeInfo;

class ITradeSourceHandler {
public:
    // (success, the reply's "ret", the reply's "fySendAddCtb").
    using GiftCallback = std::function<void(bool, std::int32_t, std::int32_t)>;

    virtual ~ITradeSourceHandler() = default;

    // ---- the friend list ----
    virtual std::vector<FriendType> SendFriendTypes() { return {}; }
    // The feature's own per-friend counts, changed in place as trades happen.
    virtual std::map<UserId, std::int32_t>& TradeCountDict() = 0;
    // Hours a pending exchange stays valid.
    virtual std::int32_t ValidHour() { return 0; }

    // ---- counts ----
    // Copies owned of the prop, and of those the copies received from friends.
    virtual std::int32_t OwnedCount(std::int32_t /*subKey*/) { return 0; }
    virtual std::int32_t ReceivedCount(std::int32_t /*subKey*/) { return 0; }
    // The feature's data has arrived; how many kinds of prop it has.
    virtual bool IsDataBack() { return false; }
    virtual std::int32_t PropKindCount() { return 0; }
    // Every copy of the prop came from friends (the feature's own index rule).
    virtual bool IsAllFriendSendProp(std::int32_t /*index*/) { return false; }

    // ---- hand-ons after a successful request ----
    virtual void OnExchangeRequested(const std::shared_ptr<FriendData>& /*friendData*/, std::int32_t /*selfPropId*/) {}
    virtual void OnExchangeAnswered(const TradeInfo& /*info*/, bool /*accept*/) {}
    virtual void OnGiftSent(const std::shared_ptr<FriendData>& /*friendData*/, std::int32_t /*subKey*/) {}
    // A feature that sends its gifts itself (the puzzle, the slingshot game).
    virtual bool SendsOwnGift() { return false; }
    virtual engine::Routine SendGift(UserId fuid, std::int32_t subKey, std::string src, GiftCallback callback,
                                     std::string msgId);
    // After an exchange, an answer or a gift of the prop whose reply was lost: reads the
    // feature's props and trades back as its own info reply does (by default nothing: the
    // hub reads the player's state).
    virtual engine::Routine ReadBack();

    // ---- pushes (forwarded only to the features that count from them) ----
    virtual void OnReceiveFriendSend(UserId /*fuid*/, std::int32_t /*subKey*/) {}
    virtual void OnReceiveTradeStateChange(std::int32_t /*state*/, const std::shared_ptr<FriendData>& /*friendData*/,
                                           std::int32_t /*friendProp*/, std::int32_t /*ownProp*/) {}

    // ---- the guard cards' send confirmation, which replaces both panels ----
    virtual void ShowSendConfirm(const std::shared_ptr<FriendData>& /*friendData*/, std::int32_t /*cardId*/) {}
};

}  // namespace game
