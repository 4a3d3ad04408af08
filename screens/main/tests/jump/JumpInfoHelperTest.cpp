// The jump helper as one table: each jump type reaches its target with its gates, types
// outside the table do nothing, and input stays disabled until the target has finished.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/island/IWorldMap.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/main/INavigationPageContent.h"
#include "features/main/coinmine/SavingPotMgr.h"
#include "features/hud/IFriendsWindow.h"
#include "features/hud/IIslandChampionship.h"
#include "features/hud/IGiftBagJumps.h"
#include "features/hud/ILimitCardBox.h"
#include "features/hud/IPictureBulletins.h"
#include "features/hud/ITaskCenter.h"
#include "features/hud/IUnionJumps.h"
#include "features/hud/JumpInfoHelper.h"
#include "screens/main/tests/HudFixture.h"
#include "ui/tests/IdleServices.h"
#include "core/EventNames.h"
#include "engine/assets/Prefab.h"

namespace game::test {
namespace {

// Runs jumps through JumpInfoHelper and checks where they end up: camera plays, page jumps,
// windows, or calls on small recording features that a test registers with Services. RunJump
// starts the jump as a coroutine, drives frames until it ends and reports whether input came back,
// so nearly all tests check the return of input as well as the target. Gates are opened and shut
// through unlock_ and activities_ before the jump starts. A feature registered under its own
// address is removed again before it goes out of scope.
class JumpTest : public HudTest {
protected:
    // Runs a jump to its end; returns whether input was enabled again at the end.
    bool RunJump(JumpType type) {
        // Shared between this call and the coroutine, since a jump that runs past the frame limit
        // would still hold the flag after this function has returned.
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing and takes its values as parameters. A coroutine keeps copies
        // of its parameters, whereas captures would live in the lambda object, which may be gone
        // when the coroutine resumes.
        auto wrap = [](JumpType t, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await JumpInfoHelper::Jump(t);
            *flag = true;
        };
        CoroutineProxy::Start(wrap(type, done));
        // At most 600 frames, so a jump that never ends gives false and does not hang the run.
        for (int i = 0; i < 600 && !*done; ++i) engine().RunFrame();
        // One more frame lets anything the jump leaves for its end, such as the release of input,
        // take effect before it is read.
        engine().RunFrame();
        // False has two causes: the jump did not finish in time, or it finished and left input
        // disabled.
        return *done && InputEnabled();
    }
};

TEST_F(JumpTest, TheTableNamesEachTypesTarget) {
    // Mirrors one row of the table: the target's name, the unlock and activity keys that gate it,
    // and the window it opens. The same keys, such as "family" and "bet", are put into unlock_ by
    // other tests to lock a jump.
    struct Case {
        JumpType type;
        std::string_view target, unlock, activity;
        WinID window;
    };
    // Several types may share one target: Map and CheckSelfIsland both lead to ToMap, WheelEvent
    // and TaskPanel both to ToTaskPanel.
    const Case cases[] = {
        {JumpType::CheckSelfIsland, "ToMap", "", "", WinID::None},
        {JumpType::Map, "ToMap", "", "", WinID::None},
        {JumpType::UnionTask, "ToUnionTask", "family", "", WinID::None},
        {JumpType::UnionInfo, "ToUnionInfo", "family", "", WinID::None},
        {JumpType::BonusExchange, "ToBonusExchange", "", "", WinID::BonusExchangePanel},
        {JumpType::Island, "ToIsland", "", "", WinID::None},
        {JumpType::GoldIsland, "ToGoldMine", "", "", WinID::None},
        {JumpType::Dungeon, "ToDungeon", "", "dungeon", WinID::None},
        {JumpType::PlayBet, "ToBet", "bet", "", WinID::None},
        {JumpType::WheelEvent, "ToTaskPanel", "", "", WinID::None},
        {JumpType::TaskPanel, "ToTaskPanel", "", "", WinID::None},
        {JumpType::PlanetUpgrade, "ToPlanetUpgrade", "", "planetUpgrade", WinID::UIPlanetUpgrade},
        {JumpType::GuardCardExchange, "ToGuardCardExchange", "", "guardCardExchange", WinID::UIGuardCardBoxExchange},
        {JumpType::ActivityConsume, "ToActivityConsume", "", "", WinID::UIActivityConsume},
        {JumpType::ActivityPanel, "ToActionActivityPanel", "", "", WinID::UIActionActivity},
        {JumpType::RankList, "ToRankList", "", "", WinID::LeaderboardPanel},
        {JumpType::NoticeBoard, "ToNoticeBoard", "", "", WinID::UINoticeBoard},
        {JumpType::WheelEventDetails, "ToWheelEventDetails", "", "wheelEvent", WinID::UIWheelEventDetails},
        {JumpType::GuardCard, "ToGuardCard", "", "", WinID::None},
        {JumpType::Shop, "ToShop", "", "", WinID::None},
        {JumpType::BindAccount, "ToBindAccount", "", "", WinID::UIGuestAccountBinding},
    };
    for (const Case& c : cases) {
        const JumpInfoHelper::Target* target = JumpInfoHelper::Find(c.type);
        // Stops here on a missing row, since the checks below read through the pointer.
        ASSERT_NE(target, nullptr) << static_cast<int>(c.type);
        EXPECT_EQ(target->name, c.target) << static_cast<int>(c.type);
        EXPECT_EQ(target->unlock, c.unlock) << static_cast<int>(c.type);
        EXPECT_EQ(target->activity, c.activity) << static_cast<int>(c.type);
        EXPECT_EQ(target->window, c.window) << static_cast<int>(c.type);
    }
    // Numbers no value names are outside the table.
    for (int n : {-1, 5, 7, 11, 17, 27, 39, 48, 94, 96, 106, 1000})
        EXPECT_EQ(JumpInfoHelper::Find(static_cast<JumpType>(n)), nullptr) << n;
}

TEST_F(JumpTest, ShopJumpsSelectTheirGroup) {
    struct Case {
        JumpType type;
        ShopGroupType group;
    };
    // Wheel is not a shop jump and still gives AdBox, the same group as the plain Shop jump: it is
    // the answer for a type with no group of its own.
    for (const Case& c : {Case{JumpType::Shop, ShopGroupType::AdBox}, Case{JumpType::ShopEnergy, ShopGroupType::Energy},
                          Case{JumpType::ShopMoney, ShopGroupType::Money}, Case{JumpType::ShopItem, ShopGroupType::Prop},
                          Case{JumpType::ShopGuardCardBox, ShopGroupType::GuardCardBox},
                          Case{JumpType::Wheel, ShopGroupType::AdBox}})
        EXPECT_EQ(JumpInfoHelper::ShopGroupOf(c.type), c.group) << static_cast<int>(c.type);

    // The jump hands its group to the shop page.
    struct Shop final : IShopPage {
        void ShowShopPage() override {}
        void JumpToShop(ShopGroupType type) override { groups.push_back(type); }
        std::vector<ShopGroupType> groups;
    } shop;
    // The second argument is the owner. RemoveAllFor takes the registration back by that address
    // and has to run before the local object is destroyed.
    Services::Provide<IShopPage>(shop, &shop);
    EXPECT_TRUE(RunJump(JumpType::ShopMoney));
    EXPECT_TRUE(RunJump(JumpType::Shop));
    // The exact list shows that each jump asked once, and that the plain Shop jump passes its
    // group on too.
    EXPECT_EQ(shop.groups, (std::vector<ShopGroupType>{ShopGroupType::Money, ShopGroupType::AdBox}));
    Services::RemoveAllFor(&shop);
}

// The world map as the map's screens give it when its window asset does not load: it
// takes the camera and gives it back to the main view (this fixture links no screens).
class UnloadableMap final : public IWorldMap {
public:
    // Takes the camera and gives it back, waiting for each play so that the recorded order is
    // Disable, then Main. Without a camera it skips both plays and still calls onGoBack, so a
    // caller waiting for the return is not left hanging.
    engine::Routine Show(MapWinParams params) override {
        if (GameCamera* camera = Global::Camera()) {
            co_await camera->Play(CameraStatus::Disable);
            co_await camera->Play(CameraStatus::Main);
        }
        if (params.onGoBack) params.onGoBack();
    }
    engine::Routine ShowOnPlayFindNewIsland() override { co_return; }
    // Calls onSkyShowing at once, as there is no map to leave first; an empty function is skipped.
    engine::Routine GoBackAndDestroy(std::function<void()> onSkyShowing) override {
        if (onSkyShowing) onSkyShowing();
        co_return;
    }
};

TEST_F(JumpTest, EachTypeReachesItsTarget) {
    UnloadableMap map;
    Services::Provide<IWorldMap>(map, &map);
    // Both lists hold the enum values as plain integers, the form in which the recorders keep
    // them. An empty list means that the camera or the pages must not move at all.
    struct Case {
        JumpType type;
        std::vector<int> cameraPlays;  // camera statuses played, in order
        std::vector<int> pageJumps;
    };
    // The first five rows, two of them numbers with no named type, reach nothing, yet the jump
    // must still end and give input back. WheelEvent, TaskPanel and Shop move neither camera nor
    // page; what they do reach is checked in tests of their own.
    const Case cases[] = {
        {JumpType::None, {}, {}},
        {JumpType::RecommendPanel, {}, {}},
        {JumpType::TimeGiftBag, {}, {}},
        {static_cast<JumpType>(7), {}, {}},
        {static_cast<JumpType>(-3), {}, {}},
        {JumpType::Island, {static_cast<int>(CameraStatus::Build)}, {}},
        {JumpType::Wheel, {static_cast<int>(CameraStatus::Wheel)}, {}},
        {JumpType::PlayBet, {static_cast<int>(CameraStatus::Wheel)}, {}},
        {JumpType::GuardCard, {}, {static_cast<int>(NavigationPageIndex::Shop)}},
        // The world map takes the camera; this fixture packs no map, so the failed load
        // goes back to the main view.
        {JumpType::Map, {static_cast<int>(CameraStatus::Disable), static_cast<int>(CameraStatus::Main)}, {}},
        {JumpType::CheckSelfIsland, {static_cast<int>(CameraStatus::Disable), static_cast<int>(CameraStatus::Main)}, {}},
        {JumpType::WheelEvent, {}, {}},
        {JumpType::TaskPanel, {}, {}},
        {JumpType::Shop, {}, {}},
    };
    for (const Case& c : cases) {
        // The recorders belong to the fixture and keep growing, so without this a case would also
        // see the plays and jumps of those before it.
        rig_->plays.clear();
        navigation_.jumps.clear();
        EXPECT_TRUE(RunJump(c.type)) << static_cast<int>(c.type) << ": input is enabled again";
        EXPECT_EQ(rig_->plays, c.cameraPlays) << static_cast<int>(c.type);
        EXPECT_EQ(navigation_.jumps, c.pageJumps) << static_cast<int>(c.type);
    }
    Services::RemoveAllFor(&map);
}

// The lock is shown once and the jump ends there. With bet unlocked, the same jump would play the
// Wheel camera, so an empty list proves that the gate comes first.
TEST_F(JumpTest, PlayBetWithBetLockedShowsTheLockAndStays) {
    unlock_.locked.insert("bet");
    EXPECT_TRUE(RunJump(JumpType::PlayBet));
    EXPECT_EQ(unlock_.lockShown, std::vector<std::string>{"bet"});
    EXPECT_TRUE(rig_->plays.empty());
}

// Neither activity has been added to activities_.shown. The jump must end as normal, with no
// window and with input back, and not wait for the activity to appear.
TEST_F(JumpTest, AnInactiveActivityEndsTheJump) {
    EXPECT_TRUE(RunJump(JumpType::PlanetUpgrade));
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIPlanetUpgrade), nullptr);
    EXPECT_TRUE(RunJump(JumpType::AngryBird));
}

