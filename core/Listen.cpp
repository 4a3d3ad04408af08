#include "core/Listen.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "core/ProcessState.h"
#include "core/Services.h"

namespace game::detail {
namespace {

std::unordered_map<Owner, std::vector<engine::Connection>>& Connections() {
    static std::unordered_map<Owner, std::vector<engine::Connection>> connections;
    // Disconnected, not only dropped: some events outlive a reset (the bus's Cleared, the
    // console's messages), and a connection reaches only an event that is still there.
    [[maybe_unused]] static const bool joined = ProcessState::Join("Listen", [] {
        auto all = std::move(connections);
        connections.clear();
        for (auto& [owner, list] : all)
            for (engine::Connection& connection : list) connection.Disconnect();
    });
    return connections;
}

void EndScope(Owner owner) {
    auto& all = Connections();
    auto found = all.find(owner);
    if (found == all.end()) return;
    // Taking a listener off may end other scopes: the list leaves the table first.
    std::vector<engine::Connection> list = std::move(found->second);
    all.erase(found);
    for (engine::Connection& connection : list) connection.Disconnect();
}

// Registered before any connection is kept, as the bus's scope is.
[[maybe_unused]] const bool kOwnerScope = (Services::AddOwnerScope("Listen", &EndScope), true);

}  // namespace

void KeepUntilScopeEnds(Owner owner, engine::Connection connection) {
    (void)kOwnerScope;
    if (connection) Connections()[owner].push_back(std::move(connection));
}

std::size_t ConnectionCountOf(Owner owner) {
    auto found = Connections().find(owner);
    return found == Connections().end() ? 0 : found->second.size();
}

}  // namespace game::detail
