// The advert lottery window: the prize cells from the manager's list, a watched advert's
// claim drawing the prize through the devserver, the focus run on the virtual clock
// (speed-up, cruise, slow-down, stop), input held for the whole draw, the next draw
// starting where the last stopped, the close once the offer cannot trigger, and Close.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "features/adverts/AdvertisingLotteryReward.h"
#include "features/adverts/SceneSubsidyData.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "screens/adverts/UIAdvertisingLottery.h"
#include "screens/adverts/tests/AdvertWindowsFixture.h"
#include "screens/reward/RewardPreviewItem.h"

namespace game::test {
namespace {

json Prizes(int count) {
    json prizes = json::array();
    for (int i = 1; i <= count; ++i) prizes.push_back({{"reward", {{"type", "money"}, {"num", 10 * i}}}});
    return prizes;
}

class AdvertisingLotteryTest : public AdvertWindowsTest {
protected:
    void TearDown() override {
        engine::Time::set_timeScale(1);
        AdvertWindowsTest::TearDown();
    }

    UIAdvertisingLottery* OpenLottery() {
        auto param = std::make_shared<AdvertisingConfirmParam>(
            subsidies_->GetSceneData("lottery"),
            [this](bool isCancel, bool isSuccess) { outcomes_.push_back({isCancel, isSuccess}); });
        auto* window = OpenWith<UIAdvertisingLottery>(WinID::UIAdvertisingLottery, std::move(param));
        engine().RunFor(1);  // the popup's opening, one cell a frame
        return window;
    }
    // The cells showing, as the amounts of their prizes.
    static std::vector<std::int64_t> Cells(const UIAdvertisingLottery& window) {
        std::vector<std::int64_t> out;
        for (const auto& cell : window.Panel()->Items())
            if (cell->gameObject().activeSelf()) out.push_back(cell->_rewardItem->Data()->Num());
        return out;
    }
    static int Focused(const UIAdvertisingLottery& window) {
        const auto& cells = window.Panel()->Items();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i]->IsFocused()) return static_cast<int>(i);
        return -1;
    }

    struct Move {
        double time;  // since the draw began
        double gap;   // since the last move
        int cell;
    };
    struct Draw {
        std::vector<Move> moves;
        double done = 0;      // input back, since the draw began
        bool inputHeld = true;
    };
    // Raises the drawn prize and follows the focus until the draw has let input go.
    Draw Follow(UIAdvertisingLottery& window, int index) {
        Draw draw;
        const double start = engine::Time::timeAsDouble();
        EventCenter::Invoke(EventNames::AdvertisingLotteryReward, AdvertisingLotteryReward(index, RewardDisplayInfo::Make()));
        int cell = Focused(window);
        double last = start;
        for (int frame = 0; frame < 40000; ++frame) {
            engine().RunFrame();
            const double now = engine::Time::timeAsDouble();
            if (const int focused = Focused(window); focused != cell && focused >= 0) {
                draw.moves.push_back({now - start, now - last, focused});
                cell = focused;
                last = now;
            }
            if (InputEnabled()) {
                draw.done = now - start;
                return draw;
            }
        }
        ADD_FAILURE() << "the draw did not end";
        return draw;
    }

    std::vector<std::pair<bool, bool>> outcomes_;
};

// Game time runs at 1/16 of the frames' so the gaps are measured to about a millisecond.
constexpr double kFrame = 1.0 / 60 / 16;
constexpr double kTolerance = 2 * kFrame + 1e-4;

