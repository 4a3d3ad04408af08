#pragma once
// The card collection's windows built by code under their asset paths: the limited card
// box window, the group preview bubble, the card message window and the share dialog.

#include "engine/EngineFwd.h"

namespace game {

// A label of these windows that shows the text of its language key, again when the
// fonts reload.
engine::ui::Text& KeyedLabel(engine::ui::Text& text, const char* key);

void RegisterCardPrefabs();
// The collection's own windows, the card widget and the box opening's slots.
void RegisterCardWindowPrefabs();

}  // namespace game
