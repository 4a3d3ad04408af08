// The store tab, its cards, the exchange window, the keeper's bubble, the contribution
// counter and ranking, made from their asset builders, against the devserver's union
// and store.

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ShownText.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/union/store/UnionStore.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionContribution.h"
#include "screens/union/UnionStorePanel.h"
#include "screens/union/UnionStorePrefabs.h"
#include "screens/union/UnionUIPrefabs.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "screens/union/tests/UnionWindowFixture.h"
#include "ui/VirtualList.h"

namespace game::test {

namespace {

// Runs the store tab, its cards, the exchange window, the keeper's bubble, the contribution
// counter and the member ranking as built objects, with the server holding the goods. Most tests
// get their page from ShownPage, which initialises it, shows it and waits for the cards; they then
// call the click handlers directly and read texts by child path. An exchange goes from the
// window's closing count to a request, and its result shows on the card and the counter.
// Preferences, language lines and registered builders outlive a test, so SetUp and TearDown put
// them back.
constexpr const char* kPagePath = "Test/UnionStorePage";
// At 1 the next visit to the store greets the player and plays the unlocking; hiding the page puts
// it back to 0.
constexpr const char* kLevelUpPref = "UnionLvUpEnterStoreFirst";

std::string TextOf(engine::Component& root, const char* part) {
    engine::Transform* t = root.transform().Find(part);
    auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text ? text->text() : std::string("<none>");
}

// A missing child reads the same as a hidden one, and parents are not looked at.
bool Shown(engine::Component& root, const char* part) {
    engine::Transform* t = root.transform().Find(part);
    return t && t->gameObject().activeSelf();
}

}  // namespace

// Starts a test with a reset store and player 1002 logged in to a union of level 2. That level
// decides which goods are locked and which ones play the unlocking.
class UnionStoreWindowsTest : public UnionWindowTest<UnionLifeTest> {
protected:
    void SetUp() override {
        UnionWindowTest::SetUp();
        RegisterUnionStorePrefabs();
        // The page builder fills a root it is given, so the root gets its rectangle and size
        // first.
        engine::assets::PrefabRegistry::Register(kPagePath, [](engine::GameObject& root, const nlohmann::json&) {
            root.AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1400});
            BuildUnionStorePage(root);
        });
        ASSERT_EQ(PostDev("/dev/unionstore/reset", "{}"), 200);
        // A flag left at 1 would turn an ordinary visit into the greeting one and change the
        // bubble's first line.
        UserPrefs::SetInt(kLevelUpPref, 0);
        // These texts are their own keys, so a check on a label or tip shows which key was used.
        for (const char* key : {"unionstore.prop.lock", "unionstore.prop.contributionshort", "ui.unionStore.contri.notEnough",
                                "ui.unionstore.goodsSoldout.tips", "ui.unionstore.levelup.omarWords",
                                "ui.unionstore.selfContributionDesc", "Unionstore.PropName.guardBox2",
                                "Unionstore.PropName.taskRefresh", "Unionstore.PropName.diamond", "UI.union.contributeDay",
                                "UI.union.contributeWeek"})
            texts_[key] = key;
        texts_["union.level.desc"] = "Lv.{0}";
        auto& dict = LanguageController::Instance()->LanguageDict();
        for (int i = 0; i < 3; ++i) dict["ui.unionOmarWords" + std::to_string(i)] = "line " + std::to_string(i);
        Login(1002, 2);
    }
    void TearDown() override {
        // The windows go first, while the builder and the language lines they were made with are
        // still in place.
        DestroyCopies();
        engine::assets::PrefabRegistry::Unregister(kPagePath);
        auto& dict = LanguageController::Instance()->LanguageDict();
        // The dictionary is shared by the whole process, so lines left here would reach other
        // tests.
        for (int i = 0; i < 3; ++i) dict.erase("ui.unionOmarWords" + std::to_string(i));
        UserPrefs::SetInt(kLevelUpPref, 0);
        UnionLifeTest::TearDown();
    }

    UnionStorePanel* ShownPage() {
        auto* page = Make(kPagePath)->GetComponent<UnionStorePanel>();
        page->Init();
        page->Show();
        // Waits for the list and for five cards, the number of goods the server offers after its
        // reset. A change to that stock has to be followed here.
        RunUntil([&] { return page->IsListDone() && page->Cards().size() == 5; });
        Frames(3);
        return page;
    }
    // Looks a card up by its good's id, so the tests do not depend on the order of the cards.
    // Cards without a good are passed over, and an unknown id gives null.
    UnionStorePropItem* CardOf(UnionStorePanel& page, int id) {
        for (auto* card : page.Cards())
            if (card->Prop() && card->Prop()->Id == id) return card;
        return nullptr;
    }
    // The counts the window closed with (nothing for a close without one).
    UIUnionExchangePropPanel* ExchangeWindow(UnionStorePropertyPtr prop, std::vector<std::optional<int>>* results) {
        auto* win = Make(UIUnionExchangePropPanel::AssetPath)->GetComponent<UIUnionExchangePropPanel>();
        // Each close adds an entry, so the vector tells both how often the window closed and with
        // what. It is held by pointer and has to outlive the window.
        win->Open([results](const WinClosed<int>& r) { results->push_back(r.result ? std::optional(*r.result) : std::nullopt); },
                  std::any(std::move(prop)));
        return win;
    }
    // Makes a good without asking the server. The default level of 1 is below the union's 2, so a
    // good is unlocked unless a test passes a higher level.
    static UnionStorePropertyPtr Good(int id, int price, int limit, int exchanged, int level = 1) {
        auto prop = std::make_shared<UnionStoreProperty_Reward>();
        prop->Id = id;
        prop->Contribution = price;
        prop->Limit = limit;
        prop->ExchangedNum = exchanged;
        prop->Level = level;
        return prop;
    }
    bool Tipped(const std::string& key) const {
        // Compares whole messages, which works because the tips' texts were set to their own keys.
        for (const auto& t : tips_.messages())
            if (t == key) return true;
        return false;
    }
};

