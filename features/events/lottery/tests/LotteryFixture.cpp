#include "features/events/lottery/tests/LotteryFixture.h"

namespace game::test {

LotteryTest::LotteryTest() = default;

LotteryTest::~LotteryTest() = default;

void LotteryTest::SetUp() {
    EventTest::SetUp();
    managers_->AddComponent<ServerNotices>();
    mgr_ = managers_->AddComponent<lottery::HammyLotteryMgr>();
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (const char* key : {"HammyLottey.ActEnd", "HammyLottery.HammyGoods.NotEngough",
                            "HammyLottery.HammyStageReward.NotReachCond", "HammyLottery.HammyGoods.HammyRewardFail",
                            "HammyLottery.GoodsData.IsNotBack", "HammyLottery.HasReward"})
        texts[key] = key;
    texts["HammyLottery.BroadcastTopTips"] = "{0} won {1} x{2}";
}

void LotteryTest::TearDown() {
    EventCenter::RemoveListenersOf(this);
    EventTest::TearDown();
}

void LotteryTest::StartParty(const nlohmann::json& board) {
    ASSERT_EQ(PostDev("/dev/lottery/state", board.dump()), 200);
    ListEvent("hammyParty", 100);
    RunUntil([&] { return mgr_->IsDataBack(); });
}

nlohmann::json LotteryTest::DevState() { return nlohmann::json::parse(GetDev("/dev/lottery/state")); }

int LotteryTest::Calls(int cmd) {
    int n = 0;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/lottery/calls"))) n += call.value("cmd", 0) == cmd;
    return n;
}

bool LotteryTest::TipShown(const std::string& text) {
    for (const ShownTip& tip : TopTip::ShownLog())
        if (tip.message == text) return true;
    return false;
}

void LotteryTest::Run(engine::Routine routine, int maxFrames) {
    engine::RoutineHandle run = CoroutineProxy::Start(std::move(routine));
    RunUntil([&] { return !run.IsRunning(); }, maxFrames);
}

}  // namespace game::test
