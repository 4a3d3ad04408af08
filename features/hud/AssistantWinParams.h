#pragma once
// What the assistant help window (WinID::UIAssistant) opens with: the scene whose
// pictures and tips it lists. Any other parameter opens it empty and it hides.

namespace game {

enum class AssistantScene : int { UIPet = 0, mapGold = 1, Star = 2, None = 3 };

}  // namespace game