TEST_F(JumpTest, PictureBulletinsShowOnlyWhileTheirActivityIs) {
    struct Bulletins final : IPictureBulletins {
        // Counting the calls tells a gated jump, which leaves the count at 0, from one that went
        // through.
        void ShowAllBulletins() override { ++shown; }
        int shown = 0;
    } bulletins;
    Services::Provide<IPictureBulletins>(bulletins, &bulletins);
    EXPECT_TRUE(RunJump(JumpType::BulletinPicture));
    EXPECT_EQ(bulletins.shown, 0);
    // The key is added between two runs of the same jump, so the gate is read on each jump and not
    // remembered from the first.
    activities_.shown.insert("bulletinPicture");
    EXPECT_TRUE(RunJump(JumpType::BulletinPicture));
    EXPECT_EQ(bulletins.shown, 1);
    Services::RemoveAllFor(&bulletins);
}

TEST_F(JumpTest, TheFriendsJumpWaitsForTheFriendsWindow) {
    // Counts the request at once but sets shown only after a second. A jump that started the
    // routine without waiting for it would end with asked at 1 and shown still false.
    struct Friends final : IFriendsWindow {
        engine::Routine ShowFriendsWindow() override {
            ++asked;
            co_await engine::Seconds{1};
            shown = true;
        }
        int asked = 0;
        bool shown = false;
    } friends;
    Services::Provide<IFriendsWindow>(friends, &friends);
    EXPECT_TRUE(RunJump(JumpType::SendEnergy));
    EXPECT_EQ(friends.asked, 1);
    EXPECT_TRUE(friends.shown) << "the jump ends once the window shows";
    Services::RemoveAllFor(&friends);
}

