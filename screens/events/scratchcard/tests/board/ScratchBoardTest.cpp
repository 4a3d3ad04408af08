// The board and the news ticker from their code-built assets, inside the wheel window
// (165) with a given outcome: a finger sliding across the card, the multiplied prizes,
// cards of other sizes, the ticker's window of four lines and escaped names.

#include <gtest/gtest.h>

#include <set>

#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/tests/TextPacks.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/Text.h"
#include "core/Utils.Money.h"
#include "engine/Random.h"
#include "engine/ui/EventSystem.h"
#include "features/events/scratchcard/UIScratchEntranceSlider.h"
#include "interface.pb.h"
#include "screens/events/scratchcard/SCAutoRollTips.h"
#include "screens/events/scratchcard/ScratchCardPanelItem.h"
#include "screens/events/scratchcard/UIScratchCardWheel.h"
#include "screens/events/scratchcard/tests/ScratchWindowFixture.h"
#include "ui/IVibration.h"
#include "ui/MarkupText.h"

namespace game::test {
namespace {

using namespace scratchcard;

// An outcome of `cells` positions, the first `open` open; position 0 wins 1,500 coins.
pb::ScratchCardZhuanpanDestiny Outcome(int cells, int open, bool pays = true) {
    // Outcome(6, 2) gives the numbers 7, 21, 22, 23, 24 and 25 with the first two open. Only 7 is
    // among the lucky numbers, so for small cards position 0 is the single match.
    pb::ScratchCardZhuanpanDestiny outcome;
    outcome.add_wins(7);
    outcome.add_wins(7);
    outcome.add_wins(12);
    for (int i = 0; i < cells; ++i) {
        auto* position = outcome.add_positions();
        position->set_position(static_cast<std::uint32_t>(i));
        position->set_num(i == 0 ? 7 : static_cast<std::uint32_t>(20 + i));
        position->set_status(i == 0 ? pb::ScratchCardPositionTypeWin : pb::ScratchCardPositionTypeNoWin);
        position->mutable_reward()->set_type("money");
        // Misses carry a prize of 100 as well, which lets a test see that the bet leaves them
        // alone.
        position->mutable_reward()->set_num(i == 0 ? 1500 : 100);
        position->set_isopen(i < open);
    }
    if (pays) {
        auto* reward = outcome.mutable_rewarddata()->add_reward();
        reward->set_type("money");
        reward->set_num(1500);
    }
    // This row is added even when the outcome does not pay. It names a type but no number, so its
    // total reads as 0; the tests here look at no balance.
    outcome.mutable_rewarddata()->add_amount()->set_type("money");
    return outcome;
}

std::vector<ScratchCardRewardNews> News(int n, const std::string& first = "P") {
    std::vector<ScratchCardRewardNews> list;
    pb::CommonRewardItem reward;
    reward.set_type("money");
    reward.set_num(2500);
    // Ids start at 1, and `first` replaces the first name only: News(4, "Eve") gives Eve, P2, P3
    // and P4.
    for (int i = 1; i <= n; ++i) list.emplace_back(i, i == 1 ? first : "P" + std::to_string(i), reward);
    return list;
}

class ScratchBoardTest : public ScratchWindowTest {
protected:
    // Opens the window the way the game would, but with a chosen outcome. The count of closings
    // starts from zero for each window, so a test can tell one close from none or two.
    UIScratchCardWheel* Wheel(const pb::ScratchCardZhuanpanDestiny& outcome) {
        closed_ = 0;
        auto* win = OpenWin<UIScratchCardWheel>(UIScratchCardWheel::AssetPath, std::any(ScratchWheelOpenParam(outcome)),
                                                [this](const WinClosed<>&) { ++closed_; });
        // Enough for the entry animation: the lucky numbers begin about 0.42 seconds after the
        // first frame, so the board is filled in when the test gets it.
        Seconds(1);
        return win;
    }
    int closed_ = 0;
};

TEST_F(ScratchBoardTest, AFingerSlidingAcrossTheCardScratchesEachCoveredPositionOnce) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 2));
    ASSERT_NE(win, nullptr);
    std::vector<ScratchItem*> items = win->Board()->ShownItems();
    ASSERT_EQ(items.size(), 6u);
    EXPECT_FALSE(items[0]->IsCovered());
    EXPECT_FALSE(items[1]->CanScratch);
    // A multiset keeps repeats, so a position reported twice would fail the comparison below; a
    // plain set would hide it.
    std::multiset<std::int32_t> revealed;
    EventCenter::AddListener(
        EventNames::OnUIScratchItemChanged, [&](const ScratchItemRewardEffectParam& p) { revealed.insert(p.Num); },
        this);
    // Across every position and back again, in one press.
    engine::ui::PointerDown(engine::ui::ScreenCenterOf(items[0]->gameObject()));
    // The first pass goes from position 0 to 5 and the second from 5 back to 0, so each position
    // is met again after it was scratched. A frame runs after each move to let the board handle
    // it.
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i < 6; ++i) {
            engine::ui::PointerMove(engine::ui::ScreenCenterOf(items[pass ? 5 - i : i]->gameObject()));
            engine().RunFrame();
        }
    engine::ui::PointerUp(engine::ui::ScreenCenterOf(items[0]->gameObject()));
    Seconds(1.5f);
    // 7 and 21 are missing because positions 0 and 1 were open from the start and must not report
    // again.
    EXPECT_EQ(revealed, (std::multiset<std::int32_t>{22, 23, 24, 25}));
    for (ScratchItem* item : items) EXPECT_FALSE(item->IsCovered());
    // Two counted at opening plus four scratched.
    EXPECT_EQ(win->OpendNum(), 6);
    // The last one ended the card: no win here, so the tip and the close.
    Seconds(2);
    EXPECT_EQ(closed_, 1);
}

