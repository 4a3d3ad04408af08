#pragma once
// Internal: the engine's scene registry and the pending load.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/SceneManager.h"

namespace engine {

struct SceneState {
    struct Entry {
        std::string name;
        SceneManager::Builder builder;
    };
    struct Pending {
        int buildIndex;
        std::shared_ptr<AsyncOperation> op;  // null for a synchronous load
        std::int64_t requestedFrame;
    };
    std::map<int, Entry> scenes;
    std::optional<Pending> pending;
    Scene active;
    std::function<void(const Scene&)> loaded;
};

}  // namespace engine
