/*
 * Keeps one process-wide pair of tables, broadcast id to handler and jump type to handler, and
 * routes incoming messages through them. The static Register calls fill the tables; the service
 * object made by Provide only looks handlers up and runs them, holding no state of its own. An
 * entry goes when its owner is removed from Services or when Reset clears everything.
 */
#include "features/events/common/EventDispatch.h"

#include <map>
#include <string>
#include <utility>

#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "features/hud/JumpInfoHelper.h"

namespace game {

namespace {

template <class Handler>
struct Registration {
    Handler handler;
    // Kept as a bare address, only compared when an owner leaves and never dereferenced here, so
    // it may outlast the object.
    const void* owner = nullptr;
};

struct Tables {
    std::map<std::int32_t, Registration<EventDispatch::BroadcastHandler>> broadcasts;
    std::map<JumpType, Registration<EventDispatch::JumpHandler>> jumps;
};

Tables& State() {
    // Never destroyed: owners held by statics elsewhere leave after this library's
    // statics are gone, and their removal still reaches the tables.
    static Tables& tables = *new Tables;
    // Joins the owners' life cycle on first use: RemoveAllFor(owner) takes its entries.
    [[maybe_unused]] static const bool scoped = [] {
        // Runs after `tables` is initialised, so the callback finds it ready. One owner may hold
        // several entries in both tables, hence a sweep by value instead of a lookup by key.
        Services::AddOwnerScope("EventDispatch", [](Owner owner) {
            std::erase_if(tables.broadcasts, [&](const auto& entry) { return entry.second.owner == owner.get(); });
            std::erase_if(tables.jumps, [&](const auto& entry) { return entry.second.owner == owner.get(); });
        });
        return ProcessState::Join("EventDispatch", &EventDispatch::Reset);
    }();
    return tables;
}

template <class Map, class Key, class Handler>
bool Add(Map& table, Key key, Handler handler, Owner owner, const std::string& what) {
    // An empty handler or a null owner is refused without a log line; an entry with no owner could
    // not be removed by owner later.
    if (!handler || !owner) return false;
    // Checked before the emplace so that a duplicate is reported; the first handler and its owner
    // stay in place.
    if (table.count(key)) {
        KTDebug::LogError(EventDispatch::LogTag, what + " has a handler already");
        return false;
    }
    table.emplace(key, Registration<Handler>{std::move(handler), owner.get()});
    return true;
}

}  // namespace

bool EventDispatch::RegisterBroadcast(std::int32_t id, BroadcastHandler handler, Owner owner) {
    return Add(State().broadcasts, id, std::move(handler), owner, "broadcast " + std::to_string(id));
}

bool EventDispatch::RegisterJump(JumpType type, JumpHandler handler, Owner owner) {
    return Add(State().jumps, type, std::move(handler), owner, "jump " + std::to_string(static_cast<int>(type)));
}

bool EventDispatch::HasBroadcast(std::int32_t id) { return State().broadcasts.count(id) > 0; }
bool EventDispatch::HasJump(JumpType type) { return State().jumps.count(type) > 0; }

void EventDispatch::Provide(Owner owner) {
    // Both services share this one object, so either interface reaches the same tables.
    auto dispatch = std::make_shared<EventDispatch>();
    Services::Provide<IEventBroadcasts>(std::static_pointer_cast<IEventBroadcasts>(dispatch), owner);
    Services::Provide<IEventJumps>(std::static_pointer_cast<IEventJumps>(dispatch), owner);
}

void EventDispatch::HandleBroadcastMsg(std::int32_t id, const Json& param) {
    auto& table = State().broadcasts;
    auto found = table.find(id);
    if (found == table.end()) {
        KTDebug::LogWarning(LogTag, "broadcast " + std::to_string(id) + ": no event takes it, dropped");
        return;
    }
    // A copy: the handler may unregister itself.
    BroadcastHandler handler = found->second.handler;
    handler(param);
}

engine::Routine EventDispatch::DoJump(JumpType type, std::any param) {
    auto& table = State().jumps;
    auto found = table.find(type);
    if (found == table.end()) {
        // Looked up only to name the jump in the log; a type without a row prints "?".
        const JumpInfoHelper::Target* target = JumpInfoHelper::Find(type);
        KTDebug::LogWarning(LogTag, "jump " + std::to_string(static_cast<int>(type)) + " (" +
                                        std::string(target ? target->name : "?") + "): no event takes it, dropped");
        co_return;
    }
    // The copy sits in this coroutine's frame, so the handler and its captures stay alive across
    // every suspension of the await, even if the registration is erased meanwhile.
    JumpHandler handler = found->second.handler;
    co_await handler(std::move(param));
}

// Empties the tables but leaves them and their owner scope in place, so registering works again
// straight afterwards.
void EventDispatch::Reset() {
    Tables& tables = State();
    tables.broadcasts.clear();
    tables.jumps.clear();
}

}  // namespace game
