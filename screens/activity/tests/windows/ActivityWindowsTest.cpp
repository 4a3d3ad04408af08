// The activity list window and the bulletins on the virtual clock: cards in priority
// order, scrolling to a card, rebuilding when an activity ends, the card's marks, tap and
// unlock animation;
// the automatic bulletin chain with its daily limits, channels, priorities and jump.

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "core/CoroutineProxy.h"
#include "core/UserPrefs.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "features/guide/GuideBase.h"
#include "features/guide/GuideMgr.h"
#include "features/unlock/FucUnlockMgr.h"
#include "screens/activity/UIActionActivity.h"
#include "ui/tests/GameWindowStage.h"
#include "screens/activity/UIBulletins.h"
#include "screens/activity/tests/windows/ActivityWindowsFixture.h"
#include "table.pb.h"
#include "ui/ScrollToCenterChild.h"
#include "ui/VirtualList.h"
#include "engine/ComponentAt.h"

namespace game::test {
namespace {

using activity::ActionActivityItem;
using activity::BulletinPictureMgr;
using activity::UIActionActivity;
using activity::UIBulletins;
using P = ActivityPosition;

// The length is given because the literal holds zero bytes; without it the string would stop at
// the first one, after 8 of its 29 bytes.
std::string Png() { return std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x02\0\0\0\x03\x08\x06\0\0\0", 29); }

class ActivityListWindowTest : public ActivityWindowsTest {
protected:
    // Runs the opening routine to its end, then 60 more frames for the list to lay out and make
    // its cards. The callers check the result for null before using it.
    UIActionActivity* OpenList() {
        engine::RoutineHandle open = CoroutineProxy::Start(ui_->OpenWin(WinID::UIActionActivity));
        RunUntil([&] { return !open.IsRunning(); });
        Frames(60);
        return ui_->GetWinInstance<UIActionActivity>(WinID::UIActionActivity);
    }
    static std::vector<std::string> Ids(const UIActionActivity& window) {
        std::vector<std::string> ids;
        for (const auto& record : window.DataList()) ids.push_back(record->Id());
        return ids;
    }
    // Gathers the cards in the list's own order, passing over entries with no object or a hidden
    // one. Tests index the result, so cards[0] is the card of lowest priority number.
    std::vector<ActionActivityItem*> Cards(UIActionActivity& window) {
        std::vector<ActionActivityItem*> cards;
        for (const auto& item : window.List()->items())
            if (item.gameObject && item.gameObject->activeSelf())
                if (auto* card = item.gameObject->GetComponent<ActionActivityItem>()) cards.push_back(card);
        return cards;
    }
};

// With n cards, card i sits at 1 - i / (n - 1). No card or a single card gives that formula
// nothing to work with, so both cases have to answer 1, the top.
TEST_F(ActivityListWindowTest, AnEmptyListScrollsAnyIdToTheTopAndOneCardSitsAtOne) {
    InstallRows({});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->DataList().empty());
    EXPECT_FLOAT_EQ(window->GetActivityItemNormalizedPosition("any"), 1);
    InstallRows({{.id = "one", .location = "5"}});
    // The window is already open, so its content is rebuilt by hand to take in the new record.
    window->SetupContent();
    EXPECT_FLOAT_EQ(window->GetActivityItemNormalizedPosition("one"), 1);
}

// The list opens at its top, its first cards shown, however many cards pass its end.
TEST_F(ActivityListWindowTest, ALongListOpensAtItsTopWithItsFirstCards) {
    std::vector<RowSpec> rows;
    // Twelve cards, "act10" to "act21", with priorities 0 to 11, so the list index of a card
    // equals its loop number: the first is "act10" and the last has index 11.
    for (int i = 0; i < 12; ++i) rows.push_back({.id = "act" + std::to_string(10 + i), .location = "5", .priority = i});
    InstallRows(rows);
    // On the game's canvas, whose layout pass gives the list's column its length.
    engine::GameObject* canvas = MakeGameCanvas({"Content", "Popup"}, engine::Vector2{1080, 1920});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->DataList().size(), 12u);
    engine::ui::ScrollRect* scroll = window->Scroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
    ASSERT_FALSE(window->List()->items().empty());
    EXPECT_EQ(window->List()->items().front().Index, 0);
    EXPECT_EQ(window->List()->items().front().gameObject->name(), "act10");
    // And it scrolls to its last card.
    scroll->set_verticalNormalizedPosition(0);
    Frames(60);
    ASSERT_FALSE(window->List()->items().empty());
    EXPECT_EQ(window->List()->items().back().Index, 11);
    // The window closes and gets two frames to go before the canvas it lies on is destroyed.
    ui_->CloseWin(WinID::UIActionActivity);
    Frames(2);
    engine::Destroy(canvas);
}

// "ToActivityItem" brings the card wholly into the view, however far past the view's end
// it lies: the last card (the puzzle's, which its guide points at) from the top, then one
// half-way up, the list making and recycling its cards on the way.
TEST_F(ActivityListWindowTest, MovingToACardBringsItIntoTheView) {
    constexpr int kCards = 24;  // more than the list keeps made at once
    std::vector<RowSpec> rows;
    // Gives "act10" to "act32" at indexes 0 to 22; "pic", with the highest priority number,
    // follows as index 23.
    for (int i = 0; i < kCards - 1; ++i)
        rows.push_back({.id = "act" + std::to_string(10 + i), .location = "5", .priority = i});
    rows.push_back({.id = "pic", .location = "5", .priority = kCards});
    InstallRows(rows);
    engine::GameObject* canvas = MakeGameCanvas({"Content", "Popup"}, engine::Vector2{1080, 1920});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    engine::ui::ScrollRect* scroll = window->Scroll();
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(scroll->viewport(), nullptr);
    // Vertical extent in world space.
    auto span = [](const engine::ui::RectTransform& rect) {
        engine::Vector3 corners[4];
        rect.GetWorldCorners(corners);
        return std::pair{std::min(corners[0].y, corners[1].y), std::max(corners[0].y, corners[1].y)};
    };
    // Made by the list and wholly inside the view.
    auto inView = [&](const std::string& id) {
        for (const VirtualListItem& item : window->List()->items()) {
            if (!item.gameObject->activeInHierarchy() || item.gameObject->name() != id) continue;
            engine::ui::Canvas::ForceUpdateCanvases();
            const auto [cardBottom, cardTop] = span(*item.rectTransform);
            const auto [viewBottom, viewTop] = span(*scroll->viewport());
            return cardBottom >= viewBottom - 0.5f && cardTop <= viewTop + 0.5f;
        }
        return false;
    };
    struct Case {
        std::string id;
        float position;
    };
    // "pic" is last of 24, so it lies at 0. "act22" has index 12, so it lies at 1 - 12/23, about
    // 0.48. The order matters: the first case starts from the top and leaves the list at its end,
    // so both targets are out of view when their move begins.
    for (const Case& c : {Case{"pic", 0}, Case{"act22", 1 - 12.0f / (kCards - 1)}}) {
        SCOPED_TRACE(c.id);
        ASSERT_FALSE(inView(c.id));
        EventCenter::Invoke(EventNames::MoveToActivityItem, c.id);
        const engine::anim::Tween& move = window->MoveTween();
        RunUntil([&] { return !move.IsActive(); });
        // Leaves the list time to make and place the cards at the new position after the move has
        // stopped.
        Frames(60);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-3);
        EXPECT_TRUE(inView(c.id));
        EXPECT_TRUE(scroll->enabled()) << "no guide runs: the player scrolls again";
    }
    ui_->CloseWin(WinID::UIActionActivity);
    Frames(2);
    engine::Destroy(canvas);
}

