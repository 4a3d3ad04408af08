// Free-spin gifts: the status bits and list order, the status list's load and freshness,
// single and batch sends with the force-share switch, claims, the tab's rows and the
// auto-pop settings.

#include "core/UserId.h"
#include "features/social/friends/tests/gifts/GiftsFixture.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "core/DynamicConfig.h"
#include "features/social/SocialPeers.h"
#include "features/social/friends/AllSpinsHandler.h"
#include "features/social/friends/FriendSpinPanelBase.h"
#include "interface.pb.h"
#include "net/ReadBacks.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/LostReplies.h"
#include "ui/VirtualList.h"

namespace game::test {

namespace {

// Puts the player in union 77, whatever the account says. It has to be provided before the friends
// load for the union check on 1003 to hold.
class FixedUnion final : public ISocialUnion {
public:
    bool IsInUnion() override { return true; }
    std::int32_t UnionId() override { return 77; }
};

// Builds a friend from the JSON shape the class parses: online is 1 or 2, new is 1 or 0, and src
// may join several sources with "|", as in "1|11".
std::shared_ptr<FriendData> Friend(UserId uid, const char* src, bool online, bool isNew, int star) {
    return std::make_shared<FriendData>(Json{{"uid", uid},      {"name", "f"},           {"frdSrc", src},
                                             {"online", online ? 1 : 2}, {"new", isNew ? 1 : 0}, {"star", star}});
}

TEST(FriendSendEnergyDataTest, StatusBitsWeightsAndOrderAsOneTable) {
    struct Case {
        int status;
        bool canClaim, canSend, received;
    };
    // The rows read as bits: 1 is sent, 2 received, 4 claimed. Status 6 = 2 + 4 has been received
    // and claimed, so only a send is open; 7 adds the sent bit and closes that too.
    for (const Case& c : std::vector<Case>{{0, false, true, false},
                                           {1, false, false, false},
                                           {2, true, true, true},
                                           {3, true, false, true},
                                           {6, false, true, true},
                                           {7, false, false, true}}) {
        SCOPED_TRACE(c.status);
        FriendSendEnergyData data(1, static_cast<std::uint16_t>(c.status), Friend(1, "11", false, false, 0));
        EXPECT_EQ(data.CanClaim(), c.canClaim);
        EXPECT_EQ(data.CanSend(), c.canSend);
        EXPECT_EQ(data.Received(), c.received);
    }
    // Offline, platform, claimable and sendable: 5 + 1 + 1; online, neither: 10.
    EXPECT_EQ(FriendSendEnergyData(1, 2, Friend(1, "1", false, false, 0)).SortWeight(), 7);
    EXPECT_EQ(FriendSendEnergyData(2, 5, Friend(2, "11", true, false, 0)).SortWeight(), 10);
    // Online gives 10 and the platform source 5, found here as one part of "1|11". Status 1 allows
    // neither claim nor send and adds nothing: 15.
    EXPECT_EQ(FriendSendEnergyData(3, 1, Friend(3, "1|11", true, false, 0)).SortWeight(), 15);

    struct Row {
        UserId uid;
        int status;
        const char* src;
        bool online, isNew;
        int star;
    };
    // In the order the comparer must give.
    const std::vector<Row> expected = {
        {40, 1, "11", false, true, 90},  // new friends first, more stars first between them
        {41, 2, "1", true, true, 10},
        {0, 1, "11", false, false, 1},   // then the NPC
        {50, 2, "1", true, false, 5},    // then the weight (17)
        {52, 1, "11", true, false, 80},  // 10, more stars
        {51, 1, "11", true, false, 20},  // 10, fewer stars
        {54, 1, "1", false, false, 3},   // 5, the higher uid first
        {53, 1, "1", false, false, 3},
    };
    std::vector<std::shared_ptr<FriendSendEnergyData>> list;
    // Filled in reverse, so the sort has to move the rows; input already in order would pass with
    // a comparer that does nothing.
    for (auto it = expected.rbegin(); it != expected.rend(); ++it)
        list.push_back(std::make_shared<FriendSendEnergyData>(it->uid, static_cast<std::uint16_t>(it->status),
                                                              Friend(it->uid, it->src, it->online, it->isNew, it->star)));
    std::sort(list.begin(), list.end(), SendEnergyDataComparer());
    std::vector<UserId> uids;
    for (const auto& d : list) uids.push_back(d->Uid);
    std::vector<UserId> want;
    for (const auto& r : expected) want.push_back(r.uid);
    EXPECT_EQ(uids, want);
    // Records of one user are equal.
    EXPECT_FALSE(SendEnergyDataComparer()(*list[0], FriendSendEnergyData(40, 7, Friend(40, "1", true, false, 0))));
}

TEST_F(GiftsTest, BeforeTheFirstListTheDayCountsAsLimited) {
    EXPECT_TRUE(mgr_->SpinsDailyLimited());
    EXPECT_FALSE(mgr_->SpinCanClaim());
    EXPECT_TRUE(mgr_->NeedFreshData());
    bool answered = false;
    // The flag turns true only if the callback ran and brought false. It is checked before the
    // engine runs, so the refusal has to come within the call.
    mgr_->Claim1Spin(1001, [&](bool ok) { answered = !ok; });
    EXPECT_TRUE(answered);
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"limit 0"}));
    // Gives a request that was wrongly queued the time to reach the server before the calls are
    // counted.
    Settle();
    EXPECT_TRUE(api_->Calls(FriendSendEnergyMgr::GetPath).empty());
}

