// The union rankings against the devserver: the star and contribution replies with and
// without the own union, last season's ranking, the past places' text and its weekly
// request, and failures that change nothing.

#include <string>
#include <vector>

#include "core/CoroutineProxy.h"
#include "features/union/rank/UnionRank.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "interface.pb.h"
#include "state/NewDays.h"

namespace game::test {
namespace {

// Each test logs in, shapes the devserver's next replies with Set where the defaults don't fit,
// drives one ranking request to its end with Run, and then reads the model. Listeners are
// registered with the fixture as owner and capture locals of the test by reference, so a test
// removes them before it returns.
class UnionRankTest : public UnionTest {
protected:
    void SetUp() override {
        UnionTest::SetUp();
        // Every template starts with a different word, so a result shows which key was chosen as
        // well as which number went into it.
        texts_["UI.union.rank.top"] = "top {0} {1}";
        texts_["UI.union.rank.topCtb1"] = "ctb1 {0}";
        texts_["UI.union.rank.topStar1"] = "star1 {0}";
        texts_["UI.union.rank.topCtb2"] = "ctb2 {0}";
        texts_["UI.union.rank.topStar2"] = "star2 {0}";
    }

    // The "type" in the body picks the ranking whose reply is changed. A failed ASSERT in a helper
    // returns from the helper only, so the test itself would run on with the server's old
    // settings.
    void Set(const std::string& body) { ASSERT_EQ(PostDev("/dev/rank/set", body), 200); }

    // Runs a ranking routine to its end.
    void Run(engine::Routine routine) {
        // The flag is shared because the wrapper coroutine and this frame both need it: the
        // coroutine can still write to it if Run has already returned.
        auto done = std::make_shared<bool>(false);
        // The lambda captures nothing and takes both values as parameters. Parameters are moved
        // into the coroutine's own frame, whereas captures would stay in the lambda object, which
        // ends with Run.
        auto wrap = [](engine::Routine r, std::shared_ptr<bool> flag) -> engine::Routine {
            co_await std::move(r);
            *flag = true;
        };
        CoroutineProxy::Start(wrap(std::move(routine), done));
        RunUntil([&] { return *done; });
    }

    // Reduces a list to its names in list order, so one comparison checks the order, the size and
    // the members together.
    static std::vector<std::string> Names(const UnionInfoList& list) {
        std::vector<std::string> out;
        for (const auto& row : list) out.push_back(row->Name);
        return out;
    }