// The guide leads to an entrance on the main screen or a card of the list; an activity
// the server did not send, or one shown elsewhere, ends it at once.
TEST_F(ActivityListWindowTest, TheActivityGuideEndsAtOnceWithNowhereToLead) {
    // A record at a location that is neither the main screen nor the list; "missing" has no record
    // at all.
    InstallRows({{.id = "elsewhere", .location = "7"}});
    for (const char* id : {"missing", "elsewhere"}) {
        SCOPED_TRACE(id);
        activity::ActivityGuide guide(GuideID::AngryBird);
        engine::RoutineHandle run = CoroutineProxy::Start(guide.StartActivityGuide(id, GuideTargetID::AngryBirdBtn));
        // One frame is the whole allowance: a guide that waited for its target to appear would
        // still be running here.
        Frames(1);
        EXPECT_FALSE(run.IsRunning());
    }
}

TEST_F(ActivityListWindowTest, FiveCardsInPriorityOrderAndTheThirdAtHalfIn015Seconds) {
    // The rows come in shuffled to show that priority decides the order, and "top" has another
    // location, so it must stay out of the list.
    InstallRows({{.id = "e", .location = "5", .priority = 5}, {.id = "a", .location = "5", .priority = 1},
                 {.id = "c", .location = "5", .priority = 3}, {.id = "b", .location = "5", .priority = 2},
                 {.id = "d", .location = "5", .priority = 4}, {.id = "top", .location = "2"}});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Ids(*window), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    // "c" is index 2 of 5, so 1 - 2/4 = 0.5, and "e" is index 4, so 1 - 4/4 = 0.
    EXPECT_FLOAT_EQ(window->GetActivityItemNormalizedPosition("c"), 0.5f);
    EXPECT_FLOAT_EQ(window->GetActivityItemNormalizedPosition("e"), 0);
    EXPECT_FLOAT_EQ(UIActionActivity::GetAutoMoveTime(1 - 0.5f), 0.15f);
    engine::ui::ScrollRect* scroll = window->Scroll();
    ASSERT_NE(scroll, nullptr);
    scroll->set_verticalNormalizedPosition(1);
    // Read back instead of assumed to be 1, since the expected duration depends on the distance
    // really travelled, from here down to 0.5.
    const float from = scroll->verticalNormalizedPosition();
    EventCenter::Invoke(EventNames::MoveToActivityItem, std::string("c"));
    const engine::anim::Tween& move = window->MoveTween();
    ASSERT_TRUE(move.valid());
    EXPECT_FLOAT_EQ(move.Duration(), UIActionActivity::GetAutoMoveTime(from - 0.5f));
    const double started = engine::Time::time();
    RunUntil([&] { return !move.IsActive(); });
    // The end is seen only at a frame boundary, so the measured time may differ from the duration
    // by a little.
    EXPECT_NEAR(engine::Time::time() - started, move.Duration(), 0.05);
}

