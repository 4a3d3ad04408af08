// The friend list against the devserver on the virtual clock: the list routine's retries
// and bad-network state, refreshes in place, the source and type queries, the miss
// refresh, the online line and the "online" push.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <tuple>

#include "core/EventCenter.h"
#include "core/IFeatureQueries.h"
#include "core/Services.h"
#include "core/UserId.h"
#include "engine/GameObject.h"
#include "features/social/FriendMgr.h"
#include "features/social/SocialPeers.h"
#include "net/PushDispatch.h"
#include "assets/tests/GameNetFixture.h"
#include "sdk/core/KTTimeUtils.h"
#include "table.pb.h"
#include "ui/ISocial.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {
namespace {

using ordered_json = nlohmann::ordered_json;

// Whole seconds, the unit the records use for "lasttime".
std::int64_t Now() { return pivotra::KTTimeUtils::CurrentUnixMs() / 1000; }

// Only the fields that nearly every test needs; "online", "lasttime" and the like are added by the
// test, so that leaving a key out can be tested too.
ordered_json Record(UserId uid, std::string name, std::string src) {
    return ordered_json{{"uid", uid}, {"name", std::move(name)}, {"frdSrc", std::move(src)}};
}
// The same of a player in the union `familyId`.
ordered_json Record(UserId uid, std::string name, std::string src, std::int32_t familyId) {
    ordered_json record = Record(uid, std::move(name), std::move(src));
    record["familyId"] = familyId;
    return record;
}

// Stands in for the union feature. Id 0 means no union, and the public id lets a test change the
// membership while the service is in place.
class FixedUnion final : public ISocialUnion {
public:
    bool IsInUnion() override { return id != 0; }
    std::int32_t UnionId() override { return id; }
    std::int32_t id = 0;
};

// The list path is answered from reply_, so a test sets the server's answer, lets the manager
// fetch it and then asks the manager. refreshes_ counts the list-changed events.
class FriendMgrTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        SignIn(500);
        // The handler reads reply_ when a request arrives, so a reply set after SetUp, or between
        // two attempts, is the one served.
        api_->HandleForm(FriendMgr::FriendListPath, [this](const devserver::GameCall&) { return reply_; });
        auto* go = engine::GameObject::Create("Managers");
        mgr_ = go->AddComponent<FriendMgr>();
        managers_ = go;
        EventCenter::AddListener(EventNames::FriendListChanged, {this, &FriendMgrTest::OnRefresh}, this);
    }
    void TearDown() override {
        // Tests that destroy the manager themselves set the pointer to null, which keeps it from
        // being destroyed twice here.
        if (managers_) engine::Destroy(managers_);
        engine().RunFrame();
        GameNetTest::TearDown();
    }
    void OnRefresh() { ++refreshes_; }
    // The player in the union `id` (0: in none), as the union feature answers.
    std::shared_ptr<FixedUnion> JoinUnion(std::int32_t id) {
        auto unions = std::make_shared<FixedUnion>();
        unions->id = id;
        Services::Provide<ISocialUnion>(unions, this);
        // The caller keeps the pointer so that it can change the id later, as the type queries
        // test does.
        return unions;
    }

    std::size_t Requests() const { return api_->Calls(FriendMgr::FriendListPath).size(); }
    // Starts a list request and runs until it has ended.
    void Refresh() {
        mgr_->StartRoutine(mgr_->RequestFriendBaseData(0));
        // The cap stops the loop if the routine does not end; the check below then reports it.
        for (int i = 0; i < 600 && mgr_->IsRequestingFriendList(); ++i) engine().RunFrame();
        // ASSERT leaves only this helper, so the calling test goes on after a failure here.
        ASSERT_FALSE(mgr_->IsRequestingFriendList());
    }
    // Wraps the records in a successful reply; ret 0 is what the manager takes as success.
    void SetData(ordered_json data) { reply_ = ordered_json{{"ret", 0}, {"data", std::move(data)}}; }

    // Until a test sets something else, the server answers with success and no friends.
    ordered_json reply_ = ordered_json{{"ret", 0}, {"data", ordered_json::object()}};
    FriendMgr* mgr_ = nullptr;
    engine::GameObject* managers_ = nullptr;
    int refreshes_ = 0;
};

