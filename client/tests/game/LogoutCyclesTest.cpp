// Ten logout and login cycles through the whole client with every manager of the core
// loop attached (slot, build, passage, attack, raid, rewards, navigation, coin mine) and
// each of them busy at the logout: a pushed reward on its way, a raid and an attack
// stood up, the passage to the next island started. Nothing of one login may be left
// for the next: scene objects, asset references, bundles, routines of the persistent
// host, and no reward, raid, attack or passage of the earlier login shows after it.

#include "client/tests/game/LogoutWindowsFixture.h"

#include "core/CoroutineProxy.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "features/attack/AttackController.h"
#include "features/attack/StealController.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/main/NavigationMgr.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/reward/RewardMgr.h"
#include "features/slot/SlotMgr.h"
#include "net/PushDispatch.h"
#include "state/Global.h"

namespace game::test {
namespace {

pb::UserProfile Target(UserId uid, const char* name) {
    pb::UserProfile profile;
    profile.set_uid(uid);
    profile.mutable_info()->set_name(name);
    pb::UserPlanetInfo& island = *profile.mutable_property()->mutable_planetinfo();
    island.set_planet(1);
    for (std::uint32_t i = 1; i <= 5; ++i) {
        pb::UserPlanetBuilding* building = island.add_buildings();
        building->set_index(i);
        building->set_level(1);
    }
    return profile;
}

// Every manager of the core loop, each once, and what it holds of the login.
struct Loop {
    engine::Ref<slot::SlotMgr> slot = slot::SlotMgr::Instance();
    engine::Ref<island::BuildMgr> build = island::BuildMgr::Instance();
    engine::Ref<island::FindNewIslandMgr> passage = island::FindNewIslandMgr::Instance();
    engine::Ref<AttackController> attack = AttackController::Instance();
    engine::Ref<StealController> raid = StealController::Instance();
    engine::Ref<RewardMgr> rewards = RewardMgr::Instance();
    engine::Ref<NavigationMgr> navigation = NavigationMgr::Instance();
    engine::Ref<SavingPotMgr> mine = SavingPotMgr::Instance();

    bool AllThere() const { return slot && build && passage && attack && raid && rewards && navigation && mine; }
    bool NoneLeft() const {
        return !slot && !build && !passage && !attack && !raid && !rewards && !navigation && !mine;
    }
};

class LogoutCyclesTest : public LogoutWindowsTest {
protected:
    // What a login starts in the loop's managers and leaves unfinished.
    void BusyTheLoop() {
        PushDispatch::Dispatch(Json::parse(
            R"({"msgType": "wheelCard", "data": {"reward": [{"type": "money", "num": 500}]}})"));
        pb::SlotStealTarget raid;
        *raid.mutable_profile() = Target(20002, "Kingsley");
        raid.set_lockmoney(250000);
        raid.set_multiple(1);
        ASSERT_TRUE(StealController::Instance()->Initialize(raid));
        pb::SlotFireInfo attack;
        *attack.mutable_fire()->mutable_target()->mutable_profile() = Target(30010, "Randolph");
        attack.set_multiple(1);
        AttackController::Instance()->Initialize(attack);
        auto pass = std::make_shared<pb::PlanetOperationRsp>();
        pass->set_operation(pb::OperationNext);
        pass->mutable_planetinfo()->set_planet(2);
        island::FindNewIslandMgr::Instance()->TryFindNewIsland(pass);
        engine().RunFrames(3);
    }