TEST_F(ActivityListWindowTest, AnActivityEndingWhileOpenLeavesTheList) {
    // "short" ends two seconds in and "long" keeps its default end, so just one of them should go.
    InstallRows({{.id = "short", .location = "5", .endTime = 2}, {.id = "long", .location = "5"}});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Ids(*window).size(), 2u);
    Advance(2);
    // Advance moves the clock without running frames; the open window needs these to notice the
    // end and rebuild itself.
    Frames(45);
    EXPECT_EQ(Ids(*window), std::vector<std::string>{"long"});
}

TEST_F(ActivityListWindowTest, CardMarksAndATapThatRecordsTheLook) {
    // "fresh" is both new and marked red, which tests that the flag wins over the red point.
    // "seen" has the red mark alone, and "shut" is there for the lock.
    InstallRows({{.id = "fresh", .location = "5", .status = 2, .priority = 1, .redStatus = 1},
                 {.id = "seen", .location = "5", .priority = 2, .redStatus = 1},
                 {.id = "shut", .location = "5", .stay = 1, .priority = 3}});
    // Set before the window opens, so the cards find the gate locked when they are first filled.
    gate_->locked = {"shut"};
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    auto cards = Cards(*window);
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_TRUE(cards[0]->FlagShown());
    EXPECT_FALSE(cards[0]->RedPointShown()) << "New shows the flag, never both";
    EXPECT_FALSE(cards[1]->FlagShown());
    EXPECT_TRUE(cards[1]->RedPointShown());
    EXPECT_TRUE(cards[2]->LockShown());
    EXPECT_FALSE(cards[0]->LockShown());
    cards[0]->OnClick();
    Frames(5);
    // The tap has two effects: the look is recorded for today, and the record's status goes from
    // new to active, which is what takes the flag away.
    EXPECT_TRUE(mgr_->HasCheckDetailToday("fresh"));
    EXPECT_EQ(mgr_->GetActDataByID("fresh")->Status(), ActivityStatus::ActivityStatusActive);
}

