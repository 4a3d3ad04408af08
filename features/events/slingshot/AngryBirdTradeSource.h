#pragma once
// The slingshot game's pictures ("baby", kinds 1 to 6) as the trade hub and the union's
// donation rows see them: counts, friend kinds, trades per friend, and the sends the
// game posts itself ("slingshot/send/").

#include "features/social/trade/ITradeSourceHandler.h"

namespace game::slingshot {

class AngryBirdTradeSource final : public ITradeSourceHandler {
public:
    std::vector<FriendType> SendFriendTypes() override;
    std::map<UserId, std::int32_t>& TradeCountDict() override;
    std::int32_t ValidHour() override;
    std::int32_t OwnedCount(std::int32_t subKey) override;
    std::int32_t ReceivedCount(std::int32_t subKey) override;
    bool IsDataBack() override;
    std::int32_t PropKindCount() override;
    bool IsAllFriendSendProp(std::int32_t index) override;
    void OnExchangeRequested(const std::shared_ptr<FriendData>& friendData, std::int32_t selfPropId) override;
    void OnExchangeAnswered(const TradeInfo& info, bool accept) override;
    bool SendsOwnGift() override { return true; }
    engine::Routine SendGift(UserId fuid, std::int32_t subKey, std::string src, GiftCallback callback,
                             std::string msgId) override;
    engine::Routine ReadBack() override;
};

}  // namespace game::slingshot
