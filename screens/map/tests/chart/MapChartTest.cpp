/*
 * Builds small charts out of prefab pieces and checks what their components show after a few
 * simulated frames or seconds. Bands of islands are made from JSON through MapPrefabs and
 * registered with MapDataManager, which is what the island, path and friend-head checks then work
 * on. The path checks take the player to be on island 7 in theme 2, so results change on either
 * side of that island. The head tests extend the chart fixture and need friends written into the
 * island records before the head manager is initialised. Root objects go into one shared list that
 * the fixture destroys at the end.
 */
#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/EventCenter.h"
#include "engine/BezierCurve.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "screens/map/UIMapAerialViewIsland.h"
#include "screens/map/MapPrefabs.h"
#include "screens/map/MapUtil.h"
#include "screens/map/UIMapAerialViewFriendHead.h"
#include "screens/map/UIMapAerialViewThemeRes.h"
#include "screens/map/tests/MapFixture.h"

namespace game::map::test {
namespace {

using nlohmann::json;

// Owns the root objects a test creates. A test that makes its own root must push it into made_,
// since the teardown destroys nothing else by itself.
class MapChartTest : public MapTest {
protected:
    // The roots go first, while the base fixture is still set up; only then is the base torn down.
    void TearDown() override {
        for (auto* go : made_) engine::Destroy(go);
        MapTest::TearDown();
    }
    // A band of theme `theme` holding islands at these ids and heights, its group listed
    // as loaded.
    UIMapAerialViewThemeRes* Band(int theme, std::vector<std::pair<int, float>> islands, json curves = json::object()) {
        // Islands sit at x = 0, so a test varies only their height. A curve is copied only for ids
        // that have one in `curves`, whose keys are the ids as text because JSON object keys are
        // strings.
        json data{{"theme", theme}, {"islands", json::array()}};
        for (auto [id, y] : islands) {
            json entry{{"id", id}, {"x", 0}, {"y", y}};
            if (curves.contains(std::to_string(id))) entry["curve"] = curves[std::to_string(id)];
            data["islands"].push_back(entry);
        }
        engine::GameObject* root = engine::GameObject::Create("Band" + std::to_string(theme));
        // Recorded before the prefab is built, so the teardown finds the root whatever the test
        // does with the band.
        made_.push_back(root);
        MapPrefabs::BuildThemeRes(*root, data);
        auto* band = root->GetComponent<UIMapAerialViewThemeRes>();
        MapDataManager::Instance()->AddIslandGroup(Group(*band));
        return band;
    }
    static UIMapAerialViewIslandsGroup* Group(UIMapAerialViewThemeRes& band) {
        // The true argument includes inactive objects in the search, so the group is found even
        // while it is hidden.
        return band.Islands()->GetComponentInChildren<UIMapAerialViewIslandsGroup>(true);
    }
    static UIMapAerialViewIsland* IslandOf(int id) { return FindIslandById(id); }
    // Roots to destroy in TearDown; children go with their root and are not listed.
    std::vector<engine::GameObject*> made_;
};

// Colour follows the island and the name follows the theme. Island 8 lies beyond the player's
// island 7 but in the same theme 2, so it is grey and still named; island 11 belongs to the later
// theme 3 and loses both.
TEST_F(MapChartTest, IslandsAreColouredAndNamedByThePlayersProgress) {
    Band(1, {{1, 100}, {2, 300}, {3, 500}, {4, 700}, {5, 900}});
    Band(2, {{6, 100}, {7, 300}, {8, 500}});
    Band(3, {{11, 100}});
    // Names are switched on before the colours are set, so a hidden name below is due to the
    // player's progress and not to the general switch.
    MapUtil::ToggleTextVisiblity(true);
    MapUtil::InitIslandColor();  // the player is on island 7, theme 2
    struct Case {
        int id;
        bool colourful, named;
    };
    for (auto c : {Case{1, true, true}, Case{5, true, true}, Case{6, true, true}, Case{7, true, true},
                   Case{8, false, true}, Case{11, false, false}}) {
        UIMapAerialViewIsland* island = IslandOf(c.id);
        // Stops the test before the pointer is used; the streamed id tells which case failed.
        ASSERT_NE(island, nullptr) << c.id;
        EXPECT_EQ(island->colorful(), c.colourful) << c.id;
        EXPECT_EQ(island->GetTextObject()->activeSelf(), c.named) << c.id;
    }
    EXPECT_EQ(IslandOf(8)->textName()->color(), UIMapAerialViewIsland::Grey);
    EXPECT_TRUE(Group(*Band(4, {{16, 0}}))->IslandArr().size() == 1);
}

TEST_F(MapChartTest, ATapOnAGreyIslandStillRaisesTheClick) {
    Band(3, {{11, 100}});
    MapUtil::InitIslandColor();
    std::vector<int> clicks;
    // Kept in a variable because RemoveListener needs the same listener again. It captures the
    // local `clicks` by reference, so it has to be removed before this test returns.
    auto listener = EventCenter::TypedListener<std::int32_t>([&clicks](const std::int32_t& a) { clicks.push_back(a); });
    EventCenter::AddListener(EventNames::MapIslandClick, listener, this);
    IslandOf(11)->gameObject().GetComponent<engine::ui::Button>()->Press();
    EventCenter::RemoveListener(EventNames::MapIslandClick, listener);
    // Comparing the whole list also proves that one press raises one click, not two.
    EXPECT_EQ(clicks, (std::vector<int>{11}));
    EXPECT_FALSE(IslandOf(11)->colorful());
}

// Siblings later in the hierarchy are drawn over earlier ones, so drawing order is descending
// height: 300, 200, 100 gives islands 2, 3, 1. The ids are deliberately out of step with the
// heights, so sorting by id would fail.
TEST_F(MapChartTest, AGroupDrawsTheLowerIslandsOverTheHigherOnes) {
    auto* band = Band(1, {{1, 100}, {2, 300}, {3, 200}});
    std::vector<int> order;
    Group(*band)->IterateIslandDoAction([&order](UIMapAerialViewIsland& i) { order.push_back(i.IslandId()); });
    EXPECT_EQ(order, (std::vector<int>{2, 3, 1}));
    // The lowest of three islands takes the last sibling index, 2, and so is drawn on top.
    EXPECT_EQ(IslandOf(1)->transform().GetSiblingIndex(), 2);
}

TEST_F(MapChartTest, ABandIsNamedAfterItsTheme) {
    auto* band = Band(3, {{11, 0}});
    // The theme number passed here ends up in the names of both the island group and the cloud
    // node.
    band->Initialize(3);
    EXPECT_EQ(band->Islands()->name(), "IslandGroup#3");
    EXPECT_NE(band->transform().Find("IslandGroup#3"), nullptr);
    EXPECT_NE(band->transform().Find("DynamicCloud#3"), nullptr);
}

TEST_F(MapChartTest, DecorationsFillTheAnchorsOneAtATimeUnlessTheAssetFilledThem) {
    auto* band = Band(1, {{1, 0}});
    engine::GameObject* wave = engine::GameObject::Create("WaveTemplate");
    made_.push_back(wave);
    // The ship holder's first anchor is authored with a decoration.
    engine::Transform* ships = band->transform().Find(UIMapAerialViewThemeRes::ShipChild);
    // Placed before InitView, so the anchor is already occupied when the decorations are handed
    // out.
    engine::GameObject::Create("Authored", ships->GetChild(0));
    band->InitView(wave, wave, nullptr);
    engine::Transform* waves = band->transform().Find(UIMapAerialViewThemeRes::WaveChild);
    EXPECT_EQ(waves->GetChild(0)->childCount(), 1);
    // The first anchor is filled at once and the second waits, which spreads the creation of
    // decorations over time.
    EXPECT_EQ(waves->GetChild(1)->childCount(), 0);
    engine().RunFor(1.0);
    EXPECT_EQ(waves->GetChild(1)->childCount(), 1);
    // Still the authored child alone; a count of 2 would mean the occupied anchor had been filled
    // again.
    EXPECT_EQ(ships->GetChild(0)->childCount(), 1);
}

// Path curves of length 0.1 (one dot) and 1.0 (three dots).
TEST_F(MapChartTest, PathsHaveADotPerSpacingAndShowUpToTheCurrentIsland) {
    // Island 6 lies before the player's island 7 and island 9 after it, so one path should show
    // and the other should not.
    auto* band = Band(2, {{6, 0}, {9, 200}},
                      json{{"6", {{0, 0}, {0.1, 0}}}, {"9", {{0, 0}, {0, 1.0}}}});
    engine::GameObject* window = engine::GameObject::Create("Window");
    made_.push_back(window);
    MapPrefabs::BuildMapWindow(*window, json::object());
    auto* paths = window->GetComponentInChildren<UIMapAerialViewPathManager>(true);
    ASSERT_NE(paths, nullptr);
    // Maps a theme number to the root of its band; the path manager uses it to reach the band that
    // receives the paths.
    std::map<int, engine::Ref<engine::Transform>> roots{{2, &band->transform()}};
    paths->GenerateAllIslandPath(roots);
    ASSERT_NE(paths->IslandPath(6), nullptr);
    EXPECT_EQ(paths->IslandPath(6)->transform().childCount(), 1);
    EXPECT_EQ(paths->IslandPath(9)->transform().childCount(), 3);
    EXPECT_EQ(paths->IslandPath(6)->name(), "PathNode#6");
    // The path hangs under the band's own path node and not under the window that holds the
    // manager.
    EXPECT_EQ(paths->IslandPath(6)->transform().parent(), band->PathNode());
    EXPECT_TRUE(paths->IslandPath(6)->activeSelf());
    EXPECT_FALSE(paths->IslandPath(9)->activeSelf());  // beyond island 7
    // A vertical path turns its dots by 180 degrees; laying again adds nothing.
    EXPECT_NEAR(paths->IslandPath(9)->transform().GetChild(0)->localEulerAngles().z, 180, 0.5);
    paths->GenerateAllIslandPath(roots);
    EXPECT_EQ(paths->IslandPath(9)->transform().childCount(), 3);
}

// A container 250 high has room for lines at 100 and 200; the next would be at 300, past the end,
// so the count is 2.
TEST_F(MapChartTest, TheBackgroundRulesALineEveryHundredUnits) {
    engine::GameObject* bg = engine::GameObject::Create("Bg");
    made_.push_back(bg);
    bg->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* container = engine::GameObject::Create(UIMapAerialViewNewBg::ContainerChild, &bg->transform());
    container->AddComponent<engine::ui::RectTransform>()->set_sizeDelta({1080, 250});
    // The line template is a sibling of the container, so the container's child count covers the
    // ruled lines only. Both children exist before the component is added.
    engine::GameObject::Create(UIMapAerialViewNewBg::LineChild, &bg->transform())->AddComponent<engine::ui::RectTransform>();
    auto* lines = bg->AddComponent<UIMapAerialViewNewBg>();
    engine().RunFrames(3);
    EXPECT_EQ(lines->count(), 2);
    ASSERT_EQ(container->transform().childCount(), 2);
    EXPECT_FLOAT_EQ(container->transform().GetChild(0)->localPosition().y, 100);
    EXPECT_FLOAT_EQ(container->transform().GetChild(1)->localPosition().y, 200);
}

TEST_F(MapChartTest, AShipFacesWhereItSails) {
    engine::GameObject* root = engine::GameObject::Create("ShipRoot");
    made_.push_back(root);
    // The end point left of the start point.
    MapPrefabs::BuildShip(*root, json{{"initDelay", 1}, {"sailing", 2}, {"stay", 1}});
    auto* ship = root->GetComponent<UIMapAerialViewShip>();
    // Set before the first frame, so the ship begins its cycle with these points. Sailing from 150
    // to -150 means the way out leads left.
    root->transform().Find(UIMapAerialViewShip::StartChild)->set_localPosition({150, 0, 0});
    root->transform().Find(UIMapAerialViewShip::EndChild)->set_localPosition({-150, 0, 0});
    engine().RunFrames(1);
    EXPECT_FALSE(ship->picture()->activeSelf());
    // The way out starts at 1 + 0.1 + 1 = 2.1 seconds, so 2.3 is 0.2 seconds into it.
    engine().RunFor(2.3);  // delay 1, then 0.1 and the stay of 1: sailing out
    EXPECT_TRUE(ship->picture()->activeSelf());
    EXPECT_TRUE(ship->facingLeft());
    // The clock now reads 6.5. The ship arrived at 4.1 and waited until 6.1, so it is 0.4 seconds
    // into the 2-second way back.
    engine().RunFor(4.2);  // 2 out, 2 waiting: sailing back
    EXPECT_FALSE(ship->facingLeft());
}

TEST_F(MapChartTest, AWhaleSwimsToARandomPlaceOfItsAreaAndFacesIt) {
    engine::GameObject* root = engine::GameObject::Create("WhaleRoot");
    made_.push_back(root);
    root->AddComponent<engine::ui::RectTransform>();
    engine::GameObject* picture = engine::GameObject::Create(UIMapAerialViewWhale::PictureChild, &root->transform());
    // Placed well to the right of the area so that the facing can be predicted although the target
    // is random.
    picture->AddComponent<engine::ui::RectTransform>()->set_anchoredPosition({300, 100});
    engine::GameObject* area = engine::GameObject::Create(UIMapAerialViewWhale::AreaChild, &root->transform());
    auto* rect = area->AddComponent<engine::ui::RectTransform>();
    // Centred on (100, 100) with size 200 x 100, the area spans x from 0 to 200 and y from 50 to
    // 150; those are the limits checked below.
    rect->set_anchoredPosition({100, 100});
    rect->set_sizeDelta({200, 100});
    auto* whale = root->AddComponent<UIMapAerialViewWhale>();
    // Set before the first frame runs, so the short delay applies to the first appearance: hidden
    // at first, visible after 0.6 seconds.
    whale->_delaySeconds = 0.5f;
    engine().RunFrames(1);
    EXPECT_FALSE(whale->picture()->activeSelf());
    engine().RunFor(0.6);
    EXPECT_TRUE(whale->picture()->activeSelf());
    // The animation events are sent by hand here. After "Hide" the whale has a new target and
    // faces it, and after "Show" it swims there.
    whale->OnAnimationEvent("Hide");
    // Copied before the swim, so the end position is compared with the place chosen at this point.
    const engine::Vector3 target = whale->targetPosition();
    EXPECT_GE(target.x, 0);
    EXPECT_LE(target.x, 200);
    EXPECT_GE(target.y, 50);
    EXPECT_LE(target.y, 150);
    EXPECT_TRUE(whale->facingLeft());  // every place of the area lies left of x = 300
    whale->OnAnimationEvent("Show");
    // Ten seconds is ample for the swim, so the picture should have come to rest on the target.
    engine().RunFor(10);
    EXPECT_NEAR(dynamic_cast<engine::ui::RectTransform&>(whale->picture()->transform()).anchoredPosition().x, target.x,
                1e-3);
}

// ---- heads ----

class MapHeadsTest : public MapChartTest {
protected:
    // The data manager is initialised before anything else because Friends writes straight into
    // its island records. The head manager joins made_, so the inherited teardown destroys it.
    void SetUp() override {
        MapChartTest::SetUp();
        MapDataManager::Instance()->Initialize();
        manager_ = engine::GameObject::Create("Heads");
        made_.push_back(manager_);
        MapPrefabs::BuildFriendHeadManager(*manager_);
        heads_ = manager_->GetComponent<UIMapAerialViewFriendHeadManager>();
    }
    // Replaces the island's friends with uids from 9000 and stars from 10, so friend i can be
    // recognised by 10 + i stars. The island must have a record, as the result is dereferenced
    // unchecked. Call it before InitFriendHead, which builds the clusters from these lists.
    void Friends(int islandId, int count) {
        auto& list = MapDataManager::Instance()->GetIslandItemData(islandId)->Friends;
        list.clear();
        for (int i = 0; i < count; ++i) list.emplace_back(9000 + i, 10 + i);
    }
    // Null for an island without a cluster, which some tests expect; the others assert on it
    // before going on.
    UIMapAerialViewFriendHead* Cluster(int islandId) { return heads_->ClusterOf(islandId); }
    // Reads the anchored x of a head, the same coordinate that headTargetPos gives. The reference
    // cast throws if the head has no RectTransform.
    static float HeadX(UIMapAerialViewFriendHead* c, int i) {
        return dynamic_cast<engine::ui::RectTransform&>(c->head(i)->transform()).anchoredPosition().x;
    }
    static void Tap(UIMapAerialViewFriendHead* c, int i) {
        c->head(i)->gameObject().GetComponent<engine::ui::Button>()->Press();
    }
    engine::GameObject* manager_ = nullptr;
    UIMapAerialViewFriendHeadManager* heads_ = nullptr;
};

// A single head has nothing to spread, so the cluster starts expanded without an arrow and the
// first tap goes straight to the popup.
TEST_F(MapHeadsTest, OneFriendShowsOneSpreadHeadWhoseTapTogglesThePopup) {
    Band(1, {{2, 0}});
    Friends(2, 1);
    heads_->InitFriendHead();
    auto* c = Cluster(2);
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->expanded());
    EXPECT_FALSE(c->expandArrow()->activeSelf());
    EXPECT_TRUE(c->head(0)->gameObject().activeSelf());
    EXPECT_FALSE(c->head(1)->gameObject().activeSelf());
    Tap(c, 0);
    EXPECT_TRUE(c->friendInfoShowing());
    // A friend the friend list does not hold: a blank name, the map's stars.
    EXPECT_EQ(c->friendName()->text(), "");
    EXPECT_EQ(c->friendStar()->text(), "10");
    Tap(c, 0);
    EXPECT_FALSE(c->friendInfoShowing());
}

// With two friends the first tap only spreads the heads; it takes a second tap to open the popup.
TEST_F(MapHeadsTest, TwoFriendsCollapseUntilATapSpreadsThem) {
    Band(1, {{3, 0}});
    Friends(3, 2);
    heads_->InitFriendHead();
    auto* c = Cluster(3);
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->expanded());
    EXPECT_TRUE(c->expandArrow()->activeSelf());
    EXPECT_FALSE(c->head(1)->gameObject().activeSelf());
    Tap(c, 0);
    // Gives the spread time to finish before the positions are read.
    engine().RunFor(0.3);
    EXPECT_TRUE(c->expanded());
    // Heads stand 110 apart and centred on zero, so two of them land at -55 and 55.
    EXPECT_FLOAT_EQ(HeadX(c, 0), -55);
    EXPECT_FLOAT_EQ(HeadX(c, 1), 55);
    Tap(c, 1);
    EXPECT_TRUE(c->friendInfoShowing());
    // The popup moves to the tapped head: head 1 stands at 55. Its star count is 10 + 1 = 11.
    EXPECT_FLOAT_EQ(dynamic_cast<engine::ui::RectTransform&>(c->friendInfoRoot()->transform()).anchoredPosition().x, 55);
    EXPECT_EQ(c->friendStar()->text(), "11");
}

