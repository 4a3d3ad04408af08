#pragma once
// Cards a player gains outside the card paths (a box bought in the shop), kept in the
// player's collection by the card handlers (card.cpp): a first copy of a card adds the
// card's stars to the player's balances, as the gain window adds them on the client.

#include <cstdint>
#include <vector>

namespace devserver {

class GameApi;

// One copy of each card id, in order, to the player's cards (the shared cards until a
// control request names the player). A game API without the card handlers ignores it.
void GainCards(const GameApi& api, std::int64_t uid, const std::vector<std::int32_t>& cardIds);

}  // namespace devserver
