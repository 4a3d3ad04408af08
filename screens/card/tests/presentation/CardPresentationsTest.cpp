// The box opening's counters, its limited box, a box animation that never loads and its
// tap anywhere; the gain window's early tap, early close and tap anywhere; the
// group-completion flight's timing; the upgrade window; the universal card's expiry label
// and tip; and the star exchange's choice of spare copies and its offers.

#include "engine/ui/ShownText.h"
#include "screens/card/tests/CollectionFixture.h"

#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/ComponentAt.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/reward/RewardData.h"
#include "screens/card/CardPresentations.h"
#include "screens/card/ExchangeWindows.h"
#include "screens/card/GuardCardCardItem.h"
#include "screens/main/StarBar.h"
#include "screens/reward/RewardFlyToPosHandler.h"
#include "state/GameStateMgr.h"

namespace game::test {
namespace {

// Plays the card windows against a loaded collection and reads back what they show, whom they tell
// and when they close. A test loads its cards first, builds the reward or offer, passes it to the
// window's Open inside a std::any, and then advances frames until a state or a time is reached.
// The close callbacks write to flags on the test's stack, which the test polls. Tests that tap by
// pointer first move the window onto a canvas of its own, so the hit goes through the event system
// instead of a direct call. The collection and the user's star and universal card values are
// shared state that the windows change while they run.
RewardDetailPtr Reward(const std::string& key, int subKey, int num = 1) {
    auto reward = std::make_shared<RewardDetailData>();
    reward->propertyItem = {key, subKey};
    reward->minNum = reward->maxNum = num;
    return reward;
}

// Lists each card as a reward entry of its own, so repeated ids stay separate cards to deal, and
// an empty vector gives a box with nothing in it.
RewardDetailPtr Box(const std::string& key, int subKey, std::vector<int> cards) {
    RewardDetailPtr box = Reward(key, subKey);
    for (int card : cards) box->actualRewardList.push_back(Reward("guardCard", card));
    return box;
}

// The window on a screen-sized canvas of its own, where pointers reach it.
engine::GameObject* PutOnScreen(engine::Transform& window) {
    engine::GameObject* canvas = engine::GameObject::Create("Screen");
    canvas->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    canvas->AddComponent<engine::ui::Canvas>();
    window.SetParent(&canvas->transform(), false);
    // The window is now a child of this canvas, so callers hand the canvas to windows_ for the
    // clean-up.
    return canvas;
}

// The name of what a tap at the centre of `part` lands on.
std::string TapLandsOn(const engine::GameObject& part) {
    const engine::GameObject* hit = engine::ui::ObjectAt(engine::ui::ScreenCenterOf(part));
    // A miss becomes a readable name, so a failed comparison prints what was hit instead of
    // following a null pointer.
    return hit ? hit->name() : "nothing";
}

// Press and release happen at one point with no frame in between, so nothing can move away under
// the pointer.
void TapAt(engine::Vector2 at) {
    engine::ui::PointerDown(at);
    engine::ui::PointerUp(at);
}

class PresentationTest : public CollectionTest {
protected:
    UIGuardCardBoxAnimation& OpenBox(RewardDetailPtr box, bool* closed) {
        auto& window = Window<UIGuardCardBoxAnimation>(UIGuardCardBoxAnimation::AssetPath);
        // The any holds exactly a RewardDetailPtr, and an any gives its value back just for the
        // exact type, so the argument type here and the one the window reads must change together.
        // The flag behind `closed` must outlive the window.
        window.Open([closed](const WinClosed<>&) { *closed = true; }, std::any(std::move(box)));
        return window;
    }
};

TEST_F(PresentationTest, TheLeftCounterCountsTheBoxDownAsTheCardsComeOut) {
    Load({{"cards", Cards({{500, 1}, {501, 1}, {502, 1}})}});
    bool closed = false;
    UIGuardCardBoxAnimation& box = OpenBox(Box("guardCardBox", 1, {500, 501, 502}), &closed);
    // The box's animation does not load here: its "go" never comes, and the cards come out anyway.
    std::vector<std::string> counts;
    // The predicate doubles as a recorder: it notes the label whenever it differs from the last
    // note and skips the time before it has text. A value that came and went between two checks
    // would be missing from the list.
    RunUntil([&] {
        const std::string now = box.LeftNumText();
        if (!now.empty() && (counts.empty() || counts.back() != now)) counts.push_back(now);
        return box.CanClick();
    });
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_FALSE(box.ExtraShown());
    // The animation's name follows the reward: key guardCardBox with sub key 1 here, and
    // limitCardBox with 71 gives LimitCardBox71.
    EXPECT_EQ(box.LoadedSpineName(), "GuardCardBox1");
    // One copy was loaded and one came out of the box.
    EXPECT_EQ(Card(501)->TotalNum, 2);
    box.OnClick();
    RunUntil([&] { return closed; });
}

// A player may leave while the cards are still coming out: what deals them goes with
// the box and touches nothing of it afterwards.
TEST_F(PresentationTest, TheBoxGoingWhileItsCardsComeOutEndsTheirFlights) {
    Load({{"cards", Cards({{500, 1}, {501, 1}, {502, 1}})}});
    bool closed = false;
    UIGuardCardBoxAnimation& box = OpenBox(Box("guardCardBox", 1, {500, 501, 502}), &closed);
    // Stops with one card out and two still to come, so the destroy below falls in the middle of
    // the dealing.
    RunUntil([&] { return box.LeftNumText() == "2"; });
    ASSERT_FALSE(box.CanClick()) << "the cards are still coming out";
    // The Ref tests false once its object is destroyed, which a plain pointer could not show.
    const engine::Ref<UIGuardCardBoxAnimation> gone(&box);
    engine::Destroy(&box.gameObject());
    // Frames go on after the destroy, so a flight that still used the box would run into it here.
    engine().RunFor(3.0f);
    EXPECT_FALSE(gone);
}

TEST_F(PresentationTest, OrdinaryCardsCountDownBeforeTheExtraOnes) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& box = Window<UIGuardCardBoxAnimation>(UIGuardCardBoxAnimation::AssetPath);
    // Seven copies of one card count as seven cards, not as one kind.
    box.Open({}, std::any(Box("limitCardBox", 71, {500, 500, 500, 500, 500, 500, 500})));
    EXPECT_EQ(box.LoadedSpineName(), "LimitCardBox71");
    // A limited box never asks for extra cards.
    EXPECT_EQ(box.UnExtraSendNum(), 7);
    // The argument is how many cards are out, not how many remain: 7 - 2 = 5.
    box.SetLeftNumText(2);
    EXPECT_EQ(box.LeftNumText(), "5");
    EXPECT_FALSE(box.ExtraShown());
}

TEST_F(PresentationTest, ATapBeforeTheHintIsIgnored) {
    Load({{"cards", Cards({{500, 1}})}});
    bool closed = false;
    UIGuardCardBoxAnimation& box = OpenBox(Box("guardCardBox", 1, {500}), &closed);
    // This tap comes straight after Open, when the box does not accept clicks yet. It must be
    // dropped, not kept and carried out later.
    box.OnClick();
    engine().RunFor(0.05f);
    EXPECT_FALSE(closed);
    RunUntil([&] { return box.CanClick(); });
    box.OnClick();
    // An accepted tap switches clicking off at once, before the window has closed, so a second tap
    // finds it off.
    EXPECT_FALSE(box.CanClick());
    RunUntil([&] { return closed; });
}

// A close from code while the box opens (a jump closes every popup) gives the input back
// at once: what the opening held it for stops with the window.
TEST_F(PresentationTest, ABoxClosedWhileItOpensGivesTheInputBack) {
    Load({{"cards", Cards({{500, 1}})}});
    bool closed = false;
    UIGuardCardBoxAnimation& box = OpenBox(Box("guardCardBox", 1, {500}), &closed);
    GameStateMgr* states = GameStateMgr::Instance();
    ASSERT_NE(states, nullptr);
    // Without this check the last expectation would also pass if the input had never been held.
    ASSERT_FALSE(states->InputEnabled()) << "the opening holds the input";
    // Here the box's animation never loads, so the opening would end a moment later; with
    // it loaded it waits for an event of the stopped animation, for good.
    box.CloseWithoutParam();
    // No frame runs between the close and these checks, so both the callback and the release of
    // the input must happen inside the call.
    EXPECT_TRUE(closed);
    EXPECT_TRUE(states->InputEnabled());
}

TEST_F(PresentationTest, ABoxWithoutCardsClosesAtOnce) {
    Load({{"cards", Cards({{500, 1}})}});
    bool closed = false;
    OpenBox(Box("guardCardBox", 1, {}), &closed);
    // The flag is read with no frame in between, so the callback has to run within Open itself.
    EXPECT_TRUE(closed);
}

// Once the cards are out the box stores them on a tap anywhere: its hint, counter, box and
// cards show over its full-screen tap and let a tap there through.
TEST_F(PresentationTest, ATapOnWhatTheBoxShowsStoresTheCards) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& box = Window<UIGuardCardBoxAnimation>(UIGuardCardBoxAnimation::AssetPath);
    // The window gets its canvas before it opens, so its parts are laid out on the screen where
    // the taps will fall.
    windows_.emplace_back(PutOnScreen(box.transform()));
    bool closed = false;
    box.Open([&](const WinClosed<>&) { closed = true; }, std::any(Box("guardCardBox", 1, {500})));
    RunUntil([&] { return box.CanClick(); });
    engine().RunFor(0.3f);  // the hint scaled in
    // The case list below takes the first dealt card, so the test stops here if there is none.
    ASSERT_EQ(box.FlyHandler()->CardObjects().size(), 1u);
    struct Case {
        const char* part;
        engine::GameObject* shown;
    };
    const std::vector<Case> cases = {
        {"the hint", engine::ObjectAt(box.transform(), "ClickTips")},
        {"the left counter", engine::ObjectAt(box.transform(), "BoxSpine/LeftNum/Text")},
        {"the box", engine::ObjectAt(box.transform(), "BoxSpine")},
        {"a card dealt", &box.FlyHandler()->CardObjects()[0]->gameObject()},
    };
    for (const Case& c : cases) {
        // A hidden part would let the tap through for the wrong reason, so it must be on show
        // before its hit counts.
        ASSERT_TRUE(c.shown && c.shown->activeInHierarchy()) << c.part;
        EXPECT_EQ(TapLandsOn(*c.shown), "EmptyForRaycast") << c.part;
    }
    // This tap goes through the event system to whatever lies at the hint's centre, unlike the
    // tests that call OnClick directly.
    TapAt(engine::ui::ScreenCenterOf(*cases[0].shown));
    EXPECT_FALSE(box.CanClick());
    RunUntil([&] { return closed; });
}

