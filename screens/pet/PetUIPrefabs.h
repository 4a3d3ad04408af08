#pragma once
// The builders of the pet feature's interface assets, registered under their paths:
//   "Common/PetSkill/UI_SkillSelector": the skill bar (UISkillSelector's children, a
//       popup without animation).
//   "Common/PetSkill/UI_SkillPet": one option; data {"icons": [sprite, ...]} names the
//       species' icons, Sprite assets of the loaded bundles, by id - 1.
//   "Pet/UIGainPetTrailCard": the trial-card window with an option of its own; data
//       {"icons": [...]} as the option's.
//   "Pet/UIPet" (data {"icons": [...]}, the sockets' icons), "Pet/UIPetDetail",
//   "Pet/UIPetGainExp", "Pet/UINewPet", "Pet/UIPetChangeTip": the pet windows, with
//       their card, page, indicator, level-up and carry-flight templates inside;
//   "Effects/Effect_NewPet/newPetPatch" (an image for the pet's picture), "newPetCenter",
//       "newPetLine", "newPetHit": the new-pet effects;
//   "EnterSeabed/EnterSeabedEffect": the seabed's wave ("Up", "Down", "Wave" with its
//       "Show" and "Hide" clips and the bool "Visible").

#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/EngineFwd.h"

namespace game::pet {

// Idempotent; the seabed's windows and effects too (PetWindowPrefabs.cpp).
void RegisterPetUIPrefabs();
void RegisterPetWindowPrefabs();

// Sprite assets of the loaded bundles named by data[key]; a missing one is logged and
// left out.
std::vector<std::shared_ptr<engine::assets::Sprite>> PetIconSprites(const nlohmann::json& data, const char* key);

}  // namespace game::pet
