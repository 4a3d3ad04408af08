#pragma once
// The prop choosers' rules, shared by the trade panel and the gift panel: which props a
// source offers, which of them a side may pick, what a tap on one does, and the hint and
// copies-left lines of a slot.

#include <cstdint>
#include <map>
#include <string>

#include "features/social/trade/TradeData.h"

namespace game {

enum class PropChooseSource : std::int32_t { None = 0, Send = 1, Self = 2, Friend = 3 };

namespace TradePropChoice {

constexpr std::int32_t defaultID = -1;
constexpr std::int32_t PuzzleMax = 9;
constexpr std::int32_t AngryBirdPropMax = 6;

// What a tap on an offered prop does.
enum class PickResult { Picked, NotEnough, FromFriend, Ignored };

// One entry per kind, by sub key: puzzle pieces 1 to 9, slingshot pictures 1 to 6, fruits
// 1 to the kind count, mine pieces 0 to the kind count - 1 (shown from 1); none for guard
// cards and unknown sources.
std::map<std::int32_t, TradePropItemData> OfferedProps(TradeSource source);
// Shown in colour: a prop the side may pick (`otherPropId` is the other side's pick).
bool IsPickable(const TradePropItemData& item, PropChooseSource side, std::int32_t otherPropId);
PickResult Click(const TradePropItemData& item, PropChooseSource side, std::int32_t otherPropId);
// The tip key of a refused pick ("" for a pick or a silent refusal).
std::string RefusalTipKey(PickResult result);
// The slot's hint, by side ("" for None).
std::string ChoosePropTipKey(PropChooseSource side);
// The copies-left line of the player's side of a received request, red for 1 or fewer;
// empty elsewhere.
std::string LeftPropNumText(TradeSource source, PropChooseSource side, FriendTradeType tradeType,
                            std::int32_t choosePropId);

}  // namespace TradePropChoice

}  // namespace game