class GainCardTest : public CollectionTest {
protected:
    // Passes the parameter as a shared pointer inside the any and links the close to the caller's
    // flag, which must live as long as the window.
    UIGuardCardGainCard& Open(std::shared_ptr<GainGuardCardShowParam> param, bool* closed) {
        auto& window = Window<UIGuardCardGainCard>(UIGuardCardGainCard::AssetPath);
        window.Open([closed](const WinClosed<>&) { *closed = true; }, std::any(std::move(param)));
        return window;
    }
    std::int64_t Stars() const { return Global::userData->Star()->RealValue(); }
};

TEST_F(GainCardTest, ATapDuringTheBoxsPresentationGoesToItsHandler) {
    Load({{"cards", Cards({{500, 1}})}});
    int taps = 0;
    bool closed = false;
    // Card 506 is not among the loaded cards, so it counts as new. With both flags true the window
    // accepts a click as soon as Open returns, and the click goes to the handler given here.
    auto param = std::make_shared<GainGuardCardShowParam>(Reward("guardCard", 506), true, true, [&] { ++taps; }, nullptr);
    UIGuardCardGainCard& window = Open(param, &closed);
    EXPECT_TRUE(window.IsNewCard());
    EXPECT_TRUE(window.ClickAccepted());
    window.OnButtonClick();
    EXPECT_EQ(taps, 1);
}