TEST_F(GiftsTest, TheFriendListLoadsTheStatusAndTheListStaysFreshForSixtySeconds) {
    Services::Provide<ISocialUnion>(std::make_shared<FixedUnion>(), this);
    // Five entries for four users: 1001 comes first as 2 and then as 6. With the later one in
    // force, 1003 with status 3 is the only record left to claim.
    SetGiftList(3, 0, {{1001, 2}, {1002, 0}, {1003, 3}, {1004, 6}, {1001, 6}});
    LoadFriends();
    ASSERT_EQ(api_->Calls(FriendSendEnergyMgr::ListPath).size(), 1u);
    EXPECT_TRUE(mgr_->IsSpinsBack);
    EXPECT_EQ(mgr_->SpinsClaimLimit, 50);  // max below 1
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 3);
    EXPECT_EQ(statusEvents_, 1);
    EXPECT_EQ(mgr_->GetFriendByUid(1001)->SpinStatus(), 6);  // the later entry of a uid
    EXPECT_EQ(mgr_->GetAllFriendList().size(), 4u);
    EXPECT_TRUE(mgr_->SpinCanClaim());  // 1003
    EXPECT_TRUE(mgr_->HasEnergyCanClaim(FriendType::Union));  // 1003 is a union member only
    EXPECT_FALSE(mgr_->HasEnergyCanClaim(FriendType::SocialInvite));
    EXPECT_TRUE(mgr_->NeedShowNotice());
    // An opened panel silences the notice although the gift of 1003 is still there to claim.
    mgr_->panelOpened = true;
    EXPECT_FALSE(mgr_->NeedShowNotice());

    int answers = 0;
    mgr_->LoadSpinsData([&](bool) { ++answers; });
    engine().RunFor(30);
    mgr_->LoadSpinsData([&](bool) { ++answers; });
    Settle();
    EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::ListPath).size(), 1u);
    EXPECT_EQ(answers, 0);  // a fresh list: no request and no callback
    // 30 + 31 = 61 seconds since the list came, just past the sixty, so the next load must send a
    // request.
    engine().RunFor(31);
    // Adds 1 for a success and 100 for a failure, so a total of 1 means exactly one callback, and
    // a good one.
    mgr_->LoadSpinsData([&](bool ok) { answers += ok ? 1 : 100; });
    RunUntil([this] { return !mgr_->IsRequestingSpins; });
    EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::ListPath).size(), 2u);
    EXPECT_EQ(answers, 1);

    // A friend-list refresh empties the table and loads at once.
    SetGiftList(0, 10, {{1002, 2}});
    EventCenter::Invoke(EventNames::FriendListChanged);
    // Checked before the engine runs on: the table is emptied inside the event call, not when the
    // reply arrives.
    EXPECT_FALSE(mgr_->IsSpinsBack);
    EXPECT_TRUE(mgr_->GetAllFriendList().empty());
    RunUntil([this] { return !mgr_->IsRequestingSpins; });
    EXPECT_EQ(mgr_->SpinsClaimLimit, 10);
    EXPECT_EQ(mgr_->GetAllFriendList().size(), 1u);
}