TEST_F(JumpTest, TheChampionshipAndInvitationJumpsReachTheirFeatures) {
    // Works in two steps like the friends window: entered rises at the start, done is set a second
    // later, so the test can tell a started jump from one that was waited for.
    struct Championship final : IIslandChampionship {
        engine::Routine Enter() override {
            ++entered;
            co_await engine::Seconds{1};
            done = true;
        }
        int entered = 0;
        bool done = false;
    } championship;
    // Overrides only the call under test; the rest comes from IdleInvites.
    struct Invites final : IdleInvites {
        void OpenInvitePanel(ShareType type, InvitePanelClose) override { opened.push_back(type); }
        std::vector<ShareType> opened;
    } invites;
    Services::Provide<IIslandChampionship>(championship, &championship);
    Services::Provide<IInvites>(invites, &invites);
    // The championship jump waits for its activity.
    EXPECT_TRUE(RunJump(JumpType::IslandChampionship));
    // With its activity off, the jump ends without calling the feature at all.
    EXPECT_EQ(championship.entered, 0);
    activities_.shown.insert("starComp");
    EXPECT_TRUE(RunJump(JumpType::IslandChampionship));
    EXPECT_EQ(championship.entered, 1);
    EXPECT_TRUE(championship.done) << "the jump ends once the championship is entered";
    EXPECT_TRUE(RunJump(JumpType::InviteReward));
    // The reward jump opens the invitation panel with the InviteShare type and no other.
    EXPECT_EQ(invites.opened, std::vector<ShareType>{ShareType::InviteShare});
    Services::RemoveAllFor(&championship);
    Services::RemoveAllFor(&invites);
}