    // Looked up on each call, so a test holds no reference from before its Login.
    UnionRank& Rank() { return GetUnionRank(); }
};

TEST_F(UnionRankTest, AStarReplyIsSortedWithAUnionAndBuildsTheOwnRow) {
    Login(1002, 2);
    int events = 0;
    // The listener compares its arguments with the getters while the event runs, which requires
    // the model to be fully updated before it notifies anyone.
    Rank().OnStarRankListChangedEvent.Add(this, [&](const auto& own, const auto& list) {
        ++events;
        EXPECT_EQ(own, Rank().MyStarRank());
        EXPECT_EQ(list, Rank().GetStarRankList());
    });
    // Only the address is kept. The request must refill this same list, so that whoever already
    // holds it sees the new rows.
    const auto* listBefore = Rank().GetStarRankList().get();
    Run(Rank().RequestStarRankData());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Rank().GetStarRankList().get(), listBefore);  // refilled in place
    // The server sends Reef before Tide, as the next test shows; with an own union the list is
    // sorted and the two change places.
    EXPECT_EQ(Names(*Rank().GetStarRankList()), (std::vector<std::string>{"Coral", "Kelp", "Tide", "Reef", "Lagoon"}));
    const auto& own = *Rank().MyStarRank();
    EXPECT_EQ(own.UnionId, 77);
    EXPECT_EQ(own.TotalStars, 5000);
    EXPECT_EQ(own.Rank, 3);
    EXPECT_EQ(own.Level, 2);
    EXPECT_EQ(Rank().StarRank(), 3);
    const auto calls = api_->Calls("family/rank");
    ASSERT_EQ(calls.size(), 1u);
    // The request carries the own union's id as "history"; a player without a union sends "0".
    EXPECT_EQ(calls[0].Field("history"), "77");
    EXPECT_EQ(calls[0].Field("type"), "star");
    Rank().OnStarRankListChangedEvent.Remove(this);
    EXPECT_EQ(Rank().OnStarRankListChangedEvent.Count(), 0u);
}

// The own rows are still objects here, with union id 0, so callers can read them without a null
// check.
TEST_F(UnionRankTest, WithoutAUnionTheStarListKeepsTheServersOrder) {
    Login(1002, 0, 0);
    Run(Rank().RequestStarRankData());
    EXPECT_EQ(api_->Calls("family/rank").at(0).Field("history"), "0");
    EXPECT_EQ(Names(*Rank().GetStarRankList()), (std::vector<std::string>{"Coral", "Kelp", "Reef", "Tide", "Lagoon"}));
    EXPECT_EQ(Rank().MyStarRank()->UnionId, 0);
    EXPECT_EQ(Rank().MyCtbRank()->UnionId, 0);
}

// The list length decides where the own stars come from: at 299 rows the union record's 900 is
// used, at 300 rows the reply's 5000. The star list itself gains no row in either case, unlike the
// off-season contribution list.
TEST_F(UnionRankTest, TheOwnStarsOfAMissingOwnUnionCountOnlyInShortLists) {
    Login(1002, 2);
    struct Case {
        int rows;
        int ownStars;  // the own union record has 900, `mine` 5000
    };
    for (const Case& c : std::vector<Case>{{299, 900}, {300, 5000}}) {
        SCOPED_TRACE(c.rows);
        Set(R"({"type": "star", "rows": )" + std::to_string(c.rows) + "}");
        Run(Rank().RequestStarRankData());
        EXPECT_EQ(Rank().GetStarRankList()->size(), static_cast<std::size_t>(c.rows));
        EXPECT_EQ(Rank().MyStarRank()->TotalStars, c.ownStars);
        EXPECT_EQ(Rank().GetStarRankList()->front()->TotalStars, 900000);
    }
}

TEST_F(UnionRankTest, AContributionReplySetsTheSeasonAndTheOwnRow) {
    Login(1002, 2);
    struct Case {
        const char* body;
        bool seasonOn;
        std::size_t rows;
        bool ownAppended;
        int ownContribution;
        int ownRank;
    };
    // Off-season, 299 rows leave room for the own union, which becomes row 300 and takes that
    // place. With 300 rows nothing is appended, the score stays at the reply's 80 and the place
    // reads 1000. A place given by the reply wins over the position: with "mineRank" 7 the own
    // union sits in row 4 but is placed 7th.
    const std::vector<Case> cases = {
        // While the season runs the reply's own score and place count, -1 too.
        {R"({"type": "ctb"})", true, 3, false, 80, -1},
        // Off-season a missing own union is appended and placed by its position.
        {R"({"type": "ctb", "isOn": 0})", false, 4, true, 1200, 4},
        {R"({"type": "ctb", "isOn": 2})", false, 4, true, 1200, 4},
        {R"({"type": "ctb", "isOn": 0, "rows": 299})", false, 300, true, 1200, 300},
        {R"({"type": "ctb", "isOn": 0, "rows": 300})", false, 300, false, 80, 1000},
        {R"({"type": "ctb", "isOn": 0, "rows": 3, "mineRank": 7})", false, 4, true, 1200, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        // Settings such as "rows" and "isOn" would otherwise carry over from one case into the
        // next.
        ASSERT_EQ(PostDev("/dev/rank/reset", "{}"), 200);
        Set(c.body);
        Run(Rank().RequestCtbRankData());
        EXPECT_EQ(union_->IsSeasonRankOn, c.seasonOn);
        const auto& list = *Rank().GetCtbRankList();
        EXPECT_EQ(list.size(), c.rows);
        // Compares pointers: the appended row must be the player's own union object itself and not
        // a copy of it. The empty check comes first because back() on an empty vector is
        // undefined.
        EXPECT_EQ(!list.empty() && list.back() == UnionData::Instance()->MyData, c.ownAppended);
        EXPECT_EQ(Rank().MyCtbRank()->Contribution, c.ownContribution);
        EXPECT_EQ(Rank().CtbRank(), c.ownRank);
        EXPECT_EQ(Rank().MyCtbRank()->UnionId, 77);
        EXPECT_EQ(Rank().LastSeasonRank, 5);
        // The value is the time left in seconds, here three days. It shrinks while the test runs,
        // hence the tolerance of two seconds.
        EXPECT_NEAR(static_cast<double>(UnionRank::SeasonExpireTime()), 3 * 86400.0, 2.0);
        EXPECT_EQ(union_->SeasonExpireTime(), UnionRank::SeasonExpireTime());
    }
}

TEST_F(UnionRankTest, AContributionReplyWithoutMineBuildsNoOwnRow) {
    Login(1002, 2);
    Run(Rank().RequestCtbRankData());
    ASSERT_EQ(Rank().CtbRank(), -1);
    // Each value differs from the first reply's outcome, so what was applied can be told apart:
    // the last season's place goes from 5 to 0, while the 2 in "mineRank" must not show up because
    // "mine" is missing.
    Set(R"({"type": "ctb", "mine": false, "lastRank": 0, "isOn": 1, "mineRank": 2})");
    int events = 0;
    Rank().OnCtbRankListChangedEvent.Add(this, [&](const auto&, const auto&) { ++events; });
    Run(Rank().RequestCtbRankData());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Rank().GetCtbRankList()->size(), 3u);
    EXPECT_EQ(Rank().CtbRank(), -1);  // kept from the earlier reply
    EXPECT_EQ(Rank().RankCtbNum(), 0);
    EXPECT_EQ(Rank().LastSeasonRank, 0);
    Rank().OnCtbRankListChangedEvent.Remove(this);
}

TEST_F(UnionRankTest, AFailedRankingChangesNothing) {
    Login(1002, 2);
    Run(Rank().RequestStarRankData());
    // A copy is needed because the model refills its list in place; a reference would be compared
    // with itself and match whatever happened.
    const auto before = *Rank().GetStarRankList();
    int events = 0;
    Rank().OnStarRankListChangedEvent.Add(this, [&](const auto&, const auto&) { ++events; });
    Set(R"({"type": "star", "ret": 120017})");  // no code passes here, not even this one
    Run(Rank().RequestStarRankData());
    // The second kind of failure: the first reply was readable and carried an error code, this one
    // cannot be decoded at all.
    api_->Corrupt("family/rank", devserver::ReplyFault::GarbageProto);
    Run(Rank().RequestStarRankData());
    EXPECT_EQ(events, 0);
    EXPECT_EQ(*Rank().GetStarRankList(), before);
    Rank().OnStarRankListChangedEvent.Remove(this);
}

TEST_F(UnionRankTest, LastSeasonsRankingKeepsTheReplyOrder) {
    Login(1002, 2);
    int events = 0;
    auto& reward = GetUnionRewardRank();
    reward.OnRankRewardListChangedEvent.Add(this, [&](const auto&, const auto&) { ++events; });
    // The own row exists before any reply and says it is not ranked.
    EXPECT_EQ(reward.MyRewardRank()->Rank, UnionInfoData::NotRanked);
    Run(reward.RequestRewardRankData());
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Names(*reward.GetRewardRankList()), (std::vector<std::string>{"Coral", "Kelp", "Tide", "Reef"}));
    EXPECT_EQ(reward.MyRewardRank()->Rank, 4);
    EXPECT_EQ(reward.MyRewardRank()->Contribution, 420);
    EXPECT_EQ(reward.MyRewardRank()->UnionId, 77);
    reward.OnRankRewardListChangedEvent.Remove(this);
}