// A card shows its activity's picture, downloaded from the address the picture table
// gives its id; a card whose picture does not come stays as it is.
TEST_F(ActivityListWindowTest, ACardShowsItsActivitysPicture) {
    // Served before the window opens. The picture table has a line for "pictured" and none for
    // "plain", so only the first card has an address to download from.
    files_->Put("img/changeLog/pictured.png", Png());
    InstallRows({{.id = "pictured", .location = "5", .priority = 1}, {.id = "plain", .location = "5", .priority = 2}});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    auto cards = Cards(*window);
    ASSERT_EQ(cards.size(), 2u);
    // Gives null when the card has no such child, so the wait below can poll it without a check of
    // its own.
    const auto inset = [](ActionActivityItem* card) {
        engine::Transform* at = card->transform().Find("Container/Inset");
        return at ? at->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    };
    // Waits for the first card's picture; by then the second has had the same time, so its missing
    // override is a result and not just a slow download.
    RunUntil([&] { return inset(cards[0]) && inset(cards[0])->overrideSprite(); });
    ASSERT_NE(inset(cards[0]), nullptr);
    EXPECT_NE(inset(cards[0])->overrideSprite(), nullptr);
    EXPECT_NE(cards[0]->InsetUrl().find("img/changeLog/pictured.png"), std::string::npos);
    ASSERT_NE(inset(cards[1]), nullptr);
    EXPECT_EQ(inset(cards[1])->overrideSprite(), nullptr);
    EXPECT_TRUE(inset(cards[1])->gameObject().activeInHierarchy());
}

TEST_F(ActivityListWindowTest, ACardShownAgainStillTakesItsTap) {
    InstallRows({{.id = "fresh", .location = "5", .status = 2, .priority = 1}});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    auto cards = Cards(*window);
    ASSERT_EQ(cards.size(), 1u);
    auto* button = engine::ComponentAt<engine::ui::Button>(cards[0]->transform(), "Container");
    ASSERT_NE(button, nullptr);
    // The count is compared after the card is hidden and shown again: a higher one would run the
    // tap more than once, and a lower one would leave the card deaf.
    const int bound = button->onClick().listenerCount();
    ASSERT_GT(bound, 0);
    cards[0]->gameObject().SetActive(false);
    Frames(1);
    cards[0]->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(button->onClick().listenerCount(), bound);
    // Goes through the button and not the card's OnClick, so it is the binding itself that is
    // tested.
    button->onClick().Invoke();
    Frames(5);
    EXPECT_TRUE(mgr_->HasCheckDetailToday("fresh"));
}

TEST_F(ActivityListWindowTest, ChampionshipCardsPlaceTheirRankBadgeAndHideItWhileNoChampionshipRuns) {
    InstallRows({{.id = "starComp", .location = "5", .priority = 1}, {.id = "unionStarComp", .location = "5", .priority = 2}});
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    auto cards = Cards(*window);
    ASSERT_EQ(cards.size(), 2u);
    // The record's id decides the card's class: "starComp" must give the island card and
    // "unionStarComp" the union one. The casts give null for any other class.
    auto* island = dynamic_cast<activity::ActionActivityItem_IslandChampionship*>(cards[0]);
    auto* unionCard = dynamic_cast<activity::ActionActivityItem_UnionChampionship*>(cards[1]);
    ASSERT_NE(island, nullptr);
    ASSERT_NE(unionCard, nullptr);
    for (auto* card : {cards[0], cards[1]}) {
        engine::Transform* badge = card->transform().Find("Container/ChampionRank");
        // The badge may hang under the card's container or directly under the card, so both places
        // are tried.
        if (!badge) badge = card->transform().Find("ChampionRank");
        ASSERT_NE(badge, nullptr);
        EXPECT_FALSE(badge->gameObject().activeSelf()) << "no championship manager: no rank to show";
        // The cast is to a reference, so a badge without a RectTransform throws here instead of
        // giving null.
        const engine::Vector2 at = dynamic_cast<engine::ui::RectTransform&>(*badge).anchoredPosition();
        EXPECT_EQ(at, card == cards[0] ? activity::ActionActivityItem_IslandChampionship::BadgePosition
                                       : activity::ActionActivityItem_UnionChampionship::BadgePosition);
    }
}

// The boss raid's forced guide, held while the test runs.
class HeldDungeonGuide final : public ForceGuideBase {
public:
    HeldDungeonGuide() : ForceGuideBase(GuideID::Dungeon) {}
    // Never finishes and yields every frame, so the guide manager goes on reporting a running
    // guide until its object is destroyed.
    engine::Routine Start() override {
        while (true) co_await engine::NextFrame{};
    }
};

