#pragma once
// The pass bought through the shop (its product traded for or delivered): the pass
// handlers' record is unlocked, as a game server's is by the purchase (pass.cpp). Nothing
// when the game API has no pass handlers.

namespace devserver {

class GameApi;

void NotePassBought(const GameApi& api);

}  // namespace devserver