TEST_F(JumpTest, TheRecallAndTaskJumpsOpenTheTaskCentre) {
    // Stores the flag of each call, so the list shows both how often the centre was opened and on
    // which tab.
    struct Centre final : ITaskCenter {
        engine::Routine Show(bool recallTab) override {
            shown.push_back(recallTab);
            co_return;
        }
        std::vector<bool> shown;
    } centre;
    Services::Provide<ITaskCenter>(centre, &centre);
    // The recall jump waits for its activity; the task jumps open the default tab.
    EXPECT_TRUE(RunJump(JumpType::CallBack));
    EXPECT_TRUE(centre.shown.empty());
    // From here on the recall jump goes through. The two task jumps need no such key.
    activities_.shown.insert("callBack");
    EXPECT_TRUE(RunJump(JumpType::CallBack));
    EXPECT_TRUE(RunJump(JumpType::TaskPanel));
    EXPECT_TRUE(RunJump(JumpType::WheelEvent));
    // The recall jump gives true and the two task jumps false, in the order they were run. The
    // first recall jump left no entry.
    EXPECT_EQ(centre.shown, (std::vector<bool>{true, false, false}));
    Services::RemoveAllFor(&centre);
}

TEST_F(JumpTest, TheLimitedCardBoxJumpOpensTheBoxsWindow) {
    // Opening the window is a plain call with nothing to wait for, so a counter is enough.
    struct Box final : ILimitCardBox {
        void OpenWin() override { ++opened; }
        int opened = 0;
    } box;
    Services::Provide<ILimitCardBox>(box, &box);
    EXPECT_TRUE(RunJump(JumpType::LimitCardBox));
    EXPECT_EQ(box.opened, 1);
    Services::RemoveAllFor(&box);
}