TEST_F(GiftsTest, AFailedLoadKeepsWhatWasThere) {
    SetGiftList(1, 20, {{1001, 2}});
    LoadFriends();
    ASSERT_EQ(mgr_->GetAllFriendList().size(), 1u);
    // The list just loaded is still fresh, and a load of a fresh list gives no callback; without
    // this mark the wait below would not end.
    mgr_->SetNeedFreshData(true);
    // The error reply carries numbers of its own, 9 and 9, so a manager that read them despite the
    // code would show up in the limit check, which expects 20.
    ASSERT_EQ(PostDev("/dev/gifts/list", R"({"ret": 4, "cur": 9, "max": 9, "list": []})"), 200);
    // An empty optional tells "not answered yet" from an answer of false.
    std::optional<bool> answer;
    mgr_->LoadSpinsData([&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_FALSE(*answer);
    EXPECT_EQ(mgr_->GetAllFriendList().size(), 1u);
    EXPECT_EQ(mgr_->SpinsClaimLimit, 20);
    // A failed load leaves the list marked stale, so the next load goes out instead of being
    // skipped as fresh.
    EXPECT_TRUE(mgr_->NeedFreshData());
    // The same failure as an HTTP status instead of a code in the body; the claimed count of 1
    // from the first list must outlast it.
    api_->Inject(FriendSendEnergyMgr::ListPath, devserver::Fault::Status(500), 3);
    answer.reset();
    mgr_->LoadSpinsData([&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_FALSE(*answer);
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 1);
}

TEST_F(GiftsTest, ClaimingOneSpin) {
    SetGiftList(0, 2, {{1001, 2}, {1002, 0}});
    LoadFriends();
    std::optional<bool> answer;
    mgr_->Claim1Spin(1001, [&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    EXPECT_EQ(PuidsOf(FriendSendEnergyMgr::GetPath), (std::vector<std::string>{"1001"}));
    EXPECT_FALSE(mgr_->GetFriendByUid(1001)->CanClaim());
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 1);
    EXPECT_EQ(user_->Energy()->Value(), 101);
    ASSERT_EQ(changes_.size(), 1u);
    // The two flags tell a claim from a send: a claim reports true, false and a send false, true.
    EXPECT_EQ(changes_[0], (FriendDataChange{1001, true, false}));
    EXPECT_EQ(claimUpdates_, 1);
    EXPECT_TRUE(tips_.empty());

    // Refused (nothing to claim from 1002): false, no tip, nothing changes.
    answer.reset();
    mgr_->Claim1Spin(1002, [&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_FALSE(*answer);
    EXPECT_TRUE(tips_.empty());
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 1);

    // A reply without "tili" leaves the energy.
    ASSERT_EQ(PostDev("/dev/gifts/ret", R"({"path": "userfriend/get/", "omitTili": true})"), 200);
    // Only the server learns that 1002 now has a gift, since no load follows. The manager's record
    // still has status 0, yet the claim must go out: the server decides, not the local record.
    ASSERT_EQ(PostDev("/dev/gifts/list", R"({"cur": 1, "max": 2, "list": [{"uid": 1002, "status": 2}]})"), 200);
    // A value the test sets itself, so a reply without energy can be seen to leave it alone.
    user_->Energy()->set_Value(33);
    answer.reset();
    mgr_->Claim1Spin(1002, [&](bool ok) { answer = ok; });
    RunUntil([&] { return answer.has_value(); });
    EXPECT_TRUE(*answer);
    EXPECT_EQ(user_->Energy()->Value(), 33);
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 2);

    // The day's limit: the tip with the limit and no request.
    const auto requests = api_->Calls(FriendSendEnergyMgr::GetPath).size();
    answer.reset();
    mgr_->Claim1Spin(1002, [&](bool ok) { answer = ok; });
    // Both claims of the limit of 2 are used, so the answer comes inside the call, before the
    // engine runs.
    EXPECT_EQ(answer, std::optional<bool>(false));
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"limit 2"}));
    Settle();
    EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::GetPath).size(), requests);
}

