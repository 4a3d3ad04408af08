/*
 * Lets a test drive the real build manager from both ends. Below it stand a fake price list and
 * scripted server replies; above it recorders note what the manager asks of the game. A test
 * usually sets the island and the script, taps, runs the virtual clock until no request is left,
 * and then compares coins, levels, answers, event counts and recorded calls. The script must be in
 * place before the tap's request reaches the server.
 */
#pragma once
// The build tests' set-up: the player's island 7 (five buildings, five levels, prices by
// building and level, repairs a third of that), 100,000 coins, the devserver with every
// feature's handlers, a build manager and task queue on a manager object, and recording
// stand-ins for the game above the manager.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cmd.pb.h"
#include "core/EventCenter.h"
#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildHost.h"
#include "interface.pb.h"
#include "assets/tests/FeatureNetFixture.h"
#include "core/tests/RpcRequests.h"
#include "state/Global.h"
#include "state/IStartSource.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/TaskManager.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::island::test {

class FakeConfig final : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    // Building i's step to level l+1 costs (i + 1) * 1000 + l * 500; a repair a third.
    std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool isRepair) const override {
        // The level is the one before the step, so building 0 costs 1000 at level 0 and 1500 at
        // level 1. The division drops the remainder: building 1 at level 0 costs 2000 and its
        // repair 666.
        const std::int64_t price = (index + 1) * 1000 + level * 500;
        return isRepair ? price / 3 : price;
    }
    Discount DiscountCfg() const override { return discount; }
    Discount discount;
};

class FakeConfigs final : public IIslandConfigs {
public:
    // The id is ignored: island 1 and island 7 share one price list.
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int) override { return config; }
    std::shared_ptr<FakeConfig> config = std::make_shared<FakeConfig>();
};

class FakeStartSource final : public IStartSource {
public:
    int VersionCode() override { return 1; }
    bool IsInternational() override { return true; }
    bool IsGuest() override { return guest; }
    std::string NativeVersion() override { return "1.0"; }
    Platform CurrentPlatform() override { return Platform::Marrowby; }
    bool guest = false;
};

// Notes the manager's requests in counters and in lists kept in order of arrival; the loaded and
// name queries only answer.
class RecordingHost final : public IBuildHost {
public:
    engine::Routine UpdateGame() override {
        ++updates;
        co_return;
    }
    // The reply must not be null. It is copied, so the test can examine it after the manager has
    // let go of its own.
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> reply) override { passes.push_back(*reply); }
    engine::Routine CreatBuilding(std::int32_t index) override {
        created.push_back(index);
        co_return;
    }
    engine::Routine UpdateBuildings() override {
        ++redraws;
        co_return;
    }
    void PlayShieldInsetEffect(std::int32_t index) override { insets.push_back(index); }
    bool IsIslandLoaded(std::int32_t) override { return loaded; }
    std::string GetIslandNameById(std::int32_t id) override { return "Isle " + std::to_string(id); }
    std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t, const std::string& name) override {
        icons.push_back(name);
        return nullptr;
    }
    std::vector<std::string> icons;

    int updates = 0, redraws = 0;
    std::vector<pb::PlanetOperationRsp> passes;
    std::vector<int> created, insets;
    bool loaded = true;
};

class RecordingOffers final : public IBuildOffers {
public:
    void OfferCoins(std::int64_t price) override { coins.push_back(price); }
    void ShowNotification(std::int32_t level) override { notifications.push_back(level); }
    void ShowBeyondFriendRank() override { ++beyond; }
    std::vector<std::int64_t> coins;
    std::vector<int> notifications;
    int beyond = 0;
};

class BuildTest : public game::test::FeatureNetTest {
protected:
    // These reach Counter::On, which takes no payload. Count() gives 0 for an event that is
    // neither here nor Build.
    static constexpr EventName kEvents[] = {EventNames::BuildRequestAllComplete,
                                            EventNames::BuildingNumChanged, EventNames::UpdateNoticeNum,
                                            EventNames::MiniShieldViewUpdate};

    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    BuildTest();
    ~BuildTest() override;
    void SetUp() override;
    void TearDown() override;

