// The rule window: texts from the language pack or ready lists, numbered rows and
// titled pages, rows reused between openings, and wrong input refused.

#include "engine/ui/EventSystem.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "ui/RuleItems.h"
#include "ui/UISimpleRuleWin.h"
#include "ui/UntypedWindowOpen.h"
#include "ui/tests/shared/SharedWindowsFixture.h"

namespace game::test {
namespace {

// These tests open a rule window through its static Show coroutines, run frames until the opening
// has finished, and then read the live rows back as plain strings to compare. Rows and Pages do
// that reading for the two layouts, numbered rows and titled pages, and pass over hidden objects,
// since a reused window keeps its surplus rows switched off. Tests that open twice must wait for
// the window's object to go off in between. The refusal tests count captured log lines and check
// that no window is left open.
class RuleWinTest : public SharedWindowsTest {
protected:
    // Gives null as long as no window of that id has been created, which the tests use as proof
    // that nothing was opened.
    UISimpleRuleWin* Window(WinID id = WinID::UISimpleRuleWin) { return manager_->GetWinInstance<UISimpleRuleWin>(id); }

    // The texts of the shown numbered rows as "index:detail".
    static std::vector<std::string> Rows(UISimpleRuleWin* win) {
        std::vector<std::string> out;
        for (engine::Transform* row : win->contentTrans()->children()) {
            // Hidden children are surplus rows kept from an earlier, longer opening, so they are
            // no part of what the player sees.
            if (!row->gameObject().activeSelf()) continue;
            auto text = [&](const char* path) {
                return row->Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
            };
            out.push_back(text("Index/Text") + ":" + text("Detail"));
        }
        return out;
    }
    // The shown pages as "index title: line, line".
    static std::vector<std::string> Pages(UISimpleRuleWin* win) {
        std::vector<std::string> out;
        for (engine::Transform* page : win->contentTrans()->children()) {
            if (!page->gameObject().activeSelf()) continue;
            auto text = [](engine::Transform* t, const char* path) {
                return t->Find(path)->gameObject().GetComponent<engine::ui::Text>()->text();
            };
            std::string s = text(page, "TitleRow/Index") + " " + text(page, "TitleRow/Title") + ":";
            // Starts at 1 because child 0 is the page's title row, already read above. The line
            // rows name their text "detail" in lower case, unlike the "Detail" of the numbered
            // rows.
            for (int i = 1; i < page->childCount(); ++i)
                if (page->GetChild(i)->gameObject().activeSelf()) s += " " + text(page->GetChild(i), "detail");
            out.push_back(s);
        }
        return out;
    }
};

TEST_F(RuleWinTest, APrefixWithoutAListReadsItsNumberedKeys) {
    // Keys are read from 0 upwards until one is missing. The gap at 2 ends the list, so the text
    // under 3 stays out, and the rows shown are numbered from 1.
    SetTexts({{"Rules.Pet0", "Feed pets"}, {"Rules.Pet1", "Pets grow"}, {"Rules.Pet3", "never read"}});
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show("Rules.Pet")));
    UISimpleRuleWin* win = Window();
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsOpened());
    EXPECT_EQ(Rows(win), (std::vector<std::string>{"1:Feed pets", "2:Pets grow"}));
    EXPECT_EQ(win->param().languageKeyPrefix, "Rules.Pet");
}

TEST_F(RuleWinTest, TheLongWindowServesWhenAskedAndReadyListsNeedNoKeys) {
    // The false picks the long window, UIRuleWin. The short one is then never created, as the next
    // check shows.
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show(std::vector<std::string>{"a", "b", "c"}, false)));
    EXPECT_EQ(Window(), nullptr);
    ASSERT_NE(Window(WinID::UIRuleWin), nullptr);
    EXPECT_EQ(Rows(Window(WinID::UIRuleWin)), (std::vector<std::string>{"1:a", "2:b", "3:c"}));
}

TEST_F(RuleWinTest, ASecondOpeningWithFewerLinesHidesTheSurplusRows) {
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show(std::vector<std::string>{"a", "b", "c"})));
    UISimpleRuleWin* win = Window();
    win->CloseWithoutParam();
    // The close goes on after the call returns, so frames run until the object is off before the
    // window is opened again.
    RunUntil([&] { return !win->gameObject().activeSelf(); });
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show(std::vector<std::string>{"x"})));
    EXPECT_EQ(Window(), win);  // the hidden window is reused with its rows
    // The three rows of the first opening are still there; two of them are switched off, which is
    // why Rows gives a single entry.
    EXPECT_EQ(win->contentTrans()->childCount(), 3);
    EXPECT_EQ(Rows(win), (std::vector<std::string>{"1:x"}));
}

TEST_F(RuleWinTest, TitledPagesFromThePackNumberTitlesAndListTheirLines) {
    // A title's number comes first in the key of its lines: ruleContents0_1 is the second line
    // under the first title. Both numbers count from 0, while the shown titles count from 1.
    SetTexts({{"Rules.Card.ruleTitles0", "Collect"},
              {"Rules.Card.ruleTitles1", "Trade"},
              {"Rules.Card.ruleContents0_0", "Open boxes"},
              {"Rules.Card.ruleContents0_1", "Finish groups"},
              {"Rules.Card.ruleContents1_0", "Ask friends"}});
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show("Rules.Card", true, RuleOpenType::TitleIndex)));
    UISimpleRuleWin* win = Window();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Pages(win), (std::vector<std::string>{"1. Collect: Open boxes Finish groups", "2. Trade: Ask friends"}));

    auto titled = UISimpleRuleWin::GetDoubleContsByLggKey("Rules.Card");
    // The result pairs the titles with one list of lines per title, and is empty when the prefix
    // has no such keys.
    ASSERT_TRUE(titled.has_value());
    EXPECT_EQ(titled->second.size(), 2u);
    EXPECT_FALSE(UISimpleRuleWin::GetDoubleContsByLggKey("Rules.None").has_value());
}