TEST_F(GainCardTest, AFirstCopyClosedEarlyAddsTheStarsNotLanded) {
    Load({{"cards", Cards({{500, 1}})}});
    bool closed = false;
    auto param = std::make_shared<GainGuardCardShowParam>(Reward("guardCard", 506), false, false, nullptr, nullptr);
    UIGuardCardGainCard& window = Open(param, &closed);
    ASSERT_EQ(Card(506)->StarNum, 3);
    // Read after opening, so the difference below covers just what the early close adds.
    const std::int64_t before = Stars();
    // Sets the number of landed stars by hand instead of running the flight. The card is worth 3,
    // one has landed, and the close must add the other 3 - 1 = 2.
    window.Stars()->FlyDoneNum = 1;
    window.CloseWithoutParam();
    EXPECT_TRUE(closed);
    EXPECT_EQ(Stars(), before + 2);
}

TEST_F(GainCardTest, ADuplicateShowsNoProgressAndAddsNoStars) {
    Load({{"cards", Cards({{500, 2}})}});
    bool closed = false;
    auto param = std::make_shared<GainGuardCardShowParam>(Reward("guardCard", 500), false, false, nullptr, nullptr);
    UIGuardCardGainCard& window = Open(param, &closed);
    EXPECT_FALSE(window.IsNewCard());
    EXPECT_FALSE(window.ProgressShown());
    const std::int64_t before = Stars();
    // Waits until the window takes clicks, so the unchanged total is checked on a close at the
    // normal time, not on an early one.
    RunUntil([&] { return window.ClickAccepted(); });
    window.CloseWithoutParam();
    EXPECT_EQ(Stars(), before);
}