TEST_F(GiftsTest, SendingOneSpinWithAndWithoutTheForcedShare) {
    SetGiftList(0, 50, {{1001, 0}, {1004, 0}});
    LoadFriends();
    // One row of the send table. The outcome depends on whether the friend is known, whether
    // sharing is forced and whether the quiet message succeeded; requests counts only the posts
    // that this row adds.
    struct Case {
        const char* name;
        UserId uid;
        const char* forceShare;
        bool quietOk;
        bool expect;
        std::vector<UserId> quietBefore;  // quiet messages to the friend, in order
        std::size_t requests;
        const char* tip;
    };
    // 1001 is sent to in two rows with no new list between them. The second send still posts and
    // reports its change, so a record already marked as sent does not block a single send.
    const std::vector<Case> cases = {
        {"no friend", 4242, "1", true, false, {}, 0, "UI.FreeSpins.SendFail"},
        {"forced, quiet fails", 1001, "1", false, false, {1001}, 0, "UI.FreeSpins.SendFail"},
        {"forced, quiet reached", 1001, "1", true, true, {1001}, 1, "UI.FreeSpins.SendSucc"},
        {"not forced: a notice after", 1001, "0", false, true, {1001}, 1, "UI.FreeSpins.SendSucc"},
        {"not a platform friend", 1004, "1", true, true, {}, 1, "UI.FreeSpins.SendSucc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetConfig("SendEnergyForceShareSwitch", c.forceShare);
        quiet_->singles.clear();
        // The recipient list is empty even on success, so a single send must go by the success
        // flag and not look for the friend's id among those reached.
        quiet_->single = PlatformSocialResult(c.quietOk, !c.quietOk, std::vector<std::string>{});
        tips_.clear();
        changes_.clear();
        // Calls pile up over the rows, so each row compares with the count taken before its own
        // send.
        const auto before = api_->Calls(FriendSendEnergyMgr::SendPath).size();
        std::optional<bool> answer;
        mgr_->Send1Spin(c.uid, [&](bool ok) { answer = ok; });
        RunUntil([&] { return answer.has_value(); });
        // Without the forced share the message follows the spin and may come after the answer, so
        // the engine runs on before the messages are read.
        Settle();
        EXPECT_EQ(*answer, c.expect);
        EXPECT_EQ(quiet_->singles, c.quietBefore);
        EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::SendPath).size() - before, c.requests);
        EXPECT_EQ(tips_.messages(), (std::vector<std::string>{c.tip}));
        if (c.expect) {
            EXPECT_FALSE(mgr_->GetFriendByUid(c.uid)->CanSend());
            EXPECT_EQ(changes_, (std::vector<FriendDataChange>{{c.uid, false, true}}));
        }
    }
}

// A false answer here does not mean that the spin stayed unsent. The second call ends the first
// one's wait at once, while the first request still runs and marks its record.
TEST_F(GiftsTest, ASecondSendWhileOneIsPendingAnswersTheFirstFalse) {
    SetGiftList(0, 50, {{1002, 0}, {1004, 0}});
    LoadFriends();
    std::vector<std::string> answers;
    mgr_->Send1Spin(1002, [&](bool ok) { answers.push_back(std::string("first ") + (ok ? "true" : "false")); });
    mgr_->Send1Spin(1004, [&](bool ok) { answers.push_back(std::string("second ") + (ok ? "true" : "false")); });
    RunUntil([&] { return answers.size() == 2; });
    Settle();
    EXPECT_EQ(answers, (std::vector<std::string>{"first false", "second true"}));
    // Both requests went out, side by side (the server may take either first); each marks
    // its own record.
    EXPECT_THAT(PuidsOf(FriendSendEnergyMgr::SendPath), ::testing::UnorderedElementsAre("1002", "1004"));
    EXPECT_FALSE(mgr_->GetFriendByUid(1002)->CanSend());
    EXPECT_FALSE(mgr_->GetFriendByUid(1004)->CanSend());
}