    // At a login's "GameStart": nothing of the one before it.
    void ExpectAFreshLoop(const Loop& before) {
        EXPECT_TRUE(before.NoneLeft()) << "every manager of the earlier login went with its controller";
        // The earlier managers' registrations were withdrawn before the next ones were
        // made, so no service or push handler of the new login was refused.
        EXPECT_EQ(Services::Refused(), std::vector<std::string>{});
        EXPECT_EQ(PushDispatch::Refused(), std::vector<std::string>{});
        for (std::string_view kind : {BroadcastMsgType::WheelCard, BroadcastMsgType::CKChange})
            EXPECT_TRUE(PushDispatch::HasHandler(kind)) << kind;
        const Loop now;
        ASSERT_TRUE(now.AllThere());
        EXPECT_EQ(now.rewards->QueuedPushRewardCount(), 0u) << "no pushed reward of the earlier login";
        EXPECT_FALSE(Windows().IsWinOpened(WinID::UIGainPushReward));
        EXPECT_FALSE(Windows().IsWinOpened(WinID::UIDisplayReward3D));
        EXPECT_EQ(now.raid->Status(), StealStatus::Inactive);
        EXPECT_FALSE(now.raid->IsInitialized()) << "no raid of the earlier login";
        EXPECT_EQ(now.attack->Status(), AttackStatus::Inactive) << "no attack of the earlier login";
        EXPECT_FALSE(now.passage->IsPlayingFindIsland()) << "no passage of the earlier login";
        EXPECT_FALSE(now.passage->IsRunning());
        ASSERT_TRUE(Global::islandData);
        EXPECT_EQ(Global::islandData->islandId, 1);
        EXPECT_FALSE(now.slot->IsPlaying());
    }
};

TEST_F(LogoutCyclesTest, TenCyclesWithTheLoopBusyLeaveNothingBehind) {
    const std::set<std::string> bundlesAtStart = LoadedBundles();  // before the loop is busied
    std::size_t roots = 0, requests = 0, bundles = 0;
    int references = 0;
    // Every reference on a recorded request, released or not: one taken at each login
    // and never given back grows it by one a cycle.
    auto referenced = [] {
        int sum = 0;
        for (const auto& [path, request] : GameAssets::Requests()) sum += std::max(0, request->referencedCount());
        return sum;
    };
    int persistentRoutines = 0;
    for (int login = 2; login <= 11; ++login) {
        SCOPED_TRACE("login " + std::to_string(login));
        const Loop before;
        ASSERT_TRUE(before.AllThere());
        ASSERT_NO_FATAL_FAILURE(BusyTheLoop());
        ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
        ASSERT_NO_FATAL_FAILURE(SignInAgain(login));
        ExpectAFreshLoop(before);
        // Hosts and caches made on first use stay; after the first cycle nothing grows.
        // A load the raid, the attack or the passage started just before the logout
        // still ends after it and holds its asset into the next login, to go at the
        // logout after that: so the asset references and bundles are held to what the
        // first two logins had, which a leak would outgrow.
        if (login == 2) {
            roots = engine::GameObject::Roots().size();
            persistentRoutines = CoroutineProxy::NotDestoryBehaviour().RunningRoutineCount();
        }
        if (login <= 3) {
            requests = std::max(requests, GameAssets::Requests().size());
            references = std::max(references, referenced());
            bundles = std::max(bundles, LoadedBundles().size());
        }
        EXPECT_EQ(engine::GameObject::Roots().size(), roots) << "no scene object left behind";
        EXPECT_LE(GameAssets::Requests().size(), requests) << "no asset request piles up";
        EXPECT_LE(referenced(), references) << "no asset reference piles up";
        EXPECT_LE(LoadedBundles().size(), bundles) << "no bundle piles up";
        EXPECT_EQ(CoroutineProxy::NotDestoryBehaviour().RunningRoutineCount(), persistentRoutines)
            << "no routine left running on the persistent host";
        const std::set<std::string> loaded = LoadedBundles();
        EXPECT_TRUE(std::includes(loaded.begin(), loaded.end(), bundlesAtStart.begin(), bundlesAtStart.end()))
            << "the login's own bundles are loaded again";
    }
    EXPECT_EQ(callbacks_.Held(), std::vector<std::string>{});
    // One "Logout" starts exactly one logout: no listener of an earlier controller is left.
    EXPECT_EQ(callbacks_.Calls("quit"), 10);
}

}  // namespace
}  // namespace game::test