TEST_F(FriendMgrTest, TwoAttemptsFiveSecondsApartThenOneRequestAfterTheNextSuccess) {
    // A non-zero ret is a refusal: the transfer works, but the attempt counts as failed.
    reply_ = ordered_json{{"ret", 3}};
    mgr_->StartRoutine(mgr_->RequestFriendBaseData(0));
    engine().RunFor(0.5);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_TRUE(mgr_->IsRequestingFriendList());
    // Now at 4.5 s: the second attempt is not due yet, and the routine still counts as requesting
    // while it waits.
    engine().RunFor(4.0);
    EXPECT_EQ(Requests(), 1u);
    // Passes the 5 s mark, so the second attempt has gone out.
    engine().RunFor(1.0);
    EXPECT_EQ(Requests(), 2u);
    // Now at 11 s, well after the second refusal. No third attempt follows; the routine ends in
    // the bad-network state.
    engine().RunFor(5.5);
    EXPECT_FALSE(mgr_->IsRequestingFriendList());
    EXPECT_TRUE(mgr_->IsRequestBadNet());

    // Triggers meet the bad-network state and are dropped.
    EventCenter::Invoke(EventNames::UnionJoin, 77);
    engine().RunFor(2.0);
    EXPECT_EQ(Requests(), 2u);

    // Any successful request ends it: one list request, 0 to 1 s later.
    SetData(ordered_json{{"1001", Record(1001, "Ada", "1")}});
    EventCenter::Invoke(EventNames::RequestSuccess);
    EXPECT_FALSE(mgr_->IsRequestBadNet());
    // 1.2 s covers the longest delay of 1 s and leaves time for the reply.
    engine().RunFor(1.2);
    EXPECT_EQ(Requests(), 3u);
    EXPECT_TRUE(mgr_->IsFriendDataBack());
    // The manager listens for this event only while the network is bad, so a second one starts
    // nothing.
    EventCenter::Invoke(EventNames::RequestSuccess);  // no longer heard
    engine().RunFor(1.2);
    EXPECT_EQ(Requests(), 3u);
}

TEST_F(FriendMgrTest, AFailedTransferCountsAsAFailedAttempt) {
    // Both faults are used up by the first attempt, so the second attempt gets the good reply and
    // the bad-network state is not entered.
    api_->Inject(FriendMgr::FriendListPath, devserver::Fault::Status(500), 2);  // the first attempt and its transfer retry
    SetData(ordered_json{{"1001", Record(1001, "Ada", "1")}});
    Refresh();
    EXPECT_FALSE(mgr_->IsRequestBadNet());
    EXPECT_TRUE(mgr_->HasFriendIncludingUnion(1001));
}

TEST_F(FriendMgrTest, ARefreshKeepsRecordObjectsAndTheNpc) {
    SetData(ordered_json{{"1001", Record(1001, "Ada", "1")}, {"1002", Record(1002, "Bruno", "1")}});
    Refresh();
    const auto ada = mgr_->GetFriendByUid(1001);
    const auto npc = mgr_->GetFriendByUid(0);
    // Two records plus the NPC, which the manager adds under uid 0.
    ASSERT_EQ(mgr_->GetAllFriendList().size(), 3u);
    EXPECT_EQ(ada->Name(), "Ada");

    SetData(ordered_json{{"1001", Record(1001, "Ada Lovelace", "1|11")}});
    Refresh();
    // Code that holds a record sees the new name because the object is updated in place; replacing
    // it would leave such holders with old data.
    EXPECT_EQ(mgr_->GetFriendByUid(1001), ada);  // the same object, updated
    EXPECT_EQ(ada->Name(), "Ada Lovelace");
    // Bruno is not in the second reply, so he is dropped: each reply is the full list, not an
    // addition.
    EXPECT_FALSE(mgr_->HasFriendIncludingUnion(1002));
    EXPECT_TRUE(mgr_->HasFriendIncludingUnion(0));
    EXPECT_NE(mgr_->GetFriendByUid(0), npc);  // a fresh NPC each time
    // One event for each successful refresh.
    EXPECT_EQ(refreshes_, 2);

    // A success with no data at all and one with an empty object both mean no friends, and each
    // clears the earlier records down to the NPC.
    for (const ordered_json& reply : {ordered_json{{"ret", 0}}, ordered_json{{"ret", 0}, {"data", ordered_json::object()}}}) {
        reply_ = reply;
        Refresh();
        const auto all = mgr_->GetAllFriendList();
        ASSERT_EQ(all.size(), 1u);
        EXPECT_EQ(all[0]->Uid(), 0);
        EXPECT_TRUE(all[0]->friendTypeList().empty());
    }
}

