#pragma once
// The builders of the attack's and the raid's assets: the raid ("Steal/Steal": the raid
// panel with its pick buttons and keys, and the island loading indicator), the result
// panel ("UI/ConfirmPanel"), the reaction face ("Emoji/EmojiItem"), the building
// buttons ("IslandButton/AttackSelect"), the target's card
// ("Common/AttackUI/AttackTargetUser") and the target panel with its rows
// ("Common/AttackUI/AttackTargetPanel", "Common/AttackUI/AttackTargetListItem"). Registered after the island scene's, whose raid
// holder they replace.

namespace game {

void RegisterAttackPrefabs();

}  // namespace game