TEST_F(UnionStoreWindowsTest, ThePageShowsOneCardPerGoodWithItsPriceOrLevel) {
    UnionStorePanel* page = ShownPage();
    ASSERT_EQ(page->ShownGoods().size(), 5u);
    struct Row {
        int id;
        const char* name;
        const char* price;
        bool locked;
    };
    // The union is at level 2: the diamond good of level 3 is locked.
    for (const Row& r : std::vector<Row>{{1, "50,000", "100", false},
                                         {2, "20", "150", false},
                                         {3, "Unionstore.PropName.guardBox2", "300", false},
                                         {4, "Unionstore.PropName.taskRefresh", "200", false},
                                         {5, "Unionstore.PropName.diamond", "Lv.3", true}}) {
        // A locked good shows its level where the price would be, with both locks on and the
        // currency icon off; an open one is the reverse.
        UnionStorePropItem* card = CardOf(*page, r.id);
        ASSERT_NE(card, nullptr) << r.id;
        EXPECT_EQ(TextOf(*card, "Name"), r.name) << r.id;
        EXPECT_EQ(TextOf(*card, "ExchangeBtn/Price"), r.price) << r.id;
        EXPECT_EQ(Shown(*card, "Lock0"), r.locked) << r.id;
        EXPECT_EQ(Shown(*card, "ExchangeBtn/Lock1"), r.locked) << r.id;
        EXPECT_EQ(Shown(*card, "ExchangeBtn/Icon"), !r.locked) << r.id;
    }
    // Exchanged so far over the limit.
    EXPECT_EQ(TextOf(*CardOf(*page, 1), "Exchanged"), "0/5");
    ASSERT_NE(page->SelfContribution(), nullptr);
    EXPECT_EQ(page->SelfContribution()->NumText(), "1000");
    EXPECT_EQ(TextOf(*page->SelfContribution(), "Desc"), "ui.unionstore.selfContributionDesc");
    // The bubble starts on the keeper's first line.
    EXPECT_EQ(page->Dialogue()->Words(), "line 0");
    // Leaving the tab hides the cards; coming back reuses them without a new fetch.
    page->Hide();
    EXPECT_TRUE(page->Cards().size() == 5 && !page->Cards()[0]->gameObject().activeSelf());
    // Counted before the second visit, so an equal number afterwards proves that the page used the
    // list it held.
    const std::size_t calls = CallsOf("family/mall");
    page->Show();
    RunUntil([&] { return page->IsListDone(); });
    EXPECT_EQ(CallsOf("family/mall"), calls);
    EXPECT_EQ(page->Cards().size(), 5u);
}

