#pragma once
// The builders of the pet feature's interface assets, registered under their paths:
//   "Common/PetSkill/UI_SkillSelector": the skill bar (UISkillSelector's children, a
//       popup without animation).
//   "Common/PetSkill/UI_SkillPet": one option; data {"icons": [sprite, ...]} names the
//       species' icons, Sprite assets of the loaded bundles, by id - 1.
//   "Pet/UIGainPetTrailCard": the trial-card window with an option of its own; data
//       {"icons": [...]} as the option's.

namespace game::pet {

// Idempotent.
void RegisterPetUIPrefabs();

}  // namespace game::pet
