// The signed-in client when a reply is lost on its way back: the request layer's retry
// repeats the call, the server answers it with its first reply, and the client's state
// ends where the server's is.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "core/IFeatureQueries.h"
#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "features/island/build/BuildMgr.h"
#include "features/slot/SlotMgr.h"

namespace game::test {
namespace {

// Island 1 as the devserver's built-in builds charge it (the fixture's tables are empty).
class IslandOnePrices final : public IIslandConfig, public IIslandConfigs {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    std::int64_t GetBuildingPrice(std::int32_t index, std::int32_t level, bool) const override {
        constexpr std::int64_t kPrices[2][5] = {{1000, 1500, 140, 160, 180}, {200, 240, 280, 320, 360}};
        return level < 2 ? kPrices[level][index] : 1000;
    }
    Discount DiscountCfg() const override { return {}; }
    std::shared_ptr<const IIslandConfig> GetIslandConfig(int) override {
        return std::shared_ptr<const IIslandConfig>(this, [](const IIslandConfig*) {});
    }
};

class LostReplyTest : public LogoutWindowsTest {
protected:
    void SetUp() override {
        LogoutWindowsTest::SetUp();
        Services::Remove<IIslandConfigs>();
        Services::Provide<IIslandConfigs>(static_cast<IIslandConfigs&>(prices_), this);
        Global::islandData->ParseBuildings(Json::object(), true);  // takes the island's configuration
    }
    void TearDown() override {
        Services::RemoveAllFor(this);
        LogoutWindowsTest::TearDown();
    }

    int PlanetOperations() const {
        int n = 0;
        for (const devserver::GameCall& call : api_->Calls("gateway/rpc"))
            if (call.cmd == pb::CMD_PLANET_OPERATION_REQ) ++n;
        return n;
    }
    static std::vector<int> Levels() {
        std::vector<int> out;
        for (const auto& b : Global::islandData->buildingDataList) out.push_back(b.level);
        return out;
    }
    IslandOnePrices prices_;
};

TEST_F(LostReplyTest, AHeldBuildReplyGivesOneBuildForOneTap) {
    island::BuildMgr* builds = island::BuildMgr::Instance();
    ASSERT_NE(builds, nullptr);
    ASSERT_NE(Global::islandData->config, nullptr);
    ASSERT_EQ(Levels(), std::vector<int>(5, 0));
    // Held past the client's time-out: the request layer sends the call again.
    api_->Inject("gateway/rpc", devserver::Fault::Delay(30), 1);
    std::vector<bool> answers;
    builds->UpgradeItem(0, [&answers](bool ok) { answers.push_back(ok); });
    RunUntil([builds] { return !builds->IsRequesting(); }, 3000);
    Settle();
    EXPECT_EQ(PlanetOperations(), 2) << "the call and its retry";
    EXPECT_EQ(answers, std::vector<bool>{true});
    // The devserver's first build: building 1 to level 1 for 1,000 coins.
    EXPECT_EQ(Levels(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Global::userData->Money()->Value(), 99000);
    // The next tap is the server's second build, not its third: the retry built nothing.
    builds->UpgradeItem(1, [&answers](bool ok) { answers.push_back(ok); });
    RunUntil([builds] { return !builds->IsRequesting(); }, 3000);
    Settle();
    EXPECT_EQ(PlanetOperations(), 3);
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1, 0, 0, 0}));
    EXPECT_EQ(Global::userData->Money()->Value(), 97500);
}

TEST_F(LostReplyTest, AnUnreadableReplyToABuildTheServerMadeLeavesTheServersIslandAndCoins) {
    island::BuildMgr* builds = island::BuildMgr::Instance();
    ASSERT_NE(builds, nullptr);
    api_->Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto);
    std::vector<bool> answers;
    builds->UpgradeItem(2, [&answers](bool ok) { answers.push_back(ok); });
    RunUntil([builds] { return !builds->IsRequesting(); }, 3000);
    Settle();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(api_->Calls("game/update/").size(), 1u) << "the player's state is read from the server";
    // The server's first build was building 1's, for 1,000 coins, whatever was tapped.
    EXPECT_EQ(Levels(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_EQ(Global::userData->Money()->Value(), 99000);
}

TEST_F(LostReplyTest, AnUnreadableReplyToASpinTheServerPlayedLeavesTheServersCoins) {
    slot::SlotMgr* slot = slot::SlotMgr::Instance();
    ASSERT_NE(slot, nullptr);
    RunUntil([slot] { return slot->DetailBack(); });
    ASSERT_EQ(Global::userData->Money()->Value(), 100000);
    // The server plays the first spin (3,000 coins), but its reply does not read.
    api_->Corrupt("gateway/rpc", devserver::ReplyFault::GarbageProto);
    ASSERT_TRUE(slot->PlaySlot());
    RunUntil([slot] { return !slot->IsPlaying(); });
    Settle();
    EXPECT_EQ(api_->Calls("game/update/").size(), 1u) << "the player's state is read from the server";
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
    // The next spin (energy) reads well and leaves the coins as the server has them.
    ASSERT_TRUE(slot->PlaySlot());
    RunUntil([slot] { return !slot->IsPlaying(); });
    Settle();
    EXPECT_EQ(Global::userData->Money()->Value(), 103000);
}

}  // namespace
}  // namespace game::test