TEST_F(UnionStoreWindowsTest, ACardTapGoesByLockThenSoldOutThenContribution) {
    UnionStorePanel* page = ShownPage();
    UnionStorePropItem* card = CardOf(*page, 1);
    UnionStore& store = GetUnionStore();
    struct Case {
        UnionStorePropertyPtr prop;
        const char* tip;
        bool soldOutLine;
    };
    // The player holds 1000.
    const std::vector<Case> cases = {
        {Good(1, 10, 5, 5, 3), "unionstore.prop.lock", false},             // locked before sold out
        {Good(1, 5000, 5, 5), nullptr, true},                               // sold out before short
        {Good(1, 5000, 5, 0), "unionstore.prop.contributionshort", false},  // short
        {Good(1, 100, 5, 0), nullptr, false},                               // the exchange window
    };
    for (const Case& c : cases) {
        tips_.clear();
        // The same card is given a new good for each case, so nothing from the last one may stay
        // behind.
        card->InitData(&store, c.prop);
        card->OnClickExchange();
        if (c.tip)
            EXPECT_TRUE(Tipped(c.tip)) << c.tip;
        else
            EXPECT_TRUE(tips_.empty());
        // Asked before any time passes, since the bubble moves only for a moment. The sold-out
        // case answers in the bubble and gives no tip.
        EXPECT_EQ(page->IsPlayingAni(), c.soldOutLine);
        // Lets the bubble come to rest, so a movement left over from this case is not taken for
        // the next one's.
        Play(1.0);
    }
    // The sold-out line stays in the bubble.
    EXPECT_EQ(page->Dialogue()->Words(), "ui.unionstore.goodsSoldout.tips");
}

// The exchange window's title is the asset's own text, which the screen check reads.
TEST_F(UnionStoreWindowsTest, TheExchangeWindowsTitleReads) {
    // Set before the window is made, because the title belongs to the asset and the test never
    // writes it.
    texts_["ui.unionstore.exchangeTitle"] = "Exchange";
    std::vector<std::optional<int>> results;
    UIUnionExchangePropPanel* win = ExchangeWindow(Good(1, 100, 5, 2), &results);
    EXPECT_EQ(TextOf(*win, "UISmallWin/Title"), "Exchange");
    // The check walks the whole window, but only faults on the title's path fail this test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&win->gameObject(), {}))
        EXPECT_EQ(fault.path.find("UISmallWin/Title"), std::string::npos) << fault.path << " " << fault.what;
}

TEST_F(UnionStoreWindowsTest, ThePlusButtonStopsAtLimitMinusExchanged) {
    // The window reads what the player holds from the union data, so this test needs neither the
    // page nor the server's goods.
    UnionData::Instance()->SetCurrentContribution(1000);
    std::vector<std::optional<int>> results;
    UIUnionExchangePropPanel* win = ExchangeWindow(Good(1, 100, 5, 2), &results);
    EXPECT_EQ(win->CurrentNum(), 1);
    EXPECT_EQ(TextOf(*win, "UISmallWin/Content/CurrentContribution"), "1000");
    EXPECT_EQ(TextOf(*win, "UISmallWin/Content/NeedContribution"), "100");
    // One is the lowest count, so the minus button does nothing here.
    win->OnClickDel();
    EXPECT_EQ(win->CurrentNum(), 1);
    // Five presses from 1 would reach 6, but a limit of 5 with 2 already exchanged leaves 3. The
    // cost follows the count: 3 times 100 is 300.
    for (int i = 0; i < 5; ++i) win->OnClickAdd();
    EXPECT_EQ(win->CurrentNum(), 3);
    EXPECT_EQ(win->MaxNum(), 3);
    EXPECT_EQ(TextOf(*win, "UISmallWin/Content/TradeNum"), "3");
    EXPECT_EQ(TextOf(*win, "UISmallWin/Content/NeedContribution"), "300");
    win->OnClickTrade();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].value(), 3);

    // More than the contribution covers keeps the window open.
    results.clear();
    tips_.clear();
    // Two at 600 cost 1200 against the 1000 held. The limit of 5 would allow two, so the
    // contribution alone stops the trade.
    win = ExchangeWindow(Good(1, 600, 5, 0), &results);
    win->OnClickAdd();
    win->OnClickTrade();
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(Tipped("ui.unionStore.contri.notEnough"));
    EXPECT_TRUE(win->IsOpened());
    // The frame's close button closes without a count.
    win->CloseWithoutParam();
    // The vector was cleared after the first window, so this one entry belongs to the second, and
    // it is empty because no count was chosen.
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].has_value());
}

