// The leaderboards against the devserver on the virtual clock: one "rank/get/" per board
// and type, the clamps, dropped second requests, failures that keep the rows, friend rows
// sharing the friend's record, the friends board after a friend-list change, the own row
// moved after a star change, and the union boards read from the union rankings.

#include <string>
#include <tuple>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/PlayerBaseData.h"

#include "features/social/FriendData.h"
#include "features/social/FriendMgr.h"
#include "features/rank/LeaderboardMgr.h"
#include "features/union/rank/UnionRank.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "interface.pb.h"
#include "struct.pb.h"

namespace game::test {
namespace {

constexpr int kPlayer = 500;

// Signs the player in with 300 stars and adds the manager as a component, so its Awake and
// listeners run as they do in the client.
class LeaderboardMgrTest : public UnionTest {
protected:
    void SetUp() override {
        UnionTest::SetUp();
        SignIn(kPlayer);
        user_->Star()->set_RealValue(300);
        board_ = managers_->AddComponent<LeaderboardMgr>();
        // Counts the friend refresh events, so a test can tell how many friend records a board
        // reply touched.
        EventCenter::AddListener(EventNames::RefreshFriendStatus, [this] { ++refreshed_; }, this);
    }

    void LoadFriends() {
        friends_->StartRoutine(friends_->RequestFriendBaseData(0));
        // The frames come before the wait because the requesting flag also reads false while no
        // request has begun.
        Frames(2);
        RunUntil([&] { return !friends_->IsRequestingFriendList(); });
    }

    std::vector<std::string> TypesAsked() const {
        std::vector<std::string> out;
        for (const auto& call : api_->Calls(LeaderboardMgr::RankPath)) out.push_back(call.Field("type").value_or(""));
        return out;
    }

    // Asks for a board and runs until its callback.
    std::vector<int> Fetch(int tab) {
        // The list is shared with the callback, so a callback that comes after the wait has ended
        // still writes to live memory. The board must need an update: a dropped request never
        // calls back and the wait would find nothing.
        auto got = std::make_shared<std::vector<int>>();
        board_->RequestStarData(tab, [got](int i) { got->push_back(i); });
        RunUntil([&] { return !got->empty(); });
        // A few more frames let a second, unwanted callback show up in the returned list.
        Frames(3);
        return *got;
    }