// Gives the batch tests a list too long for one message: 120 platform friends split into 50 + 50 +
// 20. The claims stand at 50 of 50, so HandleAll can send but its claim step stops at the limit.
class SendAllTest : public GiftsTest {
protected:
    // 120 platform friends (2000..2119) and 3 others (3000..3002), none sent yet.
    void SetUpMany() {
        std::vector<std::pair<int, std::string>> records;
        std::vector<std::pair<int, int>> statuses;
        for (UserId uid = 2000; uid < 2120; ++uid) {
            records.emplace_back(uid, "p" + std::to_string(uid));
            statuses.emplace_back(uid, 0);
        }
        // An empty platform id makes these friends unreachable by quiet message; they get their
        // spin without one.
        for (UserId uid = 3000; uid < 3003; ++uid) {
            records.emplace_back(uid, "");
            statuses.emplace_back(uid, 0);
        }
        SetFriendList(records);
        SetGiftList(50, 50, statuses);
        LoadFriends();
        // A failed ASSERT returns from this helper only and the test body goes on, so look here
        // first when the later counts are off.
        ASSERT_EQ(mgr_->GetAllFriendList().size(), 123u);
    }
    static std::vector<std::size_t> Sizes(const std::vector<std::vector<std::shared_ptr<FriendData>>>& batches) {
        std::vector<std::size_t> out;
        for (const auto& b : batches) out.push_back(b.size());
        return out;
    }
    // Counts the records that can no longer send. SetUpMany starts them all at status 0, so this
    // equals the number of spins given in the test.
    int SentCount() const {
        int n = 0;
        for (const auto& d : mgr_->GetAllFriendList()) n += d->CanSend() ? 0 : 1;
        return n;
    }
};

TEST_F(SendAllTest, ForcedShareGivesSpinsOnlyToFriendsTheMessageReached) {
    SetUpMany();
    SetConfig("SendEnergyForceShareSwitch", "1");
    // Every even uid is reached; one recipient was never handed over.
    quiet_->answer = [](const std::vector<std::shared_ptr<FriendData>>& friends) {
        // "stranger" belongs to no friend in the batch, so an id that the result names but the
        // list does not know must be passed over.
        std::vector<std::string> to{"stranger"};
        for (const auto& f : friends)
            if (f->Uid() % 2 == 0) to.push_back(f->platformId());
        return PlatformSocialResult(true, false, to);
    };
    std::optional<bool> changed;
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    EXPECT_TRUE(*changed);
    // Forced sharing sends the batches directly; the pick list stays unused, as the next check
    // shows.
    EXPECT_EQ(Sizes(quiet_->batches), (std::vector<std::size_t>{50, 50, 20}));
    EXPECT_TRUE(quiet_->shown.empty());
    // Three batches, one request: the friends reached are gathered from all the answers before the
    // spins are posted.
    ASSERT_EQ(api_->Calls(FriendSendEnergyMgr::SendPath).size(), 1u);
    // The ids 2000 to 2119 hold 60 even ones, and the three others need no message.
    EXPECT_EQ(SentCount(), 60 + 3);
    EXPECT_FALSE(mgr_->GetFriendByUid(2000)->CanSend());
    EXPECT_TRUE(mgr_->GetFriendByUid(2001)->CanSend());
    EXPECT_FALSE(mgr_->GetFriendByUid(3001)->CanSend());
    // The claims are used up: the limit tip, no claim request.
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"UI.FreeSpins.SendSucc", "limit 50"}));
    EXPECT_TRUE(api_->Calls(FriendSendEnergyMgr::GetPath).empty());
}

