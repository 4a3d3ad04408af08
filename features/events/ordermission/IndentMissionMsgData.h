#pragma once
// One trade message of the order missions ("userMsg/get" with "modName" "fruit"): a
// fruit sent as a gift, or an exchange of one fruit for another in its state; its text
// and the list's order (open exchanges first, the later expiry first; the rest by the
// later creation time).

#include <cstdint>
#include <string>
#include <vector>

#include "core/JsonUtils.h"

namespace game::ordermission {

enum class IndentMissionMsgType : std::int32_t { None = 0, SendProp = 1, ExchangeProp = 2 };
enum class TradeSystemExchangeState : std::int32_t { UnResponse = 0, Accept = 1, Refuse = 2 };

class IndentMissionMsgData {
public:
    IndentMissionMsgData() = default;
    explicit IndentMissionMsgData(const Json& json);

    std::int32_t MsgId = 0;
    IndentMissionMsgType Type = IndentMissionMsgType::None;
    std::int64_t ExpireTimestamp = 0;
    std::int64_t _createTimestamp = 0;
    std::int64_t SourcerUid = 0;
    std::int32_t SourcerPropId = 0;
    std::int64_t ReceiverUid = 0;
    std::int32_t ReceiverPropId = 0;
    TradeSystemExchangeState ExchangeState = TradeSystemExchangeState::UnResponse;

    bool IsSourceByMe() const;
    bool IsOpenExchange() const {
        return Type == IndentMissionMsgType::ExchangeProp && ExchangeState == TradeSystemExchangeState::UnResponse;
    }
    // The text's language key ("" for none) and the message text.
    std::string ContentKey() const;
    std::string GetContent() const;
    // Open exchanges first, the later expiry first; then the later creation first. A
    // strict weak order.
    static bool Before(const IndentMissionMsgData& msg1, const IndentMissionMsgData& msg2);
    // Before, except that one id compares equal to itself whatever its times; lists sort
    // by Before, as a repeated id would make this no strict weak order.
    static bool Sort(const IndentMissionMsgData& msg1, const IndentMissionMsgData& msg2);
    // The reply's messages, sorted; false when the reply is no list.
    static bool ParseList(const Json& reply, std::vector<IndentMissionMsgData>& list);
};

}  // namespace game::ordermission
