// The window manager: opening and closing single- and multi-instance windows, the open
// list, bottom windows, concurrent opens, failed loads and the release of window assets.

#include <algorithm>
#include <array>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Press.h"
#include "engine/ui/Selectable.h"
#include "state/Global.h"
#include "ui/AnyWinOpened.h"
#include "ui/ConfirmDialogs.h"
#include "ui/GameCanvas.h"
#include "ui/tests/windows/WindowsFixture.h"

namespace game::test {
namespace {

using Strings = std::vector<std::string>;

// Close results as the callbacks saw them: the text, "null" for none, "failed <id>: <why>"
// for an open that made no window.
struct Results {
    Strings seen;
    UIWin::ErasedCloseCallback Callback(const std::string& who) {
        return [this, who](const WinClosed<std::string>& r) {
            if (const WinOpenFailure* failure = r.failure) {
                seen.push_back(who + ":failed " + WinConfig::Name(failure->id) + ": " + failure->error);
                return;
            }
            seen.push_back(who + ":" + (r.result ? *r.result : std::string("null")));
        };
    }
};

TEST_F(WindowsTest, OpenAndCloseRunEachHookOnceInOrder) {
    Results results;
    UIWin* win = OpenNow(WinID::UIMenu, results.Callback("menu"), std::string("params"));
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->ID, WinID::UIMenu);
    EXPECT_TRUE(win->IsOpened());
    EXPECT_EQ(std::any_cast<std::string>(static_cast<TestWin*>(win)->lastParams), "params");
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIMenu);
    Frames(1);
    EXPECT_EQ(Hooks("UIMenu"), (Strings{"Awake", "Enable", "Open", "Start"}));

    static_cast<TestWin*>(win)->Close(std::string("done"));
    static_cast<TestWin*>(win)->Close(std::string("again"));  // a second close reaches nobody
    Frames(1);
    EXPECT_EQ(Hooks("UIMenu"), (Strings{"Awake", "Enable", "Open", "Start", "Close", "Disable", "Destroy"}));
    EXPECT_EQ(results.seen, (Strings{"menu:done"}));
    EXPECT_EQ(manager_->CurrentWinId(), WinID::None);
    // Without a popup the window is destroyed and forgotten; the next open makes a new one.
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIMenu), nullptr);
    UIWin* again = OpenNow(WinID::UIMenu);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Hooks("UIMenu").size(), 10u);  // a second Awake, Enable, Open
}

TEST_F(WindowsTest, CurrentWindowFollowsTheOpenList) {
    EXPECT_EQ(manager_->CurrentWinId(), WinID::None);
    UIWin* menu = OpenNow(WinID::UIMenu);
    UIWin* rules = OpenNow(WinID::UIRuleWin);
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIRuleWin);
    rules->CloseWithoutParam();
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIMenu);
    menu->CloseWithoutParam();
    EXPECT_EQ(manager_->CurrentWinId(), WinID::None);
}

TEST_F(WindowsTest, BottomWindowClosesEveryPopupInOpenListOrder) {
    Results results;
    OpenNow(WinID::UIIsland, results.Callback("island"));
    OpenNow(WinID::UIMenu, results.Callback("menu"));
    OpenNow(WinID::UIRuleWin, results.Callback("rules"));
    UIWin* main = OpenNow(WinID::UIMainEntrance, results.Callback("main"));
    ASSERT_NE(main, nullptr);
    // The popups closed with no result, oldest first; the bottom window stays open.
    EXPECT_EQ(results.seen, (Strings{"menu:null", "rules:null"}));
    EXPECT_TRUE(manager_->GetWinInstance(WinID::UIIsland)->IsOpened());
    EXPECT_EQ(manager_->OpenWindows(), (std::vector<UIWin*>{manager_->GetWinInstance(WinID::UIIsland), main}));
}

TEST_F(WindowsTest, CloseAllWinNotBottomKeepsTheNamedWindow) {
    OpenNow(WinID::UIMainEntrance);
    OpenNow(WinID::UIMenu);
    OpenNow(WinID::UIRuleWin);
    manager_->CloseAllWinNotBottom(WinID::UIRuleWin);
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIRuleWin);
    EXPECT_EQ(manager_->OpenWindows().size(), 2u);
}

