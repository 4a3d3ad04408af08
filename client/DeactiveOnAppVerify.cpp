/*
 * Hides its game object at start when Global::IsHideShareEntry is set.
 */
#include "client/DeactiveOnAppVerify.h"

#include "state/Global.h"
#include "engine/GameObject.h"

namespace game {

void DeactiveOnAppVerify::Start() {
    if (Global::IsHideShareEntry) gameObject().SetActive(false);
}

}  // namespace game
