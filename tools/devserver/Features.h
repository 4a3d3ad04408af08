#pragma once
// The devserver handlers of the game's features, one file per feature:
// tools/devserver/features/<name>.cpp defines
//
//   void devserver::RegisterFeature_<name>(devserver::FeatureServers& servers);
//
// which registers the feature's routes on the servers (and keeps any state it needs in
// `servers.keep`). The build lists the files; RegisterFeatures calls each, in file-name
// order. The devserver program calls it once its own handlers are in place, and a test
// may call it on the servers it starts.

#include <memory>
#include <utility>
#include <vector>

namespace devserver {

class AccountLogin;
class GameApi;
class PushServer;
class Server;

struct FeatureServers {
    Server& server;    // HTTP routes: Handle, Script, Inject
    GameApi& gameApi;  // form posts and remote calls: HandleForm, HandleRpc, ...
    PushServer& push;  // the push channel: Send
    // What the handlers need kept alive as long as the servers answer.
    std::vector<std::shared_ptr<void>> keep;
    // A feature's state, made and kept alive as long as the servers answer.
    template <class State, class... Args>
    std::shared_ptr<State> Keep(Args&&... args) {
        auto state = std::make_shared<State>(std::forward<Args>(args)...);
        keep.push_back(state);
        return state;
    }
    // The login, when the servers have one: OnLogin fills a feature's part of the reply.
    AccountLogin* login = nullptr;
};

// Every feature's handlers; returns how many features registered.
int RegisterFeatures(FeatureServers& servers);

}  // namespace devserver
