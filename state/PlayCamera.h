#pragma once
// The game camera's move to a status, for scripts that wait on it: over at once when
// there is no camera (a headless test, or before the scene is up).

#include "engine/Routine.h"
#include "state/GameCamera.h"
#include "state/Global.h"

namespace game {

inline engine::Routine PlayCamera(CameraStatus status) {
    if (GameCamera* camera = Global::Camera()) co_await camera->Play(status);
}

}  // namespace game
