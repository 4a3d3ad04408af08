#pragma once
// The novice tutorial's seams: the login's guide record and step table key, the
// passage's end mark, the request layer's local answers and the spin button's
// permission, and the tutorial guide's builder.

#include "core/Owner.h"
#include "engine/EngineFwd.h"

namespace game {

// Provides INoviceTutorial, island::IPassagePrompts, IGuideServer and
// slot::ISlotTutorial for `owner`, which withdraws them when it goes.
void ProvideNoviceTutorial(Owner owner);

namespace features {
void StartNoviceTutorial(engine::GameObject* go);
}

}  // namespace game
