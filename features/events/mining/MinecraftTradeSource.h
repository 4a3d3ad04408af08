#pragma once
// What the trade hub and the union's donation rows ask of the mining pieces (trade source
// Minecraft, 5): the counts, the friends it trades with, and the hand-ons of trades.

#include "features/social/trade/ITradeSourceHandler.h"

namespace game::mining {

class MinecraftMgr;

class MinecraftTradeSource final : public ITradeSourceHandler {
public:
    explicit MinecraftTradeSource(MinecraftMgr& mgr) : mgr_(mgr) {}

    std::vector<FriendType> SendFriendTypes() override;
    std::map<UserId, std::int32_t>& TradeCountDict() override;
    std::int32_t ValidHour() override;
    std::int32_t OwnedCount(std::int32_t subKey) override;
    bool IsDataBack() override;
    std::int32_t PropKindCount() override;
    void OnExchangeRequested(const std::shared_ptr<FriendData>& friendData, std::int32_t selfPropId) override;
    void OnExchangeAnswered(const TradeInfo& info, bool accept) override;
    void OnGiftSent(const std::shared_ptr<FriendData>& friendData, std::int32_t subKey) override;
    void OnReceiveFriendSend(UserId fuid, std::int32_t subKey) override;
    void OnReceiveTradeStateChange(std::int32_t state, const std::shared_ptr<FriendData>& friendData,
                                   std::int32_t friendProp, std::int32_t ownProp) override;
    engine::Routine ReadBack() override;

private:
    MinecraftMgr& mgr_;
};

}  // namespace game::mining
