#pragma once
// The map tests' set-up: a signed-in player on island 7 of 20 open islands, the island
// table (five buildings of four levels; islands 1-5 in theme 1, 6-10 in theme 2, 11-15 in theme 3, 16-20 in theme 4),
// the devserver with every feature's handlers and a host object for routines.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assets/tests/GameNetFixture.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "features/island/TotalIslandConfig.h"
#include "features/map/MapDataManager.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"
#include "ui/tests/HeldPlayer.h"

namespace game::map::test {

class Host final : public engine::Component {};

class MapTest : public game::test::GameNetTest {
protected:
    static constexpr int IslandCount = 20;
    static constexpr int IslandsPerTheme = 5;

    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(700);
        player_.Hold(user_, island_);
        user_->maxIslandId = IslandCount;
        island_->islandId = 7;
        auto table = std::make_shared<pb::PlanetConfigAry>();
        for (int id = 1; id <= IslandCount; ++id) {
            auto* row = table->add_ary();
            row->set_planetid(static_cast<std::uint32_t>(id));
            row->set_buildingnum(5);
            row->set_buildinglength(4);
            row->set_sceneindex(static_cast<std::uint32_t>((id - 1) / IslandsPerTheme + 1));
        }
        island::TotalIslandConfig::Instance().Clear();
        island::TotalIslandConfig::Instance().SetupConfig(table);
        servers_ = std::make_unique<devserver::FeatureServers>(devserver::FeatureServers{*server_, *api_, push_, {}});
        devserver::RegisterFeatures(*servers_);
        host_ = engine::GameObject::Create("Host")->AddComponent<Host>();
    }

    void TearDown() override {
        if (host_) engine::Destroy(&host_->gameObject());
        engine().RunFrame();
        island::TotalIslandConfig::Instance().Clear();
        player_.Restore();
        GameNetTest::TearDown();
    }

    // Runs the routine to its end on the host (at most maxSeconds of game time).
    void Run(engine::Routine routine, double maxSeconds = 30) {
        auto handle = host_->StartRoutine(std::move(routine));
        for (double t = 0; t < maxSeconds && handle.IsRunning(); t += 0.1) engine().RunFor(0.1);
        EXPECT_FALSE(handle.IsRunning()) << "the routine did not end";
    }

    int Calls(const std::string& path) const { return static_cast<int>(api_->Calls(path).size()); }

    game::test::HeldPlayer player_;
    devserver::PushServer push_;
    std::unique_ptr<devserver::FeatureServers> servers_;
    Host* host_ = nullptr;
};

}  // namespace game::map::test
