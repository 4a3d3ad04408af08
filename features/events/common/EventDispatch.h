#pragma once
// Where the timed events meet the layers below them: the server's event broadcasts
// ("ServerMsg" "broadcast" with ids 2001, 2002, 4000) and the jump types of the jump
// table's event rows. Each event folder registers the ids and types it takes, with its
// owner; the one provider of `IEventBroadcasts` and `IEventJumps` hands each to its
// event. An id or type nobody registered is logged and dropped. A second registration of
// one id or type is refused with an error, as a second provider of a service is.
//
// Read first: RegisterBroadcast, RegisterJump. Engine thread only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/GameComponent.h"
#include "core/JsonUtils.h"
#include "core/Owner.h"
#include "engine/Component.h"
#include "engine/Routine.h"
#include "features/hud/IEventJumps.h"
#include "features/main/entrance/ServerNotices.h"

namespace game {

class EventDispatch final : public IEventBroadcasts, public IEventJumps {
public:
    static constexpr const char* LogTag = "EventDispatch";

    // Gets the broadcast's "param" object (null when it had none).
    using BroadcastHandler = std::function<void(const Json& param)>;
    using JumpHandler = std::function<engine::Routine(std::any param)>;

    static bool RegisterBroadcast(std::int32_t id, BroadcastHandler handler, Owner owner);
    static bool RegisterJump(JumpType type, JumpHandler handler, Owner owner);
    static bool HasBroadcast(std::int32_t id);
    static bool HasJump(JumpType type);

    // Provides both services under `owner`, from one dispatcher.
    static void Provide(Owner owner);

    void HandleBroadcastMsg(std::int32_t id, const Json& param) override;
    engine::Routine DoJump(JumpType type, std::any param) override;

    // No registrations (tests; also run by the process reset).
    static void Reset();
};

// Serves the dispatcher while it lives on the game controller, so a logout withdraws it
// with the managers that registered with it.
class EventDispatchHost final : public GameComponent {
public:
    void Awake() override { EventDispatch::Provide(this); }
};

}  // namespace game