TEST_F(UnionStoreWindowsTest, ClosingTheWindowWithACountExchangesAndTheCardFollows) {
    UnionStorePanel* page = ShownPage();
    UnionStorePropItem* card = CardOf(*page, 1);
    UnionStorePropertyPtr prop = card->Prop();
    // A close without a count sends nothing.
    UnionStorePropItem::OnExchangeWindowClosed(prop, {});
    Frames(10);
    EXPECT_EQ(CallsOf("family/exchange"), 0u);
    const int five = 5;
    // The result holds a pointer to the count, so the variable has to live through the call.
    UnionStorePropItem::OnExchangeWindowClosed(prop, WinClosed<int>(&five));
    RunUntil([&] { return CallsOf("family/exchange") == 1; });
    Frames(10);
    // Five at 100 take 500 of the 1000, and the good reaches its limit of 5. The card and the
    // counter both show it without a new visit to the page.
    EXPECT_EQ(TextOf(*card, "Exchanged"), "5/5");
    EXPECT_EQ(page->SelfContribution()->NumText(), "500");
    // Sold out: the count turns red.
    auto* exchanged = card->transform().Find("Exchanged")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(exchanged->color().r, 1.0f);
    EXPECT_EQ(exchanged->color().g, 0.0f);
    // Asks the server for its own record, so the exchange is proved there and not just on the
    // screen.
    EXPECT_EQ(GetDev("/dev/unionstore/exchanges"), R"([{"uid":1002,"id":1,"num":5}])");
    // The server refuses one more; the error is shown and the card keeps its count.
    tips_.clear();
    const int one = 1;
    // Calling the handler skips the card's sold-out check and the window's limit, so the request
    // does go out and the server has to refuse it.
    UnionStorePropItem::OnExchangeWindowClosed(prop, WinClosed<int>(&one));
    RunUntil([&] { return CallsOf("family/exchange") == 2; });
    Frames(10);
    EXPECT_FALSE(tips_.empty());
    EXPECT_EQ(TextOf(*card, "Exchanged"), "5/5");
}

TEST_F(UnionStoreWindowsTest, TheKeeperRunsThroughItsLinesThenGoesAwayThenStartsAgain) {
    UnionStorePanel* page = ShownPage();
    UIUnionDialogue* bubble = page->Dialogue();
    // A tap changes the line's id at once and starts the movement. The second tap must leave that
    // id alone, and the wait then lets the bubble settle before its words are read.
    auto tap = [&] {
        page->OnClickOmar();
        // A tap while the bubble moves is ignored.
        const int id = page->CurrentWordId();
        page->OnClickOmar();
        EXPECT_EQ(page->CurrentWordId(), id);
        Play(1.0);
        return bubble->Words();
    };
    EXPECT_EQ(tap(), "line 1");
    EXPECT_EQ(tap(), "line 2");
    // Away: shrunk, holding line 0.
    EXPECT_EQ(tap(), "line 0");
    EXPECT_EQ(page->CurrentWordId(), -1);
    EXPECT_LT(bubble->transform().localScale().x, 0.01f);
    EXPECT_EQ(tap(), "line 0");
    EXPECT_EQ(page->CurrentWordId(), 0);
    // Back at full size, within the rounding of the animation.
    EXPECT_NEAR(bubble->transform().localScale().x, 1.0f, 1e-4);
}