TEST_F(SendAllTest, WithoutForcedShareEveryoneGetsASpinWhateverWasPicked) {
    SetUpMany();
    SetConfig("SendEnergyForceShareSwitch", "0");
    // Each list is answered as cancelled, the case in which a forced share would give these
    // friends nothing.
    quiet_->answer = [](const std::vector<std::shared_ptr<FriendData>>&) { return PlatformSocialResult(false, true); };
    std::optional<bool> changed;
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    // Without forced sharing the player picks from lists, cut into the same sizes as the direct
    // batches.
    EXPECT_EQ(Sizes(quiet_->shown), (std::vector<std::size_t>{50, 50, 20}));
    EXPECT_TRUE(quiet_->batches.empty());
    EXPECT_EQ(SentCount(), 123);
    const auto puids = PuidsOf(FriendSendEnergyMgr::SendPath);
    ASSERT_EQ(puids.size(), 1u);
    // 122 commas separate 123 ids, so the single request names every friend on the list.
    EXPECT_EQ(std::count(puids[0].begin(), puids[0].end(), ','), 122);
}

TEST_F(SendAllTest, WithoutTheQuietSwitchEveryListedFriendGetsASpinAtOnce) {
    SetUpMany();
    // With the switch off no batch is sent, so the spins do not depend on an answer and the
    // platform friends go out together with the others.
    quiet_->allowsEither = false;
    std::optional<bool> changed;
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    EXPECT_TRUE(quiet_->batches.empty());
    EXPECT_EQ(SentCount(), 123);
}

TEST_F(GiftsTest, SendAllWithOnlyOtherFriendsPostsOneRequestAndThenClaims) {
    // Status 2 leaves both a send and a claim open, so one HandleAll call has work for both steps.
    // Neither friend is a platform friend, so no message comes first.
    SetGiftList(0, 50, {{1003, 2}, {1004, 2}});
    LoadFriends();
    std::optional<bool> changed;
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    EXPECT_TRUE(*changed);
    EXPECT_TRUE(quiet_->batches.empty());
    EXPECT_EQ(PuidsOf(FriendSendEnergyMgr::SendPath), (std::vector<std::string>{"1003,1004"}));
    EXPECT_EQ(PuidsOf(FriendSendEnergyMgr::GetPath), (std::vector<std::string>{"1003,1004"}));
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 2);
}

TEST_F(GiftsTest, ClaimAllTakesTheIdsTheServerNames) {
    // Status 3 is received and already sent, which leaves only the claim step to do.
    SetGiftList(0, 50, {{1001, 3}, {1002, 3}, {1003, 3}, {1004, 3}});
    LoadFriends();
    // The server names an unknown id too (and one that does not parse).
    ASSERT_EQ(PostDev("/dev/gifts/ret", R"({"path": "userfriend/get/", "succ": "1001,9999,x1,1003", "omitTili": true})"),
              200);
    std::optional<bool> changed;
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    EXPECT_TRUE(*changed);
    EXPECT_EQ(PuidsOf(FriendSendEnergyMgr::GetPath), (std::vector<std::string>{"1001,1002,1003,1004"}));
    // Four names came back, but 9999 has no record and "x1" is no number, so only 1001 and 1003
    // count toward the day.
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 2);
    EXPECT_FALSE(mgr_->GetFriendByUid(1001)->CanClaim());
    // 1004 was asked for but not named in the reply, so its gift stays open for the next claim.
    EXPECT_TRUE(mgr_->GetFriendByUid(1004)->CanClaim());
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"claimed 4"}));
    EXPECT_EQ(user_->Energy()->Value(), 7);  // no "tili": unchanged
    EXPECT_EQ(claimUpdates_, 1);

    // With "tili" the energy follows.
    changed.reset();
    // The prepared reply served the first request only; this one gets the server's usual answer,
    // which carries the energy.
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    // 1001 and 1003 were marked as claimed in the first round, so only the two left over are asked
    // for.
    EXPECT_EQ(PuidsOf(FriendSendEnergyMgr::GetPath).back(), "1002,1004");
    EXPECT_EQ(user_->Energy()->Value(), 104);
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 4);

    // Nothing left: the tip and no request.
    tips_.clear();
    changed.reset();
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    // False tells the caller that nothing changed, since there was neither a send nor a claim to
    // make.
    EXPECT_FALSE(*changed);
    EXPECT_EQ(tips_.messages(), (std::vector<std::string>{"UI.FreeSpins.NoClaim"}));
    EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::GetPath).size(), 2u);
}

