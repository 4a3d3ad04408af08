#pragma once
// How the harnesses read the screen as a player would (the client's label watch and the
// window census): the key each label was given, the inline pictures of a rich text that
// never came, and the items' keys a reward line must not show.

#include "engine/ui/ShownText.h"

namespace game {

const engine::ui::LabelReading& PlayerReading();

}  // namespace game