TEST_F(FriendMgrTest, SourcesAndBadKeysAsOneTable) {
    // The key decides whether a record is taken: "abc" and "7x" are not whole numbers, so those
    // records are dropped although the uid inside is valid. In the sources, 1 is FBandTencent, 11
    // is SocialInvite and 101 is Union; repeats collapse, and pieces that are empty or not numbers
    // are skipped, so "1|x||11" still gives two sources.
    SetData(ordered_json{{"1", Record(1, "a", "101")},
                         {"2", Record(2, "b", "1|101")},
                         {"3", Record(3, "c", "1|1|11")},
                         {"4", Record(4, "d", "1|x||11")},
                         {"5", Record(5, "e", "")},
                         {"abc", Record(6, "f", "1")},
                         {"7x", Record(7, "g", "1")}});
    Refresh();
    struct Case {
        UserId uid;
        std::vector<FriendType> sources;
        const char* key;
    };
    // "family" needs Union to be the only source. Union next to another source gives "friend", and
    // so does a record with no source at all. The signed-in uid 500 is "self" without having a
    // record.
    const std::vector<Case> cases = {
        {1, {FriendType::Union}, "family"},
        {2, {FriendType::FBandTencent, FriendType::Union}, "friend"},
        {3, {FriendType::FBandTencent, FriendType::SocialInvite}, "friend"},
        {4, {FriendType::FBandTencent, FriendType::SocialInvite}, "friend"},
        {5, {}, "friend"},
        {500, {}, "self"},
        {6, {}, "none"},
        {7, {}, "none"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uid);
        EXPECT_EQ(mgr_->GetFriendTypeKey(c.uid), c.key);
        // GetFriendByUid gives a placeholder for an unknown uid, so its sources are compared only
        // for stored records.
        if (mgr_->HasFriendIncludingUnion(c.uid)) {
            EXPECT_EQ(mgr_->GetFriendByUid(c.uid)->friendTypeList(), c.sources);
        }
    }
    EXPECT_FALSE(mgr_->HasFriendExceptUnion(1));
    EXPECT_TRUE(mgr_->HasFriendIncludingUnion(1));
    EXPECT_TRUE(mgr_->HasFriendExceptUnion(std::string("2")));
    // The whole text must be a number; "2a" is not read as 2.
    EXPECT_FALSE(mgr_->HasFriendExceptUnion(std::string("2a")));
    EXPECT_EQ(mgr_->GetAllFriendList().size(), 6u);  // the NPC and five records
    // The separator may be a comma as well as a bar.
    EXPECT_EQ(FriendMgr::ParseFriendType("1,x,101"), (std::vector<FriendType>{FriendType::FBandTencent, FriendType::Union}));
}

TEST_F(FriendMgrTest, TypeQueriesCountUnionMembersByTheirUnionId) {
    // The player is in union 77, the union of record 1. Record 2 belongs to another union but
    // carries the source 101.
    auto unions = JoinUnion(77);
    SetData(ordered_json{
        {"1", Record(1, "a", "1", 77)}, {"2", Record(2, "b", "101", 12)}, {"3", Record(3, "c", "11")}});
    Refresh();
    auto uids = [](const std::vector<std::shared_ptr<FriendData>>& list) {
        std::vector<UserId> out;
        for (const auto& f : list) out.push_back(f->Uid());
        return out;
    };
    const FriendType unionOnly[] = {FriendType::Union};
    const FriendType invite[] = {FriendType::SocialInvite};
    // Record 1 counts through its union id and record 2 through its source.
    EXPECT_EQ(uids(mgr_->GetFriendListByType(unionOnly)), (std::vector<UserId>{1, 2}));
    // Excluding goes by the sources alone: record 1 stays because its source is 1, and only record
    // 2, with no source but Union, drops out.
    EXPECT_EQ(uids(mgr_->GetFriendListExceptType(unionOnly)), (std::vector<UserId>{0, 1, 3}));
    // An empty type list matches nobody here, and in the next line it excludes nobody.
    EXPECT_EQ(uids(mgr_->GetFriendListByType({})), (std::vector<UserId>{}));
    EXPECT_EQ(uids(mgr_->GetFriendListExceptType({})), (std::vector<UserId>{0, 1, 2, 3}));
    EXPECT_TRUE(mgr_->HasAnyFriend(invite));
    EXPECT_TRUE(mgr_->HasAnyFriendExcept(unionOnly));
    // Membership is read at each query, so leaving the union takes record 1 out without a new
    // list.
    unions->id = 0;
    EXPECT_EQ(uids(mgr_->GetFriendListByType(unionOnly)), (std::vector<UserId>{2}));
}