TEST_F(CollectionTest, TheGroupRewardShowsBeforeTheTagLands) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& window = Window<UIGuardCardGroupRewardAnimat>(UIGuardCardGroupRewardAnimat::AssetPath);
    int finished = 0;
    auto data = std::make_shared<GuardCardRewardAnimatData>(
        GuardCardRewardAnimatData{cards_->GetGuardCardGroupData(5, CardType::GuardCard), [&] { ++finished; }});
    window.Open({}, std::any(data));
    // 0.5 s to grow on the card tab, then the 0.6 s flight; the reward comes 0.55 s into it.
    engine().RunFor(1.0f);
    EXPECT_EQ(finished, 0);
    engine().RunFor(0.1f);
    EXPECT_EQ(finished, 1);
    engine().RunFor(1);
    EXPECT_EQ(finished, 1);
}

// A single card's window stores it on a tap anywhere: the card, its group's progress and
// the hint show over the two full-screen masks and let a tap there through.
TEST_F(GainCardTest, ATapOnTheShownCardOrItsHintStoresIt) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& window = Window<UIGuardCardGainCard>(UIGuardCardGainCard::AssetPath);
    windows_.emplace_back(PutOnScreen(window.transform()));
    bool closed = false;
    window.Open([&](const WinClosed<>&) { closed = true; },
                std::any(std::make_shared<GainGuardCardShowParam>(Reward("guardCard", 506), false, false, nullptr, nullptr)));
    // Parts may still be moving or hidden before clicks are accepted, so their places are read
    // after this.
    RunUntil([&] { return window.ClickAccepted(); });
    ASSERT_TRUE(window.CardItem());
    struct Case {
        const char* part;
        engine::GameObject* shown;
    };
    const std::vector<Case> cases = {
        {"the hint", engine::ObjectAt(window.transform(), "ClickTips")},
        {"the card", &window.CardItem()->gameObject()},
        {"the group's progress", engine::ObjectAt(window.transform(), "Container/Progress")},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.shown && c.shown->activeInHierarchy()) << c.part;
        const std::string hit = TapLandsOn(*c.shown);
        // Either mask will do, since both lie across the whole screen; what matters is that the
        // part itself does not take the tap.
        EXPECT_TRUE(hit == "NormalMask" || hit == "ActionMask") << c.part << " takes the tap: " << hit;
    }
    TapAt(engine::ui::ScreenCenterOf(*cases[0].shown));
    RunUntil([&] { return closed; });
}

// ---- upgrade ----

TEST_F(CollectionTest, TheUpgradeShowsItsStarsAndItsCardsOneThenThreeAFrame) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& window = Window<UIGuardCardUpgrade>(UIGuardCardUpgrade::AssetPath);
    auto param = std::make_shared<UIGuardCardUpgrade::OpenParam>(
        UIGuardCardUpgrade::OpenParam{{500, 501, 502, 503, 504, 505, 506}, std::make_shared<RewardData>("star", 30, 0)});
    window.Open({}, std::any(param));
    EXPECT_TRUE(window.StarItem()._numGO->activeSelf());
    EXPECT_EQ(window.StarItem()._numText->text(), "30");
    // The reward holds stars alone, so the energy item's icon stays off.
    EXPECT_FALSE(window.EnergyItem()._iconGO->activeSelf());
    EXPECT_FALSE(window.AddShown());
    // The first entry is taken right after Open, before a frame has run. Seven cards then go 1, 1
    // + 3 = 4, 4 + 3 = 7, and the last frame adds nothing.
    std::vector<int> shown{window.ShownCards()};
    for (int frame = 0; frame < 3; ++frame) {
        engine().RunFrame();
        shown.push_back(window.ShownCards());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 4, 7, 7}));
    EXPECT_FALSE(window.NoCardTipsShown());
}