TEST_F(UnionRankTest, RemoveRankListDropsTheUnionFromBothLists) {
    Login(1002, 2);
    Run(Rank().RequestStarRankData());
    // The season has to be off, since only then is the missing own union appended. That gives the
    // contribution list its fourth row, the one to be removed below.
    Set(R"({"type": "ctb", "isOn": 0})");
    Run(Rank().RequestCtbRankData());
    // The first argument picks the list, true for stars and false for contribution. The second is
    // what comes back when the own union is not in that list, which is why 1000 and -5 return
    // unchanged after the removal.
    EXPECT_EQ(Rank().GetRank(false, 1000), 4);
    Rank().RemoveRankList(77);
    EXPECT_EQ(Rank().GetRank(false, 1000), 1000);
    EXPECT_EQ(Rank().GetRank(true, -5), -5);
    EXPECT_EQ(Rank().GetStarRankList()->size(), 4u);
    EXPECT_EQ(Rank().GetCtbRankList()->size(), 3u);
}

// In the table c is the contribution place and s the star place. A zero or negative place gives no
// text. Both up to 300 are shown together, star first: 12 and 40 give "top 40 12". If only one is
// within 300, that one is shown. With both past 300 the larger number is shown, a tie going to
// contribution, and with both past 10000 the text is empty.
TEST_F(UnionRankTest, ThePastPlacesText) {
    struct Case {
        int c, s;
        const char* text;
    };
    const std::vector<Case> cases = {
        {0, 5, ""},        {5, 0, ""},          {-1, -1, ""},       {12, 40, "top 40 12"},  {300, 300, "top 300 300"},
        {12, 301, "ctb1 12"}, {400, 3, "star1 3"}, {500, 400, "ctb2 500"}, {400, 500, "star2 500"}, {10001, 400, "ctb2 10001"},
        {400, 10001, "star2 10001"}, {10000, 10000, "ctb2 10000"}, {10001, 10001, ""}, {20000, 15000, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.c) + "/" + std::to_string(c.s));
        EXPECT_EQ(UnionPastRankInfo::PastRankText(c.c, c.s), c.text);
    }
}