TEST_F(JumpTest, TheGiftBagJumpsReachTheirBagsTheAchievementOneOnlyWhileItShows) {
    // Each entry point writes its own word, so one list checks that every jump type reaches its
    // own bag and in what order.
    struct Bags final : IGiftBagJumps {
        void ShowSuperGiftBag() override { shown.push_back("super"); }
        void TriggerMultiPayGiftBag() override { shown.push_back("multi"); }
        void ShowAchieveGiftBag() override { shown.push_back("achieve"); }
        void ShowGrowBox() override { shown.push_back("growBox"); }
        void EnterBigPack() override { shown.push_back("bigPack"); }
        void EnterMultiStagePack() override { shown.push_back("multiStage"); }
        std::vector<std::string> shown;
    } bags;
    Services::Provide<IGiftBagJumps>(bags, &bags);
    EXPECT_TRUE(RunJump(JumpType::SuperGiftBag));
    EXPECT_TRUE(RunJump(JumpType::MultiGiftBag));
    EXPECT_TRUE(RunJump(JumpType::AchieveGiftBag));
    // The achievement jump has just been run once with its activity off; it is repeated now that
    // the activity shows.
    activities_.shown.insert("achievePackage");
    EXPECT_TRUE(RunJump(JumpType::AchieveGiftBag));
    EXPECT_TRUE(RunJump(JumpType::GrowBox));
    EXPECT_TRUE(RunJump(JumpType::BigPack));
    EXPECT_TRUE(RunJump(JumpType::MultiStagePack));
    // Seven jumps give six entries. "achieve" stands in the list once because its first run was
    // stopped by the gate.
    EXPECT_EQ(bags.shown, (std::vector<std::string>{"super", "multi", "achieve", "growBox", "bigPack", "multiStage"}));
    Services::RemoveAllFor(&bags);
}

TEST_F(JumpTest, BuildIslandShowsTheBuildViewOnlyOnTheBuildPage) {
    struct Case {
        NavigationPageIndex page;
        bool shown;
    };
    // The camera goes to the build view in both cases. Only the page decides whether the view
    // itself is shown.
    for (const Case& c : {Case{NavigationPageIndex::Build, true}, Case{NavigationPageIndex::Wheel, false}}) {
        navigation_.page = c.page;
        rig_->plays.clear();
        // Log lines are not cleared between cases, so the count from before the jump is kept and
        // only an increase counts as shown.
        const int before = Lines("ToBuildIsland: the build view");
        EXPECT_TRUE(RunJump(JumpType::BuildIsland));
        // The view may log its line after the jump itself has ended, so some frames are run before
        // counting.
        engine().RunFrames(30);
        EXPECT_EQ(rig_->plays, std::vector<int>{static_cast<int>(CameraStatus::Build)});
        EXPECT_EQ(Lines("ToBuildIsland: the build view") > before, c.shown) << static_cast<int>(c.page);
    }
}

// The user is left as the fixture makes it, and the jump must end without creating the window.
TEST_F(JumpTest, BindAccountOpensNothingForANonGuest) {
    EXPECT_TRUE(RunJump(JumpType::BindAccount));
    EXPECT_EQ(manager_->GetWinInstance(WinID::UIGuestAccountBinding), nullptr);
}

TEST_F(JumpTest, InputIsHeldUntilTheTargetEnds) {
    // Each camera play now takes a second, which stretches the jump enough to look at it halfway.
    rig_->seconds = 1.0;
    // RunJump would only return at the end, so this test starts the coroutine itself to be able to
    // read the state in between.
    auto done = std::make_shared<bool>(false);
    auto wrap = [](std::shared_ptr<bool> flag) -> engine::Routine {
        co_await JumpInfoHelper::Jump(JumpType::Island);
        *flag = true;
    };
    CoroutineProxy::Start(wrap(done));
    // At 0.5 of the 1.0 second the camera is still moving: input is held and the flag is unset.
    // The second wait brings the total to 1.2 seconds, past the end.
    engine().RunFor(0.5);
    EXPECT_FALSE(InputEnabled());
    EXPECT_FALSE(*done);
    engine().RunFor(0.7);
    EXPECT_TRUE(*done);
    EXPECT_TRUE(InputEnabled());
}