TEST_F(ScratchBoardTest, PressingAnOpenedWinShowsTheTipAndAnOpenedMissDoesNothing) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 2));
    std::vector<ScratchItem*> items = win->Board()->ShownItems();
    engine::ui::PointerEventData e;
    // The miss has to be pressed first: after the winning press the tip is on screen, and its
    // absence could no longer be checked.
    items[1]->OnPointerDown(e);
    EXPECT_FALSE(TipShown("ScratchCard.TopTip.NeedScratchOver"));
    items[0]->OnPointerDown(e);
    EXPECT_TRUE(TipShown("ScratchCard.TopTip.NeedScratchOver"));
}

TEST_F(ScratchBoardTest, TheBetMultipliesTheWinningPrizesWhenTheTrailArrives) {
    // Set before opening, because the window reads the bet in OnOpen to decide whether to show it.
    SetBet(3);
    UIScratchCardWheel* win = Wheel(Outcome(6, 5));
    ASSERT_TRUE(win->IsBetShown());
    std::vector<ScratchItem*> items = win->Board()->ShownItems();
    EXPECT_EQ(items[0]->RewardNumText(), Utils::ShortenMoney(1500));
    // Five of six are open, so this single scratch completes the card and starts the winning
    // ending.
    items[5]->Scratch();
    // Covers the 0.8 seconds of the trail's flight, after which the prize reads 1,500 times 3, or
    // 4,500.
    Seconds(2);
    EXPECT_EQ(items[0]->RewardNumText(), Utils::ShortenMoney(4500));
    // A miss keeps its prize.
    EXPECT_EQ(items[1]->RewardNumText(), Utils::ShortenMoney(100));
    // The light show still has to run; the three gaps passed to it add up to 2.2 seconds.
    Seconds(4);
    EXPECT_EQ(closed_, 1);
}

TEST_F(ScratchBoardTest, OnlyAWinningPositionVibratesThePhoneAsItIsRevealed) {
    struct CountingVibration final : IVibration {
        void VibrateShort() override { ++count; }
        int count = 0;
    } vibration;
    ASSERT_TRUE(Services::Provide<IVibration>(vibration, this));
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    std::vector<ScratchItem*> items = win->Board()->ShownItems();
    // The miss goes first and gets time to finish, so that a vibration it caused would not be
    // taken for the win's.
    items[1]->Scratch();
    Seconds(1.5f);
    EXPECT_EQ(vibration.count, 0) << "a miss";
    items[0]->Scratch();
    Seconds(1.5f);
    EXPECT_EQ(vibration.count, 1);
    // The counter is a local variable, so the service must be withdrawn before the test returns
    // and destroys it.
    Services::RemoveAllFor(this);
}