TEST_F(WindowsTest, WindowOpenedWhileItsLoadIsInFlight) {
    Results results;
    engine::RoutineHandle first = Open(WinID::UIMenu, results.Callback("first"));
    engine::RoutineHandle second = Open(WinID::UIMenu, results.Callback("second"));
    // On its way, nothing visible yet; a close now finds nothing to close.
    EXPECT_TRUE(manager_->IsWinOpened(WinID::UIMenu));
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIMenu));
    EXPECT_TRUE(manager_->IsWinCreating(WinID::UIMenu));
    manager_->CloseWin(TestWindowIds::Menu, std::string("early"));
    Finish(first);
    Finish(second);
    EXPECT_FALSE(manager_->IsWinCreating(WinID::UIMenu));
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIMenu));

    // One object, opened twice: the first opener hears a null result when the second
    // takes over, so it does not wait for good.
    EXPECT_EQ(Hooks("UIMenu"), (Strings{"Awake", "Enable", "Open", "Open"}));
    EXPECT_EQ(results.seen, (Strings{"first:null"}));
    EXPECT_EQ(manager_->OpenWindows().size(), 2u);
    // One close removes both entries.
    manager_->CloseWin(TestWindowIds::Menu, std::string("done"));
    EXPECT_EQ(results.seen, (Strings{"first:null", "second:done"}));
    EXPECT_TRUE(manager_->OpenWindows().empty());
    // One request, one reference for the one live object.
    EXPECT_EQ(References("UI/UIMenu"), 1);
}

TEST_F(WindowsTest, LoadGoesOnWhenTheOpenersHostStops) {
    engine::RoutineHandle open = Open(WinID::UIMenu);
    open.Stop();
    // The mark is gone at once, the load goes on and is recorded.
    EXPECT_FALSE(manager_->IsWinCreating(WinID::UIMenu));
    RunUntil([&] { return manager_->WinAssetRequest(WinID::UIMenu) != nullptr; });
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIMenu), nullptr);
    Frames(1);
    EXPECT_TRUE(states_->LoadingActive().Value() == false);
    UIWin* win = OpenNow(WinID::UIMenu);
    ASSERT_NE(win, nullptr);
    EXPECT_TRUE(win->IsOpened());
    EXPECT_EQ(References("UI/UIMenu"), 1);
}

TEST_F(WindowsTest, ReopeningAHiddenPopupReusesItsObject) {
    UIWin* rules = OpenNow(WinID::UIRuleWin);
    Frames(2);
    rules->CloseWithoutParam();
    Frames(2);
    EXPECT_FALSE(rules->gameObject().activeSelf());
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIRuleWin), rules);
    EXPECT_FALSE(manager_->IsWinShowing(WinID::UIRuleWin));
    EXPECT_EQ(OpenNow(WinID::UIRuleWin), rules);
    EXPECT_TRUE(manager_->IsWinShowing(WinID::UIRuleWin));
    EXPECT_EQ(Hooks("UIRuleWin"), (Strings{"Awake", "Enable", "Open", "Start", "Close", "Disable", "Enable", "Open"}));
}

TEST_F(WindowsTest, DestroyAtCloseForgetsTheHiddenPopup) {
    UIWin* win = OpenNow(WinID::UISimpleRuleWin);
    ASSERT_NE(win, nullptr);
    engine::Ref<UIWin> ref(win);
    win->CloseWithoutParam();
    EXPECT_EQ(manager_->GetWinInstance(WinID::UISimpleRuleWin), nullptr);
    Frames(30);  // the fade ends; the object stays for the popup counter to remove
    EXPECT_TRUE(ref);
    UIWin* fresh = OpenNow(WinID::UISimpleRuleWin);
    EXPECT_NE(fresh, ref.get());
}

// The hidden popup of a window forgotten at its close goes at the popup counter's
// clean-up, which may come while its id opens again: at whichever frame of that open it
// goes, the open makes its window and the asset's one reference stays with it.
TEST_F(WindowsTest, AForgottenWindowGoingWhileItsIdReopensLeavesTheNewWindowItsAsset) {
    for (int frames = 0; frames <= 4; ++frames) {
        SCOPED_TRACE(testing::Message() << "gone " << frames << " frames into the open");
        UIWin* old = OpenNow(WinID::UISimpleRuleWin);
        ASSERT_NE(old, nullptr);
        old->CloseWithoutParam();
        Frames(30);
        engine::RoutineHandle open = Open(WinID::UISimpleRuleWin);
        Frames(frames);
        engine::Destroy(&old->gameObject());
        Finish(open);
        Frames(1);
        UIWin* fresh = manager_->GetWinInstance(WinID::UISimpleRuleWin);
        ASSERT_NE(fresh, nullptr);
        EXPECT_TRUE(fresh->IsOpened());
        EXPECT_NE(manager_->WinAssetRequest(WinID::UISimpleRuleWin), nullptr);
        EXPECT_EQ(References("UI/UISimpleRuleWin"), 1);
        // Its own going releases it.
        engine::Destroy(&fresh->gameObject());
        Frames(1);
        EXPECT_EQ(References("UI/UISimpleRuleWin"), 0);
        EXPECT_EQ(manager_->WinAssetRequest(WinID::UISimpleRuleWin), nullptr);
    }
}

