#pragma once
// Cards a player gains outside the card paths (a box bought in the shop or the union
// store), kept in the player's collection by the card handlers (card.cpp): a first copy
// of a card adds the card's stars to the player's balances, as the gain window adds them
// on the client.

#include <cstdint>
#include <vector>

namespace devserver {

class GameApi;

// One copy of each card id, in order, to the player's cards (the shared cards until a
// control request names the player). A game API without the card handlers ignores it.
void GainCards(const GameApi& api, std::int64_t uid, const std::vector<std::int32_t>& cardIds);

// The cards one guard-card box of KIND (a `GuardCardBoxType`) holds for the player, dealt
// from the card table: as many as the player's card info names for the kind
// ("cardBoxItem"), else 2 to the kind, as the client counts them; of the stars the box's
// purchase shows for the kind (normal 1 and 2, middle 3 and 4, super 4 and 5; any for
// the others), the table's cards in order, again from the first when more are due. None
// without the card handlers or a table card of those stars.
std::vector<std::int32_t> BoxCards(const GameApi& api, std::int64_t uid, int kind);

}  // namespace devserver
