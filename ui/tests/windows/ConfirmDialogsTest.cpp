// The confirm dialogs: their parameter records, texts and defaults, which button gives
// which answer, the back key, and dialogs standing on top of each other.

#include <optional>

#include "core/tests/CoreFakes.h"
#include "core/Utils.Images.h"
#include "engine/assets/Asset.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "ui/ConfirmDialogs.h"
#include "ui/UISmallWin.h"
#include "ui/WindowPrefabs.h"
#include "ui/tests/windows/WindowParts.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;
using RoleType = ConfirmOptionParam::RoleType;

// Checks how the way a record is built decides the cancel button, and who hears an answer. All
// handlers write into one list, so the final comparison also proves that the records without a
// usable handler added nothing.
TEST(ConfirmOptionParamTest, CancelButtonAndHandlers) {
    std::vector<std::string> calls;
    // The empty handler is spelled out with its type. A record built this way has no cancel
    // button, as there is nobody to tell yes from no.
    ConfirmOptionParam noHandler("c", ConfirmOptionParam::Handler{});
    EXPECT_FALSE(noHandler.IsShowCancelButton);
    noHandler.HandleOption(true);  // nobody to answer

    ConfirmOptionParam plain("c", [&](bool yes) { calls.push_back(yes ? "plain:yes" : "plain:no"); });
    EXPECT_TRUE(plain.IsShowCancelButton);
    EXPECT_FALSE(plain.DisShowCancelButton().IsShowCancelButton);
    plain.HandleOption(false);

    // The literal "x" is stored in std::any as a const char*, and any_cast needs exactly that
    // type; asking for a std::string would throw.
    auto withParam = [&](bool yes, const std::any& extra) {
        calls.push_back(std::string(yes ? "param:yes:" : "param:no:") + std::any_cast<const char*>(extra));
    };
    ConfirmOptionParam extra("c", withParam, std::any("x"));
    EXPECT_TRUE(extra.IsShowCancelButton);
    extra.HandleOption(true);
    // A two-argument handler without its extra argument answers nobody.
    ConfirmOptionParam missing("c", withParam, std::any{});
    missing.HandleOption(true);

    // Init on a default record leaves the cancel button on although no handler was given, unlike
    // the empty handler passed to the constructor above.
    ConfirmOptionParam init;
    init.Init("content", "ok", "no", "title", RoleType::LuaSitInset);
    EXPECT_TRUE(init.IsShowCancelButton);
    EXPECT_EQ(init.DisplayRoleType, RoleType::LuaSitInset);
    // Four records were answered but two entries remain: "plain:no" and "param:yes:x". The empty
    // handler and the missing extra argument left no trace.
    EXPECT_EQ(calls, (Strings{"plain:no", "param:yes:x"}));
}

class ConfirmDialogsTest : public WindowsTest {
protected:
    void SetUp() override {
        WindowsTest::SetUp();
        // The words differ from the last part of their keys, so a test that reads "Notice" knows
        // the text came through the dictionary and was not the key itself.
        LanguageController::Instance()->set_LanguageDict(
            {{"Common.Tips", "Notice"}, {"Common.ok", "OK"}, {"Common.cancel", "Cancel"}});
    }

    // Gives null both for an index past the last instance and for a window of another type, so a
    // test can assert on the result. Index 0 is the oldest instance.
    template <class T>
    T* Dialog(WinID id, std::size_t index = 0) {
        auto all = manager_->GetWinAllInstance(id);
        return index < all.size() ? dynamic_cast<T*>(all[index]) : nullptr;
    }
    // Null means that either the path or its Text component is not there.
    static engine::ui::Text* TextAt(UIWin* win, const char* path) {
        engine::Transform* t = win->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
    }
};

