// The signed-in client when a reply is lost on its way back (held past the time-out, cut,
// unreadable) and the server does not tell repeats: the call is sent once, the client reads
// the player's state back, and it ends where the server's is, with one tip.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "core/IFeatureQueries.h"
#include "core/IslandData.h"
#include "core/JsonUtils.h"
#include "assets/tests/ShownTips.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "tools/devserver/LostReplies.h"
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
    // The tips a tap left: the fixture's empty tables fail their loads now and then, on
    // their own.
    static std::vector<std::string> TapTips(const ShownTips& tips) {
        std::vector<std::string> out;
        for (const std::string& tip : tips.messages())
            if (tip != "Tables did not load") out.push_back(tip);
        return out;
    }
    int Spins() const {
        int n = 0;
        for (const devserver::GameCall& call : api_->Calls("gateway/rpc"))
            if (call.cmd == pb::CMD_SLOT_PLAY_REQ) ++n;
        return n;
    }
    // The client's coins (and island) are the server's, as "game/update/" tells them.
    void ExpectTheServersState(bool island = true) {
        auto op = HTTP::Submit("game/update/", nullptr, false);
        RunUntil([&] { return !op->Poll(); });
        ASSERT_NE(op->GetJsonData(), nullptr);
        const Json& server = *op->GetJsonData();
        EXPECT_EQ(Global::userData->Money()->Value(), JsonUtils::GetLong(server, "money"));
        std::vector<int> levels;
        for (const Json& b : JsonUtils::GetArray(JsonUtils::GetJson(server, "planet"), "building"))
            levels.push_back(JsonUtils::GetInt(b, "lv"));
        if (island) {
            EXPECT_EQ(Levels(), levels);
        }
    }
    static std::vector<int> Levels() {
        std::vector<int> out;
        for (const auto& b : Global::islandData->buildingDataList) out.push_back(b.level);
        return out;
    }
    IslandOnePrices prices_;
};

TEST_F(LostReplyTest, ABuildWhoseReplyIsLostIsMadeOnceAndTheClientShowsTheServersIsland) {
    island::BuildMgr* builds = island::BuildMgr::Instance();
    ASSERT_NE(builds, nullptr);
    ASSERT_NE(Global::islandData->config, nullptr);
    ASSERT_EQ(Levels(), std::vector<int>(5, 0));
    ShownTips tips;
    int index = 0;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        const int before = PlanetOperations();
        tips.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        std::vector<bool> answers;
        builds->UpgradeItem(index++ % 5, [&answers](bool ok) { answers.push_back(ok); });
        RunUntil([&] { return !builds->IsRequesting() && !answers.empty(); }, 4000);
        Settle();
        EXPECT_EQ(PlanetOperations(), before + 1) << "one tap, one build";
        EXPECT_EQ(answers, std::vector<bool>{false});
        ExpectTheServersState();
        EXPECT_TRUE(OneReadableTip(TapTips(tips)));
        api_->SetDeduplication(true);
    }
    // The server made one build a tap: its five first, building 1 to 5 to level 1.
    EXPECT_EQ(Levels(), std::vector<int>(5, 1));
}

TEST_F(LostReplyTest, ASpinWhoseReplyIsLostIsPlayedOnceAndTheClientShowsTheServersCoins) {
    slot::SlotMgr* slot = slot::SlotMgr::Instance();
    ASSERT_NE(slot, nullptr);
    RunUntil([slot] { return slot->DetailBack(); });
    ShownTips tips;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        const int before = Spins();
        tips.clear();
        devserver::LoseNextReply(*api_, "gateway/rpc", fault);
        ASSERT_TRUE(slot->PlaySlot());
        RunUntil([slot] { return !slot->IsPlaying(); }, 4000);
        Settle();
        EXPECT_EQ(Spins(), before + 1) << "one tap, one spin";
        ExpectTheServersState(false);
        EXPECT_TRUE(OneReadableTip(TapTips(tips)));
        api_->SetDeduplication(true);
    }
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