    struct Counter {
        std::string name;
        // The fixture's shared map; it is declared before counters_ and so outlives them.
        std::map<std::string, int>* counts;
        void On() { ++(*counts)[name]; }
    };

    void SetIsland(std::vector<int> levels, std::vector<float> hps = {});
    std::vector<int> Levels() const {
        std::vector<int> out;
        for (const auto& b : island_->buildingDataList) out.push_back(b.level);
        return out;
    }
    std::int64_t Coins() const { return user_->Money()->Value(); }
    // Takes the price at the building's present level, so read it before Tap, which raises the
    // level at once. `index` must name a building already in the list.
    std::int64_t Price(int index) const {
        return island_->GetBuildingPrice(index, island_->buildingDataList[static_cast<std::size_t>(index)].level,
                                         IslandBuildingStatus::None, false);
    }

    // A planet operation reply on island 7 with these levels.
    static pb::PlanetOperationRsp Reply(std::int64_t money, std::int64_t star, std::vector<int> levels, int code = 0,
                                        pb::PlanetOperation operation = pb::OperationBuild, bool withPlanet = true) {
        pb::PlanetOperationRsp rsp;
        rsp.mutable_head()->set_code(code);
        rsp.set_money(money);
        rsp.set_star(star);
        rsp.set_operation(operation);
        // Without it the reply has no planet info at all, which is different from planet info with
        // no buildings, the result of empty `levels`.
        if (withPlanet) {
            rsp.mutable_planetinfo()->set_planet(7);
            for (std::size_t i = 0; i < levels.size(); ++i) {
                auto* b = rsp.mutable_planetinfo()->add_buildings();
                // The server counts buildings from 1, so the first entry of `levels` becomes index
                // 1.
                b->set_index(static_cast<std::uint32_t>(i + 1));
                b->set_level(static_cast<std::uint32_t>(levels[i]));
            }
        }
        return rsp;
    }
    // The planet operation replies from here on, in order, each with its envelope stamp
    // (0: the server's clock).
    void Script(std::vector<std::pair<pb::PlanetOperationRsp, std::int64_t>> replies);

    std::vector<pb::PlanetOperationReq> Requests() const {
        return game::test::RpcRequests<pb::PlanetOperationReq>(*api_, pb::CMD_PLANET_OPERATION_REQ);
    }

    // Taps building `index` and records its callback's answers in `answers`.
    void Tap(int index) {
        // Tapping 0 leaves "0+" on success or "0-" on failure, added in the order the callbacks
        // run; a tap never called back leaves nothing.
        mgr_->UpgradeItem(index, [this, index](bool ok) { answers_.push_back(std::to_string(index) + (ok ? "+" : "-")); });
    }
    void RunUntilIdle(double maxSeconds = 30);
    int Count(const std::string& event) const {
        // Looks up rather than indexes, as the method is const and asking for a count must not add
        // an entry.
        auto it = events_.find(event);
        return it == events_.end() ? 0 : it->second;
    }
    int TipCount(const std::string& text) const { return tips_.Count(text); }

    std::shared_ptr<MiniShieldData> savedShields_;
    FakeConfigs configs_;
    FakeStartSource start_;
    RecordingHost host_;
    RecordingOffers offers_;
    // The scene object owns the manager; both pointers are dead after TearDown destroys it.
    engine::GameObject* managers_ = nullptr;
    BuildMgr* mgr_ = nullptr;
    std::map<std::string, int> events_;
    std::vector<std::string> answers_;
    std::vector<std::unique_ptr<Counter>> counters_;
    // Taken from the front, one for each planet operation the server handles.
    std::deque<std::pair<pb::PlanetOperationRsp, std::int64_t>> scripted_;
};

}  // namespace game::island::test