TEST_F(ActivityListWindowTest, AGatedCardUnderItsGuidePlaysItsUnlockBeforeTheActivityOpens) {
    // Added to the controller object, so it goes when TearDown destroys that object.
    auto* unlock = controller_->AddComponent<FucUnlockMgr>();
    pb::FunctionUnlockConfigAry table;
    auto* row = table.add_ary();
    row->set_id("dungeon");
    row->set_showplanet(1);
    // Island 3 is behind the player, so the table alone would leave the card open; the lock seen
    // below comes from the running guide.
    row->set_planetid(3);  // reached: the player is on island 5
    row->set_order(1);
    unlock->ApplyTable(table);
    InstallRows({{.id = "dungeon", .location = "5", .priority = 1}, {.id = "plain", .location = "5", .priority = 2}});
    GuideMgr::Instance().StartGuide(std::make_shared<HeldDungeonGuide>());
    ASSERT_TRUE(GuideMgr::Instance().IsGuideing());
    UIActionActivity* window = OpenList();
    ASSERT_NE(window, nullptr);
    auto cards = Cards(*window);
    ASSERT_EQ(cards.size(), 2u);
    ActionActivityItem* boss = cards[0];
    ASSERT_EQ(boss->Data()->Id(), "dungeon");
    EXPECT_TRUE(boss->LockShown()) << "locked while its forced guide runs";
    engine::Transform& lock = *boss->transform().Find("Container/Lock");
    engine::GameObject& spine = lock.Find("Spine")->gameObject();
    auto* background = lock.gameObject().GetComponent<engine::ui::Image>();
    auto* tips = lock.Find("Tips")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_FALSE(spine.activeSelf());
    // Set by hand so there is a text to see vanish; an empty one would make the check after the
    // animation's cue pass without proving anything.
    tips->set_text("Unlocks on island 3");  // this binary's texts lack the tip

    boss->OnClick();
    // Two frames in, the animation is showing but its cue has not come, so the tip is still there.
    Frames(2);
    EXPECT_TRUE(spine.activeSelf());
    EXPECT_FALSE(lock.Find("Image")->gameObject().activeSelf()) << "the padlock gives way to its animation";
    EXPECT_FALSE(tips->text().empty()) << "the overlay lifts at the animation's cue";
    // Places the steps in time: by about 0.75 seconds the overlay has cleared but the activity has
    // not opened, and after another half second it has. A change to the animation's length or cue
    // must keep to these bounds or change them.
    engine().RunFor(0.75);
    EXPECT_TRUE(tips->text().empty());
    EXPECT_FLOAT_EQ(background->color().a, 0);
    EXPECT_FALSE(mgr_->HasCheckDetailToday("dungeon")) << "the activity opens after the animation";
    engine().RunFor(0.5);
    Frames(2);
    EXPECT_TRUE(mgr_->HasCheckDetailToday("dungeon"));

    // A card of no gate opens at once, with no animation.
    ActionActivityItem* plain = cards[1];
    plain->OnClick();
    Frames(2);
    EXPECT_TRUE(mgr_->HasCheckDetailToday("plain"));
    EXPECT_FALSE(plain->transform().Find("Container/Lock/Spine")->gameObject().activeSelf());
    // The held guide never ends by itself, so its manager is destroyed here to keep it from
    // running on into the next test.
    engine::Destroy(&GuideMgr::Instance().gameObject());
}

// ---- bulletins ----

struct BulletinSpec {
    // Also names the picture, as "b" and the number. The fixture's picture table has lines for 1
    // to 9, so a higher id would need kBulletinPictures raised.
    int id;
    int priority = 1;
    // How many times a day the bulletin may be shown automatically.
    int limit = 1;
    std::string channel = "";
    int type = 0;
    std::string url = "";
    int jumpId = 0;
    // Years past the virtual clock's start, so a bulletin is still running unless a test gives
    // another end.
    std::string endTime = "20300101 00:00:00";
};

