#pragma once
// One row of the puzzle's message list ("pic/sendMessage/"): a piece received from a
// friend or from the game, a piece given, or a trade in one of its states; and the
// list's order: open requests the player sent, then open requests he received, then
// the rest, each group by time, earlier first.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/JsonUtils.h"
#include "ui/OnlineInformData.h"

namespace game {
class FriendData;
}

namespace game::puzzle {

enum class PuzzleMsgType : std::int32_t { None = 0, Acquire = 1, Send = 2, AcquireFromSystem = 3, Trade = 4 };
enum class SexType : std::int32_t { Man = 0, WoMan = 1 };

class PuzzleMsgData {
public:
    explicit PuzzleMsgData(const Json& json);
    PuzzleMsgData() = default;

    std::shared_ptr<FriendData> friendData;
    SexType sex = SexType::WoMan;
    std::int64_t time = 0;
    std::string msgRemainSeconds;
    std::int32_t remainSeconds = 0;
    std::int32_t expectId = 0;
    std::int32_t selfPuzzleId = 0;
    FriendTradeType tradeType = FriendTradeType::None;
    PuzzleMsgType msgType = PuzzleMsgType::None;
    bool showRemainTime = false;

    // The group a row sorts in: 0 an open request the player sent, 1 one he received, 2
    // anything else.
    std::int32_t SortGroup() const;
    // A strict weak order: by group, then by time, earlier first.
    static bool SortMsg(const PuzzleMsgData& x, const PuzzleMsgData& y);
    // Parses the reply's "data" (a missing or non-array one is an empty list) and sorts.
    static std::vector<PuzzleMsgData> ParseList(const Json& reply);
    // The row's description key and whether its text is the large one; empty for rows
    // that show none.
    std::string DescriptionKey() const;
};

}  // namespace game::puzzle