TEST_F(WindowsTest, IdsWithoutAWindowOpenNothingAndTellTheOpener) {
    Results results;
    for (WinID id : {WinID::None, WinID::UIRatingPanel}) {
        Finish(Open(id, results.Callback("x")));
        EXPECT_EQ(manager_->GetWinInstance(id), nullptr);
        EXPECT_FALSE(manager_->IsWinOpened(id));
    }
    // The opener hears of the failure once, so nothing waits for a close that never comes.
    EXPECT_EQ(results.seen,
              (Strings{"x:failed None: no asset path", "x:failed UIRatingPanel: asset missing"}));
    EXPECT_TRUE(manager_->OpenWindows().empty());
    // The missing asset was reported once, and its request holds no reference.
    EXPECT_EQ(Lines("Load win resource fail with id = UIRatingPanel, error = asset missing"), 1);
    EXPECT_EQ(References("Rating/UI_RatingPanel"), 0);
    EXPECT_EQ(manager_->WinAssetRequest(WinID::UIRatingPanel), nullptr);
}

TEST_F(WindowsTest, EveryOpenThatMakesNoWindowReportsWhy) {
    struct Case {
        WinID id;
        bool common;
        const char* seen;
    } cases[] = {
        {WinID::UIRatingPanel, false, "failed UIRatingPanel: asset missing"},
        // A builder that throws leaves the load without an asset.
        {WinID::UIGuest2Confirm, false, "failed UIGuest2Confirm: "},
        {WinID::UIPropJumpOut, true, "failed UIPropJumpOut: asset missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WinConfig::Name(c.id));
        Results results;
        Finish(c.common ? OpenCommon(c.id, results.Callback("x")) : Open(c.id, results.Callback("x")));
        ASSERT_EQ(results.seen.size(), 1u);
        EXPECT_EQ(results.seen[0].find(std::string("x:") + c.seen), 0u) << results.seen[0];
        // A later open tries again and fails again, each time telling its opener.
        Finish(c.common ? OpenCommon(c.id, results.Callback("y")) : Open(c.id, results.Callback("y")));
        EXPECT_EQ(results.seen.size(), 2u);
        EXPECT_FALSE(manager_->IsWinOpened(c.id));
    }
    // An opener without a callback is fine.
    Finish(Open(WinID::UIRatingPanel));
    EXPECT_TRUE(manager_->OpenWindows().empty());
}

TEST_F(WindowsTest, LoadFailureTipPrefersTheErrorsOwnKey) {
    struct Case {
        bool withOwnKey;
        const char* shown;
    } cases[] = {{false, "Could not open"}, {true, "Module missing"}};
    for (const Case& c : cases) {
        TopTip::Reset();
        I18NStringTable texts{{"WindowOpen.Error", "Could not open"}};
        if (c.withOwnKey) texts["WindowOpen.Error.Url is empty"] = "Module missing";
        LanguageController::Instance()->set_LanguageDict(texts);
        // A dynamic module without an address fails with "Url is empty".
        Finish(Open(WinID::UIPuzzleRule));
        ASSERT_FALSE(TopTip::Queue().empty());
        EXPECT_EQ(TopTip::Queue().back()->message, c.shown);
    }
}

TEST_F(WindowsTest, DynamicModuleShowsTheLoadingCoverOutsidePlay) {
    Global::gameStatus = GameStatus::Loading;
    engine::RoutineHandle open = Open(WinID::UIPuzzleRule);
    EXPECT_TRUE(states_->LoadingActive().Value());
    Finish(open);
    Frames(1);
    EXPECT_FALSE(states_->LoadingActive().Value());
    // An ordinary window outside play: neither cover nor input block.
    engine::RoutineHandle menu = Open(WinID::UIMenu);
    EXPECT_FALSE(states_->LoadingActive().Value());
    EXPECT_TRUE(states_->InputEnabled().Value());
    Finish(menu);
}

TEST_F(WindowsTest, CreationDuringPlayHoldsTheCoverOrBlocksInput) {
    engine::RoutineHandle shown = CoroutineProxy::Start(manager_->CreateWin(WinID::UIMenu, true));
    EXPECT_TRUE(states_->LoadingActive().Value());
    Finish(shown);
    Frames(1);
    EXPECT_FALSE(states_->LoadingActive().Value());

    engine::RoutineHandle quiet = CoroutineProxy::Start(manager_->CreateWin(WinID::UIRuleWin, false));
    EXPECT_FALSE(states_->LoadingActive().Value());
    EXPECT_FALSE(states_->InputEnabled().Value());
    Finish(quiet);
    Frames(1);
    EXPECT_TRUE(states_->InputEnabled().Value());
    // Created, not opened.
    EXPECT_FALSE(manager_->GetWinInstance(WinID::UIRuleWin)->IsOpened());
}

TEST_F(WindowsTest, ReloginPreloadHoldsOneReferencePerPermanentWindow) {
    for (int login = 0; login < 3; ++login) {
        manager_->PreLoadWinResource();
        RunUntil([&] { return manager_->WinAssetRequest(WinID::UITaskCenter) != nullptr && References("TaskCenter/UITaskCenter") >= 1; });
        Frames(5);
    }
    for (const char* path : {"Common/MainEntrance/UIMainEntrance", "Island/UI_Island", "TaskCenter/UITaskCenter",
                             "ActivityCenter/ActionActivity/UIActionActivity"})
        EXPECT_EQ(References(path), 1) << path;
}

TEST_F(WindowsTest, PermanentWindowsKeepTheirAssetWhenDestroyed) {
    UIWin* main = OpenNow(WinID::UIMainEntrance);
    UIWin* menu = OpenNow(WinID::UIMenu);
    engine::Destroy(&main->gameObject());
    engine::Destroy(&menu->gameObject());
    Frames(1);
    EXPECT_EQ(References("Common/MainEntrance/UIMainEntrance"), 1);
    EXPECT_NE(manager_->WinAssetRequest(WinID::UIMainEntrance), nullptr);
    EXPECT_EQ(References("UI/UIMenu"), 0);
    EXPECT_EQ(manager_->WinAssetRequest(WinID::UIMenu), nullptr);
    // Destroyed objects count as absent: the next open creates the window again.
    EXPECT_NE(OpenNow(WinID::UIMainEntrance), nullptr);
    EXPECT_EQ(References("Common/MainEntrance/UIMainEntrance"), 1);
}

TEST_F(WindowsTest, DestroyingAWindowThatWasNeverOpenedReleasesNothing) {
    engine::GameObject* loose = engine::Instantiate(*engine::GameObject::CreateTemplate("Loose"));
    loose->AddComponent<TestWin>();
    Finish(Open(WinID::UIMenu));
    engine::Destroy(loose);
    Frames(1);
    EXPECT_EQ(References("UI/UIMenu"), 1);
}

TEST_F(WindowsTest, MultiInstanceWindowsShareOneAsset) {
    Results results;
    engine::RoutineHandle a = OpenCommon(WinID::UIBulletins, results.Callback("a"));
    engine::RoutineHandle b = OpenCommon(WinID::UIBulletins, results.Callback("b"));
    EXPECT_TRUE(manager_->IsWinOpened(WinID::UIBulletins));
    Finish(a);
    Finish(b);
    auto instances = manager_->GetWinAllInstance(WinID::UIBulletins);
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_NE(instances[0], instances[1]);
    EXPECT_EQ(References("BulletinPicture/UIBulletins"), 1);
    EXPECT_EQ(manager_->CurrentWinId(), WinID::UIBulletins);

    // One of two goes: the asset stays; the last one takes it along.
    static_cast<TestWin*>(instances[0])->Close(std::string("first"));
    Frames(1);
    EXPECT_EQ(References("BulletinPicture/UIBulletins"), 1);
    ASSERT_TRUE(manager_->CommonWin(WinID::UIBulletins)->HasLoadedRequest());
    manager_->CloseWin(TestWindowIds::Bulletins, std::string("rest"));
    Frames(1);
    EXPECT_EQ(results.seen, (Strings{"a:first", "b:rest"}));
    EXPECT_EQ(References("BulletinPicture/UIBulletins"), 0);
    EXPECT_FALSE(manager_->CommonWin(WinID::UIBulletins)->HasLoadedRequest());
    // The next open loads again.
    Finish(OpenCommon(WinID::UIBulletins));
    EXPECT_EQ(manager_->GetWinAllInstance(WinID::UIBulletins).size(), 1u);
    EXPECT_EQ(References("BulletinPicture/UIBulletins"), 1);
}

// A scene change destroys the instances on its canvas together: each is told before any
// goes, and the last must not take the others, going too, for live.
TEST_F(WindowsTest, MultiInstanceWindowsGoingTogetherReleaseTheirAsset) {
    Finish(OpenCommon(WinID::UIBulletins));
    Finish(OpenCommon(WinID::UIBulletins));
    auto instances = manager_->GetWinAllInstance(WinID::UIBulletins);
    ASSERT_EQ(instances.size(), 2u);
    engine::Transform& canvas = instances[0]->transform().root();
    ASSERT_EQ(&instances[1]->transform().root(), &canvas);
    engine::Destroy(&canvas.gameObject());
    Frames(1);
    EXPECT_TRUE(manager_->GetWinAllInstance(WinID::UIBulletins).empty());
    EXPECT_EQ(References("BulletinPicture/UIBulletins"), 0);
    EXPECT_FALSE(manager_->CommonWin(WinID::UIBulletins)->HasLoadedRequest());
}

TEST_F(WindowsTest, MultiInstanceWindowNeverClosesOthers) {
    OpenNow(WinID::UIMenu);
    Finish(OpenCommon(WinID::UIBulletins));
    EXPECT_EQ(manager_->OpenWindows().size(), 2u);
}

TEST_F(WindowsTest, FailedMultiInstanceLoadIsDroppedSoALaterOpenLoadsAgain) {
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Finish(OpenCommon(WinID::UIPropJumpOut));
        EXPECT_TRUE(manager_->GetWinAllInstance(WinID::UIPropJumpOut).empty());
        const UIManager::CommonWinInfo* info = manager_->CommonWin(WinID::UIPropJumpOut);
        ASSERT_NE(info, nullptr);
        EXPECT_FALSE(info->HasLoadedRequest());
        EXPECT_FALSE(info->isLoadingAsset);
        EXPECT_FALSE(manager_->IsWinOpened(WinID::UIPropJumpOut));
        EXPECT_EQ(References("PropJumpOutAnim/UI_PropJumpOutAnim"), 0);
        EXPECT_EQ(Lines("Load common win resource fail with id = UIPropJumpOut"), attempt);
    }
}

