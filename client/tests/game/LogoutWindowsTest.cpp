// A logout while windows of every kind are open, through the whole client: the boot, a
// guest login to "GameStart", windows opened (a plain window, animated popups shown and
// hidden, two instances of a multi-instance window, a confirm dialog, a bottom window
// whose asset stays loaded for the process, one still loading at the logout and one
// whose opener went while it loaded), the quit window's logout button, the login
// scene, a tap on the guest button and the second "GameStart".
// Nothing of the first login may be left for the second: open windows, back-key
// entries, popup claims on the game states, the black mask's count, close callbacks,
// window asset references; and every window opens again as before.

#include "client/tests/game/LogoutWindowsFixture.h"
#include "core/EventCenterCensus.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/main/entrance/Horn.h"

namespace game::test {
namespace {

TEST_F(LogoutWindowsTest, TheLoginAsksForTheFriendsAndTheHeadFramesOnce) {
    engine().RunFor(1.0);
    Settle();
    EXPECT_EQ(api_->Calls("userfriend/field/").size(), 1u);
    std::size_t frameLists = 0;
    for (const devserver::GameCall& call : api_->Calls("gateway/rpc"))
        if (call.cmd == pb::CMD_AVATAR_FRAME_LIST_REQ) ++frameLists;
    EXPECT_EQ(frameLists, 1u);
}

TEST_F(LogoutWindowsTest, AtGameStartTheOwnIslandStandsInTheLoadedMainScene) {
    ASSERT_TRUE(Global::mainSceneStaticAssets) << "the main scene is loaded";
    EXPECT_NE(Global::mainSceneStaticAssets->Sea(), nullptr);
    Island* island = Global::selfIsland.get();
    ASSERT_NE(island, nullptr);
    ASSERT_NE(island->Data(), nullptr);
    EXPECT_EQ(island->Data()->islandId, 1);
    EXPECT_NE(island->land(), nullptr) << "built from the packed island bundle";
    for (const std::string& e : errors_) EXPECT_EQ(e.find("doesn't contains"), std::string::npos) << e;
    GameCamera* camera = Global::Camera();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(Services::Get<INavigation>().IsOnWheelPage()) << "at GameStart already";
    RunUntil([camera] { return !camera->IsPlaying(); });
    EXPECT_EQ(camera->Status(), CameraStatus::Wheel);
    EXPECT_TRUE(Services::Get<INavigation>().IsOnWheelPage()) << "the spin button's check";
}

TEST_F(LogoutWindowsTest, NothingOfTheFirstLoginIsLeftForTheSecond) {
    // What the login itself leaves open at "GameStart" (the main screen and the island).
    const std::string openAtStart = Windows().DumpOpenWindows();
    const std::vector<std::string> stackAtStart = PhysicalBtnBack::Names();
    const std::size_t openCountAtStart = Windows().OpenWindows().size();
    const std::vector<std::string> missingAtStart = Services::Missing();
    const std::set<std::string> bundlesAtStart = LoadedBundles();
    const engine::Ref<UIWin> oldMain = Windows().GetWinInstance(WinID::UIMainEntrance);
    ASSERT_TRUE(oldMain);
    ASSERT_EQ(References(WinID::UIMainEntrance), 1) << "preloaded at the login";

    ASSERT_NO_FATAL_FAILURE(OpenWindowsOfEveryKind(callbacks_));
    // Weak references: a new object may take a destroyed one's address.
    const engine::Ref<GameStateMgr> oldStates = GameStateMgr::Instance();
    const engine::Ref<PopupMgr> oldPopups = PopupMgr::Instance();
    const engine::Ref<BlackMask> oldMask = BlackMask::Instance();

    ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
    ASSERT_NO_FATAL_FAILURE(SignInAgain(2));

    // The second login shows what the first showed at its start, with new objects.
    EXPECT_FALSE(oldMain) << "the first login's main screen went with its scene";
    EXPECT_EQ(Services::Missing(), missingAtStart) << "the new managers serve what the old ones served";
    EXPECT_EQ(Windows().DumpOpenWindows(), openAtStart);
    EXPECT_EQ(PhysicalBtnBack::Names(), stackAtStart);
    // The login window, kept across the scene change, closed at the login's success.
    for (WinID id : {WinID::UIMenu, WinID::UIFucUnlock, WinID::UIRatingPanel, WinID::UIQuit, WinID::UIGuideConsume,
                     WinID::UIIslandMax, WinID::UILogin}) {
        EXPECT_EQ(Windows().GetWinInstance(id), nullptr) << WinConfig::Name(id);
        EXPECT_FALSE(Windows().IsWinOpened(id)) << WinConfig::Name(id);
    }
    EXPECT_TRUE(Windows().GetWinAllInstance(WinID::UIBulletins).empty());
    EXPECT_TRUE(Windows().GetWinAllInstance(WinID::UIConfirmOption).empty());

    GameStateMgr* states = GameStateMgr::Instance();
    ASSERT_NE(states, nullptr);
    EXPECT_FALSE(oldStates) << "the first login's game states went with its controller";
    for (GameState* state : {&states->InputEnabled(), &states->UnderPopupEnabled(), &states->UIMainVisible(),
                             &states->UIExtraVisible()}) {
        EXPECT_TRUE(state->GetChannelValue(GameStateChannel::Popup)) << state->tag();
        EXPECT_TRUE(state->Value()) << state->tag() << " held by " << state->GetChangedChannels();
    }
    PopupMgr* popups = PopupMgr::Instance();
    ASSERT_NE(popups, nullptr);
    EXPECT_FALSE(oldPopups);
    EXPECT_EQ(popups->ActiveCount(), 0);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    EXPECT_FALSE(Services::Get<IPopupState>().IsPopupActive());
    EXPECT_EQ(popups->WillDestroyCount(), 0u);

    ASSERT_NE(BlackMask::Instance(), nullptr);
    EXPECT_FALSE(oldMask);
    EXPECT_EQ(BlackMask::activeTimes(), 0);
    EXPECT_FALSE(BlackMask::visible());

    // Popup-type windows were closed, with no result, by the login window (a bottom
    // window); the main screen went with the scene and its opener hears nothing; the
    // window still loading never opened. No callback is held any more.
    EXPECT_EQ(callbacks_.Calls("quit"), 1);
    for (const char* label : {"menu", "popup", "confirm", "hidden"}) {
        EXPECT_EQ(callbacks_.Calls(label), 1) << label;
        EXPECT_EQ(callbacks_.Results(label), 0) << label;
    }
    EXPECT_EQ(callbacks_.Calls("bulletin"), 2);
    EXPECT_EQ(callbacks_.Calls("main"), 0);
    EXPECT_EQ(callbacks_.Calls("loading"), 0);
    EXPECT_EQ(callbacks_.Calls("orphan"), 0);
    EXPECT_EQ(callbacks_.Held(), std::vector<std::string>{});

    // Only the permanent windows keep their assets, once each.
    for (WinID id : WinConfig::s_PreLoadPermanentWinSet()) EXPECT_EQ(References(id), 1) << WinConfig::Name(id);
    for (WinID id : {WinID::UIMenu, WinID::UIFucUnlock, WinID::UIRatingPanel, WinID::UIBulletins, WinID::UIQuit,
                     WinID::UIConfirmOption, WinID::UIGuideConsume, WinID::UIIslandMax, WinID::UILogin}) {
        EXPECT_EQ(References(id), 0) << WinConfig::Name(id);
        EXPECT_FALSE(Windows().WinAssetRequest(id)) << WinConfig::Name(id);
    }
    EXPECT_FALSE(Windows().CommonWin(WinID::UIBulletins)->request);
    EXPECT_EQ(LoadedBundles(), bundlesAtStart);

    // Every window opens again, and answers its new opener once.
    Callbacks again;
    for (WinID id : {WinID::UIMenu, WinID::UIFucUnlock, WinID::UIRatingPanel, WinID::UIGuideConsume, WinID::UIIslandMax,
                     WinID::UIQuit})
        ASSERT_NE(OpenNow(id, again.For(WinConfig::Name(id))), nullptr) << WinConfig::Name(id);
    OpenCommonNow(WinID::UIBulletins, again.For("bulletin"));
    ConfirmNow(again.For("confirm"));
    Settle();
    EXPECT_EQ(Windows().OpenWindows().size(), 8u + openCountAtStart) << Windows().DumpOpenWindows();
    EXPECT_TRUE(PopupMgr::IsPopupActive());
    Windows().CloseAllWinNotBottom(WinID::None);
    Settle();
    EXPECT_EQ(Windows().DumpOpenWindows(), openAtStart);
    EXPECT_EQ(PhysicalBtnBack::Names(), stackAtStart);
    EXPECT_FALSE(PopupMgr::IsPopupActive());
    for (const char* label : {"UIMenu", "UIFucUnlock", "UIRatingPanel", "UIGuideConsume", "UIIslandMax", "UIQuit",
                              "bulletin", "confirm"})
        EXPECT_EQ(again.Calls(label), 1) << label;
    for (WinID id : {WinID::UIMenu, WinID::UIGuideConsume, WinID::UIIslandMax, WinID::UIQuit, WinID::UIBulletins,
                     WinID::UIConfirmOption})
        EXPECT_EQ(References(id), 0) << WinConfig::Name(id) << " is released at its close";
}

// Each login hears "Logout" with the same listeners from its "GameStart" on: none joins a
// minute in (the broadcast banner's first text), none is left of the login before.
TEST_F(LogoutWindowsTest, EveryLoginHasTheSameLogoutListenersFromItsStartOn) {
    auto logouts = [] {
        const std::map<std::string, std::size_t> counts = EventCenterCensus::ListenerCounts();
        auto it = counts.find("Logout");
        return it == counts.end() ? std::size_t{0} : it->second;
    };
    const std::size_t atStart = logouts();
    for (int login = 2; login <= 3; ++login) {
        SCOPED_TRACE("login " + std::to_string(login - 1));
        Horn::Show("a broadcast");
        engine().RunFor(60);
        EXPECT_EQ(logouts(), atStart) << "a minute in";
        ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
        ASSERT_NO_FATAL_FAILURE(SignInAgain(login));
        EXPECT_EQ(logouts(), atStart) << "at the next login's start";
    }
}

// The logout's own fan-out (the union's reset refreshes the activity dots, a banner
// closes) still asks the features of the login it ends: they answer until the next
// controller's managers take their place.
TEST_F(LogoutWindowsTest, ALogoutAsksNoFeatureThatHasGone) {
    errors_.clear();
    ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
    ASSERT_NO_FATAL_FAILURE(SignInAgain(2));
    for (const std::string& line : errors_) EXPECT_EQ(line.find("is not provided"), std::string::npos) << line;
}

TEST_F(LogoutWindowsTest, RepeatedLogoutsWithWindowsOpenLeaveNothingGrowing) {
    const std::string openAtStart = Windows().DumpOpenWindows();
    const std::vector<std::string> stackAtStart = PhysicalBtnBack::Names();
    const std::set<std::string> bundlesAtStart = LoadedBundles();
    // Hosts and caches made on first use stay; after the first logout nothing may grow.
    std::size_t requests = 0, roots = 0;
    for (int login = 2; login <= 5; ++login) {
        ASSERT_NO_FATAL_FAILURE(OpenWindowsOfEveryKind(callbacks_));
        ASSERT_NO_FATAL_FAILURE(LogoutFromTheQuitWindow(WinID::UIGuideConsume, callbacks_.For("loading")));
        ASSERT_NO_FATAL_FAILURE(SignInAgain(login));
        SCOPED_TRACE("login " + std::to_string(login));
        EXPECT_EQ(Windows().DumpOpenWindows(), openAtStart);
        EXPECT_EQ(PhysicalBtnBack::Names(), stackAtStart);
        EXPECT_EQ(LoadedBundles(), bundlesAtStart);
        EXPECT_EQ(PopupMgr::Instance()->ActiveCount(), 0);
        EXPECT_EQ(BlackMask::activeTimes(), 0);
        if (login == 2) {
            requests = GameAssets::Requests().size();
            roots = engine::GameObject::Roots().size();
        }
        EXPECT_EQ(GameAssets::Requests().size(), requests);
        EXPECT_EQ(engine::GameObject::Roots().size(), roots);
    }
    EXPECT_EQ(callbacks_.Held(), std::vector<std::string>{});
    for (const char* label : {"main", "loading", "orphan"}) EXPECT_EQ(callbacks_.Calls(label), 0) << label;
    EXPECT_EQ(callbacks_.Calls("menu"), 4);
}

}  // namespace
}  // namespace game::test