// The server applied the send or claim but its reply was lost: no tip of the manager's
// own (the request layer shows the one), and the read-back shows the day the server holds.
TEST_F(GiftsTest, ASendOrClaimWhoseReplyWasLostIsReadBackWithoutATipOfItsOwn) {
    SetGiftList(0, 50, {{1001, 2}, {1004, 0}});
    LoadFriends();
    SetConfig("SendEnergyForceShareSwitch", "0");
    struct Case {
        const char* path;
        UserId uid;
    };
    for (const Case& c : {Case{FriendSendEnergyMgr::SendPath, 1004}, Case{FriendSendEnergyMgr::GetPath, 1001}}) {
        SCOPED_TRACE(c.path);
        // The path is a plain character pointer; turning one side into a string compares the text
        // and not the addresses.
        const bool claim = c.path == std::string(FriendSendEnergyMgr::GetPath);
        tips_.clear();
        // The server carries the request out and only the reply breaks off, so the client cannot
        // tell success from failure.
        devserver::LoseNextReply(*api_, c.path, devserver::LostReply::CutMidBody);
        std::optional<bool> answer;
        auto heard = [&](bool ok) { answer = ok; };
        if (claim)
            mgr_->Claim1Spin(c.uid, heard);
        else
            mgr_->Send1Spin(c.uid, heard);
        RunUntil([&] { return answer.has_value(); });
        EXPECT_FALSE(*answer);
        EXPECT_EQ(tips_.Count("UI.FreeSpins.SendFail"), 0);
        // The test reports the unknown outcome itself. True means that a read-back is registered
        // for this path; otherwise the wait below would have nothing to wait for.
        ASSERT_TRUE(ReadBacks::OnOutcomeUnknown(c.path));
        RunUntil([] { return !ReadBacks::Running(); });
        // The answer was false, so a record that is now closed can only have got its state from
        // the list read back.
        EXPECT_FALSE(claim ? mgr_->GetFriendByUid(c.uid)->CanClaim() : mgr_->GetFriendByUid(c.uid)->CanSend());
        api_->SetDeduplication(true);
    }
    // One call for each path over both rounds: a lost reply must not lead to a second send or
    // claim.
    EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::SendPath).size(), 1u);
    EXPECT_EQ(api_->Calls(FriendSendEnergyMgr::GetPath).size(), 1u);
    // The reply with the claim never arrived whole, so this count comes from the read-back too.
    EXPECT_EQ(mgr_->SpinsHaveClaimed, 1);
}

TEST_F(GiftsTest, AClaimAllErrorGoesToTheDefaultHandling) {
    // Status 3 rules out the send step, so the answer below comes from the failed claim alone.
    SetGiftList(0, 50, {{1001, 3}});
    LoadFriends();
    ASSERT_EQ(PostDev("/dev/gifts/ret", R"({"path": "userfriend/get/", "ret": 12})"), 200);
    std::optional<bool> changed;
    mgr_->HandleAll([&](bool c) { changed = c; });
    RunUntil([&] { return changed.has_value(); });
    EXPECT_FALSE(*changed);
    EXPECT_TRUE(mgr_->GetFriendByUid(1001)->CanClaim());
    // A refused claim must leave the record claimable and raise no claim event, or listeners would
    // redraw for nothing.
    EXPECT_EQ(claimUpdates_, 0);
}

