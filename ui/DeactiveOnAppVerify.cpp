/*
 * Switches its object off at start if Global::IsHideShareEntry is set.
 */
#include "ui/DeactiveOnAppVerify.h"

#include "engine/GameObject.h"
#include "state/Global.h"

namespace game {

void DeactiveOnAppVerify::Start() {
    if (Global::IsHideShareEntry) gameObject().SetActive(false);
}

}  // namespace game
