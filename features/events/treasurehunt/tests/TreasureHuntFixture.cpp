/*
 * Builds the manager on the events' fixture and offers two ways to fill its model. StartHunt goes
 * through the devserver and the manager's real requests; Apply parses the same event straight into
 * the model. SetUp must run first, since both work on hunt_.
 */
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"

namespace game::test {

TreasureHuntTest::TreasureHuntTest() = default;

TreasureHuntTest::~TreasureHuntTest() = default;

void TreasureHuntTest::SetUp() {
    EventTest::SetUp();
    managers_->AddComponent<ServerNotices>();
    hunt_ = managers_->AddComponent<treasurehunt::LunaTreasureHuntMgr>();
    // Switched off before any configuration is parsed, so parsing does not set off chest
    // downloads.
    hunt_->TreasureHuntData.DownloadChests = false;
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["LunaTreasureHunt.BroadcastMsg"] = "{0} found {1}";
    texts["LunaTreasureHunt.UnlockNewBet"] = "bet {0} open";
    texts["LunaTreasureHunt.UnlockBetTips"] = "opens {0}";
    texts["LunaTreasureHunt.Tips.ActivityOffline"] = "over";
}

void TreasureHuntTest::StartHunt(const nlohmann::json& event) {
    // The state is posted before the event is listed, so the manager's first requests already find
    // it.
    ASSERT_EQ(PostDev("/dev/luna/state", event.dump()), 200);
    ListEvent("luna", 103);
    RunUntil([&] { return hunt_->IsConfigBack() && hunt_->IsInfoBack(); });
    // The info reply is applied in the frame after the configuration's.
    for (int i = 0; i < 3; ++i) engine().RunFrame();
}

void TreasureHuntTest::Apply(const nlohmann::json& event) {
    // Configuration first: the progress is applied over its tables.
    hunt_->TreasureHuntData.ParseConfig(LunaConfig(event));
    const pb::LunaData progress = LunaProgress(event["stageReward"].get<std::vector<int>>(), event["score"].get<int>());
    hunt_->TreasureHuntData.ParseInfoData(&progress);
}

nlohmann::json TreasureHuntTest::DevState() { return nlohmann::json::parse(GetDev("/dev/luna/state")); }

std::vector<nlohmann::json> TreasureHuntTest::Calls(int cmd) { return DevCallsOf("luna", cmd); }

treasurehunt::LunaTreasureHuntData& TreasureHuntTest::Data() { return hunt_->TreasureHuntData; }

}  // namespace game::test