TEST_F(ScratchBoardTest, ALaterCardWithOtherCountsShowsAllOfItAndNothingMore) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    ScratchCardPanelItem* board = win->Board();
    std::vector<std::shared_ptr<const pb::ScratchCardPosition>> cells;
    const pb::ScratchCardZhuanpanDestiny big = Outcome(8, 0);
    for (const auto& p : big.positions()) cells.push_back(std::make_shared<pb::ScratchCardPosition>(p));
    // The board already shows six positions and three lucky numbers, so this makes it grow to
    // eight and four. The later call shrinks it to three and one, where leftovers of the larger
    // card would show up in the counts.
    board->InitContents({1, 2, 3, 4}, cells, {});
    EXPECT_EQ(board->ShownItems().size(), 8u);
    EXPECT_EQ(board->ShownLuckyNums().size(), 4u);
    cells.resize(3);
    board->InitContents({5}, cells, {});
    EXPECT_EQ(board->ShownItems().size(), 3u);
    ASSERT_EQ(board->ShownLuckyNums().size(), 1u);
    EXPECT_EQ(board->ShownLuckyNums()[0]->LuckyNum, 5);
}

// A template that lost its item part fills no row: the board shows what it can and the
// refresh returns.
TEST_F(ScratchBoardTest, ALuckyNumberTemplateWithoutItsItemLeavesTheRowEmpty) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    ScratchCardPanelItem* board = win->Board();
    engine::Transform* templ = board->transform().Find("Templates/LuckyNum");
    ASSERT_NE(templ, nullptr);
    engine::Destroy(templ->gameObject().GetComponent<ScratchLuckyNumItem>());
    // Gives the engine frames in which to carry out the removal, which the next check confirms.
    Seconds(0.1f);
    ASSERT_EQ(templ->gameObject().GetComponent<ScratchLuckyNumItem>(), nullptr);
    std::vector<std::shared_ptr<const pb::ScratchCardPosition>> cells;
    const pb::ScratchCardZhuanpanDestiny big = Outcome(8, 0);
    for (const auto& p : big.positions()) cells.push_back(std::make_shared<pb::ScratchCardPosition>(p));
    // Asks for six lucky numbers when only the three rows from the opening exist. No row can be
    // made from the damaged template, so three remain, while the positions have their own template
    // and still grow to eight.
    board->InitContents({1, 2, 3, 4, 5, 6}, cells, {});
    EXPECT_EQ(board->ShownItems().size(), 8u);
    EXPECT_EQ(board->ShownLuckyNums().size(), 3u);
}

TEST_F(ScratchBoardTest, TheTickerShowsFourConsecutiveLinesOrNone) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    auto* roller = win->gameObject().GetComponentInChildren<SCAutoRollTips>();
    ASSERT_NE(roller, nullptr);
    // Zero stands for an empty list, which is unambiguous because News numbers its entries from 1.
    auto firstUid = [&] { return roller->News().empty() ? 0u : roller->News().front().Uid; };
    roller->InitPlayersRewards(News(4));
    EXPECT_EQ(roller->News().size(), 4u);
    EXPECT_EQ(firstUid(), 1u);
    EXPECT_EQ(roller->LineTexts().size(), 4u);
    std::set<std::uint32_t> starts;
    // The start is random, so forty fixed seeds make the run repeatable and give both starts, 1
    // and 2, the chance to turn up. Each draw must still hold four entries.
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        roller->InitPlayersRewards(News(6));
        ASSERT_EQ(roller->News().size(), 4u);
        starts.insert(firstUid());
    }
    EXPECT_EQ(starts, (std::set<std::uint32_t>{1, 2}));
    // Two entries cannot fill four lines, so the ticker shows none, and the lines of the previous
    // list must be gone as well.
    roller->InitPlayersRewards(News(2));
    EXPECT_TRUE(roller->News().empty());
    EXPECT_TRUE(roller->LineTexts().empty());
}

// The top prize's line places the energy icon its text names ("tili"), which the line's
// own cache holds.
TEST_F(ScratchBoardTest, TheTopPrizeLineFindsItsEnergyIcon) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    auto* roller = win->gameObject().GetComponentInChildren<SCAutoRollTips>();
    ASSERT_NE(roller, nullptr);
    // Drops errors logged while the window opened, so the check below sees only those caused by
    // this line.
    errors_.clear();
    roller->InitMaxReward(5000);
    // The icon is looked up as the text is laid out, which needs frames to run.
    engine().RunFrames(2);
    for (const std::string& line : errors_) EXPECT_EQ(line.find("[RichText]"), std::string::npos) << line;
}

