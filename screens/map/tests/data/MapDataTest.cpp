/*
 * Checks how the friends table of the "bigMap/getData" reply becomes per-island records, and when
 * that table is asked for again. A test opens the map by initialising MapDataManager and then
 * running its request, against either the devserver's own table or replies scripted by the test.
 * An accepted reply is kept for later openings, while a refused one or a higher island count leads
 * to a new request. The last tests cover the MapUtil helpers that map islands to themes and
 * duplicate template objects.
 */
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "features/map/MapDataManager.h"
#include "screens/map/MapUtil.h"
#include "screens/map/tests/MapFixture.h"
#include "tools/devserver/GameApi.h"

namespace game::map::test {
namespace {

using Friends = std::vector<std::pair<std::int64_t, int>>;

// Flattens the records into pairs that compare in one step. An island without a record and one
// with no friends both give an empty list, so tests that care about the difference call
// GetFriendData themselves.
Friends FriendsOf(int islandId) {
    Friends out;
    if (const auto* list = MapDataManager::Instance()->GetFriendData(islandId))
        for (const auto& f : *list) out.emplace_back(f.uid, f.star);
    return out;
}

class MapDataTest : public MapTest {
protected:
    // "bigMap/getData" answers with these replies in turn, the last one repeating.
    void Replies(std::vector<nlohmann::ordered_json> replies) {
        // The list must not be empty, because size() - 1 is unsigned and would wrap. With two
        // replies, calls 0, 1 and 2 get replies 0, 1 and 1. The handler reads the members through
        // `this`, and next_ is not rewound here.
        replies_ = std::move(replies);
        api_->HandleForm("bigMap/getData", [this](const devserver::GameCall&) {
            const auto reply = replies_[std::min(next_, replies_.size() - 1)];
            ++next_;
            return reply;
        });
    }
    // The order matters: a request made before Initialize sends nothing.
    void Open() {
        MapDataManager::Instance()->Initialize();
        Run(MapDataManager::Instance()->RequestServerMapData());
    }
    std::vector<nlohmann::ordered_json> replies_;
    // Index of the next scripted reply; it counts on past the end of the list and is clamped when
    // read.
    std::size_t next_ = 0;
};

// The devserver's own table: a missing island, an empty member, a member cut by a null,
// a first element null, a 64-bit uid and a key above the island count.
TEST_F(MapDataTest, FriendsTableKeepsTheLeadingFriendsOfEachKnownIsland) {
    Open();
    struct Case {
        int island;
        Friends friends;
    };
    // The last uid of island 5 is 2^33 + 5, so cutting it to 32 bits would leave 5 and fail the
    // comparison.
    const Case cases[] = {
        {1, {{5001, 12}}},
        {2, {{5002, 30}}},
        {3, {}},
        {4, {}},
        {5, {{5001, 12}, {5002, 30}, {8589934597, 7}}},
        {6, {}},
        {20, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FriendsOf(c.island), c.friends) << "island " << c.island;
    EXPECT_TRUE(MapDataManager::Instance()->IsShipDataGot());
    // Ids run from 1 to 20. Outside that range the result is null, while a known island without
    // friends has an empty list.
    EXPECT_EQ(MapDataManager::Instance()->GetFriendData(0), nullptr);
    EXPECT_EQ(MapDataManager::Instance()->GetFriendData(21), nullptr);
    EXPECT_EQ(MapDataManager::Instance()->GetIslandDataArr()->size(), 20u);
}

TEST_F(MapDataTest, CountingStopsAtTheFirstMissingElementAndIgnoresOddMembers) {
    // Island 3 has a null between two friends, so only the first is kept and uid 7 is dropped. The
    // key "x" is no number and "21" lies above the 20 islands; neither may disturb the other
    // members.
    Replies({{{"ret", 0},
              {"friend",
               {{"3", {{{"uid", 5}, {"star", 30}}, nullptr, {{"uid", 7}, {"star", 2}}}},
                {"4", {{{"star", 9}}}},
                {"x", {{{"uid", 1}, {"star", 1}}}},
                {"21", {{{"uid", 1}, {"star", 1}}}}}}}});
    Open();
    EXPECT_EQ(FriendsOf(3), (Friends{{5, 30}}));
    EXPECT_EQ(FriendsOf(4), (Friends{{0, 9}}));  // a missing uid reads 0
    EXPECT_EQ(FriendsOf(1), Friends{});
}

TEST_F(MapDataTest, TheTableIsFetchedOncePerRun) {
    Open();
    Open();
    // The second opening finds the accepted table and sends no request.
    EXPECT_EQ(Calls("bigMap/getData"), 1);
    EXPECT_EQ(FriendsOf(1), (Friends{{5001, 12}}));
}

TEST_F(MapDataTest, ARefusedReplyIsAskedAgainAtTheNextOpening) {
    const nlohmann::ordered_json good{{"ret", 0}, {"friend", {{"2", {{{"uid", 9}, {"star", 3}}}}}}};
    struct Case {
        const char* name;
        nlohmann::ordered_json refused;
    };
    // A non-zero code refuses the reply, and so does a missing one, even when a friend table comes
    // with it.
    const Case cases[] = {{"code", {{"ret", 17}}}, {"no code", {{"friend", {{"2", {{{"uid", 1}}}}}}}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The manager is a singleton, so without the reset the second case would start with the
        // table accepted in the first.
        MapDataManager::Reset();
        // Rewinds the script so that the refused reply comes first again.
        next_ = 0;
        // The call count keeps growing across the cases, so only the difference is compared.
        const int before = Calls("bigMap/getData");
        Replies({c.refused, good});
        Open();
        EXPECT_FALSE(MapDataManager::Instance()->IsShipDataGot());
        EXPECT_EQ(FriendsOf(2), Friends{});
        Open();
        EXPECT_EQ(Calls("bigMap/getData") - before, 2);
        EXPECT_EQ(FriendsOf(2), (Friends{{9, 3}}));
    }
}

TEST_F(MapDataTest, AHigherIslandCountRebuildsTheRecordsAndAsksAgain) {
    Open();
    ASSERT_EQ(FriendsOf(1).size(), 1u);
    // Installed after the first opening, which therefore still used the devserver's table. The new
    // reply names island 22 only.
    Replies({{{"ret", 0}, {"friend", {{"22", {{{"uid", 3}, {"star", 1}}}}}}}});
    user_->maxIslandId = 25;
    Open();
    EXPECT_EQ(Calls("bigMap/getData"), 2);
    // The friend held before is gone: the rebuilt records start empty and the new reply has
    // nothing for island 1.
    EXPECT_EQ(FriendsOf(1), Friends{});
    EXPECT_EQ(FriendsOf(22), (Friends{{3, 1}}));
    EXPECT_EQ(MapDataManager::Instance()->GetIslandDataArr()->size(), 25u);
}

TEST_F(MapDataTest, ARequestBeforeInitialisingLogsAndSendsNothing) {
    Run(MapDataManager::Instance()->RequestServerMapData());
    EXPECT_EQ(Calls("bigMap/getData"), 0);
    EXPECT_EQ(Logged("MapDataManager has not initialized!"), 1);
}

TEST_F(MapDataTest, ThemeOfAnIslandClampsTheIdToTheOpenIslands) {
    // Themes hold five islands, so 6 opens theme 2 and 16 opens theme 4. Id 0 is raised to 1, and
    // 21 or 500 is lowered to 20.
    const std::pair<int, int> cases[] = {{0, 1}, {1, 1}, {5, 1}, {6, 2}, {16, 4}, {20, 4}, {21, 4}, {500, 4}};
    for (auto [island, theme] : cases) EXPECT_EQ(MapUtil::GetSceneNumFromIslandNum(island), theme) << island;
    user_->maxIslandId = 8;
    // With eight islands open, 20 becomes 8, which lies in theme 2.
    EXPECT_EQ(MapUtil::GetSceneNumFromIslandNum(20), 2);
}

// An empty component that gives the templates a type to be found by.
class Item final : public engine::Component {};

TEST_F(MapDataTest, DuplicateComponentToArrayFillsUpToTheLimit) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* templ = engine::GameObject::Create("Template", &parent->transform());
    templ->AddComponent<Item>();
    templ->transform().set_localPosition({4, 5, 0});
    std::vector<Item*> items;
    std::vector<int> created;
    // Three slots with a limit of 2: slots 0 and 1 are filled and reported to the callback, and
    // slot 2 stays null.
    MapUtil::DuplicateComponentToArray<Item>(
        items, 3, *templ, "Head#", [&created](int slot, Item*) { created.push_back(slot); }, 2);
    ASSERT_EQ(items.size(), 3u);
    ASSERT_NE(items[0], nullptr);
    ASSERT_NE(items[1], nullptr);
    EXPECT_EQ(items[2], nullptr);
    EXPECT_EQ(created, (std::vector<int>{0, 1}));
    EXPECT_EQ(items[1]->gameObject().name(), "Head#1");
    EXPECT_EQ(items[1]->transform().parent(), &parent->transform());
    // The template stands at x = 4, so 0 shows that the copy's position is reset and not
    // inherited.
    EXPECT_EQ(items[1]->transform().localPosition().x, 0);
    engine::Destroy(parent);
}

TEST_F(MapDataTest, DuplicateItemGrowsThePoolByOne) {
    engine::GameObject* parent = engine::GameObject::Create("Parent");
    engine::GameObject* templ = engine::GameObject::Create("Template", &parent->transform());
    templ->AddComponent<Item>();
    templ->SetActive(false);
    std::vector<Item*> pool;
    int made = 0;
    auto count = [&made](Item*) { ++made; };
    Item* first = MapUtil::DuplicateItem<Item>(pool, *templ, 0, count, 0.65f);
    // Slot 0 is already filled, so the same item comes back and the callback does not run; three
    // calls therefore count two creations.
    EXPECT_EQ(MapUtil::DuplicateItem<Item>(pool, *templ, 0, count, 0.65f), first);
    MapUtil::DuplicateItem<Item>(pool, *templ, 1, count, 0.65f);
    EXPECT_EQ(made, 2);
    EXPECT_EQ(pool.size(), 2u);
    // The template was switched off, so the copy has to be activated explicitly.
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(first->transform().localScale().x, 0.65f);
    engine::Destroy(parent);
}

}  // namespace
}  // namespace game::map::test