TEST_F(RuleWinTest, ReadyTitledPagesReuseTheirLineRows) {
    using Lines = std::vector<std::vector<std::string>>;
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show({"One", "Two"}, Lines{{"a", "b", "c"}, {"d"}})));
    UISimpleRuleWin* win = Window();
    EXPECT_EQ(Pages(win), (std::vector<std::string>{"1. One: a b c", "2. Two: d"}));
    win->CloseWithoutParam();
    RunUntil([&] { return !win->gameObject().activeSelf(); });
    // Two pages become one and its three lines become one, so both the spare page and the spare
    // line rows must be hidden.
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show({"Only"}, Lines{{"e"}})));
    EXPECT_EQ(Pages(win), (std::vector<std::string>{"1. Only: e"}));
}

// Within this test Pages is a type, which hides the fixture's helper of the same name.
TEST_F(RuleWinTest, WrongInputOpensNothing) {
    using Pages = std::vector<std::vector<std::string>>;
    struct Case {
        const char* name;
        // Kept as a function so that each routine is created when its own case runs.
        std::function<engine::Routine()> show;
        const char* error;
    };
    const Case cases[] = {
        {"empty prefix", [] { return UISimpleRuleWin::Show(std::string()); },
         "Wrong languageKeyPrefix to show RuleWins"},
        {"no contents", [] { return UISimpleRuleWin::Show(std::vector<std::string>{}); },
         "No contents to show RuleWins"},
        {"no titles", [] { return UISimpleRuleWin::Show(std::vector<std::string>{}, Pages{}); },
         "No titles to show RuleWins"},
        {"lines per title differ",
         [] {
             // Two titles against three lists of lines: every title needs exactly one list.
             return UISimpleRuleWin::Show({"a", "b"}, Pages{{"1"}, {"2"}, {"3"}});
         },
         "Titles to show RuleWins"},
    };
    for (const Case& c : cases) {
        Finish(CoroutineProxy::Start(c.show()));
        // Each case looks for its own wording, so a line logged by another case does not add to
        // its count.
        EXPECT_EQ(Lines(c.error), 1) << c.name;
        EXPECT_EQ(Window(), nullptr) << c.name;
        EXPECT_FALSE(manager_->IsWinOpened(WinID::UISimpleRuleWin)) << c.name;
    }
}

TEST_F(RuleWinTest, WrongOpenParametersCloseTheWindowAgain) {
    struct Case {
        const char* name;
        std::any params;  // through the untyped door: no typed opener can pass another record
        const char* logged;
    } cases[] = {
        {"another type", std::string("not a rule record"), "Wrong openParams to open Win"},
        {"no record", std::any{}, "Wrong openParams to open UISimpleRuleWin"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Counted before the opening, so that the check is on the one line this case adds.
        const int loggedBefore = Lines(c.logged);
        // Starts as true, the value the test rejects, so a close callback that never ran cannot
        // pass for a close without a result.
        bool withResult = true;
        int closes = 0;
        Finish(CoroutineProxy::Start(UntypedWindowOpen::OpenWin(
            *manager_, WinID::UISimpleRuleWin,
            [&](const WinCloseRecord& r) {
                ++closes;
                withResult = r.result != nullptr;
            },
            c.params)));
        EXPECT_EQ(Lines(c.logged), loggedBefore + 1);
        EXPECT_EQ(closes, 1);
        EXPECT_FALSE(withResult);
        // The window may be gone or merely no longer open. Window() is reached only when the
        // manager says it is showing, so a null instance is not followed.
        EXPECT_FALSE(manager_->IsWinShowing(WinID::UISimpleRuleWin) && Window()->IsOpened());
    }
}

// Pages far longer than the window stay in their view: the close keeps its press, and a
// row scrolled past the view's edge takes none.
TEST_F(RuleWinTest, LongPagesStayInTheirViewAndLeaveTheCloseItsPress) {
    // Forty rows are far more than the view can hold, which puts the last one outside it.
    const std::vector<std::string> lines(40, "A rule line long enough to be read on its own row");
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show(lines, false)));
    UISimpleRuleWin* win = Window(WinID::UIRuleWin);
    ASSERT_NE(win, nullptr);
    for (int i = 0; i < 30; ++i) engine().RunFrame();  // the rows' layout after the fill
    const engine::GameObject& close = win->transform().Find("CloseBtn")->gameObject();
    // Asks what a press at the button's centre would hit: rows spilling out of their view would
    // lie over the button and take it.
    EXPECT_TRUE(engine::ui::ReachAt(engine::ui::ScreenCenterOf(close)).Reaches(close));
    // Index 39 is the last of the 40 rows. Its centre is past the view's edge, so a press there
    // must not land on it.
    const engine::GameObject& last = win->contentTrans()->GetChild(39)->gameObject();
    EXPECT_FALSE(engine::ui::ReachAt(engine::ui::ScreenCenterOf(last)).Reaches(last));
}

TEST_F(RuleWinTest, TheCloseButtonClosesWithoutResult) {
    Finish(CoroutineProxy::Start(UISimpleRuleWin::Show(std::vector<std::string>{"a"})));
    UISimpleRuleWin* win = Window();
    // No frame runs between the press and the check, so the window has to count as closed within
    // the press itself.
    win->transform().Find("CloseBtn")->gameObject().GetComponent<engine::ui::Button>()->Press();
    EXPECT_FALSE(win->IsOpened());
}

}  // namespace
}  // namespace game::test
