#pragma once
// One trade message of the mining pieces ("userMsg/get" with "modName" "minePiece"): a
// piece sent, or one piece offered against another, with the offer's state.

#include <cstdint>
#include <string>

#include "core/JsonUtils.h"
#include "core/UserId.h"
#include "features/social/trade/TradeTypes.h"

namespace game::mining {

enum class MinecraftMsgType : std::int32_t { None = 0, SendProp = 1, ExchangeProp = 2 };

class MinecraftMsgData {
public:
    std::int32_t MsgId = 0;
    MinecraftMsgType Type = MinecraftMsgType::None;
    std::int64_t ExpireTimestamp = 0;
    std::int64_t _createTimestamp = 0;
    UserId SourcerUid = 0;
    // A sent piece's number (index + 1); an offer's pieces as indices.
    std::int32_t SourcerPropId = 0;
    UserId ReceiverUid = 0;
    std::int32_t ReceiverPropId = 0;
    TradeSystemExchangeState ExchangeState = TradeSystemExchangeState::UnResponse;

    MinecraftMsgData() = default;
    explicit MinecraftMsgData(const Json& json);

    bool IsSourceByMe() const;
    bool IsWaiting() const {
        return Type == MinecraftMsgType::ExchangeProp && ExchangeState == TradeSystemExchangeState::UnResponse;
    }
    // The other player of the message.
    UserId OtherUid() const { return IsSourceByMe() ? ReceiverUid : SourcerUid; }
    // The row's text.
    std::string GetContent() const;
    // The list order, by one key: waiting offers first, then the later expiry (offers)
    // or creation (the rest). Messages of equal keys, the same message among them,
    // compare equal.
    static bool Sort(const MinecraftMsgData& a, const MinecraftMsgData& b);
};

}  // namespace game::mining
