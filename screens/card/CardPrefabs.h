#pragma once
// The card collection's windows built by code under their asset paths: the limited card
// box window, the group preview bubble, the card message window and the share dialog.

namespace game {

void RegisterCardPrefabs();
// The collection's own windows, the card widget and the box opening's slots.
void RegisterCardWindowPrefabs();

}  // namespace game
