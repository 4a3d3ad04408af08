#pragma once
// State that one handler file keeps per game API and other handler files ask for (the
// union donations, the players' balances): the registering file keeps it alive in
// `FeatureServers::keep`, the others find it by the game API they answer on, or nothing
// once it has gone.

#include <map>
#include <memory>
#include <mutex>

namespace devserver {

class GameApi;

template <class State>
class PerGameApi {
public:
    static void Set(const GameApi& api, const std::shared_ptr<State>& state) {
        std::lock_guard lock(Mutex());
        Map()[&api] = state;
    }
    static std::shared_ptr<State> Of(const GameApi& api) {
        std::lock_guard lock(Mutex());
        auto it = Map().find(&api);
        return it == Map().end() ? nullptr : it->second.lock();
    }

private:
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
    static std::map<const GameApi*, std::weak_ptr<State>>& Map() {
        static std::map<const GameApi*, std::weak_ptr<State>> states;
        return states;
    }
};

}  // namespace devserver