TEST_F(CollectionTest, AnUpgradeWithoutCardsSaysSo) {
    Load({{"cards", Cards({{500, 1}})}});
    auto& window = Window<UIGuardCardUpgrade>(UIGuardCardUpgrade::AssetPath);
    // The card list is empty but the reward is not: the window opens as usual and shows its
    // no-card line in place of cards.
    window.Open({}, std::any(std::make_shared<UIGuardCardUpgrade::OpenParam>(
                        UIGuardCardUpgrade::OpenParam{{}, std::make_shared<RewardData>("tili", 5, 0)})));
    EXPECT_TRUE(window.NoCardTipsShown());
    EXPECT_EQ(window.ShownCards(), 0);
}

// ---- universal card ----

TEST_F(CollectionTest, TheExpiryLabelCountsDownInHoursMinutesAndSeconds) {
    SetText("GuardCard.UIUniversalCard.ExpireTime", "ends in {0}");
    Load({{"cards", Cards({{500, 1}})}});
    Global::userData->UniversalCard()->set_Value(1);
    engine::GameObject* go = engine::GameObject::Create("Label");
    windows_.emplace_back(go);
    auto* text = go->AddComponent<engine::ui::Text>();
    // The label is off while the component is added and the count is started, so its first active
    // frame already finds a count to show.
    go->SetActive(false);
    go->AddComponent<UnversalCardExpireTime>();
    // 3725 s is 1 x 3600 + 2 x 60 + 5, hence 01:02:05, with two digits in each place.
    cards_->TryUniversalCardTimeCountDown(3725);
    go->SetActive(true);
    engine().RunFrame();
    EXPECT_EQ(text->text(), "ends in 01:02:05");
    engine().RunFor(1);
    EXPECT_EQ(text->text(), "ends in 01:02:04");
}

TEST_F(CollectionTest, TheExpiryTipClosesOnceWhenTheCountEnds) {
    SetText("GuardCard.UIUniversalCard.ExpireTime", "ends in {0}");
    SetText("GuardCard.UIUniversalCard.ExpireTitle", "Universal card");
    SetText("GuardCard.UIUniversalCard.ExpireWait", "expires soon");
    Load({{"cards", Cards({{500, 1}})}});
    Global::userData->UniversalCard()->set_Value(1);
    auto& tip = Window<UIUniversalCardExpireTip>(UIUniversalCardExpireTip::AssetPath);
    int done = 0;
    bool closed = false;
    // The lambda is wrapped in a std::function before it goes into the any, because the any would
    // otherwise hold the lambda's own type and a reader asking for the function type would not
    // find it.
    tip.Open([&](const WinClosed<>&) { closed = true; }, std::any(std::function<void()>([&] { ++done; })));
    // No expiry known yet: the tip waits, with its title and the asset's own line.
    engine().RunFor(3);
    EXPECT_FALSE(closed);
    // Other label faults are passed over; what counts here is a label that is visible and has no
    // text.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&tip.gameObject(), {}))
        if (fault.what == "is shown empty") ADD_FAILURE() << fault.path << " " << fault.what;
    EXPECT_EQ(tip.TimeText(), "expires soon");
    // The count starts while the tip is already open, so the tip must pick it up by itself and
    // replace the waiting line.
    cards_->TryUniversalCardTimeCountDown(2);
    engine().RunFrame();
    EXPECT_EQ(tip.TimeText(), "ends in 00:00:02");
    RunUntil([&] { return closed; });
    // Runs on past the end, so a second call of the callback would raise the count above 1.
    engine().RunFor(2);
    EXPECT_EQ(done, 1);
}

// ---- star exchange ----

