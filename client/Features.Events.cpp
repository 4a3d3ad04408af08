#include "client/Features.Events.h"

#include "engine/GameObject.h"
#include "features/events/common/EventDispatch.h"

namespace game::features {

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

}  // namespace game::features
