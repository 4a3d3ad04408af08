#pragma once
// The returning player's protection: the chest window "BrokeProtect/UI_BrokeProtect" and
// the recovery scene "BrokeProtect/BrokeProtect", registered under their asset paths.

namespace game::slot {

void RegisterBrokeProtectPrefabs();

}  // namespace game::slot