TEST_F(ConfirmDialogsTest, EmptyTextsShowTheDefaults) {
    Finish(CoroutineProxy::Start(UIConfirmOption::Show("Really?", [](bool) {})));
    auto* dialog = Dialog<UIConfirmOption>(WinID::UIConfirmOption);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Title")->text(), "Notice");
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Content/Content")->text(), "Really?");
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Buttons/RightBtn/Text")->text(), "OK");
    // The large button gets the same confirm text as the right one even while it is hidden, so the
    // text does not depend on which layout is showing.
    EXPECT_EQ(TextAt(dialog, "UISmallWin/LargeBtn/Text")->text(), "OK");
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Buttons/LeftBtn/Text")->text(), "Cancel");
    EXPECT_TRUE(Shown(dialog, "UISmallWin/Buttons"));
    EXPECT_FALSE(Shown(dialog, "UISmallWin/LargeBtn"));
    EXPECT_FALSE(Shown(dialog, "BackClickArea"));
    EXPECT_FALSE(Shown(dialog, "UISmallWin/CloseBtn"));
    EXPECT_TRUE(Shown(dialog, "UISmallWin/Content/RoleInset"));
    // The dump shows what the player reads.
    EXPECT_NE(manager_->DumpOpenWindows().find("  Really?\n"), std::string::npos);

    Finish(CoroutineProxy::Start(UIConfirmOptionNoRole::Show("Tip", "", nullptr)));
    auto* tip = Dialog<UIConfirmOptionNoRole>(WinID::UIConfirmOptionNoRole);
    ASSERT_NE(tip, nullptr);
    // An empty title gives "Tips" here, not the dictionary's "Notice" that the dialog with a role
    // shows.
    EXPECT_EQ(TextAt(tip, "UISmallWin/Title")->text(), "Tips");
    EXPECT_EQ(TextAt(tip, "UISmallWin/Content/TipText")->text(), "Tip");
}

TEST_F(ConfirmDialogsTest, GivenTextsAndCloseButton) {
    // The last argument asks for the close button. It brings the clickable back area along with
    // it; without it, as in the test of the defaults, both stay hidden.
    ConfirmOptionParam param("Sell?", [](bool) {}, "Sell", "Keep", "Market", true);
    Finish(CoroutineProxy::Start(UIConfirmOption::Show(param)));
    auto* dialog = Dialog<UIConfirmOption>(WinID::UIConfirmOption);
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Title")->text(), "Market");
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Buttons/RightBtn/Text")->text(), "Sell");
    EXPECT_EQ(TextAt(dialog, "UISmallWin/Buttons/LeftBtn/Text")->text(), "Keep");
    EXPECT_TRUE(Shown(dialog, "BackClickArea"));
    EXPECT_TRUE(Shown(dialog, "UISmallWin/CloseBtn"));
}

