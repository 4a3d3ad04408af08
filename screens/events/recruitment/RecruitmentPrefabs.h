#pragma once
// Recruitment's assets ("DynamicModules/Recruitment/"), built through the shared prefab
// builder: the recruitment window with four slots, the card window and the earnings tip.

namespace game::recruitment {

void RegisterRecruitmentPrefabs();

}  // namespace game::recruitment
