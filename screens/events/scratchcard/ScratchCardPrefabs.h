#pragma once
// The scratch-card event's assets ("DynamicModules/ScratchCard/"), built through the
// shared prefab builder: the entrance slider, windows 161 to 165, the board with its
// position and lucky-number templates, and the news ticker.

namespace game::scratchcard {

void RegisterScratchCardPrefabs();

}  // namespace game::scratchcard
