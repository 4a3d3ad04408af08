#pragma once
// The builders of the attack's and the raid's assets: the raid ("Steal/Steal": the raid
// panel with its pick buttons and keys, and the island loading indicator), the result
// panel ("UI/ConfirmPanel"), the reaction face ("Emoji/EmojiItem"), the building
// buttons ("IslandButton/AttackSelect") and the target's card
// ("Common/AttackUI/AttackTargetUser"). Registered after the island scene's, whose raid
// holder they replace.

namespace game {

void RegisterAttackPrefabs();

}  // namespace game