TEST_F(ConfirmDialogsTest, EachButtonGivesItsAnswerAndCloses) {
    // The two dialogs mirror their small buttons: left answers false and right true in
    // UIConfirmOption, and the other way round in UIConfirmOptionNoRole. Each row must hold an
    // answer, because the loop dereferences it without a check.
    struct Case {
        WinID id;
        const char* button;
        std::optional<bool> answer;
    } cases[] = {
        {WinID::UIConfirmOption, "UISmallWin/Buttons/LeftBtn", false},
        {WinID::UIConfirmOption, "UISmallWin/Buttons/RightBtn", true},
        {WinID::UIConfirmOption, "UISmallWin/LargeBtn", true},
        {WinID::UIConfirmOption, "UISmallWin/CloseBtn", false},
        {WinID::UIConfirmOption, "BackClickArea", false},
        {WinID::UIConfirmOptionNoRole, "UISmallWin/LargeBtn", true},
        {WinID::UIConfirmOptionNoRole, "UISmallWin/Buttons/LeftBtn", true},
        {WinID::UIConfirmOptionNoRole, "UISmallWin/Buttons/RightBtn", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<bool> answers;
        // Receives one entry per close report, true when the report carries no failure. It is
        // filled only for UIConfirmOption, whose Show is given a close callback here.
        std::vector<bool> closedWithNull;
        auto handler = [&](bool yes) { answers.push_back(yes); };
        if (c.id == WinID::UIConfirmOption) {
            // The close button is switched on because two of the rows press CloseBtn and
            // BackClickArea.
            ConfirmOptionParam param("?", handler, "", "", "", true);
            Finish(CoroutineProxy::Start(
                UIConfirmOption::Show(param, [&](const WinClosed<>& r) { closedWithNull.push_back(!r.failure); })));
        } else {
            Finish(CoroutineProxy::Start(UIConfirmOptionNoRole::Show("?", "", handler)));
        }
        // Earlier dialogs stay hidden for reuse; the newest is last.
        UIWin* dialog = manager_->GetWinAllInstance(c.id).back();
        Press(dialog, c.button);
        Press(dialog, c.button);  // a second press after the close answers nobody
        // The lists are compared whole, so a second answer would fail the test even if it had the
        // same value: {true, true} is not {true}.
        EXPECT_EQ(answers, (std::vector<bool>{*c.answer}));
        if (c.id == WinID::UIConfirmOption) {
            EXPECT_EQ(closedWithNull, (std::vector<bool>{true}));
        }
        EXPECT_FALSE(dialog->IsOpened());
        Frames(2);
    }
}

// An empty std::function throws when called, so the press also proves that the dialog checks for a
// handler before it answers and still closes.
TEST_F(ConfirmDialogsTest, WithoutHandlerOnlyTheLargeButtonShowsAndAnswersNobody) {
    Finish(CoroutineProxy::Start(UIConfirmOption::Show("Done", ConfirmOptionParam::Handler{})));
    auto* dialog = Dialog<UIConfirmOption>(WinID::UIConfirmOption);
    EXPECT_TRUE(Shown(dialog, "UISmallWin/LargeBtn"));
    EXPECT_FALSE(Shown(dialog, "UISmallWin/Buttons"));
    Press(dialog, "UISmallWin/LargeBtn");
    EXPECT_FALSE(dialog->IsOpened());
}

// The second argument hides the cancel button although there is a handler, so a handler alone does
// not force the two-button layout.
TEST_F(ConfirmDialogsTest, HideCancelShowsTheLargeButton) {
    Finish(CoroutineProxy::Start(UIConfirmOption::Show("Done", true, [](bool) {})));
    auto* dialog = Dialog<UIConfirmOption>(WinID::UIConfirmOption);
    EXPECT_TRUE(Shown(dialog, "UISmallWin/LargeBtn"));
    EXPECT_FALSE(Shown(dialog, "UISmallWin/Buttons"));
}

// Either a handler or a cancel text is enough for two buttons. The row with neither gets the
// single one, and "Later" without a handler still gets two.
TEST_F(ConfirmDialogsTest, NoRoleShowsCancelWithAHandlerOrACancelText) {
    struct Case {
        bool handler;
        const char* cancelText;
        bool twoButtons;
    } cases[] = {{true, "", true}, {false, "", false}, {false, "Later", true}};
    for (const Case& c : cases) {
        std::function<void(bool)> handler;
        // Left unassigned, the function stays empty, which is how the dialog is told that there is
        // no handler.
        if (c.handler) handler = [](bool) {};
        Finish(CoroutineProxy::Start(UIConfirmOptionNoRole::Show("?", "T", handler, "", c.cancelText)));
        auto all = manager_->GetWinAllInstance(WinID::UIConfirmOptionNoRole);
        // The newest instance is last, so this is the dialog just shown even if instances from
        // earlier rows are still in the list.
        UIWin* dialog = all.back();
        EXPECT_EQ(Shown(dialog, "UISmallWin/Buttons"), c.twoButtons) << c.cancelText;
        dialog->CloseWithoutParam();
        Frames(1);
    }
}

TEST_F(ConfirmDialogsTest, BackKeyAnswersCancelOnlyWhereTheDialogSaysSo) {
    std::vector<std::string> answers;
    Finish(CoroutineProxy::Start(UIConfirmOption::Show("a", [&](bool yes) { answers.push_back(yes ? "a:yes" : "a:no"); })));
    Finish(CoroutineProxy::Start(
        UIConfirmOptionNoRole::Show("b", "", [&](bool yes) { answers.push_back(yes ? "b:yes" : "b:no"); })));
    // The newest dialog first: the one without a role closes without an answer.
    PhysicalBtnBack::OnClick();
    EXPECT_TRUE(manager_->GetWinAllInstance(WinID::UIConfirmOptionNoRole).front()->IsOpened() == false);
    EXPECT_TRUE(answers.empty());
    // The second press reaches the dialog underneath, which does answer: false, recorded as
    // "a:no". After it no window is left open.
    PhysicalBtnBack::OnClick();
    EXPECT_EQ(answers, (Strings{"a:no"}));
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

TEST_F(ConfirmDialogsTest, StackedDialogsEachAnswerTheirOwnHandler) {
    std::vector<std::string> answers;
    for (const char* name : {"first", "second"}) {
        // The handler runs after the loop has ended, so it captures its own copy of the name. A
        // reference to this local would dangle by the time a button is pressed.
        std::string who = name;
        Finish(CoroutineProxy::Start(
            UIConfirmOption::Show(who, [&answers, who](bool yes) { answers.push_back(who + (yes ? ":yes" : ":no")); })));
    }
    auto all = manager_->GetWinAllInstance(WinID::UIConfirmOption);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0]->isActiveAndEnabled());
    EXPECT_TRUE(all[1]->isActiveAndEnabled());
    // Two open instances share one reference to the prefab asset, so the count follows the load
    // and not the number of dialogs.
    EXPECT_EQ(References("UI/UIConfirmOption"), 1);
    // The older dialog is pressed first, while the newer one is still open. Each answer must go to
    // the handler of the dialog pressed, not to that of the one on top.
    Press(all[0], "UISmallWin/Buttons/RightBtn");
    Press(all[1], "UISmallWin/Buttons/LeftBtn");
    EXPECT_EQ(answers, (Strings{"first:yes", "second:no"}));
}