TEST_F(UnionRankTest, ThePastPlacesAreAskedOnceAWeekPerPlayer) {
    Login(1002, 2);
    auto& past = GetUnionPastRank();
    std::vector<std::string> seen;
    past.OnPastRankChangedEvent.Add(this, [&](const std::string& text) { seen.push_back(text); });
    past.RequestPastRankInfo();
    RunUntil([&] { return !seen.empty(); });
    EXPECT_EQ(seen, std::vector<std::string>{"top 40 12"});
    EXPECT_EQ(past.PastRankMsg, "top 40 12");
    EXPECT_EQ(api_->Calls("family/pastRank").at(0).Field("familyId"), "77");
    past.RequestPastRankInfo();
    // Thirty frames give a second request time to go out, so the unchanged count below means that
    // none was sent.
    Frames(30);
    EXPECT_EQ(api_->Calls("family/pastRank").size(), 1u);
    // Another player on the device gets their own weekly request; a failure empties the text.
    SignIn(1003);
    Set(R"({"type": "past", "ret": 5})");
    past.RequestPastRankInfo();
    // The failed reply must notify as well, and it reaches the listener added before the change of
    // player.
    RunUntil([&] { return seen.size() == 2; });
    EXPECT_EQ(seen.back(), "");
    // The count covers both players: one request each.
    EXPECT_EQ(api_->Calls("family/pastRank").size(), 2u);
    past.OnPastRankChangedEvent.Remove(this);
}

}  // namespace
}  // namespace game::test