// Every news line places the prize icon inline and hands it the line's prize.
TEST_F(ScratchBoardTest, EachNewsLineShowsItsPrizeIconInline) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    auto* roller = win->gameObject().GetComponentInChildren<SCAutoRollTips>();
    ASSERT_NE(roller, nullptr);
    roller->InitPlayersRewards(News(4));
    Seconds(0.5f);
    engine::Transform* news = roller->transform().Find("News");
    ASSERT_NE(news, nullptr);
    int shown = 0;
    for (engine::Transform* line : news->children()) {
        // Inactive lines are not on screen and may hold no prize, so they are passed over.
        if (!line->gameObject().activeSelf()) continue;
        ++shown;
        engine::Transform* icon = line->Find("scratchNewsRwd");
        ASSERT_NE(icon, nullptr) << line->name();
        EXPECT_TRUE(icon->gameObject().activeInHierarchy());
        auto* prize = icon->gameObject().GetComponent<ScratchReward>();
        ASSERT_NE(prize, nullptr);
        EXPECT_NE(prize->_image.get(), nullptr) << "the line handed the icon its prize";
    }
    // Without this count the test would pass even if no line were shown, since the loop would
    // check nothing.
    EXPECT_EQ(shown, 4);
}

TEST_F(ScratchBoardTest, APlayersNameHoldingMarkUpShowsAsText) {
    UIScratchCardWheel* win = Wheel(Outcome(6, 0));
    auto* roller = win->gameObject().GetComponentInChildren<SCAutoRollTips>();
    roller->InitPlayersRewards(News(4, "<color=red>Eve</color>"));
    ASSERT_FALSE(roller->LineTexts().empty());
    const std::string line = roller->LineTexts().front();
    EXPECT_EQ(line.find("<color=red>"), std::string::npos) << line;
    // Searching backwards from index 0 can match only at the start, so this asks whether the line
    // begins with the escaped name.
    EXPECT_EQ(line.rfind(MarkupText::Escape("<color=red>Eve</color>"), 0), 0u) << line;
}

TEST_F(ScratchBoardTest, TheEntranceSliderFillsToTheFullBarAndShowsItsTipForThreeSeconds) {
    StartEvent(ScratchState(nlohmann::json::array(), 0, 95, 100));
    // Uses the full sentence the game serves instead of a key, so the label check further down
    // judges the text at its real length.
    const std::string full = game::test::ServedEnglishTexts().at("ScratchCard.Process.Full");
    LanguageController::Instance()->LanguageDict()["ScratchCard.Process.Full"] = full;
    auto* slider = Make<UIScratchEntranceSlider>(ScratchCardMgr::SliderAssetPath);
    ASSERT_NE(slider, nullptr);
    slider->Init(95, 100);
    Seconds(1);
    engine::Transform* panel = slider->transform().Find("Panel");
    EXPECT_FLOAT_EQ(panel->localPosition().x, UIScratchEntranceSlider::HiddenX);
    // Points reach the maximum after the slider was set up at 95 of 100, so ShowOut has a gap of 5
    // to fill.
    mgr_->Data.processData.hasPoints = 100;
    slider->ShowOut();
    // Checked before any frame runs: ShowOut records the new points at once, not at the end of the
    // fill.
    EXPECT_EQ(mgr_->Data.processData.lastPointsForCollect, 100);
    Seconds(1.6f);
    EXPECT_FLOAT_EQ(panel->localPosition().x, UIScratchEntranceSlider::ShownX);
    EXPECT_FLOAT_EQ(slider->Fill(), 1);
    EXPECT_TRUE(slider->IsFullTipShown());
    // The full bar's tip says what the player got.
    const auto* tip = slider->transform().Find("Panel/RewardTips")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(tip->text(), full);
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&slider->gameObject(), {}))
        ADD_FAILURE() << fault.path << " " << fault.what;
    // The times add up from ShowOut: shown at 1.6 seconds, still shown at 4.1, and hidden again by
    // 5.3.
    Seconds(2.5f);
    EXPECT_FLOAT_EQ(panel->localPosition().x, UIScratchEntranceSlider::ShownX);
    Seconds(1.2f);
    EXPECT_FLOAT_EQ(panel->localPosition().x, UIScratchEntranceSlider::HiddenX);
}

}  // namespace
}  // namespace game::test
