// The head, island-visit and card-option records a head tap carries: owners, browsing
// the player's own completed islands, and a card's stars for other players only.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/IslandData.h"
#include "core/PlayerBaseData.h"
#include "core/UserData.h"
#include "core/UserId.h"
#include "state/Global.h"
#include "ui/CheckIslandInfo.h"

namespace game::test {
namespace {

// Checks the records a head tap carries against a local player whose Uid is 5. SetUp puts fresh
// user and island data into the process-wide Global pointers, and the records take the local
// player and the completed islands from there, so a test steers a record by writing to Global
// first. Player builds the other side: a player with any Uid, named "P" plus that Uid. TearDown
// installs new objects again, so no Uid or island number reaches a later test.
class CheckIslandInfoTest : public ::testing::Test {
protected:
    void SetUp() override {
        Global::userData = std::make_shared<UserData>();
        Global::userData->BaseData()->Uid = 5;
        Global::islandData = std::make_shared<IslandData>();
    }
    void TearDown() override {
        Global::userData = std::make_shared<UserData>();
        Global::islandData = std::make_shared<IslandData>();
    }
    static std::shared_ptr<PlayerBaseData> Player(UserId uid, std::int32_t stars) {
        auto p = std::make_shared<PlayerBaseData>();
        p->Uid = uid;
        p->Name = "P" + std::to_string(uid);
        p->StarNum = stars;
        return p;
    }
};

TEST_F(CheckIslandInfoTest, AHeadInfoAlwaysHasAPlayer) {
    EXPECT_NE(UserHeadInfo().BaseData, nullptr);
    EXPECT_NE(UserHeadInfo(nullptr).BaseData, nullptr);
    EXPECT_EQ(UserHeadInfo(Player(9, 1)).Uid(), 9);
}

TEST_F(CheckIslandInfoTest, ACardsStarsReachOtherPlayersHeadsOnly) {
    UserHeadInfo other(Player(9, 1));
    other.Refresh(40);
    EXPECT_EQ(other.BaseData->StarNum, 40);
    // Uid 5 is the local player's own, so Refresh(40) leaves the 3 stars alone, while the head of
    // player 9 took the 40.
    UserHeadInfo self(Player(5, 3));
    self.Refresh(40);
    EXPECT_EQ(self.BaseData->StarNum, 3);
}

TEST_F(CheckIslandInfoTest, OwnersFromTheHeadOrThePlayer) {
    int entered = 0, left = 0;
    CheckIslandInfo visit([&] { ++entered; }, [&] { ++left; });
    EXPECT_EQ(visit.BaseData, nullptr);  // no owner until parsed
    EXPECT_EQ(visit.Uid(), 0);
    UserHeadInfo head(Player(9, 12));
    visit.ParseBase(head);
    EXPECT_EQ(visit.Uid(), 9);
    EXPECT_EQ(visit.Name(), "P9");
    EXPECT_EQ(visit.StarNum(), 12);
    // ParseBase leaves the two constructor callbacks in place; calling each once brings the sum to
    // 2.
    visit.CheckJumpInfo.showIslandAction();
    visit.CheckJumpInfo.closeIslandAction();
    EXPECT_EQ(entered + left, 2);

    // Turning the record to the local player also empties both callbacks, so they must be tested
    // before a call from here on.
    visit.ParseSelfBase();
    EXPECT_EQ(visit.Uid(), 5);
    EXPECT_FALSE(visit.CheckJumpInfo.showIslandAction);
    EXPECT_FALSE(visit.CheckJumpInfo.closeIslandAction);

    CheckIslandInfo fromHead(head);
    EXPECT_EQ(fromHead.Uid(), 9);
    EXPECT_EQ(fromHead.islandID, 0);
    // A number builds a record for the local player's own island, whereas a head gives its player
    // and island 0.
    CheckIslandInfo own(3);
    EXPECT_EQ(own.Uid(), 5);
    EXPECT_EQ(own.islandID, 3);
}

TEST_F(CheckIslandInfoTest, OnlyCompletedIslandsAreBrowsed) {
    Global::islandData->islandId = 4;  // islands 1 to 3 are done
    CheckIslandInfo own(1);
    std::vector<int> seen{own.islandID};
    EXPECT_FALSE(own.CanCheckPrevious());
    own.PreviousIsland();
    EXPECT_EQ(own.islandID, 1);
    while (own.CanCheckNext()) {
        own.NextIsland();
        seen.push_back(own.islandID);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    // At the last completed island a further step changes nothing, just as PreviousIsland left
    // island 1 in place.
    own.NextIsland();
    EXPECT_EQ(own.islandID, 3);
    EXPECT_TRUE(own.CanCheckPrevious());
    own.PreviousIsland();
    EXPECT_EQ(own.islandID, 2);
    EXPECT_FALSE(CheckIslandInfo(0).CanCheckNext());  // not an island
}

}  // namespace
}  // namespace game::test
