#pragma once
// The game server's client-report call: a form of facts the client reports (chat lines
// for moderation, for one).

#include <functional>
#include <memory>

#include "core/JsonUtils.h"
#include "engine/Routine.h"

namespace game {
class WWWForm;
}

namespace game::Utils {

// Posts `form`, with the default form fields, to the client-report path; the callback
// gets the JSON reply (null when nothing usable arrived).
engine::RoutineHandle Report(std::shared_ptr<WWWForm> form, std::function<void(const std::shared_ptr<Json>&)> callback);

}  // namespace game::Utils
