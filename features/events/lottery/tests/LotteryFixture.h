#pragma once
// The lottery board party against the devserver on the virtual clock: the events'
// fixture with the manager on the game controller, a board of `cells` cells posted to
// the devserver (cell k has id k + 1; every third cell a big prize), stages in the
// devserver's form, the party listed and its first info applied.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/LanguageController.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/hud/JumpInfoHelper.h"

namespace game::test {

// A draw result as the devserver deals it.
inline nlohmann::json Draw(std::vector<int> steps, bool bigPrize = false, std::string prize = "money", int num = 100) {
    return {{"steps", steps}, {"reward", {{{"type", prize}, {"num", num}}}}, {"isBigPrize", bigPrize}};
}

// Stages 1..n needing 2, 4, 6, ...; the first `received` claimed.
inline nlohmann::json LotteryStages(int n, int received = 0) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 1; i <= n; ++i)
        rows.push_back({{"id", i}, {"num", 2 * i}, {"reward", {{{"type", "money"}, {"num", 100 * i}}}}, {"received", i <= received}});
    return rows;
}

inline nlohmann::json LotteryBoard(int cells, int cake, nlohmann::json draws, nlohmann::json stages = LotteryStages(6),
                                   int lotteryTimes = 0) {
    nlohmann::json table = nlohmann::json::array();
    for (int k = 0; k < cells; ++k)
        table.push_back({{"id", k + 1}, {"level", k % 3 == 0 ? 3 : 1}, {"reward", {{{"type", "money"}, {"num", 10 * (k + 1)}}}}});
    return {{"cake", cake},
            {"lotteryTimes", lotteryTimes},
            {"lottery", {{{"multiple", 1}, {"cost", 1}}, {{"multiple", 10}, {"cost", 9}}}},
            {"tableReward", table},
            {"stageReward", std::move(stages)},
            {"product", {{{"sort", 2}, {"productID", "9102"}}, {{"sort", 1}, {"productID", "9101"}}, {{"sort", 3}, {"productID", "pack.x"}}}},
            {"draws", std::move(draws)},
            {"winner", "Lucky"}};
}

class LotteryTest : public EventTest {
protected:
    void SetUp() override {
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
    void TearDown() override {
        EventCenter::RemoveListenersOf(this);
        EventTest::TearDown();
    }

    // The board on the devserver, the party listed and its first info applied.
    void StartParty(const nlohmann::json& board) {
        ASSERT_EQ(PostDev("/dev/lottery/state", board.dump()), 200);
        ListEvent("hammyParty", 100);
        RunUntil([&] { return mgr_->IsDataBack(); });
    }
    nlohmann::json DevState() { return nlohmann::json::parse(GetDev("/dev/lottery/state")); }
    int Calls(int cmd) {
        int n = 0;
        for (const auto& call : nlohmann::json::parse(GetDev("/dev/lottery/calls"))) n += call.value("cmd", 0) == cmd;
        return n;
    }
    bool TipShown(const std::string& text) {
        for (const ShownTip& tip : TopTip::ShownLog())
            if (tip.message == text) return true;
        return false;
    }
    // Runs the routine to its end.
    void Run(engine::Routine routine, int maxFrames = 6000) {
        engine::RoutineHandle run = CoroutineProxy::Start(std::move(routine));
        RunUntil([&] { return !run.IsRunning(); }, maxFrames);
    }

    lottery::HammyLotteryMgr* mgr_ = nullptr;
};

}  // namespace game::test