class ExchangeTest : public CollectionTest {
protected:
    // A 3-star card, a 1-star card and a 5-star gold card.
    void LoadSpares(std::initializer_list<std::pair<int, int>> counts) {
        // The three cards get the ids 100, 101 and 102 with 3, 1 and 5 stars; the minus sign marks
        // the gold one. One copy of each stays with the player, so a count of 3 means 2 spares.
        Load({{"cards", Cards(counts)}}, nlohmann::json::array({Group(1, 1, {3, 1, -5})}));
        // Comes after Load, since the spares are worked out from the loaded cards.
        cards_->SetupExchangeCardData();
    }
    // Builds an offer from the same fields a server row has: the stars needed, how often it may be
    // used and how often it has been. By default it has all 3 uses left.
    static GuardCardExchangeItemPtr Offer(int need, int limit = 3, int times = 0) {
        return std::make_shared<GuardCardExchangeItemData>(
            Json{{"id", 1}, {"star", need}, {"limit", limit}, {"times", times},
                 {"reward", Json::array({{{"type", "money"}, {"num", 500}}})}});
    }
    UIGuardCardBoxExchangeChoosePanle& Panel(GuardCardExchangeItemPtr offer, bool* closed) {
        auto& panel = Window<UIGuardCardBoxExchangeChoosePanle>(UIGuardCardBoxExchangeChoosePanle::AssetPath);
        panel.Open([closed](const WinClosed<>&) { *closed = true; }, std::any(std::move(offer)));
        return panel;
    }
};

TEST_F(ExchangeTest, ChooseAllTakesTheCheapestCopiesUntilTheNeedAndWarnsOfTheSurplus) {
    LoadSpares({{100, 3}, {101, 4}, {102, 2}});
    bool closed = false;
    auto& panel = Panel(Offer(10), &closed);
    EXPECT_TRUE(panel.ExchangeLocked());
    panel.ChooseAll();
    // Three 1-star spares give 3, two 3-star spares bring it to 9, which is still short of 10, so
    // the 5-star card is added as well: 14, a surplus of 4.
    EXPECT_EQ(panel.CurTotalStarNum(), 14);
    EXPECT_EQ(panel.Picked(), (GuardCardChoosedCardDic{{"101_0", 3}, {"100_0", 2}, {"102_0", 1}}));
    EXPECT_EQ(panel.ProgressText(), "14/10");
    EXPECT_FALSE(panel.ExchangeLocked());
    // With a surplus the panel asks through the tip window first and stays open.
    panel.ExchangeReward();
    EXPECT_TRUE(Asked(WinID::UIGuardCardExchangeStarTip));
    EXPECT_FALSE(closed);
}

TEST_F(ExchangeTest, TooFewSparesLeaveThePicksAsTheyWere) {
    SetText("GuardCard.Exchange.ChooseCard.Toptip", "not enough");
    LoadSpares({{101, 4}});
    bool closed = false;
    auto& panel = Panel(Offer(10), &closed);
    // Four copies leave 3 spares worth 3 stars in all, which cannot reach 10. Nothing is picked,
    // not even a part, and the tip says why.
    panel.ChooseAll();
    EXPECT_EQ(panel.CurTotalStarNum(), 0);
    EXPECT_TRUE(panel.Picked().empty());
    EXPECT_EQ(Tips(), std::vector<std::string>{"not enough"});
}

TEST_F(ExchangeTest, TheExactNeedExchangesAtOnce) {
    LoadSpares({{100, 3}, {101, 4}, {102, 2}});
    bool closed = false;
    auto& panel = Panel(Offer(10), &closed);
    // Picks one 5, one 3 and two 1-star copies by hand: 5 + 3 + 1 + 1 = 10. With no surplus there
    // is nothing to confirm.
    for (int card : {102, 100, 101, 101}) panel.CardNumChange(Card(card), Card(card)->StarNum, true);
    EXPECT_EQ(panel.CurTotalStarNum(), 10);
    EXPECT_EQ(panel.Picked(), (GuardCardChoosedCardDic{{"102_0", 1}, {"100_0", 1}, {"101_0", 2}}));
    // Taken just before the exchange, so the wait below ends on a new request and not on an
    // earlier one.
    const std::size_t before = CallsTo("guardCard/exchangeReward");
    panel.ExchangeReward();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(Asked(WinID::UIGuardCardExchangeStarTip));
    RunUntil([&] { return CallsTo("guardCard/exchangeReward") > before; });
}

