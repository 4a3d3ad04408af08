#pragma once
// The one registry of process-wide state: singletons (both bases), the service registry,
// the event bus, the push table, pools, caches, Global. Each joins on first use with the
// function that puts it back to its first state, so a test fixture resets the whole
// process in one call, whatever ran before it, and tests never depend on their order.
//
//   Cache& TheCache() {
//       static Cache cache;
//       [[maybe_unused]] static const bool joined = ProcessState::Join("Cache", [] { cache = {}; });
//       return cache;
//   }
//
// State a file holds from load time joins from the file itself (ISLAND_PROCESS_STATE);
// the layers below core, which cannot see the registry, join with the service registry
// (JoinLowerLayers). The registry itself lives in this header, one for every library of
// the process. Engine thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

class ProcessState {
public:
    using Reset = std::function<void()>;

    // Adds `reset` under `name`; a name that joined already keeps its first reset.
    // Returns true, to initialise a static flag.
    static bool Join(std::string_view name, Reset reset) {
        auto& entries = Entries();
        for (const Entry& e : entries)
            if (e.name == name) return true;
        entries.push_back({std::string(name), std::move(reset)});
        return true;
    }

    // Runs every reset, the latest joined first (what joined later may lean on what
    // joined before it, as destruction runs). State that joins during the pass is fresh.
    static void ResetAll() {
        auto& entries = Entries();
        for (std::size_t i = entries.size(); i-- > 0;) {
            Reset reset = entries[i].reset;  // a reset may join others
            if (reset) reset();
        }
    }

    // The names joined so far, in joining order.
    static std::vector<std::string> Joined() {
        std::vector<std::string> names;
        for (const Entry& e : Entries()) names.push_back(e.name);
        return names;
    }

    // Joins the engine's and the SDK's process-wide state (ProcessState.cpp).
    static void JoinLowerLayers();

private:
    struct Entry {
        std::string name;
        Reset reset;
    };
    static std::vector<Entry>& Entries() {
        static auto* entries = new std::vector<Entry>();  // never destroyed: statics join until exit
        return *entries;
    }
};

}  // namespace game

#define ISLAND_PROCESS_STATE_CONCAT2(a, b) a##b
#define ISLAND_PROCESS_STATE_CONCAT(a, b) ISLAND_PROCESS_STATE_CONCAT2(a, b)
// In the file that holds the state: joins when the library is loaded.
#define ISLAND_PROCESS_STATE(name, reset)                                                              \
    [[maybe_unused]] static const bool ISLAND_PROCESS_STATE_CONCAT(kProcessStateJoined_, __LINE__) = \
        ::game::ProcessState::Join(name, reset)
