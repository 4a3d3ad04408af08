/*
 * Sets up the party's manager and texts for the tests and brings the party to the state where its
 * first info has been applied.
 */
#include "features/events/lottery/tests/LotteryFixture.h"

namespace game::test {

LotteryTest::LotteryTest() = default;

LotteryTest::~LotteryTest() = default;

void LotteryTest::SetUp() {
    EventTest::SetUp();
    managers_->AddComponent<ServerNotices>();
    mgr_ = managers_->AddComponent<lottery::HammyLotteryMgr>();
    auto& texts = LanguageController::Instance()->LanguageDict();
    SetTexts({"HammyLottey.ActEnd", "HammyLottery.HammyGoods.NotEngough", "HammyLottery.HammyStageReward.NotReachCond",
              "HammyLottery.HammyGoods.HammyRewardFail", "HammyLottery.GoodsData.IsNotBack", "HammyLottery.HasReward"});
    texts["HammyLottery.BroadcastTopTips"] = "{0} won {1} x{2}";
}

void LotteryTest::StartParty(const nlohmann::json& board) {
    // The board is posted before the event is listed, because listing makes the manager request
    // the info at once.
    ASSERT_EQ(PostDev("/dev/lottery/state", board.dump()), 200);
    ListEvent("hammyParty", 100);
    // IsDataBack turns true after the model and cake count are set, so tests can read both on
    // return.
    RunUntil([&] { return mgr_->IsDataBack(); });
}

nlohmann::json LotteryTest::DevState() { return nlohmann::json::parse(GetDev("/dev/lottery/state")); }

int LotteryTest::Calls(int cmd) { return static_cast<int>(DevCallsOf("lottery", cmd).size()); }

}  // namespace game::test
