#pragma once
// The base of the features' tests against the devserver's feature handlers: every
// feature's handlers on the game server, the push server they push through, the remote
// calls received by command, and frames run until a condition holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "assets/tests/GameNetFixture.h"
#include "core/IslandData.h"
#include "core/UserData.h"
#include "state/Global.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

class FeatureNetTest : public GameNetTest {
protected:
    // Every feature's devserver handlers on the game server (once the API stands).
    void ServeFeatures() {
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
    }

    // The remote calls of `cmd` the game API received, in order.
    std::vector<devserver::GameCall> CallsOf(std::int32_t cmd) const {
        std::vector<devserver::GameCall> out;
        for (auto& call : api_->Calls("gateway/rpc"))
            if (call.cmd == cmd) out.push_back(call);
        return out;
    }

    // Runs frames until `done` holds, `maxFrames` at most, and expects it to hold.
    template <class P>
    void RunUntil(P done, int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
        ASSERT_TRUE(done());
    }
    void RunFrames(int frames) {
        for (int i = 0; i < frames; ++i) engine().RunFrame();
    }

    // Global's player record, and its island record unless told otherwise, are the test's
    // (`user_`, `island_`) until RestoreGlobals puts the earlier ones back.
    void UseOwnGlobals(bool island = true) {
        savedUser_ = std::exchange(Global::userData, user_);
        if (island) savedIsland_ = std::exchange(Global::islandData, island_);
    }
    void RestoreGlobals() {
        if (savedUser_) Global::userData = *std::exchange(savedUser_, std::nullopt);
        if (savedIsland_) Global::islandData = *std::exchange(savedIsland_, std::nullopt);
    }

    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;

private:
    std::optional<std::shared_ptr<UserData>> savedUser_;
    std::optional<std::shared_ptr<IslandData>> savedIsland_;
};

}  // namespace game::test