TEST_F(UnionStoreWindowsTest, AfterALevelUpTheFirstVisitGreetsAndUnlocksTheNewLevelsGoods) {
    // Has to be set before the page is shown, as that visit is the one that reads it.
    UserPrefs::SetInt(kLevelUpPref, 1);
    UnionStorePanel* page = ShownPage();
    EXPECT_EQ(page->Dialogue()->Words(), "ui.unionstore.levelup.omarWords");
    // The goods of level 2 (the union's) lock, then open after a second.
    UnionStorePropItem* box = CardOf(*page, 3);
    EXPECT_TRUE(box->IsUnlocking());
    EXPECT_TRUE(Shown(*box, "Lock0"));
    EXPECT_FALSE(Shown(*box, "ExchangeBtn/Icon"));
    // The first good was open before the level-up, so it must not play the unlocking again.
    EXPECT_FALSE(CardOf(*page, 1)->IsUnlocking());
    // Just past the second that the unlocking takes.
    Play(1.1);
    EXPECT_FALSE(box->IsUnlocking());
    EXPECT_FALSE(Shown(*box, "Lock0"));
    EXPECT_TRUE(Shown(*box, "ExchangeBtn/Icon"));
    EXPECT_EQ(TextOf(*box, "ExchangeBtn/Price"), "300");
    // Leaving clears the flag: the next visit is an ordinary one.
    page->Hide();
    // The default of -1 tells a flag written back to 0 from a key that is gone.
    EXPECT_EQ(UserPrefs::GetInt(kLevelUpPref, -1), 0);
    page->Show();
    RunUntil([&] { return page->IsListDone(); });
    EXPECT_EQ(page->Dialogue()->Words(), "line 0");
    EXPECT_FALSE(CardOf(*page, 3)->IsUnlocking());
}

TEST_F(UnionStoreWindowsTest, APageDestroyedWhileShownLeavesNoHandlerBehind) {
    UnionStorePanel* page = ShownPage();
    UnionStore& store = GetUnionStore();
    // More than one handler shows that others besides the page listen, so the zero below covers
    // them too.
    EXPECT_GT(store.OnPropertyExchangeFinishEvent.Count(), 1u);
    engine::Destroy(&page->gameObject());
    // The handlers are counted after a frame has run, when the destroyed page and its cards have
    // gone.
    engine().RunFrame();
    EXPECT_EQ(store.OnGoodsDataGetFinishEvent.Count(), 0u);
    // Had a handler stayed, the two calls that follow would run it on a destroyed object. They
    // have no check of their own: getting through them is the result.
    EXPECT_EQ(store.OnPropertyExchangeFinishEvent.Count(), 0u);
    // The held list answers with no page to call.
    store.RequestStoreData();
    EventCenter::Invoke(EventNames::UnionStroePropSoldOut);
}

// ---- the contribution counter and ranking ----

TEST_F(UnionStoreWindowsTest, TheCounterCountsUpInThreeSteps) {
    struct Case {
        int start;
        int add;
        std::vector<std::string> shown;
    };
    // A step is a third of the gain in whole numbers, and a last write sets the exact total. A
    // gain of 10 goes 103, 106, 109 and then 110; a gain of 2 has steps of zero, so it stays at
    // 100 and jumps to 102.
    const std::vector<Case> cases = {{100, 10, {"103", "106", "109", "110"}}, {100, 2, {"100", "100", "100", "102"}},
                                     {100, 0, {"100", "100", "100", "100"}}};
    for (const Case& c : cases) {
        auto* counter = Make(kPagePath)->GetComponent<UnionStorePanel>();
        // The page is initialised but not shown, so only the routine started below changes the
        // number.
        counter->Init();
        UIUnionSelfContribution* widget = counter->SelfContribution();
        ASSERT_NE(widget, nullptr);
        std::vector<std::string> seen;
        widget->StartRoutine(widget->PlayChangeNumAni(c.start, c.add));
        // The first step is written as the routine starts, before any time passes.
        seen.push_back(widget->NumText());
        // Between the steps, which come 0.1 s apart (a frame late at most).
        for (double wait : {0.16, 0.10, 0.14}) {
            Play(wait);
            seen.push_back(widget->NumText());
        }
        EXPECT_EQ(seen, c.shown) << c.add;
        EXPECT_FALSE(widget->IsAnimating());
    }
}