TEST_F(WindowsTest, StoppedSharedLoadClearsItsMark) {
    engine::RoutineHandle open = OpenCommon(WinID::UIBulletins);
    ASSERT_TRUE(manager_->CommonWin(WinID::UIBulletins)->isLoadingAsset);
    open.Stop();
    EXPECT_FALSE(manager_->CommonWin(WinID::UIBulletins)->isLoadingAsset);
    EXPECT_EQ(References("BulletinPicture/UIBulletins"), 0);
    Finish(OpenCommon(WinID::UIBulletins));
    EXPECT_EQ(manager_->GetWinAllInstance(WinID::UIBulletins).size(), 1u);
}

TEST_F(WindowsTest, WindowsSitOnTheirCanvasLayer) {
    engine::GameObject* root = engine::GameObject::Create("GameCanvas");
    for (const char* layer : {"Content", "Popup"})
        engine::GameObject::Create(layer, &root->transform())->AddComponent<engine::ui::Canvas>();
    root->AddComponent<GameCanvas>();
    UIWin* main = OpenNow(WinID::UIMainEntrance);
    UIWin* menu = OpenNow(WinID::UIMenu);
    EXPECT_EQ(main->transform().parent()->gameObject().name(), "Content");
    EXPECT_EQ(menu->transform().parent()->gameObject().name(), "Popup");
}