    LeaderboardMgr* board_ = nullptr;
    int refreshed_ = 0;
};

TEST_F(LeaderboardMgrTest, EachBoardAsksItsTypeOnceAndTheIndexIsClamped) {
    // The callback receives the clamped index, not the one passed in: -1 comes back as 0 and 5 as
    // 2.
    EXPECT_EQ(Fetch(-1), std::vector<int>{0});
    EXPECT_EQ(Fetch(1), std::vector<int>{1});
    EXPECT_EQ(Fetch(5), std::vector<int>{2});
    EXPECT_EQ(TypesAsked(), (std::vector<std::string>{"global", "local", "friend"}));
    // A fetched board is not asked again; no callback either.
    int calls = 0;
    board_->RequestStarData(0, [&](int) { ++calls; });
    // Long enough for a wrongly sent request to be answered and counted.
    Frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(api_->Calls(LeaderboardMgr::RankPath).size(), 3u);
    EXPECT_EQ(board_->GetStarItemDataList(-1).size(), 11u);  // ten players and the player
    EXPECT_EQ(board_->GetStarItemDataList(9).size(), 5u);
    // Equal addresses show that both indexes read one list and that the getter returns no copy.
    EXPECT_EQ(&board_->GetStarItemDataList(-1), &board_->GetStarItemDataList(0));
}

// The second call is made before any frame runs, so it can be dropped only if the first call marks
// the board at once.
TEST_F(LeaderboardMgrTest, ASecondRequestInFlightIsDroppedWithoutItsCallback) {
    std::vector<std::string> seen;
    board_->RequestStarData(0, [&](int) { seen.push_back("first"); });
    board_->RequestStarData(0, [&](int) { seen.push_back("second"); });
    EXPECT_TRUE(board_->IsRequesting(0, 0));
    RunUntil([&] { return !seen.empty(); });
    // Keeps running after the first callback, so a late second one would be seen.
    Frames(30);
    EXPECT_EQ(seen, std::vector<std::string>{"first"});
    EXPECT_EQ(api_->Calls(LeaderboardMgr::RankPath).size(), 1u);
    EXPECT_FALSE(board_->IsRequesting(0, 0));
    EXPECT_FALSE(board_->NeedReqeustData(0, 0));
}

TEST_F(LeaderboardMgrTest, TheOwnRankAndItsText) {
    struct Case {
        int self;
        const char* text;
    };
    // The values sit on both sides of the limits: 1 and 999 are the outermost ranks shown as
    // numbers, while 0, -3 and 1000 fall outside. The stored rank stays as the server sent it;
    // only the text changes.
    for (const Case& c : std::vector<Case>{{0, "1000+"}, {999, "999"}, {1000, "1000+"}, {1, "1"}, {-3, "1000+"}}) {
        SCOPED_TRACE(c.self);
        ASSERT_EQ(PostDev("/dev/rank/set", R"({"type": "local", "self": )" + std::to_string(c.self) + "}"), 200);
        // A default board needs an update again; without this, every fetch after the first would
        // be dropped.
        board_->StarData(1) = {};
        Fetch(1);
        EXPECT_EQ(board_->GetSelfRank(0, 1), c.self);
        EXPECT_EQ(LeaderboardMgr::SelfRankText(board_->GetSelfRank(0, 1)), c.text);
    }
    // A board that was never answered holds rank 1000 and so reads like an unranked player.
    EXPECT_EQ(LeaderboardMgr::SelfRankText(LeaderboradData{}.SelfRank), "1000+");
}

TEST_F(LeaderboardMgrTest, AFailedReplyKeepsRowsAndRankAndStillCallsBack) {
    Fetch(0);
    // Copies the row pointers, so the later comparison demands the very same row objects and not
    // just equal contents.
    const auto rows = board_->GetStarItemDataList(0);
    const int self = board_->GetSelfRank(0, 0);
    ASSERT_FALSE(rows.empty());
    struct Case {
        const char* what;
        std::function<void()> fault;
    };
    // The cases reach the same branch in different ways: a decoded reply with an error code, a
    // failed post, and a body that does not decode.
    const std::vector<Case> cases = {
        {"a non-zero ret", [&] { ASSERT_EQ(PostDev("/dev/rank/set", R"({"type": "global", "ret": 5})"), 200); }},
        {"no reply", [&] { api_->Inject(LeaderboardMgr::RankPath, devserver::Fault::Status(500), 2); }},
        {"an undecodable reply", [&] { api_->Corrupt(LeaderboardMgr::RankPath, devserver::ReplyFault::GarbageProto, 2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.fault();
        // A failed reply clears this mark too, so each case has to raise it by hand to get a
        // request out.
        board_->StarData(0).NeedUpdate = true;
        EXPECT_EQ(Fetch(0), std::vector<int>{0});
        EXPECT_EQ(board_->GetStarItemDataList(0), rows);
        EXPECT_EQ(board_->GetSelfRank(0, 0), self);
        EXPECT_FALSE(board_->IsRequesting(0, 0));
        EXPECT_FALSE(board_->NeedReqeustData(0, 0));
    }
}

TEST_F(LeaderboardMgrTest, FriendRowsShareTheFriendsRecordAndRaiseItsRefresh) {
    LoadFriends();
    auto bruno = friends_->GetFriendByUid(1002);
    ASSERT_TRUE(bruno);
    // Drops the events raised while the friends were loading, leaving only those from the board
    // reply.
    refreshed_ = 0;
    Fetch(0);
    const auto& rows = board_->GetStarItemDataList(0);
    std::shared_ptr<LeaderboardItemData> brunoRow, stranger;
    for (const auto& row : rows) {
        if (row->BaseData->Uid == 1002) brunoRow = row;
        if (row->BaseData->Uid == 9001) stranger = row;
    }
    ASSERT_TRUE(brunoRow && stranger);
    // Compares pointers: the row uses the friend's own record, which is why the stars in the reply
    // reach the friend below.
    EXPECT_EQ(brunoRow->BaseData, bruno->BaseData());
    EXPECT_EQ(brunoRow->familyName, bruno->familyName());
    EXPECT_EQ(brunoRow->familyIcon, bruno->familyIcon());
    EXPECT_EQ(bruno->BaseData()->StarNum, 7600);  // the reply's stars
    EXPECT_EQ(refreshed_, 2);                      // Ada and Bruno
    // Someone who is not a friend has no record to share, so name and family come from the reply.
    EXPECT_EQ(stranger->familyName, "Coral");
    EXPECT_EQ(stranger->familyIcon, 2);
    EXPECT_EQ(stranger->BaseData->Name, "Marlin");
    EXPECT_EQ(stranger->rank, 1);
    // A copy shares the base data.
    EXPECT_EQ(stranger->GetClone()->BaseData, stranger->BaseData);
}

TEST_F(LeaderboardMgrTest, TheFriendsBoardNeedsAnUpdateAfterTheFriendListChanged) {
    Fetch(0);
    // With both boards fetched, neither needs an update, so the event alone accounts for the
    // change that follows.
    Fetch(2);
    EXPECT_FALSE(board_->NeedReqeustData(0, 2));
    EventCenter::Invoke(EventNames::FriendListChanged);
    EXPECT_TRUE(board_->NeedReqeustData(0, 2));
    EXPECT_FALSE(board_->NeedReqeustData(0, 0));
    // The request goes out only because the event raised the mark; the type list then shows a
    // second "friend".
    Fetch(2);
    EXPECT_EQ(TypesAsked(), (std::vector<std::string>{"global", "friend", "friend"}));
    // Not heard while disabled.
    board_->set_enabled(false);
    // The mark is down since the last fetch, so it would rise here if the listener were still
    // active.
    EventCenter::Invoke(EventNames::FriendListChanged);
    EXPECT_FALSE(board_->NeedReqeustData(0, 2));
    board_->set_enabled(true);
}

// Rows A 500, B 400, P 300 (the player), C 200, D 100 and the player's new stars.
TEST_F(LeaderboardMgrTest, UpdateSelfStarsMovesTheOwnRow) {
    struct Case {
        int stars;
        std::vector<std::string> order;
        std::vector<int> starsAfter;
        int selfRank;
    };
    // For 600 stars the first row not above it is A at index 0, so P takes rank 1 while A and B
    // each drop by one. For 250 it is C at index 3, which becomes 2 once P is taken out, so P
    // stays where it is.
    const std::vector<Case> cases = {
        {450, {"A", "P", "B", "C", "D"}, {500, 450, 400, 200, 100}, 2},
        {400, {"A", "P", "B", "C", "D"}, {500, 400, 400, 200, 100}, 2},  // ahead of equal stars
        {600, {"P", "A", "B", "C", "D"}, {600, 500, 400, 200, 100}, 1},
        {250, {"A", "B", "P", "C", "D"}, {500, 400, 250, 200, 100}, 3},  // C's place is the own one
        {300, {"A", "B", "P", "C", "D"}, {500, 400, 300, 200, 100}, 3},
        {150, {"A", "B", "C", "P", "D"}, {500, 400, 200, 150, 100}, 4},
        {100, {"A", "B", "C", "P", "D"}, {500, 400, 200, 100, 100}, 4},
        {50, {"A", "B", "P", "C", "D"}, {500, 400, 50, 200, 100}, 3},  // below every row: in place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        auto& board = board_->StarData(1);
        board.ItemDataList.clear();
        // Set by hand because a run that leaves the own row in place does not write the rank;
        // those cases expect this 3 to survive.
        board.SelfRank = 3;
        int rank = 0;
        // Rows are built anew for each case, since a run changes stars, ranks and order in place.
        for (auto [name, uid, stars] : std::vector<std::tuple<const char*, int, int>>{
                 {"A", 1, 500}, {"B", 2, 400}, {"P", kPlayer, 300}, {"C", 3, 200}, {"D", 4, 100}}) {
            auto row = std::make_shared<LeaderboardItemData>();
            row->BaseData = std::make_shared<PlayerBaseData>(uid, name, "");
            row->BaseData->StarNum = stars;
            row->rank = ++rank;
            board.ItemDataList.push_back(row);
        }
        // A count below every row only changes the own row's stars: back to 300 after it.
        user_->Star()->set_RealValue(-1);
        // This run also leaves -1 as the last seen count, so the next call cannot stop at the
        // check for unchanged stars, whatever the case before was.
        board_->UpdateSelfStars();
        board.ItemDataList[2]->ResetStarNum(300);
        user_->Star()->set_RealValue(c.stars);
        board_->UpdateSelfStars();
        std::vector<std::string> order;
        std::vector<int> starsAfter, ranks;
        for (const auto& row : board.ItemDataList) {
            order.push_back(row->BaseData->Name);
            starsAfter.push_back(row->BaseData->StarNum);
            ranks.push_back(row->rank);
        }
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(starsAfter, c.starsAfter);
        // The ranks stay gapless whichever way the own row moves, because every passed row shifts
        // by exactly one.
        EXPECT_EQ(ranks, (std::vector<int>{1, 2, 3, 4, 5}));
        EXPECT_EQ(board.SelfRank, c.selfRank);
        EXPECT_EQ(board_->SelfStar(), c.stars);
    }
}

TEST_F(LeaderboardMgrTest, ABoardWithoutThePlayerIsLeftAloneAndTheSameStarsDoNothing) {
    auto& board = board_->StarData(0);
    auto row = std::make_shared<LeaderboardItemData>();
    row->BaseData = std::make_shared<PlayerBaseData>(1, "A", "");
    row->BaseData->StarNum = 10;
    row->rank = 1;
    board.ItemDataList = {row};
    // Row A, with 10 stars, would give a target at index 0, but no row carries the player's uid,
    // so nothing moves.
    user_->Star()->set_RealValue(900);
    board_->UpdateSelfStars();
    EXPECT_EQ(board.ItemDataList, std::vector<std::shared_ptr<LeaderboardItemData>>{row});
    EXPECT_EQ(row->BaseData->StarNum, 10);
    EXPECT_EQ(board.SelfRank, 1000);
    // The new count is remembered even though no board had a row to change.
    EXPECT_EQ(board_->SelfStar(), 900);
}

TEST_F(LeaderboardMgrTest, TheUnionBoardsReadTheUnionRankingsOwnLists) {
    Login(1002, 2);
    std::vector<int> seen;
    CoroutineProxy::Start(board_->RequestUnionData(7, [&](int i) { seen.push_back(i); }));
    // Checked before any frame runs: the routine has to mark the board ahead of its first wait.
    EXPECT_TRUE(board_->IsRequesting(1, 1));
    // Any first tab other than 0 means the union boards, and 9 is clamped to 1, so this reads the
    // same board.
    EXPECT_TRUE(board_->IsRequesting(3, 9));
    RunUntil([&] { return !seen.empty(); });
    EXPECT_EQ(seen, std::vector<int>{1});
    // The same address means the board shows the ranking's own list and no copy of it.
    EXPECT_EQ(&board_->GetUnionItemDataList(1), GetUnionRank().GetStarRankList().get());
    EXPECT_EQ(board_->GetSelfRank(1, 1), 3);
    EXPECT_FALSE(board_->NeedReqeustData(1, 1));
    // A second run of a fetched board ends at once.
    CoroutineProxy::Start(board_->RequestUnionData(1, [&](int i) { seen.push_back(i); }));
    Frames(30);
    EXPECT_EQ(seen, std::vector<int>{1});
    // -4 is clamped to 0, the contribution board, which has its own marks and is still unfetched.
    CoroutineProxy::Start(board_->RequestUnionData(-4, [&](int i) { seen.push_back(i); }));
    RunUntil([&] { return seen.size() == 2; });
    EXPECT_EQ(seen.back(), 0);
    EXPECT_EQ(&board_->GetUnionItemDataList(0), GetUnionRank().GetCtbRankList().get());
    EXPECT_EQ(board_->GetSelfRank(1, 0), GetUnionRank().CtbRank());
    const auto calls = api_->Calls("family/rank");
    // Three runs were started but only two posts went out, since the repeated one ended at the
    // update mark.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Field("type"), "star");
    EXPECT_EQ(calls[1].Field("type"), "ctb");
    EXPECT_EQ(calls[0].Field("history"), "77");
}

}  // namespace
}  // namespace game::test