class BulletinsTest : public ActivityWindowsTest {
protected:
    pb::BulletinDataConfigAry Table(const std::vector<BulletinSpec>& specs) {
        pb::BulletinDataConfigAry table;
        for (const BulletinSpec& s : specs) {
            auto* row = table.add_ary();
            row->set_bulletinid(s.id);
            row->set_bulletintype(s.type);
            row->set_priority(s.priority);
            row->set_dailypoptimelimit(s.limit);
            row->set_imagekey("b" + std::to_string(s.id));
            row->set_version("1.0.0");
            row->set_channel(s.channel);
            row->set_starttime("");
            row->set_endtime(s.endTime);
            row->set_jumpid(s.jumpId);
            row->set_url(s.url);
            row->set_isopen(1);
            // Every row puts its picture on the test server too, because a bulletin whose picture
            // has not loaded cannot be shown.
            files_->Put("img/changeLog/b" + std::to_string(s.id) + ".png", Png());
        }
        return table;
    }
    // The bulletins window once open with its pictures loaded; null when none opens.
    UIBulletins* LoadedBulletins() {
        UIBulletins* window = nullptr;
        // Looks the window up afresh on each pass, so a pointer to one that has closed meanwhile
        // is not kept.
        RunUntil([&] {
            const auto open = Windows(WinID::UIBulletins);
            window = open.empty() ? nullptr : dynamic_cast<UIBulletins*>(open.front());
            return window && window->Loaded();
        });
        return window;
    }
    // One game start: the list with the bulletin activity, the table, the automatic
    // showing; returns the bulletins shown, in order, closing each window.
    std::vector<int> StartAndPop(const std::vector<BulletinSpec>& specs, int jumpAt = -1) {
        // The activity goes in first: without a "bulletinPicture" record the automatic showing
        // ends at once and the result would be empty.
        InstallRows({{.id = "bulletinPicture", .location = "7", .needShowRemainTime = 0}});
        bulletins_->ProcessTable(Table(specs));
        engine::RoutineHandle pop = CoroutineProxy::Start(BulletinPictureMgr::AutoPopBulletins());
        std::vector<int> shown;
        // Windows of an earlier start may still be closing.
        std::set<UIWin*> handled;
        for (UIWin* w : Windows(WinID::UIBulletins)) handled.insert(w);
        // Finds an open window not dealt with yet. A closed window can stay listed for some
        // frames, and without the set it would be counted twice.
        auto next = [&]() -> UIBulletins* {
            for (UIWin* w : Windows(WinID::UIBulletins))
                if (!handled.count(w)) return dynamic_cast<UIBulletins*>(w);
            return nullptr;
        };
        // Allows at most 20 windows, so a chain that never ends fails the check on pop below
        // instead of looping for ever.
        for (int guard = 0; guard < 20 && pop.IsRunning(); ++guard) {
            // Either outcome ends the wait: another bulletin has opened, or the chain is over.
            RunUntil([&] { return !pop.IsRunning() || next(); });
            if (!pop.IsRunning()) break;
            Frames(3);
            UIBulletins* window = next();
            if (!window || !window->Current()) {
                ADD_FAILURE() << "no bulletin window";
                break;
            }
            handled.insert(window);
            shown.push_back(window->Current()->BulletinId());
            // The index counts from zero, so 0 jumps from the first bulletin shown. The default of
            // -1 never matches, and then every window is just closed.
            if (static_cast<int>(shown.size()) - 1 == jumpAt)
                window->OnJumpButton();
            else
                window->CloseWithoutParam();
            Frames(2);
        }
        // Gives the last close time to finish, after which the chain itself must have ended too.
        Frames(30);
        EXPECT_FALSE(pop.IsRunning());
        return shown;
    }
};

TEST_F(BulletinsTest, HigherPriorityFirstInOneWindowEach) {
    // Priority 9 comes before priority 5, the reverse of the activity list, where the lower number
    // comes first.
    EXPECT_EQ(StartAndPop({{.id = 1, .priority = 5}, {.id = 2, .priority = 9}}), (std::vector<int>{2, 1}));
}

// Restart replaces the managers, so a count held in memory would be lost; that the third start
// shows nothing proves the count is stored. The first two starts use up the limit of 2, and a day
// later the bulletin shows again.
TEST_F(BulletinsTest, ADailyLimitOfTwoHoldsAcrossThreeStartsAndANewDay) {
    const std::vector<BulletinSpec> specs = {{.id = 4, .limit = 2}};
    EXPECT_EQ(StartAndPop(specs), std::vector<int>{4});
    Restart();
    EXPECT_EQ(StartAndPop(specs), std::vector<int>{4});
    Restart();
    EXPECT_TRUE(StartAndPop(specs).empty());
    Advance(NewDays::SecondPerDay);
    Restart();
    EXPECT_EQ(StartAndPop(specs), std::vector<int>{4});
}

