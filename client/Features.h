#pragma once
// The one ordered list of what the client starts: the start-up's providers (before the
// first login) and the game controller's managers (each login), in start-up order, each
// with the services it provides. A feature joins the list at its place when it lands;
// until then its name stands in the list of those not built (Features.cpp).

#include <string_view>
#include <vector>

#include "engine/EngineFwd.h"

namespace game {

struct FeatureEntry {
    const char* name;
    // Creates the manager on the controller's object (a manager), or initialises the
    // start-up step (then the object is null).
    void (*start)(engine::GameObject* controller);
    // The services it provides (Services::Provide), by interface name: Provides<I...>().
    std::vector<std::string_view> provides;
};

template <class... I>
std::vector<std::string_view> Provides() {
    return {I::ServiceName...};
}

class Features {
public:
    // Before the first login, once per process (running them again is harmless).
    static const std::vector<FeatureEntry>& Startup();
    // The game controller's managers, attached in this order at each login.
    static const std::vector<FeatureEntry>& Managers();

    static void RunStartup();
    static void AddManagers(engine::GameObject& controller);
};

}  // namespace game
