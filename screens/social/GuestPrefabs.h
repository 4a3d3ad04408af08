#pragma once
// The prefabs of the guest windows, the platform bonus and the group invitation,
// registered under their asset paths.

namespace game {

void RegisterGuestPrefabs();

}  // namespace game