TEST_F(FriendMgrTest, MissRefreshAtMostOncePerMinuteCountedFromReset) {
    SetData(ordered_json{{"1001", Record(1001, "Ada", "1")}});
    // This miss comes right after creation, inside the first minute, so it returns the placeholder
    // but sends nothing.
    EXPECT_EQ(mgr_->GetFriendByUid(42)->Uid(), 42);  // a placeholder, never stored
    EXPECT_FALSE(mgr_->HasFriendIncludingUnion(42));
    engine().RunFor(59.0);
    // At 59 s a miss is still too early, whichever kind of id was looked up.
    mgr_->GetFriendByPlatformId("fb-9");
    engine().RunFor(0.5);
    EXPECT_EQ(Requests(), 0u);
    // The clock passes 61 s, so the next miss may refresh. The first of the two sends the request,
    // and the second falls inside the new minute.
    engine().RunFor(1.5);
    mgr_->GetFriendByUid(43);
    mgr_->GetFriendByUid(44);
    engine().RunFor(0.5);
    EXPECT_EQ(Requests(), 1u);
    // Only about half a minute has passed since that request, so another miss stays silent.
    engine().RunFor(30.0);
    EXPECT_FALSE(mgr_->HasFriendByPlatformId("fb-9", {}));
    engine().RunFor(0.5);
    EXPECT_EQ(Requests(), 1u);
}

TEST_F(FriendMgrTest, AUnionEventDuringARequestSendsNothingMore) {
    api_->Inject(FriendMgr::FriendListPath, devserver::Fault::Delay(2.0));
    mgr_->StartRoutine(mgr_->RequestFriendBaseData(0));
    // One frame lets the routine send its request, which the server then holds for 2 s; the union
    // event arrives in between.
    engine().RunFrame();
    EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1001});
    // Runs past the delayed reply, so a request queued behind the first one would show up in the
    // count.
    engine().RunFor(3.0);
    EXPECT_EQ(Requests(), 1u);
    EXPECT_FALSE(mgr_->IsRequestingFriendList());
}

TEST_F(FriendMgrTest, OnlineLineAndItsThirtyDayCap) {
    struct Case {
        std::int64_t secondsAgo;
        std::int64_t shown;
    };
    // The cap works on whole days: 30 days and 5 seconds is shown as it is, but 31 or 40 days
    // become 30 days, 2592000 seconds.
    for (const auto& c : std::vector<Case>{{30, 30}, {3 * 3600, 3 * 3600}, {30 * 86400 + 5, 30 * 86400 + 5},
                                           {31 * 86400, 30 * 86400}, {40 * 86400, 30 * 86400}}) {
        auto json = Record(1, "a", "1");
        json["lasttime"] = Now() - c.secondsAgo;
        EXPECT_EQ(FriendData(json).LastOnlineSeconds(), c.shown) << c.secondsAgo;
    }
    auto json = Record(1, "a", "1");
    json["online"] = 1;
    FriendData record(json);
    EXPECT_TRUE(record.isOnline());
    // The record has no "online" key, so the earlier state stays; an update without the key must
    // not turn a friend offline.
    record.SetupData(Record(1, "a", "1"));  // no "online": kept
    EXPECT_TRUE(record.isOnline());
    // Only 1 has been seen to mean online; a 2 turns the friend offline.
    json["online"] = 2;
    record.SetupData(json);
    EXPECT_FALSE(record.isOnline());
}

TEST_F(FriendMgrTest, OnlinePushForKnownAndUnknownUids) {
    SetData(ordered_json{{"1001", Record(1001, "Ada", "1")}});
    Refresh();
    ASSERT_TRUE(PushDispatch::HasHandler("online"));
    PushDispatch::Dispatch(ordered_json{{"msgType", "online"}, {"uid", 1001}, {"type", "login"}});
    EXPECT_TRUE(mgr_->GetFriendByUid(1001)->isOnline());
    // The uid may come as a text as well as a number, and both must find the same friend.
    PushDispatch::Dispatch(ordered_json{{"msgType", "online"}, {"uid", "1001"}, {"type", "logout"}});
    EXPECT_FALSE(mgr_->GetFriendByUid(1001)->isOnline());
    // A push about a stranger must not create a record for them.
    PushDispatch::Dispatch(ordered_json{{"msgType", "online"}, {"uid", 2002}, {"type", "login"}});
    EXPECT_FALSE(mgr_->HasFriendIncludingUnion(2002));
}

