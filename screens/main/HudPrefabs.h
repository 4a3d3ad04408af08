#pragma once
// The code-built prefabs of the HUD ("Common/UIMain"), the side menu ("UI/UIMenu") and
// the assistant window ("SharkAssistantUI/UI_Assistant"), registered under their asset
// paths (content packs them).

namespace game {

void RegisterHudPrefabs();

}  // namespace game