TEST_F(MapHeadsTest, FiveFriendsFillThreeHeadsAndAWideTapArea) {
    Band(1, {{4, 0}});
    Friends(4, 5);
    heads_->InitFriendHead();
    auto* c = Cluster(4);
    ASSERT_NE(c, nullptr);
    // Positions are laid out for all five friends: the row starts at -2 x 110 = -220, and the
    // three heads take its first places.
    EXPECT_FLOAT_EQ(c->headTargetPos(0).x, -220);
    EXPECT_FLOAT_EQ(c->headTargetPos(1).x, -110);
    EXPECT_FLOAT_EQ(c->headTargetPos(2).x, 0);
    // No time passes between this call and the reads below, so with true the heads must take their
    // places at once.
    c->Expand(true);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(HeadX(c, i), c->headTargetPos(i).x) << i;
    // Five places of 110 make 550, so the tap area covers the whole row and not just the three
    // heads.
    EXPECT_FLOAT_EQ(c->raycastBlocker()->sizeDelta().x, 550);
    EXPECT_FLOAT_EQ(c->raycastBlocker()->sizeDelta().y, 110);
}

TEST_F(MapHeadsTest, NoClustersOnTheCurrentIslandOrLaterThemes) {
    Band(2, {{6, 0}, {7, 100}});
    Band(3, {{11, 0}});
    // The three islands get the same friends, so a missing cluster can only come from where the
    // island lies.
    for (int id : {6, 7, 11}) Friends(id, 2);
    heads_->InitFriendHead();
    EXPECT_NE(Cluster(6), nullptr);
    EXPECT_EQ(Cluster(7), nullptr);
    EXPECT_EQ(Cluster(11), nullptr);
    EXPECT_EQ(heads_->items().size(), 1u);
    heads_->InitFriendHead();  // handled once per island
    EXPECT_EQ(heads_->items().size(), 1u);
}

TEST_F(MapHeadsTest, TappingOneClusterCollapsesTheOthers) {
    Band(1, {{1, 0}, {2, 300}});
    Friends(1, 2);
    Friends(2, 2);
    heads_->InitFriendHead();
    auto* a = Cluster(1);
    auto* b = Cluster(2);
    Tap(a, 0);
    engine().RunFor(0.5);
    // Shows that the first cluster really opened; without this its collapsed state at the end
    // would prove nothing.
    ASSERT_TRUE(a->expanded());
    Tap(b, 0);
    engine().RunFor(0.5);
    EXPECT_TRUE(b->expanded());
    EXPECT_FALSE(a->expanded());
}

}  // namespace
}  // namespace game::map::test