// Everything the manager registered goes with it, and the next login's manager finds
// every service and push kind free.
TEST_F(FriendMgrTest, ItsDestructionLeavesNoneOfItsServicesOrPushHandlers) {
    ASSERT_TRUE(Services::Has<IFriends>());
    ASSERT_TRUE(Services::Has<ISocial>());
    ASSERT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::Online));
    engine::Destroy(managers_);
    // Keeps TearDown from destroying the same object again if a check below ends the test early.
    managers_ = nullptr;
    // The frame lets the destruction run, and with it the manager's clean-up, before the
    // registries are checked.
    engine().RunFrame();
    EXPECT_FALSE(Services::Has<IFriends>());
    EXPECT_FALSE(Services::Has<ISocial>());
    EXPECT_FALSE(PushDispatch::HasHandler(BroadcastMsgType::Online));

    managers_ = engine::GameObject::Create("Managers");
    mgr_ = managers_->AddComponent<FriendMgr>();
    EXPECT_TRUE(Services::Has<IFriends>());
    EXPECT_TRUE(PushDispatch::HasHandler(BroadcastMsgType::Online));
    // A service or handler left behind by the first manager would make the second registration a
    // refused one, so both lists must be empty.
    EXPECT_TRUE(Services::Refused().empty());
    EXPECT_TRUE(PushDispatch::Refused().empty());
}

TEST_F(FriendMgrTest, NameSearchFoldsBeyondAscii) {
    SetData(ordered_json{{"1", Record(1, "ÉLODIE", "1")}, {"2", Record(2, "Bruno", "1")}});
    Refresh();
    // The capital É of the stored name must match the small é typed, which folding ASCII letters
    // alone would miss.
    const auto found = mgr_->GetFriendListByName(mgr_->GetAllFriendList(), "élo");
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->Uid(), 1);
    // An empty search finds nobody rather than everybody.
    EXPECT_TRUE(mgr_->GetFriendListByName(mgr_->GetAllFriendList(), "").empty());
    // This overload takes no list and searches the manager's own friends.
    EXPECT_EQ(mgr_->GetFriendListByName("BRU").size(), 1u);
}

TEST_F(FriendMgrTest, GameFriendTableKeyByKey) {
    pb::GameFriendConfigAry table;
    auto* row = table.add_ary();
    row->set_type("minecraft");
    row->set_platfriend(1);
    row->set_familyfriend(1);
    row = table.add_ary();
    row->set_type("other");
    // This flag adds no friend type, so "other" ends up with an empty list.
    row->set_gamefriend(1);
    mgr_->ApplyGameFriendConfig(table);
    EXPECT_EQ(mgr_->GameFriendTypes("minecraft"), (std::vector<FriendType>{FriendType::FBandTencent, FriendType::Union}));
    EXPECT_TRUE(mgr_->GameFriendTypes("other").empty());
    pb::GameFriendConfigAry later;
    row = later.add_ary();
    row->set_type("minecraft");
    row->set_familyfriend(1);
    // The second table replaces the types under "minecraft" instead of merging with them:
    // FBandTencent, set by the first, is gone.
    mgr_->ApplyGameFriendConfig(later);
    EXPECT_EQ(mgr_->GameFriendTypes("minecraft"), (std::vector<FriendType>{FriendType::Union}));
}