TEST_F(BulletinsTest, AStoredCountOfAnotherDayOrWithoutSeparatorCountsZero) {
    // The stored form is a day, a separator and a count. The 5 is well over the limit of 1 but
    // belongs to another day, so it must not hold the bulletin back.
    UserPrefs::SetString("bulletinAutoPopCount_4", "1/1/2020|5");
    EXPECT_EQ(StartAndPop({{.id = 4, .limit = 1}}), std::vector<int>{4});
    Restart();
    // Overwrites the count the first showing has just stored for today, which would otherwise
    // block this second one.
    UserPrefs::SetString("bulletinAutoPopCount_4", "7");
    EXPECT_EQ(StartAndPop({{.id = 4, .limit = 1}}), std::vector<int>{4});
}

TEST_F(BulletinsTest, ATrailingSeparatorInTheChannelsIsIgnored) {
    // The fixture's channel is "google", which the first bulletin lists and the second does not.
    // The last separator leaves an empty piece behind it, which must neither match nor spoil the
    // names before it.
    EXPECT_EQ(StartAndPop({{.id = 1, .channel = "rovido|google|"}, {.id = 2, .channel = "rovido|vozu|"}}),
              std::vector<int>{1});
}

TEST_F(BulletinsTest, AJumpEndsTheChain) {
    // Bulletin 1 comes first by priority and is left by its jump button, so 2 and 3, though
    // showable, must not follow.
    EXPECT_EQ(StartAndPop({{.id = 1, .priority = 3, .jumpId = 5}, {.id = 2, .priority = 2}, {.id = 3, .priority = 1}},
                          0),
              std::vector<int>{1});
}

TEST_F(BulletinsTest, ButtonsFollowTheKind) {
    InstallRows({{.id = "bulletinPicture", .location = "7", .needShowRemainTime = 0}});
    // The first two rows have the same address and differ in type, so the type alone accounts for
    // the missing button.
    bulletins_->ProcessTable(Table({{.id = 1, .url = "https://a.test/"},
                                    {.id = 2, .type = 1, .url = "https://a.test/"},
                                    {.id = 3, .endTime = ""}}));
    const auto& all = bulletins_->AllBulletins();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_TRUE(all[0]->CanShowJumpButton());
    EXPECT_FALSE(all[1]->CanShowJumpButton()) << "an advance bulletin never has a button";
    // Waits for the pictures first, so that the third bulletin's refusal can come only from its
    // end time and not from a picture still loading.
    RunUntil([&] { return all[0]->PicShowAble() && all[2]->PicShowAble(); });
    EXPECT_FALSE(all[2]->ShowAble()) << "an end that does not parse never shows";
}

TEST_F(BulletinsTest, WithoutTheActivityTheAutomaticShowingEndsAtOnce) {
    InstallRows({{.id = "other", .location = "2"}});
    engine::RoutineHandle pop = CoroutineProxy::Start(BulletinPictureMgr::AutoPopBulletins());
    Frames(3);
    EXPECT_FALSE(pop.IsRunning());
}

// The entrance's window: the container shows once the first picture is in, each page
// shows its picture, the arrows page through the pager and breathe.
TEST_F(BulletinsTest, TheEntranceShowsEveryPictureAsAPageOfThePager) {
    InstallRows({{.id = "bulletinPicture", .location = "7", .needShowRemainTime = 0}});
    // No priorities are given, so the three are equal and the pages are expected in the table's
    // order.
    bulletins_->ProcessTable(Table({{.id = 1}, {.id = 2}, {.id = 3}}));
    const auto& all = bulletins_->AllBulletins();
    // The entrance is tapped only once all three pictures are in, so that all three bulletins can
    // become pages.
    RunUntil([&] { return all.size() == 3 && all[0]->PicShowAble() && all[1]->PicShowAble() && all[2]->PicShowAble(); });
    bulletins_->OnClickEntrance();
    UIBulletins* window = LoadedBulletins();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->ContainerShown());
    ASSERT_EQ(window->Items().size(), 3u);
    for (activity::UIBulletinItem* item : window->Items()) {
        ASSERT_NE(item->Image(), nullptr);
        EXPECT_NE(item->Image()->sprite(), nullptr) << "each page shows its picture";
    }
    EXPECT_EQ(window->CachedSprites(), 3u);
    ASSERT_NE(window->Pager(), nullptr);
    EXPECT_TRUE(window->Pager()->enabled()) << "paging is on with more than one page";
    EXPECT_EQ(window->Pager()->GetTotalPages(), 3);
    auto* left = engine::ObjectAt(window->transform(), "Container/Left");
    auto* right = engine::ObjectAt(window->transform(), "Container/Right");
    ASSERT_TRUE(left && right);
    // On the first page there is nothing to the left, so that arrow is hidden until the page is
    // turned.
    EXPECT_FALSE(left->activeSelf());
    EXPECT_TRUE(right->activeSelf());
    window->OnRight();
    // Pages count from zero, so one step right gives page 1, the second bulletin.
    EXPECT_EQ(window->Pager()->currentPage(), 1);
    EXPECT_EQ(window->Current(), all[1]);
    EXPECT_TRUE(left->activeSelf());
    Advance(1);
    engine().RunFor(0.5);
    const float alpha = right->GetComponent<engine::ui::Image>()->color().a;
    // Half a second in, the arrow must have begun to fade, but it may not go below the lowest
    // alpha its animation allows.
    EXPECT_LT(alpha, 1.0f);
    EXPECT_GE(alpha, activity::UIBulletins::ArrowFadeAlpha);
}