TEST_F(ExchangeTest, TakingACopyBackLowersTheTotalButNotBelowZero) {
    LoadSpares({{100, 3}});
    bool closed = false;
    auto& panel = Panel(Offer(10), &closed);
    panel.CardNumChange(Card(100), 3, true);
    panel.CardNumChange(Card(100), 3, false);
    // The second take-back finds no picked copy left: the total stays at 0 instead of going to -3.
    panel.CardNumChange(Card(100), 3, false);
    EXPECT_EQ(panel.CurTotalStarNum(), 0);
    EXPECT_EQ(panel.ProgressText(), "0/10");
    EXPECT_TRUE(panel.ExchangeLocked());
}

TEST_F(ExchangeTest, TheAddButtonLocksAtTheSpareCount) {
    LoadSpares({{100, 3}});
    bool closed = false;
    auto& panel = Panel(Offer(10), &closed);
    // The row is copied from the panel's own template and switched on by hand; the copy belongs to
    // windows_ afterwards.
    engine::GameObject* row = engine::Instantiate(panel.transform().Find("Templates/CardRow")->gameObject());
    windows_.emplace_back(row);
    row->SetActive(true);
    auto* container = row->GetComponent<GuardCardExchangeCardItemContainer>();
    GuardCardExchangeCardItemContainerData data;
    data.cardData.push_back(Card(100));
    auto picked = std::make_shared<GuardCardChoosedCardDic>();
    std::vector<int> stars;
    // The callback notes an added copy as its stars and a removed one as minus its stars, so the
    // list shows both the order and the direction of the changes.
    container->Init(data, [&](const GuardCardCardPtr&, int star, bool add) { stars.push_back(add ? star : -star); }, picked);
    GuardCardExchangeCardItem& cell = *container->Cells()[0];
    // There is one card for the row, so the cells after the first must be hidden.
    EXPECT_FALSE(container->Cells()[1]->gameObject().activeSelf());
    EXPECT_TRUE(cell.ReduceLocked());
    cell.OnAdd();
    // The label gives the spares still free: 2 - 1 = 1 after the first add, and no text once none
    // is left.
    EXPECT_EQ(cell.CardItem()->NumText(), "+1");
    EXPECT_FALSE(cell.AddLocked());
    cell.OnAdd();
    EXPECT_EQ(cell.CardItem()->NumText(), "");
    EXPECT_TRUE(cell.AddLocked());
    // A third add has no spare to take. The picked number stays at 2 and the callback is not
    // called, which is why the list below holds just two positive entries.
    cell.OnAdd();
    EXPECT_EQ(cell.CurCardNum(), 2);
    cell.OnReduce();
    EXPECT_EQ(stars, (std::vector<int>{3, 3, -3}));
}

TEST_F(ExchangeTest, AUsedUpOfferShowsItsImageInsteadOfItsButton) {
    LoadSpares({{100, 3}});
    auto& window = Window<UIGuardCardBoxExchange>(UIGuardCardBoxExchange::AssetPath);
    GuardCardExchangeItem& item = *window.transform().Find("Container/Items/Offer0")->gameObject().GetComponent<GuardCardExchangeItem>();
    // Needs 10 stars and has 1 of 2 uses spent, so one is left and the button shows.
    GuardCardExchangeItemPtr offer = Offer(10, 2, 1);
    item.Init(offer);
    EXPECT_TRUE(item.ExchangeButtonShown());
    offer->exhangeCurrentNum = 2;
    // The event carries a second object with the same id, while the offer the item was given is
    // also at 2 of 2. The expectation therefore holds whichever of the two the item reads when it
    // redraws.
    EventCenter::Invoke(EventNames::GuardCardExchangeSucc, Offer(10, 2, 2));
    EXPECT_FALSE(item.ExchangeButtonShown());
    EXPECT_TRUE(item.UsedUpShown());
}

TEST_F(ExchangeTest, TheExchangeWindowNeedsItsActivity) {
    LoadSpares({{100, 3}});
    auto& window = Window<UIGuardCardBoxExchange>(UIGuardCardBoxExchange::AssetPath);
    bool closed = false;
    // Opened with no parameter and no activity set up, the window must close within Open, since no
    // frame runs before the check.
    window.Open([&](const WinClosed<>&) { closed = true; }, {});
    EXPECT_TRUE(closed);
}

}  // namespace
}  // namespace game::test