TEST_F(ConfirmDialogsTest, WrongOpenParameterClosesTheDialog) {
    // The open parameter is a string where the dialog expects its own record. The window must log
    // this once and close, not stay open with nothing to show.
    Finish(OpenCommon(WinID::UIConfirmOption, {}, std::string("not a param")));
    EXPECT_EQ(Lines("[UIConfirmOption] Wrong openParams to open Win"), 1);
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

// A role-picture load that finishes after a set number of frames and counts releases.
class RoleRequest : public IAssetLoadRequest {
public:
    explicit RoleRequest(int frames) : frames_(frames) {}
    // Null while frames are left, so a caller that reads too early gets no picture.
    std::shared_ptr<engine::assets::Asset> Asset() const override { return frames_ > 0 ? nullptr : sprite_; }
    // Counts down on each poll. With 3 frames it returns true at 3, 2 and 1, then false at 0, and
    // leaves the counter at -1; Asset() tests for more than zero, so the sprite stays available
    // after that.
    bool keepWaiting() override { return frames_-- > 0; }
    // Counts instead of setting a flag, so a double release shows up as 2.
    void Unload() override { ++unloads; }
    int unloads = 0;

private:
    int frames_;
    std::shared_ptr<engine::assets::Sprite> sprite_ =
        engine::assets::Sprite::Create(std::make_shared<engine::assets::Texture2D>("LuaSit", 8, 8), {0, 0, 8, 8});
};

// A dialog over another popup holds the screen: a press beside its frame, where a button
// of the window under it lies, lands on the dialog, and only the dialog's own buttons
// answer. Without a back of its own, that press would open a second choice over this one.
TEST_F(ConfirmDialogsTest, APressBesideADialogStaysWithTheDialog) {
    for (WinID id : {WinID::UIConfirmOption, WinID::UIConfirmOptionNoRole}) {
        SCOPED_TRACE(WinConfig::Name(id));
        UIWin* under = OpenNow(WinID::UIMenu);
        ASSERT_NE(under, nullptr);
        engine::GameObject* below = engine::GameObject::Create("Below", &under->transform());
        // The button covers the whole area that the test points span, so a press that slips past
        // the dialog anywhere among them raises belowPresses.
        below->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
        below->AddComponent<engine::ui::Image>();
        int belowPresses = 0;
        below->AddComponent<engine::ui::Button>()->onClick().AddListener([&] { ++belowPresses; });
        std::vector<bool> answers;
        const auto handler = [&](bool yes) { answers.push_back(yes); };
        if (id == WinID::UIConfirmOption)
            Finish(CoroutineProxy::Start(UIConfirmOption::Show(ConfirmOptionParam("?", handler))));
        else
            Finish(CoroutineProxy::Start(UIConfirmOptionNoRole::Show("?", "", handler)));
        UIWin* dialog = manager_->GetWinAllInstance(id).back();
        engine().RunFor(1.0);  // scaled in
        ASSERT_TRUE(dialog->IsOpened());
        // Four points lie two pixels inside the corners of a 1080 by 1920 screen, for example 1080
        // - 2 = 1078. The fifth is on the middle line, at 540, away from the edges.
        const engine::Vector2 corners[] = {{2, 2}, {1078, 2}, {2, 1918}, {1078, 1918}, {540, 1700}};
        for (engine::Vector2 at : corners) {
            // The reach is read before the click, because a click that did close the dialog would
            // change what lies under the point.
            const engine::ui::PressReach reach = engine::ui::ReachAt(at);
            EXPECT_TRUE(reach.hit && reach.Reaches(dialog->gameObject())) << at.x << "," << at.y;
            engine::ui::ClickAt(at);
        }
        EXPECT_EQ(belowPresses, 0);
        // The dialog is shown without the close-button option, so a press on its back area must
        // neither answer nor close it, only stop there.
        EXPECT_TRUE(answers.empty());
        EXPECT_TRUE(dialog->IsOpened());
        dialog->CloseWithoutParam();
        under->CloseWithoutParam();
        engine().RunFor(1.0);
    }
}

TEST_F(ConfirmDialogsTest, RolePictureIsReleasedWithTheDialogEvenMidLoad) {
    std::vector<std::string> loads;
    std::shared_ptr<RoleRequest> next;
    // The fake loader captures the request pointer by reference and so hands out whatever the
    // current round has put there.
    test::InstallCoreFakes({.LoadAssetAsync = [&](const engine::assets::AssetType&, const std::string& path) {
        loads.push_back(path);
        return std::static_pointer_cast<IAssetLoadRequest>(next);
    }});
    for (bool destroyMidLoad : {false, true}) {
        SCOPED_TRACE(destroyMidLoad);
        // The request has to be in place before Show, since the loader reads it when the dialog
        // asks for its picture. Three frames leave room to destroy the dialog before the load is
        // done.
        auto request = next = std::make_shared<RoleRequest>(3);
        Finish(CoroutineProxy::Start(UIConfirmOption::Show("Sit?", [](bool) {}, "", false, RoleType::LuaSitInset)));
        auto* dialog = Dialog<UIConfirmOption>(WinID::UIConfirmOption);
        ASSERT_NE(dialog, nullptr);
        // The first round waits until the picture shows and so destroys the dialog after the load;
        // the second skips the wait and destroys it with the load still under way.
        if (!destroyMidLoad) RunUntil([&] { return Shown(dialog, "UISmallWin/Content/RoleInset"); });
        engine::Destroy(&dialog->gameObject());
        // A second of engine time lets an interrupted load run out, so that a release made late,
        // or made twice, is counted too.
        engine().RunFor(1);
        EXPECT_EQ(request->unloads, 1);
    }
    // One load per round: the second dialog asks for the picture again after the first has
    // released it.
    EXPECT_EQ(loads, (Strings{"DynamicIcon/ConfirmWinRole/LuaSit", "DynamicIcon/ConfirmWinRole/LuaSit"}));
}

}  // namespace
}  // namespace game::test