// A window opened automatically shows one page, paging off.
TEST_F(BulletinsTest, AnAutomaticWindowHasOnePageAndNoPaging) {
    InstallRows({{.id = "bulletinPicture", .location = "7", .needShowRemainTime = 0}});
    bulletins_->ProcessTable(Table({{.id = 1}, {.id = 2}}));
    const auto& all = bulletins_->AllBulletins();
    RunUntil([&] { return all.size() == 2 && all[0]->PicShowAble() && all[1]->PicShowAble(); });
    // Both bulletins are passed, but the true marks an automatic showing, so the window takes one
    // page and the arrows have nowhere to lead.
    bulletins_->ShowBulletins(all, true);
    UIBulletins* window = LoadedBulletins();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->Items().size(), 1u);
    EXPECT_NE(window->Items()[0]->Image()->sprite(), nullptr);
    EXPECT_FALSE(window->Pager()->enabled());
    EXPECT_FALSE(engine::ObjectAt(window->transform(), "Container/Right")->activeSelf());
}

// Shown by the start-up's queue on the game's canvas, the bulletin's close takes a finger's
// press where it shows once the picture is in and the window has scaled in, and the
// window closes, which ends the automatic showing.
TEST_F(BulletinsTest, TheCloseTakesAFingersPressWhereItShows) {
    engine::GameObject* canvas = MakeMainGameCanvas();
    InstallRows({{.id = "bulletinPicture", .location = "7", .needShowRemainTime = 0}});
    bulletins_->ProcessTable(Table({{.id = 1}}));
    engine::RoutineHandle pop = CoroutineProxy::Start(BulletinPictureMgr::AutoPopBulletins());
    // Held by a Ref because closing can destroy the window while the test still asks about it; the
    // Ref then tests as empty, which the check at the end accepts.
    engine::Ref<UIBulletins> window(LoadedBulletins());
    ASSERT_TRUE(window);
    auto* root = canvas->GetComponent<GameCanvas>();
    ASSERT_EQ(window->transform().parent(), &root->Popup->transform()) << "the bulletin lies on the popup layer";
    // Lets the opening scale finish before the button is measured; a centre taken earlier could be
    // off from where the button comes to rest.
    engine().RunFor(1);
    engine::GameObject* close = engine::ObjectAt(window->transform(), "Container/Close");
    ASSERT_NE(close, nullptr);
    const engine::Vector2 at = engine::ui::ScreenCenterOf(*close);
    const engine::ui::PressReach reach = engine::ui::PressDown(at);
    EXPECT_TRUE(reach.Reaches(*close)) << "the press lands on " << (reach.hit ? reach.hit->name() : "nothing");
    // The press and its release fall in different frames, as a real finger's would.
    Frames(1);
    engine::ui::PressUp(at);
    RunUntil([&] { return !pop.IsRunning(); });
    // Either state will do: the window is already destroyed, or it is still there but no longer
    // open.
    EXPECT_TRUE(!window || !window->IsOpened());
    EXPECT_TRUE(bulletins_->popFinished);
    engine::Destroy(canvas);
}

TEST_F(BulletinsTest, TheEntranceWithNothingShowableGivesATip) {
    // Gives the tip's key a text this test can recognise. No records or bulletin table are
    // installed, so the entrance finds nothing to open and must answer with this tip alone.
    texts_["BulletinMgr.NoBulletins.TopTip"] = "nothing";
    bulletins_->OnClickEntrance();
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"nothing"});
}

}  // namespace
}  // namespace game::test