// A scene without the game canvas (the login scene) gets a window canvas: its windows
// lie on it at their layer, so a finger reaches their buttons where they show, and a
// popup there holds what lies under the popup layer as it does in play.
TEST_F(WindowsTest, WithoutTheGameCanvasWindowsLieOnTheScenesWindowCanvas) {
    UIWin* main = OpenNow(WinID::UIMainEntrance);
    UIWin* menu = OpenNow(WinID::UIMenu);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(main->transform().parent(), nullptr) << "at the scene's root, on no canvas";
    ASSERT_NE(menu->transform().parent(), nullptr) << "at the scene's root, on no canvas";
    EXPECT_EQ(main->transform().parent()->gameObject().name(), "Content");
    EXPECT_EQ(menu->transform().parent()->gameObject().name(), "Popup");
    EXPECT_EQ(&main->transform().root(), &menu->transform().root());
    EXPECT_EQ(main->transform().root().gameObject().name(), WindowCanvas::ObjectName);
    EXPECT_EQ(Global::Canvas(), nullptr) << "the window canvas is not the game's";

    // A bottom window's control beneath, a dialog over it.
    engine::GameObject* below = engine::GameObject::Create("Below", &main->transform());
    below->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 1920});
    below->AddComponent<engine::ui::Image>();
    below->AddComponent<engine::ui::Button>();
    Finish(CoroutineProxy::Start(UIConfirmOptionNoRole::Show("Sure?", "", [](bool) {})));
    UIWin* dialog = manager_->GetWinAllInstance(WinID::UIConfirmOptionNoRole).front();
    engine().RunFor(1.0);  // scaled in
    engine::GameObject& confirm = dialog->transform().Find("UISmallWin/Buttons/LeftBtn")->gameObject();
    EXPECT_TRUE(engine::ui::ReachAt(engine::ui::ScreenCenterOf(confirm)).Reaches(confirm));
    const engine::ui::PressReach corner = engine::ui::ReachAt({5, 5});
    ASSERT_NE(corner.hit.get(), nullptr);
    EXPECT_FALSE(corner.Reaches(*below)) << "a press beside the dialog reached the window under it";
}