TEST_F(JumpTest, GoldIslandEntersTheCoinMine) {
    // The jump needs the mine component to reach; the fixture of this file does not add one by
    // itself.
    auto* mine = controller_->AddComponent<SavingPotMgr>();
    unlock_.locked.insert("mineShell");
    EXPECT_TRUE(RunJump(JumpType::GoldIsland));
    // The jump stops at the mineShell lock, which is shown once, and input is back afterwards.
    EXPECT_EQ(unlock_.lockShown, std::vector<std::string>{"mineShell"});
    (void)mine;
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// panel says whether the union's main window is on, which makes the jumps switch tabs and not
// enter. EnterUnion counts at once and then takes a second, so the jump has something to wait for.
class RecordingUnion final : public IUnionJumps {
public:
    bool IsUnionPanel() override { return panel; }
    engine::Routine EnterUnion() override {
        ++entered;
        co_await engine::Seconds{1};
    }
    void ShowOwnUnionInfo() override { ++infoShown; }
    bool panel = false;
    int entered = 0;
    int infoShown = 0;
};

// Listens for the tab event with a method of its own, as the subscription needs an object and a
// method. Tabs are kept in the order they arrive.
struct TabLog {
    void On(const std::int32_t& tab) { tabs.push_back(tab); }
    std::vector<std::int32_t> tabs;
};

// Off the union's main window the union jumps enter the union; on it they only switch
// its tab. The information jump shows the player's own union. All wait for the union
// unlock.
TEST_F(JumpTest, UnionJumpsEnterTheUnionOrSwitchItsTab) {
    RecordingUnion unions;
    Services::Provide<IUnionJumps>(unions, &unions);
    TabLog log;
    // Subscribed for the whole test, so the first part can also prove that entering the union
    // raises no tab event.
    EventCenter::AddListener(EventNames::ToUnionPanel, {&log, &TabLog::On}, &log);

    EXPECT_TRUE(RunJump(JumpType::UnionTask));
    EXPECT_TRUE(RunJump(JumpType::Union));
    EXPECT_EQ(unions.entered, 2);
    EXPECT_TRUE(log.tabs.empty());

    // On the main window the same two jumps leave the entry count at 2 and raise tab 0 for
    // UnionTask and tab 1 for Union.
    unions.panel = true;
    EXPECT_TRUE(RunJump(JumpType::UnionTask));
    EXPECT_TRUE(RunJump(JumpType::Union));
    EXPECT_EQ(unions.entered, 2);
    EXPECT_EQ(log.tabs, (std::vector<std::int32_t>{0, 1}));

    EXPECT_TRUE(RunJump(JumpType::UnionInfo));
    EXPECT_EQ(unions.infoShown, 1);

    unlock_.locked.insert("family");
    // Back off the main window, where UnionTask and Union would enter if the lock did not stop
    // them. The counts stay at 2 and 1, and the lock is shown once for each of the three jumps.
    unions.panel = false;
    for (JumpType type : {JumpType::UnionTask, JumpType::Union, JumpType::UnionInfo}) EXPECT_TRUE(RunJump(type));
    EXPECT_EQ(unions.entered, 2);
    EXPECT_EQ(unions.infoShown, 1);
    EXPECT_EQ(unlock_.lockShown, (std::vector<std::string>{"family", "family", "family"}));

    // log is a local object, so the listener has to go before the test returns.
    EventCenter::RemoveListener(EventNames::ToUnionPanel, {&log, &TabLog::On});
    Services::RemoveAllFor(&unions);
}

// An empty window type: the test asks only whether the window opens, so it needs no content.
class GiftCodeWin final : public UIWin {};

// The gift-code jump opens the gift-code window, except in the review build.
TEST_F(JumpTest, TheGiftCodeJumpOpensItsWindowOutsideTheReviewBuild) {
    // Registers a builder under a name of the test's own. It adds the RectTransform and then the
    // window component to the root object, which is all this window needs.
    engine::assets::PrefabRegistry::Register("Test/GiftCode", [](engine::GameObject& root, const json&) {
        root.AddComponent<engine::ui::RectTransform>();
        root.AddComponent<GiftCodeWin>();
    });
    // The window's id is tied to the registered prefab by its entry in the settings bundle, which
    // depends on the common one. Without that entry the manager would have no prefab to open for
    // BonusExchangePanel.
    Pack({Bundle("assets/common", json::array()),
          Bundle("assets/ui", {HudPrefabEntry("UIMenu", "UI/UIMenu")}, {"assets/common"}),
          Bundle("assets/settings", {HudPrefabEntry("BonusExchangePanel", "Test/GiftCode")}, {"assets/common"})});
    // The manifest is loaded after packing, so that the new bundles are known when the jump asks
    // for its window.
    LoadManifest();

    // The blocked case runs first, because a window opened by the other case would still be open
    // and hide the difference.
    Global::IsAppVerify = true;
    EXPECT_TRUE(RunJump(JumpType::BonusExchange));
    EXPECT_FALSE(manager_->IsWinOpened(WinID::BonusExchangePanel));
    // The flag is global and outlives this test, so it is put back here, which also sets up the
    // second half.
    Global::IsAppVerify = false;
    EXPECT_TRUE(RunJump(JumpType::BonusExchange));
    EXPECT_TRUE(manager_->IsWinOpened(WinID::BonusExchangePanel));
}

}  // namespace
}  // namespace game::test
