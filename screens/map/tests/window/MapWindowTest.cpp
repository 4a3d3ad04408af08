/*
 * Drives the real map window frame by frame and checks what the player would see, hear and get
 * from it. The fixture builds a small world of bundles, a local CDN, managers and an island table;
 * Open then runs the window's opening coroutine to its end, and the tests read the window through
 * Map() and the counters for tips, sounds, adverts and callbacks. The window is one shared
 * instance, so a test that opens it several times closes it and waits until Map() is null before
 * the next round. The passage tests add a second coroutine on top of a map opened for the passage.
 * Two plain tests check the passage's geometry without the fixture.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/AssetsFixture.h"
#include "assets/tests/PlayedSounds.h"
#include "assets/tests/ShownTips.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/IslandData.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "core/tests/TestTexts.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Asset.h"
#include "engine/Screen.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ShownText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Press.h"
#include "features/island/TotalIslandConfig.h"
#include "features/map/IMapInterstitial.h"
#include "features/map/MapDataManager.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "screens/map/MapPrefabs.h"
#include "screens/map/UIMapAerialViewFriendHead.h"
#include "screens/map/UIMapAerialViewFindNewIsland.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "screens/map/UIMapAerialViewResouceManager.h"
#include "screens/map/UIMapAerialViewThemeRes.h"
#include "screens/map/UIMapAerialViewTouch.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/PhysicalBtnBack.h"
#include "table.pb.h"
#include "ui/tests/HeldPlayer.h"

namespace game::map::test {
namespace {

using nlohmann::json;

// Keeps the placements in the order they were asked for, so a test can compare the whole list and
// also prove that no advert was shown.
struct Recorder final : public IMapInterstitial {
    void ShowInterstitial(const std::string& placement) override { adverts.push_back(placement); }
    std::vector<std::string> adverts;
};

// Ids run on from theme to theme: theme 2 gets (2 - 1) * 3 + 0 + 1 = 4 up to 6. The heights 200,
// 500 and 800 are the same in every band; the stacking test relies on that, and the passage test
// on neighbours lying 300 straight above each other.
json ThemeBand(int theme) {
    json islands = json::array();
    for (int k = 0; k < 3; ++k)
        islands.push_back({{"id", (theme - 1) * 3 + k + 1}, {"x", 0}, {"y", 200 + 300 * k}, {"curve", {{0, 0}, {0, 1}}}});
    // The time-out tests redirect a band by this bundle name, so the name here and the one they
    // pass to SetUrl must stay the same.
    return game::test::Bundle("map_aerial_view_theme_new_" + std::to_string(theme),
                              {{{"name", "ThemeRes"}, {"kind", "Prefab"}, {"prefab", MapPrefabs::ThemeResPath},
                                {"data", {{"theme", theme}, {"islands", islands}}}}});
}

// The map on 12 islands in four themes of three; themes 1 and 2 packed, 3 and 4 on the
// bundle CDN; no game server, so the friends table is refused and the map opens without
// friends' heads.
class MapWindowTest : public game::test::AssetsTest {
protected:
    void SetUp() override {
        AssetsTest::SetUp();
        MapPrefabs::Register();
        Pack({game::test::Bundle("assets/mapnew", {{{"name", "UIMapAerialViewNew"},
                                                    {"kind", "Prefab"},
                                                    {"prefab", MapConstDefine::MapAerialViewNewUIPath},
                                                    {"data", {{"themes", 4}}}}}),
              ThemeBand(1), ThemeBand(2)});
        LoadManifest();
        StartCdn();
        WriteCdn({ThemeBand(3), ThemeBand(4)});
        engine::GameObject* managers = engine::GameObject::Create("GameManager");
        managers->AddComponent<GameAssets>();
        managers->AddComponent<GameStateMgr>();
        managers->AddComponent<GameStateUtils>();
        // The tips read as their keys.
        game::test::SetKeysAsTexts({"MapAerialView.Tips.IslandBuilding", "MapAerialView.Tips.IslandLocking",
                                    "MapAerialView.Tips.IsMaxIslandTheme"});
        // The service is handed over as a reference to its interface while recorder_ keeps the
        // ownership, so the recorder has to live as long as a map may ask for an advert.
        Services::Provide<IMapInterstitial>(static_cast<IMapInterstitial&>(*recorder_), this);
        PhysicalBtnBack::Init();
        player_.Hold(std::make_shared<UserData>(), std::make_shared<IslandData>());
        // Four themes of three islands; the progress text shows this number after the slash.
        Global::userData->maxIslandId = 12;
        auto table = std::make_shared<pb::PlanetConfigAry>();
        for (int id = 1; id <= 12; ++id) {
            auto* row = table->add_ary();
            row->set_planetid(static_cast<std::uint32_t>(id));
            // Integer division groups the ids by three: island 3 gives 2 / 3 + 1 = 1 and island 4
            // gives 3 / 3 + 1 = 2. The result must agree with the ids that ThemeBand deals out.
            row->set_sceneindex(static_cast<std::uint32_t>((id - 1) / 3 + 1));
        }
        island::TotalIslandConfig::Instance().SetupConfig(table);
        MapDataManager::Instance()->InitMapThemeConfig(4, 1);
        OnIsland(2);
    }
    // The window goes first, and one frame is run for its destruction, while the island table, the
    // player's data and the base fixture still stand. Many tests have closed the map by now, hence
    // the check.
    void TearDown() override {
        if (UIMapAerialViewNew::Instance()) engine::Destroy(&UIMapAerialViewNew::Instance()->gameObject());
        engine().RunFrame();
        island::TotalIslandConfig::Instance().Clear();
        player_.Restore();
        AssetsTest::TearDown();
    }
    // Writes the shared data only, so tests call it before Open, which is when the map picks its
    // theme.
    void OnIsland(int id) { Global::islandData->islandId = id; }
    // Opens the map and runs until the opening has ended.
    void Open(bool passage = false) {
        // Counting starts anew with each opening, so a test that opens the map in a loop can
        // expect exactly one callback per round.
        backs_ = 0;
        failed_ = 0;
        UIMapAerialViewNew::MapCallback onFailed = [this](UIMapAerialViewNew*) { ++failed_; };
        auto handle = CoroutineProxy::Start(
            UIMapAerialViewNew::Show([this] { ++backs_; }, passage, {}, onFailed));
        // The wait ends with the coroutine whether or not a window came of it; after a failed load
        // Map() is null, so callers check it before use.
        RunUntil([&] { return !handle.IsRunning(); }, 60 * 30);
        engine().RunFor(1.5);  // the controls slide in, the heads are placed
    }
    UIMapAerialViewNew* Map() const { return UIMapAerialViewNew::Instance(); }
    std::vector<int> LoadedThemes() const {
        std::vector<int> out;
        // The ids are listed in the dictionary's own order and compared with ascending lists, so
        // the tests count on that order being by theme.
        for (const auto& [id, band] : Map()->resources()->IslandThemeDic()) out.push_back(id);
        return out;
    }
    // Raises the click event directly and so skips the hit test on the screen; PressAtItsPlace
    // covers that part. The cast fixes the payload's type to the 32-bit integer the event carries.
    void Tap(int islandId) {
        EventCenter::Invoke(EventNames::MapIslandClick, static_cast<std::int32_t>(islandId));
    }
    // Works by key because SetUp makes these tips' texts read as their keys.
    int Tips(const std::string& key) const { return tips_.Count(key); }

    std::shared_ptr<Recorder> recorder_ = std::make_shared<Recorder>();
    game::test::PlayedSounds sounds_;
    game::test::ShownTips tips_;
    game::test::HeldPlayer player_;
    int backs_ = 0, failed_ = 0;
};

TEST_F(MapWindowTest, OpeningLoadsTheBandsAroundThePlayersTheme) {
    struct Case {
        int island;
        std::vector<int> themes;
        float bandRootY;
    };
    // Island 2 is in theme 1, which has no band below it, so bands 1 and 2 load and the root stays
    // at 0. Island 11 is in theme (11 - 1) / 3 + 1 = 4, the last, so bands 3 and 4 load and the
    // root moves down three band heights of 1138, to -3414.
    const Case cases[] = {{2, {1, 2}, 0}, {11, {3, 4}, -1138 * 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.island);
        OnIsland(c.island);
        Open();
        ASSERT_NE(Map(), nullptr);
        EXPECT_TRUE(Map()->loadComplete());
        EXPECT_EQ(LoadedThemes(), c.themes);
        EXPECT_FLOAT_EQ(Map()->resources()->bandRoot()->anchoredPosition().y, c.bandRootY);
        EXPECT_EQ(Map()->progressText()->text(), "<color=#FFF115>" + std::to_string(c.island) + "</color>/12");
        EXPECT_EQ(PhysicalBtnBack::Names().front(), UIMapAerialViewNew::BackName);
        // Zero is the controls' resting place; they have reached it because Open runs 1.5 s more
        // after the opening.
        EXPECT_FLOAT_EQ(Map()->containerUI()->leftRoot()->anchoredPosition().x, 0);
        Map()->OnButtonGoBackClick();
        // The next round must not start while this window is still leaving, or it would meet the
        // old instance.
        RunUntil([&] { return Map() == nullptr; });
        EXPECT_EQ(backs_, 1);
    }
    EXPECT_EQ(recorder_->adverts, (std::vector<std::string>{"ScreenMap", "ScreenMap"}));
}

// Every band's sea has its whale: hidden for its first seconds, then surfacing and
// swimming between random places of its area as its swim loop dives and rises.
TEST_F(MapWindowTest, EachLoadedBandsWhaleSurfacesAfterItsDelayAndSwimsInsideItsArea) {
    Open();
    ASSERT_NE(Map(), nullptr);
    std::vector<UIMapAerialViewWhale*> whales;
    for (const auto& [theme, band] : Map()->resources()->IslandThemeDic()) {
        auto* whale = band->gameObject().GetComponentInChildren<UIMapAerialViewWhale>(true);
        ASSERT_NE(whale, nullptr) << "theme " << theme;
        ASSERT_NE(whale->picture(), nullptr);
        // Open has already let 1.5 s pass since the opening ended, and 2 s more follow below, so
        // the whale must surface between 1.5 s and 3.5 s after that end.
        EXPECT_FALSE(whale->picture()->activeSelf()) << "theme " << theme << " surfaced before its delay";
        whales.push_back(whale);
    }
    ASSERT_EQ(whales.size(), 2u);
    engine().RunFor(2);
    for (UIMapAerialViewWhale* whale : whales) EXPECT_TRUE(whale->picture()->activeSelf());
    engine().RunFor(25);  // a few dives and rises
    for (UIMapAerialViewWhale* whale : whales) {
        const engine::Vector3 target = whale->targetPosition();
        EXPECT_NE(target, (engine::Vector3{0, 0, 0})) << "a dive draws a new place to swim to";
        const engine::Vector2 at =
            dynamic_cast<engine::ui::RectTransform&>(whale->picture()->transform()).anchoredPosition();
        EXPECT_NE(at, (engine::Vector2{0, 0})) << "it swam";
        // Checks both the place the whale is heading for and the place it has reached, so a target
        // outside the area is caught even before the whale gets there.
        for (const engine::Vector2 p : {engine::Vector2{target.x, target.y}, at}) {
            EXPECT_GE(p.x, -350);
            EXPECT_LE(p.x, 350);
            EXPECT_GE(p.y, -400);
            EXPECT_LE(p.y, 100);
        }
    }
}

TEST_F(MapWindowTest, ThePassageStartsHalfABandHigherWhenTheNextIslandIsInTheNextTheme) {
    // Island 3 gives theme (3 - 1) / 3 + 1 = 1 and island 4 gives theme 2, so the passage crosses
    // a border and the root starts at -1138 * 0.5 = -569, between the two bands.
    OnIsland(3);  // island 4 opens theme 2
    Open(true);
    ASSERT_NE(Map(), nullptr);
    EXPECT_FLOAT_EQ(Map()->resources()->bandRoot()->anchoredPosition().y, -1138 * 0.5f);
    // A map opened for the passage is still at its hidden height when the opening ends; a normal
    // opening is not used here for that reason.
    EXPECT_FLOAT_EQ(Map()->transform().localPosition().y, UIMapAerialViewNew::HiddenY);
}

TEST_F(MapWindowTest, TheBackKeyClosesTheMapAndRemovesItsEntry) {
    Open();
    ASSERT_NE(Map(), nullptr);
    PhysicalBtnBack::OnClick();
    RunUntil([&] { return Map() == nullptr; });
    // The entry has to leave with the window, since a later press of the key would otherwise still
    // find the closed map's entry.
    const auto names = PhysicalBtnBack::Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), UIMapAerialViewNew::BackName), 0);
    EXPECT_FALSE(UIMapAerialViewNew::Initialized());
}

TEST_F(MapWindowTest, IslandTapsTipTheCurrentAndLockedIslandsAndVisitAPassedOneOnce) {
    OnIsland(2);
    Open();
    ASSERT_TRUE(Map()->islandClickEventEnable());
    Tap(2);
    EXPECT_EQ(Tips("MapAerialView.Tips.IslandBuilding"), 1);
    // A tip switches touch off for a while, about two seconds, so the test lets 2.1 s pass before
    // it taps again.
    EXPECT_FALSE(Map()->touch().TouchEnable());
    engine().RunFor(2.1);
    EXPECT_TRUE(Map()->touch().TouchEnable());
    Tap(3);
    EXPECT_EQ(Tips("MapAerialView.Tips.IslandLocking"), 1);
    engine().RunFor(2.1);
    Tap(1);
    engine().RunFor(1);
    // This tap comes 1 s after the first, while the visit is still under way, and must be ignored:
    // the sound count stays at 1.
    Tap(1);
    engine().RunFor(0.5);
    EXPECT_EQ(sounds_.Count("IslandButtonShow.mp3"), 1);
    engine().RunFor(3);
    // By now 1 + 0.5 + 3 = 4.5 s have passed since the first tap on island 1, and a new visit is
    // allowed, which brings the count to 2.
    Tap(1);
    engine().RunFor(0.5);
    EXPECT_EQ(sounds_.Count("IslandButtonShow.mp3"), 2);
}

// A finger's press and release at the centre of the object's rectangle on the screen,
// after checking that the press lands on it, on the screen.
void PressAtItsPlace(const engine::GameObject& target) {
    const engine::Vector2 at = engine::ui::ScreenCenterOf(target);
    EXPECT_TRUE(at.x >= 0 && at.x <= static_cast<float>(engine::Screen::width()) && at.y >= 0 &&
                at.y <= static_cast<float>(engine::Screen::height()))
        << target.name() << " lies off the screen at " << at.x << ", " << at.y;
    // What lies at the point is read before the press, because the press itself may open something
    // there or close the window.
    const engine::ui::PressReach reach = engine::ui::ReachAt(at);
    // A failed check is recorded but does not stop the press, so the caller's own expectations
    // still run and show what the press did.
    EXPECT_TRUE(reach.Reaches(target))
        << target.name() << " is covered by " << (reach.hit ? reach.hit->name() : std::string("nothing"));
    engine::ui::PointerDown(at);
    engine::ui::PointerUp(at);
}

// The id must belong to a loaded band. After an opening on island 2 these are bands 1 and 2, so
// ids 1 to 6 can be asked for.
engine::GameObject& IslandObject(int id) {
    UIMapAerialViewIsland* island = FindIslandById(id);
    EXPECT_NE(island, nullptr) << "island " << id;
    return island->gameObject();
}

TEST_F(MapWindowTest, IslandsTakeTapsAtTheirPlaces) {
    OnIsland(2);
    Open();
    ASSERT_NE(Map(), nullptr);
    // The same three outcomes as in the test with Tap, but reached by the pointer, so an island
    // that is misplaced or covered fails here and not there.
    PressAtItsPlace(IslandObject(2));
    EXPECT_EQ(Tips("MapAerialView.Tips.IslandBuilding"), 1);
    engine().RunFor(2.1);
    PressAtItsPlace(IslandObject(3));
    EXPECT_EQ(Tips("MapAerialView.Tips.IslandLocking"), 1);
    engine().RunFor(2.1);
    PressAtItsPlace(IslandObject(1));
    engine().RunFor(0.5);
    EXPECT_EQ(sounds_.Count("IslandButtonShow.mp3"), 1) << "the passed island is visited";
}

TEST_F(MapWindowTest, AFriendsHeadTheEmptyChartAndTheBackButtonTakeTapsAtTheirPlaces) {
    OnIsland(2);
    Open();
    ASSERT_NE(Map(), nullptr);
    // No friends come from a server in this fixture, so one is put into island 1's data by hand
    // before the heads are asked to build its cluster.
    MapDataManager::Instance()->GetIslandItemData(1)->Friends.emplace_back(9000, 10);
    Map()->friendHeads()->AddIslandFollow(FindIslandById(1), false, {});
    engine().RunFor(1.5);  // the cluster emerges
    UIMapAerialViewFriendHead* cluster = Map()->friendHeads()->ClusterOf(1);
    ASSERT_NE(cluster, nullptr);
    PressAtItsPlace(cluster->head(0)->gameObject());
    EXPECT_TRUE(cluster->friendInfoShowing()) << "the head's pop-up opens";
    engine().RunFor(0.5);

    // Down by the chart's corner, away from its islands and controls.
    const engine::Vector2 empty{static_cast<float>(engine::Screen::width()) - 40, 40};
    // The hit must be the window's own object and not one of its children; otherwise the press
    // below would test some control and not the empty chart.
    EXPECT_EQ(engine::ui::ObjectAt(empty), &Map()->gameObject());
    engine::ui::PointerDown(empty);
    engine::ui::PointerUp(empty);
    EXPECT_FALSE(cluster->friendInfoShowing()) << "a tap on the empty chart closes the pop-up";

    // The back button shows what it is: its arrow.
    const auto* arrow = Map()->containerUI()->goBack()->gameObject().GetComponent<engine::ui::Image>();
    ASSERT_TRUE(arrow && arrow->sprite());
    EXPECT_EQ(arrow->sprite()->name(), "Map_GoBack");
    // Looks at the whole window but counts only faults whose path ends in the back button, so
    // faults of other labels do not fail this test.
    for (const engine::ui::LabelFault& fault : engine::ui::ShownFaults(&Map()->gameObject(), {}))
        EXPECT_FALSE(fault.path.ends_with("/GoBack")) << fault.path << " " << fault.what;
    PressAtItsPlace(Map()->containerUI()->goBack()->gameObject());
    RunUntil([&] { return Map() == nullptr; });
    EXPECT_EQ(backs_, 1);
}

// Each theme's band stands one band above the one before it, so that no two themes'
// islands share a place on the chart.
TEST_F(MapWindowTest, BandsStackOneAboveTheOther) {
    OnIsland(2);
    Open();
    ASSERT_NE(Map(), nullptr);
    // Stops here unless band 2 is loaded, since islands 4 to 6 are looked up below.
    ASSERT_EQ(LoadedThemes(), (std::vector<int>{1, 2}));
    for (int k = 1; k <= 3; ++k) {
        // Island k of theme 1 and island k + 3 of theme 2 have the same place in their bands.
        const engine::Vector2 lower = engine::ui::ScreenCenterOf(IslandObject(k));
        const engine::Vector2 upper = engine::ui::ScreenCenterOf(IslandObject(k + 3));
        EXPECT_FLOAT_EQ(upper.x, lower.x) << k;
        // The distance is measured on the screen and compared with a design length, so the test
        // needs the design screen, on which one unit is one pixel.
        EXPECT_FLOAT_EQ(upper.y - lower.y, MapConstDefine::ThemeDesignHeight) << k;
    }
}

// On a screen of another shape the map still covers all of it, and its controls stay on it.
TEST_F(MapWindowTest, TheMapCoversScreensOfOtherShapes) {
    struct Case {
        int width, height;
    };
    // Restores the resolution in a destructor, so it also happens when an ASSERT leaves the test
    // early, and later tests find the 1080 by 1920 screen again.
    struct DesignScreenAfter {
        ~DesignScreenAfter() { engine::Screen::SetResolution(1080, 1920); }
    } restore;
    // The design screen is 1.78 times as high as wide. The first case is slimmer at 2.17, the
    // other two squatter at 1.5 and 1.33, so both a gap above or below and a gap at the sides
    // would show.
    for (const Case c : {Case{1080, 2340}, Case{640, 960}, Case{1440, 1920}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Screen::SetResolution(c.width, c.height);
        Open();
        ASSERT_NE(Map(), nullptr);
        // The corners are taken one pixel inside the screen: for 1080 by 2340 they run from 1, 1
        // to 1079, 2339.
        const float w = static_cast<float>(c.width) - 1, h = static_cast<float>(c.height) - 1;
        for (const engine::Vector2 corner : {engine::Vector2{1, 1}, engine::Vector2{w, 1}, engine::Vector2{1, h},
                                             engine::Vector2{w, h}}) {
            const engine::GameObject* hit = engine::ui::ObjectAt(corner);
            // Any part of the map may be the one hit; what counts is that a press at the corner
            // cannot reach something outside the map.
            EXPECT_TRUE(hit && hit->transform().IsChildOf(Map()->transform()))
                << "at " << corner.x << ", " << corner.y << ": " << (hit ? hit->name() : std::string("nothing"));
        }
        PressAtItsPlace(Map()->containerUI()->goBack()->gameObject());
        RunUntil([&] { return Map() == nullptr; });
        EXPECT_EQ(backs_, 1);
    }
}

TEST_F(MapWindowTest, SwipesBeyondTheEndsSpringBack) {
    struct Case {
        int island;
        bool down;
        int maxTips;
    };
    // Island 2 is in theme 1 and swipes towards a theme below it, which gets no tip. Island 11 is
    // in theme 4 and swipes past the highest one, which tips once.
    for (auto c : {Case{2, false, 0}, Case{11, true, 1}}) {
        SCOPED_TRACE(c.island);
        // The tips add up over the rounds, so they are cleared for the counts below to belong to
        // this case alone.
        tips_.clear();
        OnIsland(c.island);
        Open();
        ASSERT_NE(Map(), nullptr);
        const int shown = Map()->CurrentShowScene();
        auto* container = Map()->islandContainer();
        // Puts the chart 300 off, as a drag would leave it, so that the spring has a way to go
        // back.
        container->set_anchoredPosition({0, 300});
        Map()->OnSwipeComplete(c.down);
        EXPECT_TRUE(Map()->isSwitchTheme());
        engine().RunFor(1);
        EXPECT_FALSE(Map()->isSwitchTheme());
        EXPECT_EQ(Map()->CurrentShowScene(), shown);
        // The resting place follows from the theme shown: 0 for theme 1, and -(4 - 1) * 1138 =
        // -3414 for theme 4.
        EXPECT_FLOAT_EQ(container->anchoredPosition().y, -(shown - 1) * 1138.0f);
        EXPECT_EQ(Tips("MapAerialView.Tips.IsMaxIslandTheme"), c.maxTips);
        EXPECT_TRUE(Map()->touch().TouchEnable());
        Map()->OnButtonGoBackClick();
        RunUntil([&] { return Map() == nullptr; });
    }
}

TEST_F(MapWindowTest, ASwipeDownLoadsTheNextBandsAndHidesThoseLeftBehind) {
    OnIsland(2);
    Open();
    Map()->OnSwipeComplete(true);  // to theme 2: band 3 comes from the CDN
    // Waits for the new theme and for the end of the switch, because the band has to be downloaded
    // first and the next swipe needs a chart at rest.
    RunUntil([&] { return !Map()->isSwitchTheme() && Map()->CurrentShowScene() == 2; }, 60 * 20);
    EXPECT_EQ(LoadedThemes(), (std::vector<int>{1, 2, 3}));
    engine().RunFor(2);
    Map()->OnSwipeComplete(true);  // to theme 3: band 4
    RunUntil([&] { return !Map()->isSwitchTheme() && Map()->CurrentShowScene() == 3; }, 60 * 20);
    engine().RunFor(2);
    EXPECT_EQ(LoadedThemes(), (std::vector<int>{1, 2, 3, 4}));
    // Band 1 is still shown two themes away. Only the next step, from 3 to 4, has to leave both it
    // and band 2 hidden.
    EXPECT_TRUE(Map()->resources()->IsThemeShown(1));
    Map()->OnSwipeComplete(true);  // at the highest theme now: 4 is the max, this is 3 -> 4
    RunUntil([&] { return !Map()->isSwitchTheme() && Map()->CurrentShowScene() == 4; }, 60 * 20);
    EXPECT_FALSE(Map()->resources()->IsThemeShown(2));
    EXPECT_FALSE(Map()->resources()->IsThemeShown(1));
}

TEST_F(MapWindowTest, BandsThatDoNotLoadInTenSecondsCloseANormalOpening) {
    // The address leads to nothing, so band 3 never arrives. It is changed before Open, as the
    // opening itself asks for the band.
    AssetBundleManager::SetUrl("map_aerial_view_theme_new_3", cdn_->Url("missing"));
    OnIsland(8);  // theme 3
    Open();
    // Nobody closes the map here: a normal opening goes by itself after the time-out, and tells
    // its caller through both the failure and the back callback, once each.
    RunUntil([&] { return Map() == nullptr; }, 60 * 20);
    EXPECT_EQ(failed_, 1);
    EXPECT_EQ(backs_, 1);
    EXPECT_EQ(recorder_->adverts, (std::vector<std::string>{"ScreenMap"}));
}

TEST_F(MapWindowTest, ThePassagesOpeningStaysOnATimeOutAndShowsNoInterstitial) {
    AssetBundleManager::SetUrl("map_aerial_view_theme_new_3", cdn_->Url("missing"));
    OnIsland(8);
    Open(true);
    // Takes the clock past the ten-second limit with certainty, however long Open itself has
    // waited.
    engine().RunFor(11);
    EXPECT_EQ(failed_, 1);
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Map()->isLoadTimeout());
    // On the passage the window outlives its time-out, so it is its user who must close it, by
    // this routine.
    auto handle = CoroutineProxy::Start(UIMapAerialViewNew::GoBackAndDestroy());
    RunUntil([&] { return !handle.IsRunning(); });
    EXPECT_EQ(Map(), nullptr);
    EXPECT_TRUE(recorder_->adverts.empty());
}

TEST_F(MapWindowTest, AWindowAssetThatFailsToLoadLetsTheNextOpeningTryAgain) {
    engine::assets::PrefabRegistry::Unregister(MapConstDefine::MapAerialViewNewUIPath);
    Open();
    EXPECT_EQ(Map(), nullptr);
    EXPECT_EQ(backs_, 1);
    // A failed try still calls back once, so the caller is not left waiting, but it must not leave
    // the map marked as initialized.
    EXPECT_FALSE(UIMapAerialViewNew::Initialized());
    GameAssets::UnloadUnusedAssets();
    // The prefabs return only after the unload, so the second opening has to load the window
    // afresh.
    MapPrefabs::Register();
    Open();
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(UIMapAerialViewNew::Initialized());
    EXPECT_TRUE(Map()->loadComplete());
}

// ---- the passage to a new island ----

TEST(MapPassagePoseTest, ThePathTurnsTowardsTheNextIslandAndFlipsWhenItPointsLeft) {
    struct Case {
        const char* name;
        engine::Vector3 end;
        float angle, scaleX, scaleY;
    };
    // The x scale is the distance over 500: 300 / 500 = 0.6 for the first row. The angle is in
    // whole degrees from 0 up to 360: the offset -100, -400 points to 255.96, which becomes 256.
    // The y scale fits the sideways offset over the upright one, held between -1 and 1: -100 / 400
    // = -0.25, and a negative value flips the path.
    const Case cases[] = {
        {"straight up", {0, 300, 0}, 90, 0.6f, 0},
        {"to the right", {500, 0, 0}, 0, 1, 1},
        {"to the left", {-500, 0, 0}, 180, 1, -1},
        {"up and left", {-300, 300, 0}, 135, 424.26407f / 500, -1},
        {"down and right", {300, -300, 0}, 315, 424.26407f / 500, 1},
        {"down, a little left", {-100, -400, 0}, 256, 412.31056f / 500, -0.25f},
        {"one place", {0, 0, 0}, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto pose = UIMapAerialViewFindNewIsland::PathPoseBetween({0, 0, 0}, c.end);
        EXPECT_FLOAT_EQ(pose.angle, c.angle);
        EXPECT_NEAR(pose.scale.x, c.scaleX, 1e-5);
        EXPECT_NEAR(pose.scale.y, c.scaleY, 1e-5);
        // With both islands in one place a ratio of the offsets would be 0 / 0, so the pose needs
        // a value of its own there; the table asks for 1.
        EXPECT_FALSE(std::isnan(pose.scale.y));
        EXPECT_FLOAT_EQ(pose.scale.z, 1);
    }
}

TEST(MapPassagePoseTest, TheRevealStartsAtATenthWithASoftEdgeOfTenOverTheRadius) {
    // The tenth is a floor and not an addition: at half way the radius is exactly 200 * 0.5 = 100.
    EXPECT_FLOAT_EQ(UIMapAerialViewFindNewIsland::RevealRadius(200, 0), 0.1f);
    // The edge is 10 / 200 = 0.05, and a radius of 0 must give 0 and not a division by zero.
    EXPECT_FLOAT_EQ(UIMapAerialViewFindNewIsland::SoftRadius(200), 0.05f);
    EXPECT_FLOAT_EQ(UIMapAerialViewFindNewIsland::RevealRadius(200, 0.5f), 100);
    EXPECT_FLOAT_EQ(UIMapAerialViewFindNewIsland::RevealRadius(200, 1), 200);
    EXPECT_FLOAT_EQ(UIMapAerialViewFindNewIsland::SoftRadius(0), 0) << "a picture without a size has no soft edge";
}

class MapPassageTest : public MapWindowTest {
protected:
    // The search takes in inactive children too, so the passage is found before it has been
    // switched on.
    UIMapAerialViewFindNewIsland* Passage() const {
        return Map() ? Map()->gameObject().GetComponentInChildren<UIMapAerialViewFindNewIsland>(true) : nullptr;
    }
    // Opens the map for the passage and plays it; true when the passage has ended.
    bool Play(double seconds) {
        Open(true);
        // Without a window there is nothing to play; false lets the caller's ASSERT_TRUE stop the
        // test before it uses the map.
        if (!Map()) return false;
        // Cleared before the start, because a started coroutine runs at once up to its first wait
        // and a passage with nothing to do could set the flag right there.
        ended_ = false;
        handle_ = CoroutineProxy::Start(Wrap());
        // The limit is in the engine's time, which moves only with the frames run below, so the
        // speed of the machine does not matter.
        const double until = engine::Time::timeAsDouble() + seconds;
        while (!ended_ && engine::Time::timeAsDouble() < until) engine().RunFrame();
        return ended_;
    }
    // Sets the flag only after the passage's routine has returned, so a passage that hangs leaves
    // ended_ false and the caller's time limit shows it.
    engine::Routine Wrap() {
        co_await UIMapAerialViewNew::ShowOnPlayFindNewIsland();
        ended_ = true;
    }
    bool ended_ = false;
    engine::RoutineHandle handle_;
};

TEST_F(MapPassageTest, TheHeadTravelsToTheNextIslandWhichIsRevealedAndNamed) {
    OnIsland(2);
    ASSERT_TRUE(Play(10));
    UIMapAerialViewFindNewIsland* passage = Passage();
    ASSERT_NE(passage, nullptr);
    // Stays true after the passage has ended, which fits the second start further down being
    // turned away.
    EXPECT_TRUE(passage->playing());
    EXPECT_TRUE(passage->reachTarget());
    EXPECT_FLOAT_EQ(passage->revealPercent(), 1);
    EXPECT_GT(passage->revealRadius(), 0);
    EXPECT_FLOAT_EQ(passage->material()->GetFloat("_Radius"), passage->revealRadius());
    // The same rule as SoftRadius: 10 over the radius now shown.
    EXPECT_FLOAT_EQ(passage->material()->GetFloat("_SoftRadius"), 10 / passage->revealRadius());
    // Island 3 lies straight above island 2 (300 up): angle 90, no flip.
    EXPECT_FLOAT_EQ(passage->path()->localEulerAngles().z, 90);
    EXPECT_EQ(sounds_.Count(UIMapAerialViewFindNewIsland::Sound), 1);
    EXPECT_FALSE(MapDataManager::Instance()->HeadFollowEnabled()) << "off until the map goes";
    auto* next = FindIslandById(3);
    ASSERT_NE(next, nullptr);
    // The reveal is drawn by the island's own picture wearing the passage's material, so the radii
    // checked above act on island 3.
    EXPECT_EQ(next->gameObject().GetComponent<engine::ui::Image>()->material(), passage->material());
    // A second start is ignored.
    auto again = CoroutineProxy::Start(passage->PlayFindNewIslandInCoroutine(nullptr));
    // An ignored start is over by the time Start returns; one that had begun to play would still
    // be waiting for its first frame.
    EXPECT_FALSE(again.IsRunning());
    engine::Destroy(&Map()->gameObject());
    engine().RunFrame();
    EXPECT_TRUE(MapDataManager::Instance()->HeadFollowEnabled());
}

TEST_F(MapPassageTest, APassageWhoseArrivalNeverComesStillEnds) {
    OnIsland(2);
    // Play is not used, because the animation has to be switched off between the opening and the
    // start of the passage.
    Open(true);
    ASSERT_NE(Passage(), nullptr);
    // The animation that would report the arrival is gone.
    Passage()->path()->gameObject().GetComponent<engine::anim::Animator>()->set_enabled(false);
    ended_ = false;
    handle_ = CoroutineProxy::Start(Wrap());
    const double start = engine::Time::timeAsDouble();
    while (!ended_ && engine::Time::timeAsDouble() < start + 30) engine().RunFrame();
    ASSERT_TRUE(ended_);
    EXPECT_FALSE(Passage()->reachTarget());
    // Shows that the passage ended by its own time-out and not earlier by chance; the 30 s in the
    // loop are only this test's limit.
    EXPECT_GE(engine::Time::timeAsDouble() - start, UIMapAerialViewFindNewIsland::ArrivalTimeout);
}

TEST_F(MapPassageTest, IslandsOffTheLoadedBandsEndThePassageAtOnce) {
    OnIsland(12);  // the last island: no island 13 on the map
    ASSERT_TRUE(Play(2));
    EXPECT_FALSE(Passage()->reachTarget());
    EXPECT_FLOAT_EQ(Passage()->revealPercent(), 0);
}

TEST_F(MapPassageTest, TheStoryOfTheNoviceGuideRunsFromIslandOneOnly) {
    Global::userData->set_GuideStep(3);
    int stories = 0;
    struct Listener {
        int* count;
        void On() { ++*count; }
    } listener{&stories};
    EventCenter::AddListener(EventNames::ShowGuideStory, EventCenter::SignalListener(&listener, &Listener::On), &listener);
    // The guide step is the same in both rounds, so the island alone decides whether the story is
    // raised.
    for (int island : {1, 2}) {
        SCOPED_TRACE(island);
        stories = 0;
        OnIsland(island);
        ASSERT_TRUE(Play(10));
        EXPECT_EQ(stories, island == 1 ? 1 : 0);
        engine::Destroy(&Map()->gameObject());
        engine().RunFrame();
        // Destroying the window is not enough between the rounds: the static state kept beside it
        // is reset too, so island 2 starts like island 1 did.
        UIMapAerialViewNew::ResetForTests();
    }
    EventCenter::RemoveListener(EventNames::ShowGuideStory, EventCenter::SignalListener(&listener, &Listener::On));
}

}  // namespace
}  // namespace game::map::test