TEST_F(WindowsTest, DumpListsOpenWindowsWithTheirTexts) {
    EXPECT_EQ(manager_->DumpOpenWindows(), "No open windows.\n");
    OpenNow(WinID::UIMainEntrance);
    OpenNow(WinID::UIMenu);
    EXPECT_EQ(manager_->DumpOpenWindows(),
              "UIMainEntrance UIMainEntrance (Bottom)\n"
              "  Main\n"
              "UIMenu UIMenu (Popup)\n"
              "  Menu\n");
}

// The kept answer is the one the manager gives at every step: each change that can
// turn a kept "no" into a "yes" is one of these.
TEST_F(WindowsTest, AnyWinOpenedAnswersAsTheManagerAtEveryStep) {
    static constexpr std::array kIds = {WinID::UIMenu, WinID::UIRuleWin, WinID::UIBulletins};
    const AnyWinOpened opened{kIds};
    const auto expect = [&](bool want, const char* step) {
        const bool plain = std::any_of(kIds.begin(), kIds.end(), [&](WinID id) { return manager_->IsWinOpened(id); });
        EXPECT_EQ(plain, want) << step;
        EXPECT_EQ(opened(), want) << step;
        EXPECT_EQ(opened(), want) << step << " (asked again)";
    };
    expect(false, "nothing open");
    Frames(1);
    expect(false, "a frame later");

    engine::RoutineHandle menu = Open(WinID::UIMenu);
    expect(true, "creation in flight");
    Finish(menu);
    expect(true, "menu open");
    manager_->CloseWin(WinID::UIMenu);
    Frames(1);
    expect(false, "menu closed and gone");

    UIWin* rules = OpenNow(WinID::UIRuleWin);
    rules->CloseWithoutParam();
    Frames(2);
    expect(false, "rules hidden");
    rules->gameObject().SetActive(true);
    expect(true, "rules shown again from outside the manager");
    engine::Destroy(&rules->gameObject());
    expect(false, "rules' destruction pending");
    Frames(1);
    expect(false, "rules destroyed");

    engine::RoutineHandle load = OpenCommon(WinID::UIBulletins);
    expect(true, "shared load in flight");
    load.Stop();
    expect(false, "shared load stopped");
    Finish(OpenCommon(WinID::UIBulletins));
    expect(true, "bulletin open");
    for (UIWin* win : manager_->GetWinAllInstance(WinID::UIBulletins)) win->set_enabled(false);
    expect(false, "bulletin's window disabled");
}

}  // namespace
}  // namespace game::test