TEST_F(GiftsTest, TheTabsRowsAndTemplates) {
    // One tab layout: the row count and the template of each row from the top, where 0 is a
    // friend, 1 an invite and 2 the bind row.
    struct Case {
        const char* name;
        bool guest;
        bool hideShare;
        int records;
        int rows;
        std::vector<int> templates;
    };
    // 4 records is the last count with three invite rows and 5 the first with one, so the two
    // cases sit on either side of the limit.
    const std::vector<Case> cases = {
        {"guest", true, false, 0, 3, {2, 2, 2}},
        {"4 records", false, false, 4, 7, {0, 0, 0, 0, 1, 1, 1}},
        {"5 records", false, false, 5, 6, {0, 0, 0, 0, 0, 1}},
        {"hidden share entries", false, true, 4, 4, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, std::string>> records;
        std::vector<std::pair<int, int>> statuses;
        // Every second friend has no platform id, so the row count holds only if the tab lists
        // platform and other friends alike.
        for (int i = 0; i < c.records; ++i) {
            records.emplace_back(4000 + i, i % 2 ? "" : "p" + std::to_string(i));
            statuses.emplace_back(4000 + i, 0);
        }
        SetFriendList(records);
        SetGiftList(0, 50, statuses);
        // The cases share one manager whose last list may still be fresh; the mark keeps this load
        // from being skipped.
        mgr_->SetNeedFreshData(true);
        LoadFriends();
        start_.guest = [guest = c.guest] { return guest; };
        // The flag is static and shared by all tests, so it is put back right after the rebuild.
        // The checks below do not need it, because the panel has its row count by then.
        const bool hidden = Global::IsHideShareEntry;
        Global::IsHideShareEntry = c.hideShare;
        // The panel runs without a list widget: the row count is kept by the panel itself and the
        // templates come from its own records.
        FriendSpinPanelBase panel(nullptr, nullptr);
        panel.RebuildForWholeList();
        Global::IsHideShareEntry = hidden;
        EXPECT_EQ(panel.RowCount(), c.rows);
        std::vector<int> templates;
        for (int i = 0; i < panel.RowCount(); ++i) templates.push_back(panel.GetItemPrefabIndex(i));
        EXPECT_EQ(templates, c.templates);
    }
}

TEST_F(GiftsTest, TheTabWaitsForTheLoadAndShowsBadNetworkWithoutAList) {
    int shown = 0;
    SetGiftList(0, 50, {{1001, 2}, {1004, 0}});
    LoadFriends();
    EventCenter::Invoke(EventNames::FriendListChanged);  // clears the table and loads again
    FriendSpinPanelBase panel(nullptr, nullptr);
    mgr_->StartRoutine(panel.ShowContent([&] { ++shown; }));
    // The load started by the event is still under way, so the routine must be waiting and must
    // not have shown the old or the empty table.
    EXPECT_EQ(shown, 0);
    RunUntil([&] { return shown == 1; });
    EXPECT_EQ(panel.list().size(), 2u);

    // A failed load after a friend-list refresh: no rows, no callback.
    ASSERT_EQ(PostDev("/dev/gifts/list", R"({"ret": 4})"), 200);
    EventCenter::Invoke(EventNames::FriendListChanged);
    FriendSpinPanelBase empty(nullptr, nullptr);
    mgr_->StartRoutine(empty.ShowContent([&] { ++shown; }));
    RunUntil([this] { return !mgr_->IsRequestingSpins; });
    // The routine looks at the load once a frame, so it needs a little more time after the load
    // has ended to reach its own end.
    Settle();
    // Still 1 from the first panel; the failed load must not run the callback.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(empty.RowCount(), 0);
}

TEST_F(GiftsTest, AutoPopSettings) {
    // The parts in order are the daily limit, the on switch and the first island, so the automatic
    // popup is off by default.
    EXPECT_EQ(FriendSendEnergyMgr::AutoPopConfigs(), (std::vector<std::string>{"2", "0", "3"}));
    EXPECT_EQ(FriendSendEnergyMgr::AutoPopDailyLimitTimes(), 2);
    EXPECT_FALSE(FriendSendEnergyMgr::AutoPopIsOpen());
    struct Case {
        const char* setting;
        int island;
        bool open, reach;
    };
    // Island 4 is below the 5 asked for and island 5 itself is enough. The last row shows that the
    // island check does not look at the switch.
    for (const Case& c : std::vector<Case>{{"2|1|5", 4, true, false}, {"2|1|5", 5, true, true}, {"2|0|3", 3, false, true}}) {
        SCOPED_TRACE(c.setting + std::string(" on ") + std::to_string(c.island));
        SetConfig("FriendsSendEnergy", c.setting);
        island_->islandId = c.island;
        EXPECT_EQ(FriendSendEnergyMgr::AutoPopIsOpen(), c.open);
        EXPECT_EQ(FriendSendEnergyMgr::IsReachIslandLimit(), c.reach);
    }
}

}  // namespace
}  // namespace game::test
