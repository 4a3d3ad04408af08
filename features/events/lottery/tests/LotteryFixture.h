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
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    LotteryTest();
    ~LotteryTest() override;
    void SetUp() override;

    // The board on the devserver, the party listed and its first info applied.
    void StartParty(const nlohmann::json& board);
    nlohmann::json DevState();
    int Calls(int cmd);

    lottery::HammyLotteryMgr* mgr_ = nullptr;
};

}  // namespace game::test