TEST_F(FriendMgrTest, GameFriendsByKeyCountUnionMembersWhenTheUnionIsListed) {
    // Record 2 shares union 77 with the player, although its only source is 11.
    JoinUnion(77);
    SetData(ordered_json{
        {"1", Record(1, "a", "1")}, {"2", Record(2, "b", "11", 77)}, {"3", Record(3, "c", "11")}});
    Refresh();
    pb::GameFriendConfigAry table;
    // The first entry names std::tuple and the braced ones after it take that type.
    for (auto [key, plat, family] : {std::tuple{"minecraft", 1, 1}, {"platformOnly", 1, 0}, {"nobody", 0, 0}}) {
        auto* row = table.add_ary();
        row->set_type(key);
        row->set_platfriend(plat);
        row->set_familyfriend(family);
    }
    mgr_->ApplyGameFriendConfig(table);
    struct Case {
        const char* key;
        std::vector<UserId> uids;
    };
    // "minecraft" takes player 1 by source and player 2 by union; "platformOnly" leaves player 2
    // out. Player 3 has neither the source nor the union. A key with no types and a key not in the
    // table both give an empty list.
    for (const Case& c : std::vector<Case>{{"minecraft", {1, 2}}, {"platformOnly", {1}}, {"nobody", {}}, {"unknown", {}}}) {
        SCOPED_TRACE(c.key);
        std::vector<UserId> uids;
        for (const auto& f : mgr_->GetGameFriendList(c.key)) uids.push_back(f->Uid());
        EXPECT_EQ(uids, c.uids);
        // Player 2 is in the expected list only where it has two entries, so the size serves as
        // the expected answer.
        EXPECT_EQ(mgr_->IsGameFriend(c.key, *mgr_->GetFriendByUid(2)), c.uids.size() == 2);
    }
}

TEST_F(FriendMgrTest, TheLowerLayersSeeRealFriendsOnlyAndAMissMayRefresh) {
    SetData(ordered_json{{"1001", Record(1001, "Ada", "1")}, {"1003", Record(1003, "Chiara", "101")}});
    Refresh();
    auto& friends = Services::Get<IFriends>();
    ASSERT_TRUE(Services::Has<IFriends>());
    ASSERT_TRUE(Services::Has<ISocial>());
    ASSERT_TRUE(friends.GetFriendByUid(1001));
    EXPECT_EQ(friends.GetFriendByUid(1001)->Name(), "Ada");
    // Through this interface an unknown uid gives null, where the manager itself returns a
    // placeholder.
    EXPECT_EQ(friends.GetFriendByUid(42), nullptr);
    EXPECT_TRUE(Services::Get<ISocial>().HasFriendExceptUnion(1001));
    EXPECT_FALSE(Services::Get<ISocial>().HasFriendExceptUnion(1003));
    // 1001 + 2^32 has the same low 32 bits as 1001, so a uid narrowed to 32 bits would wrongly
    // find Ada.
    EXPECT_FALSE(Services::Get<ISocial>().HasFriendExceptUnion(std::int64_t{1001} + (std::int64_t{1} << 32)));
    const std::size_t before = Requests();
    // Moves the clock 61 s ahead without running frames, which takes the next miss past the
    // one-minute limit.
    engine().virtualClock()->SetUtcNowMicros(engine().clock().UtcNowMicros() + 61'000'000);
    friends.GetFriendByUid(43);
    engine().RunFor(0.5);
    EXPECT_EQ(Requests(), before + 1);
    engine::Destroy(managers_);
    engine().RunFrame();
    managers_ = nullptr;
    EXPECT_FALSE(Services::Has<IFriends>());
    EXPECT_FALSE(Services::Has<ISocial>());
    EXPECT_FALSE(PushDispatch::HasHandler("online"));
}

TEST_F(FriendMgrTest, TheDevserverListCarriesEveryWireKey) {
    devserver::PushServer push;
    devserver::FeatureServers servers{*server_, *api_, push, {}};
    // Puts the devserver's own features in place, so the list now comes from its data and not from
    // reply_.
    devserver::RegisterFeatures(servers);
    Refresh();
    // The NPC and the devserver's four records.
    EXPECT_EQ(mgr_->GetAllFriendList().size(), 5u);
    const auto ada = mgr_->GetFriendByUid(1001);
    EXPECT_EQ(ada->platformId(), "fb-1001");
    EXPECT_TRUE(ada->isOnline());
    EXPECT_EQ(ada->version(), "1.2.3");
    EXPECT_EQ(mgr_->GetFriendTypeKey(1003), "family");
    // Exactly 2592000 seconds, the value the thirty-day cap gives.
    EXPECT_EQ(mgr_->GetFriendByUid(1003)->LastOnlineSeconds(), 30 * 86400);
    EXPECT_EQ(mgr_->GetFriendByUid(1002)->familyId(), 77);
    EXPECT_TRUE(mgr_->GetFriendByUid(1004)->IsNewFriend());
}

}  // namespace
}  // namespace game::test