TEST_F(AdvertisingLotteryTest, FocusSpeedsUpCruisesAndStopsOnTheDrawnCell) {
    SetEnergy(100);
    Pull({Scene(3, "lottery", {{"extra", Prizes(8)}})});
    UIAdvertisingLottery* window = OpenLottery();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(Cells(*window), (std::vector<std::int64_t>{10, 20, 30, 40, 50, 60, 70, 80}));
    ASSERT_TRUE(InputEnabled());
    engine::Time::set_timeScale(1.0f / 16);

    const int target = 5;
    const Draw draw = Follow(*window, target);
    const std::vector<Move>& m = draw.moves;
    ASSERT_GT(m.size(), 20u);
    EXPECT_EQ(m.front().cell, 1) << "from the first cell on";

    // Speed-up: 0.52 and 0.7 times each gap before, while above 0.04; the first gap at
    // or below it is the cruise's.
    double expected = 0.52;
    std::size_t k = 0;
    for (; expected > 0.04; ++k, expected *= 0.7) EXPECT_NEAR(m[k].gap, expected, kTolerance) << "step " << k;
    const double cruise = expected;
    EXPECT_EQ(k, 8u);
    // Cruise until 3.5 s have passed and the focus is six cells before the drawn one; the
    // slow-down's first step still takes the cruise gap.
    std::size_t grown = k;
    while (grown < m.size() && m[grown].gap < cruise * 1.1) ++grown;
    ASSERT_LT(grown, m.size());
    for (std::size_t i = k; i < grown; ++i) EXPECT_NEAR(m[i].gap, cruise, kTolerance) << "step " << i;
    const Move& cruiseEnd = m[grown - 2];
    EXPECT_GE(cruiseEnd.time, 3.5);
    EXPECT_EQ(cruiseEnd.cell, (target + 6) % 8);
    for (std::size_t i = 0; i < grown - 2; ++i)
        EXPECT_FALSE(m[i].time >= 3.5 && m[i].cell == cruiseEnd.cell) << "an earlier pass ended the cruise";
    // Slow-down: each gap 1.17 times the last, up to 1 s; the stop on the first pass over
    // the drawn cell with a gap of 0.3 or more to come.
    for (std::size_t i = grown; i < m.size(); ++i)
        EXPECT_NEAR(m[i].gap, std::min(m[i - 1].gap * 1.17, 1.0), kTolerance + 0.005 * m[i].gap) << "step " << i;
    EXPECT_EQ(m.back().cell, target);
    EXPECT_GE(std::min(m.back().gap * 1.17, 1.0), 0.3 - kTolerance);
    for (std::size_t i = grown - 1; i + 1 < m.size(); ++i) {
        if (m[i].cell != target) continue;
        EXPECT_LT(std::min(m[i].gap * 1.17, 1.0), 0.3 + kTolerance) << "passed at " << i;
    }
    // Input stays held through the half-second pause after the last step.
    EXPECT_NEAR(draw.done, m.back().time + 0.5, kTolerance + 0.05);
    EXPECT_EQ(Focused(*window), target);
    EXPECT_TRUE(window->IsOpened()) << "the offer can trigger again";

    // The next draw starts where this one stopped.
    const Draw next = Follow(*window, 2);
    ASSERT_FALSE(next.moves.empty());
    EXPECT_EQ(next.moves.front().cell, target + 1);
    EXPECT_EQ(next.moves.back().cell, 2);
}

TEST_F(AdvertisingLotteryTest, WatchedAdvertsDrawThroughTheServerUntilTheOfferIsSpent) {
    SetEnergy(100);
    Pull({Scene(3, "lottery", {{"extra", Prizes(3)}, {"claim", {{"lotteryID", 3}}}, {"cfg", {{"rewardLimit", 2}}}})});
    ASSERT_TRUE(subsidies_->IsTriggerAble("lottery"));
    subsidies_->Trigger("lottery", {}, true, "");
    RunUntil([&] { return ui_->IsWinShowing(WinID::UIAdvertisingLottery); });
    engine().RunFor(1);
    auto* window = ui_->GetWinInstance<UIAdvertisingLottery>(WinID::UIAdvertisingLottery);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Cells(*window), (std::vector<std::int64_t>{10, 20, 30})) << "a shorter list hides the other cells";
    for (const auto& cell : window->Panel()->Items()) {
        EXPECT_FALSE(cell->_specialItem->activeSelf());
        EXPECT_FALSE(cell->_specialReward->activeSelf());
    }

    for (int draw = 1; draw <= 2; ++draw) {
        SCOPED_TRACE("draw " + std::to_string(draw));
        Press(*window, "Container/WatchAd");
        EXPECT_TRUE(window->IsOpened()) << "Watch leaves the window open";
        RunUntil([&] { return api_->Calls("videoAD/reward").size() == static_cast<std::size_t>(draw); });
        engine().RunFrames(2);
        EXPECT_FALSE(InputEnabled()) << "the draw holds input";
        engine().RunFor(20);
        EXPECT_TRUE(InputEnabled());
        EXPECT_EQ(Focused(*window), 2) << "lotteryID 3 is the third cell";
    }
    std::vector<std::string> pops = Calls("videoAD/pop", "justCheck");
    std::erase_if(pops, [](const std::string& pop) { return pop.rfind("lottery:", 0) != 0; });
    EXPECT_EQ(pops, (std::vector<std::string>{"lottery:1", "lottery:0", "lottery:0"})) << "the prize list, two shows";
    EXPECT_FALSE(window->IsOpened()) << "closed once the offer cannot trigger";
}

TEST_F(AdvertisingLotteryTest, CloseDeclinesAndAWrongDrawEndsAtOnce) {
    SetEnergy(100);
    Pull({Scene(3, "lottery", {{"extra", Prizes(4)}})});
    UIAdvertisingLottery* window = OpenLottery();
    ASSERT_NE(window, nullptr);
    EventCenter::Invoke(EventNames::AdvertisingLotteryReward, AdvertisingLotteryReward(4, RewardDisplayInfo::Make()));
    engine().RunFrame();
    EXPECT_TRUE(InputEnabled()) << "no cell 4 among four prizes: no draw";
    EXPECT_EQ(Logged("Wrong targetIndex for LotteryPanel, with targetIndex = 4, rewardCount = 4"), 1);
    EXPECT_TRUE(window->IsOpened()) << "the offer can still trigger";
    Press(*window, "Container/Close");
    engine().RunFor(1);
    EXPECT_FALSE(window->IsOpened());
    EXPECT_EQ(outcomes_, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

}  // namespace
}  // namespace game::test