TEST_F(UnionStoreWindowsTest, TheCounterFollowsTheContributionWhileEnabled) {
    auto* page = Make(kPagePath)->GetComponent<UnionStorePanel>();
    page->Init();
    UIUnionSelfContribution* widget = page->SelfContribution();
    UnionData::Instance()->SetCurrentContribution(321);
    EXPECT_EQ(widget->NumText(), "321");
    // A disabled counter misses the change to 5 and keeps 321. Enabling it reads the current value
    // again, so nothing has to be sent a second time.
    widget->gameObject().SetActive(false);
    UnionData::Instance()->SetCurrentContribution(5);
    EXPECT_EQ(widget->NumText(), "321");
    widget->gameObject().SetActive(true);
    EXPECT_EQ(widget->NumText(), "5");
}

TEST_F(UnionStoreWindowsTest, TheRankingOpensOnTodayAndSortsByTheChoice) {
    MakeCanvas(engine::Vector2{1080, 1920});  // the list lays its rows out on a canvas
    auto* win = Make(UIUnionTaskMyRank::AssetPath)->GetComponent<UIUnionTaskMyRank>();
    // The row showing member `index`, once the list has built it.
    auto rowAt = [&](int index) -> UIUnionInfoItem* {
        for (int frame = 0; frame < 300; ++frame, engine().RunFrame())
            for (const VirtualListItem& item : win->_rankVlist->items())
                if (item.Index == index && item.gameObject && item.gameObject->activeInHierarchy())
                    return item.gameObject->GetComponent<UIUnionInfoItem>();
        return nullptr;
    };
    auto uids = [&] {
        std::vector<UserId> out;
        for (const auto& m : win->Shown()) out.push_back(m->BaseData.Uid);
        return out;
    };
    // Reads the week for choice 1 and the day for others, so the numbers can be compared with the
    // order on screen.
    auto contributions = [&](int choice) {
        std::vector<int> out;
        for (const auto& m : win->Shown()) out.push_back(choice == 1 ? m->ContributeWeeky : m->ContributeDay);
        return out;
    };
    win->Open({}, std::any{});
    EXPECT_EQ(win->CurrentSelectIndex(), 0);
    EXPECT_EQ(TextOf(*win, "MemberNum"), "5/30");
    // The fixture: today 10 and the week 100 times the position (Chief 1 .. Members 4).
    EXPECT_EQ(contributions(0), (std::vector<int>{40, 40, 30, 20, 10}));
    // Highest first, so the chief, whose position of 1 gives only 10, comes last.
    EXPECT_EQ(uids().back(), 1001);
    EXPECT_EQ(win->_rankVlist->ItemCount(), 5);
    // Looks for the last row as well as the first, so the five members are known to have been
    // built.
    ASSERT_NE(rowAt(4), nullptr);
    ASSERT_NE(rowAt(0), nullptr);
    EXPECT_EQ(TextOf(*rowAt(0), "Contri"), "40");
    win->OnSelectWeekClickCallBack();
    EXPECT_EQ(win->CurrentSelectIndex(), 1);
    EXPECT_EQ(contributions(1), (std::vector<int>{400, 400, 300, 200, 100}));
    // Asked for again, since changing the choice may give the first place to another row object.
    ASSERT_NE(rowAt(0), nullptr);
    EXPECT_EQ(TextOf(*rowAt(0), "Contri"), "400");
    EXPECT_EQ(TextOf(*win, "SelectDesc"), "UI.union.contributeWeek");
    // Making a choice also folds the list of choices away.
    EXPECT_FALSE(Shown(*win, "SelectItem"));
    // An unknown choice leaves the list empty.
    win->OnTabChanged(2);
    EXPECT_TRUE(win->Shown().empty());
    EXPECT_EQ(win->_rankVlist->ItemCount(), 0);
    // Opening again starts on today's ranking.
    win->Open({}, std::any{});
    // The window was left on an unknown choice with no rows, so this shows that opening does not
    // carry the old choice over.
    EXPECT_EQ(win->CurrentSelectIndex(), 0);
    EXPECT_EQ(contributions(0).front(), 40);
}

}  // namespace game::test
