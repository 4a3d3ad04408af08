// The union manager against the devserver: login with and without a union, the reply
// rule, member actions with their replies and refusals, the "family" pushes, and the
// listeners across logout, login, quitting and joining.

#include <algorithm>
#include <functional>
#include <limits>

#include "core/UserId.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "core/Services.h"
#include "core/Utils.Collections.h"
#include "features/main/NavigationData.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardDetailData.h"
#include "features/social/SocialPeers.h"
#include "interface.pb.h"
#include "core/FormOf.h"
#include "core/JsonUtils.h"
#include "net/HTTP.h"
#include "net/PushDispatch.h"
#include "state/INavigation.h"
#include "state/NewDays.h"
#include "state/TaskManager.h"
#include "tools/devserver/LostReplies.h"
#include "ui/ConfirmDialogs.h"
#include "assets/tests/ShownTips.h"

namespace game::test {
namespace {

using M = UnionMemberType;

// SetUp makes the manager but logs nobody in, so a test that needs the union's record calls Login
// first. Tests that skip it set the caller or the position themselves.
class UnionManagerTest : public UnionTest {};

// ---- login ----

TEST_F(UnionManagerTest, LoginWithAUnionFetchesItsRecordAndApplications) {
    // Login returns once the union's record has been read, so the record can be checked straight
    // away. The list of applications is asked for separately, and both the call and the dot it
    // sets have to be waited for.
    Login(1002, 2);
    auto data = UnionData::Instance();
    EXPECT_EQ(data->MyData->Name, "Reef");
    EXPECT_EQ(data->MyData->Level, 2);
    EXPECT_EQ(data->MyData->GetMemberData().size(), 5u);
    EXPECT_TRUE(data->IsMemberType(M::Deputy));
    EXPECT_EQ(UnionLevelUp::GetLocalLevel(), 2);  // saved at once: joining shows no level-up
    RunUntil([&] { return CallsOf("family/begJoinList") == 1; });
    RunUntil([&] { return union_->RedController->GetUnionRedByType(UnionRedType::ApplyMessage); });
    EXPECT_EQ(CallsOf("family/getConfig"), 1u);
    EXPECT_EQ(UnionDefine::DeptyFireNum, 10);
    EXPECT_EQ(UnionGroupMgr::Instance()->GroupData.GetBindGroupRewardNum(), 60);
    EXPECT_EQ(UnionData::Instance()->MyData->Kicking, 0);
}

TEST_F(UnionManagerTest, LoginWithoutAUnionAsksOnlyForTheConstants) {
    Login(1002, 0, 0);
    RunUntil([&] { return CallsOf("family/getConfig") == 1; });
    // A request that must not be made cannot be waited for; these frames give a wrong one the time
    // to appear in the call log.
    Frames(30);
    EXPECT_EQ(CallsOf("family/infoNew"), 0u);
    EXPECT_EQ(CallsOf("family/begJoinList"), 0u);
    EXPECT_FALSE(union_->IsHaveUnion());
    EXPECT_FALSE(union_->RedController->IsRed());
}

TEST_F(UnionManagerTest, AMemberDoesNotAskForApplicationsAndAnEmptyListClearsTheDot) {
    Login(1004, 4);
    Frames(30);
    EXPECT_EQ(CallsOf("family/begJoinList"), 0u);
    ASSERT_EQ(PostDev("/dev/union/set", R"({"applications": 0})"), 200);
    // The dot is lit by hand first, otherwise the empty list would have nothing to clear and the
    // last wait would pass at once.
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    Login(1002, 2);
    // The count is exactly 1 because the member's login above made no such call.
    RunUntil([&] { return CallsOf("family/begJoinList") == 1; });
    RunUntil([&] { return !union_->RedController->GetUnionRedByType(UnionRedType::ApplyMessage); });
}

// ---- the reply rule ----

TEST_F(UnionManagerTest, ReplyRuleTable) {
    struct Case {
        const char* body;  // the dev script of "family/quit"
        bool passes;
    };
    // The callback runs once whatever the server says; the rule decides what it is given. Codes 0
    // and 120017 pass the reply on, while code 5 and the "omit" script turn it into null.
    const std::vector<Case> cases = {
        {R"({"path": "family/quit", "ret": 0})", true},
        {R"({"path": "family/quit", "ret": 120017})", true},
        {R"({"path": "family/quit", "ret": 5})", false},
        {R"({"path": "family/quit", "omit": true})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        ASSERT_EQ(PostDev("/dev/union/ret", c.body), 200);
        // The counters are shared with the callback rather than captured by reference, since a
        // failed RunUntil can leave the test while the request is still open.
        auto got = std::make_shared<int>(0);
        auto reply = std::make_shared<std::shared_ptr<Json>>();
        UnionRequest::UnionQuitRequest(77, [got, reply](const std::shared_ptr<Json>& r) {
            ++*got;
            *reply = r;
        });
        RunUntil([&] { return *got == 1; });
        EXPECT_EQ(static_cast<bool>(*reply), c.passes);
    }
    // A failed transfer reaches the caller as null too.
    api_->Inject("family/quit", devserver::Fault::Status(500), 2);
    auto got = std::make_shared<int>(0);
    // Starts as a non-null reply, so finding null afterwards shows that the callback really
    // delivered it.
    auto reply = std::make_shared<std::shared_ptr<Json>>(std::make_shared<Json>());
    UnionRequest::UnionQuitRequest(77, [got, reply](const std::shared_ptr<Json>& r) {
        ++*got;
        *reply = r;
    });
    RunUntil([&] { return *got == 1; }, 6000);
    EXPECT_FALSE(*reply);
}

// The same code is treated differently by path: 120017 passes for "family/infoNew" but arrives as
// null for "family/secondInfo". A refused code still calls back, so the wait below ends for each
// row.
TEST_F(UnionManagerTest, InfoPassesAnAcceptedApplicationButSecondInfoOnlySuccess) {
    struct Case {
        const char* path;
        int ret;
        bool passes;
    };
    for (const Case& c : std::vector<Case>{{"family/infoNew", 0, true},
                                           {"family/infoNew", 120017, true},
                                           {"family/infoNew", 5, false},
                                           {"family/secondInfo", 0, true},
                                           {"family/secondInfo", 120017, false}}) {
        SCOPED_TRACE(std::string(c.path) + " " + std::to_string(c.ret));
        ASSERT_EQ(PostDev("/dev/union/ret", Json{{"path", c.path}, {"ret", c.ret}}.dump()), 200);
        auto got = std::make_shared<int>(0);
        auto passed = std::make_shared<bool>(false);
        if (std::string(c.path) == "family/infoNew")
            UnionRequest::GetUnionInfoRequest(
                77, [got, passed](const auto& r) { ++*got, *passed = static_cast<bool>(r); }, false);
        else
            UnionRequest::GetUnionSendInfoRequest(77, [got, passed](const auto& r) { ++*got, *passed = static_cast<bool>(r); });
        RunUntil([&] { return *got == 1; });
        EXPECT_EQ(*passed, c.passes);
    }
    // A failed "family/infoNew" calls nothing back.
    api_->Inject("family/infoNew", devserver::Fault::Status(500), 2);
    auto got = std::make_shared<int>(0);
    UnionRequest::GetUnionInfoRequest(77, [got](const auto&) { ++*got; }, false);
    // Here a failed transfer stays silent, unlike the quit request above, which calls back with
    // null. Code that waits on this callback must not count on it after a failure.
    Frames(600);
    EXPECT_EQ(*got, 0);
}

// A refused "family/getConfig" still changes the constants: the member maximum drops to 0 and the
// default approval becomes AnyOne, yet the deputy's removal limit is 10.
TEST_F(UnionManagerTest, ConfigWithoutDataZeroesTheLimits) {
    ASSERT_EQ(PostDev("/dev/union/ret", R"({"path": "family/getConfig", "ret": 5})"), 200);
    Login(1002, 0, 0);
    RunUntil([&] { return CallsOf("family/getConfig") == 1; });
    // The call is logged before its reply has been handled, so the value itself has to be waited
    // for too.
    RunUntil([&] { return UnionDefine::UnionMaxMemberNum == 0; });
    EXPECT_EQ(UnionDefine::UnionDefaultApprove, UnionApproveType::AnyOne);
    EXPECT_EQ(UnionDefine::DeptyFireNum, 10);
}

// While one agree-join is open, further ones are dropped: they are not sent and their callbacks
// never run. Of the four made here, 2002 and 2003 fall into that time, so one call is logged and
// second stays 0; 2004 comes after the first reply and goes through.
TEST_F(UnionManagerTest, AgreeJoinGuardIsClearedOnlyByItsOwnReply) {
    // The first agree-join's reply comes after a second of the server's clock.
    api_->Inject("family/agreeJoin", devserver::Fault::Delay(1));
    auto first = std::make_shared<int>(0);
    auto second = std::make_shared<int>(0);
    UnionRequest::UnionAgreeJoinRequest(77, 2001, [first](const auto&) { ++*first; });
    UnionRequest::UnionAgreeJoinRequest(77, 2002, [second](const auto&) { ++*second; });
    // Another union request completing meanwhile does not open the guard.
    auto other = std::make_shared<int>(0);
    UnionRequest::UnionMessageRequest(77, [other](const auto&) { ++*other; });
    RunUntil([&] { return *other == 1; });
    EXPECT_EQ(*first, 0);
    // The message request has finished by now, and the guard must still be shut.
    EXPECT_TRUE(UnionRequest::IsRequesting());
    UnionRequest::UnionAgreeJoinRequest(77, 2003, [second](const auto&) { ++*second; });
    RunUntil([&] { return *first == 1; });
    EXPECT_FALSE(UnionRequest::IsRequesting());
    // Time for a dropped request to turn up late, had it been queued instead.
    Frames(60);
    EXPECT_EQ(*second, 0);
    EXPECT_EQ(CallsOf("family/agreeJoin"), 1u);
    UnionRequest::UnionAgreeJoinRequest(77, 2004, [second](const auto&) { ++*second; });
    RunUntil([&] { return *second == 1; });
}

// ---- member actions ----

TEST_F(UnionManagerTest, PlayerActionsAndTheirReplies) {
    // For a refused row sent and closed are both false and no event is raised, which shows that
    // the rights table is consulted before anything leaves the client.
    struct Case {
        int self;
        int selfPosition;
        UnionHandleType type;
        int target;
        const char* path;
        bool sent;
        bool closed;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {1002, 2, UnionHandleType::Post, 1004, "family/appoint", true, true, {"PositionChangeMember"}},
        {1002, 2, UnionHandleType::Demation, 1003, "family/appoint", true, true, {"PositionChangeMember"}},
        {1002, 2, UnionHandleType::Fire, 1005, "family/kicking", true, true, {"UnionMemberExit", "UnionMemberCountchange"}},
        // Not in the rights table: refused before sending.
        {1002, 2, UnionHandleType::Demation, 1001, "family/appoint", false, false, {}},
        {1002, 2, UnionHandleType::Transfer, 1003, "family/appoint", false, false, {}},
        {1003, 3, UnionHandleType::Post, 1002, "family/appoint", false, false, {}},
        {1004, 4, UnionHandleType::Fire, 1005, "family/kicking", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.self) + " " + std::to_string(static_cast<int>(c.type)) + " " + std::to_string(c.target));
        ASSERT_EQ(PostDev("/dev/union/reset", ""), 200);
        Login(c.self, c.selfPosition);
        // Cleared after Login so that the list holds just what the action raises. The lists are
        // compared as a whole, so both the order and any extra event matter.
        events_.seen.clear();
        Outcome out = Act(c.type, c.target, c.path);
        EXPECT_EQ(out.sent, c.sent);
        EXPECT_EQ(out.closed, c.closed);
        EXPECT_EQ(events_.Names(), c.events);
    }
}

// The requests are called directly, past the manager's own checks of rights and limits, so a
// refusal here comes from the devserver.
TEST_F(UnionManagerTest, TheDevserverRefusesWhatARealServerWould) {
    struct Case {
        const char* name;
        int caller;
        const char* setup;  // a dev edit first, or null
        std::function<void(UnionRequest::JsonCallback)> send;
        bool passes;
    };
    // These build the request now and send it later, inside the loop after the reset, so the
    // captured arguments must be copies.
    auto appoint = [](UserId fuid, M to) { return [=](UnionRequest::JsonCallback cb) { UnionRequest::UnionAppointRequest(fuid, to, cb); }; };
    auto kick = [](UserId fuid) { return [=](UnionRequest::JsonCallback cb) { UnionRequest::UnionKickingRequest(fuid, 77, cb); }; };
    auto quit = [] { return [](UnionRequest::JsonCallback cb) { UnionRequest::UnionQuitRequest(77, cb); }; };
    // The dev edits put the server right at a limit. With 1005 made a deputy beside 1002,
    // promoting 1003 would make a third and is refused; without the edit it is the second and
    // passes. The removal counts of 10 for a deputy and 5 for an elder are already used up, while
    // a chief at 99 may go on.
    const std::vector<Case> cases = {
        {"a member promotes", 1004, nullptr, appoint(1005, M::Elder), false},
        {"an elder demotes", 1003, nullptr, appoint(1004, M::Default), false},
        {"a deputy hands over", 1002, nullptr, appoint(1003, M::Chief), false},
        {"a third deputy", 1001, R"({"uid": 1005, "position": 2})", appoint(1003, M::Deputy), false},
        {"a second deputy", 1001, nullptr, appoint(1003, M::Deputy), true},
        {"a deputy over its removals", 1002, R"({"uid": 1002, "kicking": 10})", kick(1004), false},
        {"an elder over its removals", 1003, R"({"uid": 1003, "kicking": 5})", kick(1004), false},
        {"a chief without a limit", 1001, R"({"uid": 1001, "kicking": 99})", kick(1004), true},
        {"an elder removes an elder", 1003, R"({"uid": 1004, "position": 3})", kick(1004), false},
        {"a chief leaves members behind", 1001, nullptr, quit(), false},
        {"a member leaves", 1005, nullptr, quit(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(PostDev("/dev/union/reset", ""), 200);
        // The edit has to follow the reset, which would undo it.
        if (c.setup) {
            ASSERT_EQ(PostDev("/dev/union/set", c.setup), 200);
        }
        // The uid alone decides who is calling; without a login the client's record plays no part.
        user_->uid = c.caller;
        auto got = std::make_shared<int>(0);
        auto passed = std::make_shared<bool>(false);
        c.send([got, passed](const std::shared_ptr<Json>& r) {
            ++*got;
            *passed = static_cast<bool>(r);
        });
        RunUntil([&] { return *got == 1; });
        EXPECT_EQ(*passed, c.passes);
    }
}

// Member 1004 stands at position 4, so one step up is 3, and that new number has to be both in the
// event and in the request.
TEST_F(UnionManagerTest, PromotionEventCarriesTheNewPosition) {
    Login(1002, 2);
    Outcome out = Act(UnionHandleType::Post, 1004, "family/appoint");
    ASSERT_TRUE(out.closed);
    const auto* arg = events_.Arg("PositionChangeMember");
    ASSERT_NE(arg, nullptr);
    const auto change = std::any_cast<UnionPositionChange>(*arg);
    EXPECT_EQ(change.uid, 1004);
    EXPECT_EQ(change.position, 3);
    const auto field = api_->Calls("family/appoint").back();
    EXPECT_EQ(field.Field("position").value_or(""), "3");
    // The bind fields belong to handing over the chief position; an ordinary promotion must not
    // carry them.
    EXPECT_FALSE(field.Field("bindType").has_value());
}

// A refusal from the server comes after sending, so the request is logged, but the action is not
// finished: its callback is still pending, no event tells of a change, and it remains the
// controller's current one.
TEST_F(UnionManagerTest, ARefusedActionKeepsTheHandle) {
    Login(1002, 2);
    ASSERT_EQ(PostDev("/dev/union/ret", R"({"path": "family/appoint", "ret": 120103})"), 200);
    Outcome out = Act(UnionHandleType::Post, 1003, "family/appoint");
    EXPECT_TRUE(out.sent);
    EXPECT_FALSE(out.closed);
    EXPECT_TRUE(out.info->Handle()->HasPendingCallback());
    EXPECT_TRUE(events_.seen.empty());
    EXPECT_EQ(union_->HandleController->InfoBase, out.info);
}

TEST_F(UnionManagerTest, RemovalLimitsByPosition) {
    struct Case {
        int self;
        int position;
        int kicked;
        bool sent;
    };
    // The limit is tested on both sides. A deputy with 9 removals may make the tenth and is
    // stopped at 10, an elder goes from 4 to 5 and is stopped there, and a chief at 50 is not held
    // back.
    for (const Case& c : std::vector<Case>{{1002, 2, 9, true},
                                           {1002, 2, 10, false},
                                           {1003, 3, 4, true},
                                           {1003, 3, 5, false},
                                           {1001, 1, 50, true}}) {
        SCOPED_TRACE(std::to_string(c.self) + "/" + std::to_string(c.kicked));
        ASSERT_EQ(PostDev("/dev/union/reset", ""), 200);
        // Set before Login, because the client takes its count from the record it reads there.
        ASSERT_EQ(PostDev("/dev/union/set", Json{{"uid", c.self}, {"kicking", c.kicked}}.dump()), 200);
        Login(c.self, c.position);
        EXPECT_EQ(UnionData::Instance()->MyData->Kicking, c.kicked);
        tips_.clear();
        Outcome out = Act(UnionHandleType::Fire, 1004, "family/kicking");
        EXPECT_EQ(out.sent, c.sent);
        EXPECT_EQ(out.closed, c.sent);
        if (!c.sent) {
            // The refusal is explained once by the tip and nothing is sent, so the limit is
            // checked on the client.
            EXPECT_EQ(tips_.messages(), std::vector<std::string>{"no removals left"});
        }
        if (c.sent) {
            // The client adds the removal to its own count, so 9 reads 10 without a new login and
            // the next try meets the limit.
            EXPECT_EQ(UnionData::Instance()->MyData->Kicking, c.kicked + 1);
        }
    }
}

TEST_F(UnionManagerTest, HandingOverTheChiefPositionMakesThePlayerDeputyFirst) {
    Login(1001, 1);
    // A bound group is needed here to show that handing over the position releases it.
    UnionGroupMgr::Instance()->GroupData.SetGroupId("g-1");
    Outcome out = Act(UnionHandleType::Transfer, 1002, "family/appoint");
    ASSERT_TRUE(out.closed);
    // The player's own change must come before the new chief's, so listeners hear of the two in
    // that order.
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"PositionChangeSelf", "PositionChangeMember"}));
    EXPECT_EQ(std::any_cast<M>(*events_.Arg("PositionChangeSelf")), M::Deputy);
    EXPECT_TRUE(UnionData::Instance()->IsMemberType(M::Deputy));
    EXPECT_TRUE(UnionGroupMgr::Instance()->GroupData.GroupId.empty());
    const auto call = api_->Calls("family/appoint").back();
    EXPECT_EQ(call.Field("bindType").value_or(""), "unBind");
    // The request still carries the old group id although the record is empty by now, so the id
    // must be read before it is cleared. The fallback "-" keeps a missing field apart from an
    // empty one.
    EXPECT_EQ(call.Field("groupNum").value_or("-"), "g-1");
    EXPECT_EQ(call.Field("guild_id").value_or(""), "77");
}

TEST_F(UnionManagerTest, LeavingTextsAndAChiefWithMembersCannotLeave) {
    Login(1001, 1);
    // A target of 0 means no member: Act passes null, since leaving concerns the player alone.
    Outcome chief = Act(UnionHandleType::Exit, 0, "family/quit");
    EXPECT_FALSE(chief.sent);
    EXPECT_EQ(chief.info->GetDesc(), "leave Reef?");
    EXPECT_EQ(chief.info->GetTittle(), "Leave");

    Login(1002, 2);
    // A remembered level other than 0, so that the reset on leaving can be seen.
    UserPrefs::SetInt(UnionLevelUp::LocalLevelKey, 4);
    Outcome deputy = Act(UnionHandleType::Exit, 0, "family/quit");
    EXPECT_TRUE(deputy.sent);
    EXPECT_TRUE(deputy.closed);
    ASSERT_NE(events_.Arg("UnionQuit"), nullptr);
    // True tells listeners that the player left by choice; a removal by others raises the same
    // event with false.
    EXPECT_TRUE(std::any_cast<bool>(*events_.Arg("UnionQuit")));
    EXPECT_EQ(UnionLevelUp::GetLocalLevel(), 0);
    EXPECT_FALSE(union_->IsHaveUnion());

    // The last member breaks the union up.
    auto data = UnionData::Instance();
    data->MyData->Name = "Solo";
    // With the chief as the one member left, the text changes from leaving to breaking up. The
    // action is only created, not finished, so nothing is sent.
    data->MyData->GetMemberData().push_back(std::make_shared<UnionMemberData>(M::Chief));
    union_->HandleController->AddSelf(UnionHandleType::Exit, nullptr);
    EXPECT_EQ(union_->HandleController->InfoBase->GetDesc(), "break up Solo?");
    EXPECT_EQ(union_->HandleController->InfoBase->GetTittle(), "Break up");
}

// A leave and a join application whose replies are lost are made once, and what the server
// then holds is read back into the union the client shows: left, then joined.
TEST_F(UnionManagerTest, ALostLeaveAndALostApplicationShowTheUnionTheServerHolds) {
    // Each kind of lost reply goes through the whole round, leave and then apply, from a freshly
    // reset store.
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ASSERT_EQ(PostDev("/dev/union/reset", "{}"), 200);
        Login(1002, 2);
        events_.seen.clear();
        tips_.clear();
        // The call log keeps growing over the rounds, so the counts are compared with the state
        // just before each request.
        const std::size_t quits = CallsOf("family/quit");
        devserver::LoseNextReply(*api_, "family/quit", fault);
        Outcome leave = Act(UnionHandleType::Exit, 0, "family/quit");
        // The reply never told the client that the leave worked. What ends the membership here is
        // the record read afterwards, which takes longer than an ordinary answer.
        RunUntil([&] { return !union_->IsHaveUnion(); }, 4000);
        EXPECT_FALSE(leave.closed);  // no success tip for an outcome the server told nobody
        EXPECT_EQ(CallsOf("family/quit"), quits + 1);
        ASSERT_NE(events_.Arg("UnionQuit"), nullptr);
        EXPECT_TRUE(std::any_cast<bool>(*events_.Arg("UnionQuit")));
        // Four members are left on the server: the leave took effect there although its answer was
        // lost. Sending it again would be a second action, hence the single call above.
        EXPECT_EQ(Json::parse(GetDev("/dev/union/state"))["members"].size(), 4u);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));

        Frames(60);
        events_.seen.clear();
        tips_.clear();
        const std::size_t applications = CallsOf("family/begJoin");
        devserver::LoseNextReply(*api_, "family/begJoin", fault);
        // The callback does nothing, so the membership that follows has to come from the manager
        // reading the server's state.
        UnionRequest::RequestApplyJoinUnion(77, [](const std::shared_ptr<Json>&) {});
        RunUntil([&] { return union_->IsHaveUnion(); }, 4000);
        Frames(10);
        EXPECT_EQ(CallsOf("family/begJoin"), applications + 1);
        EXPECT_EQ(union_->UnionId(), 77);
        ASSERT_NE(events_.Arg("UnionJoin"), nullptr);
        // The cast needs the exact type stored in the event; an id raised as another integer type
        // would throw here.
        EXPECT_EQ(std::any_cast<std::int32_t>(*events_.Arg("UnionJoin")), 77);
        EXPECT_NE(events_.Arg("OpenUnion"), nullptr);
        EXPECT_EQ(Json::parse(GetDev("/dev/union/state"))["members"].size(), 5u);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
}

// A union of the list open to anyone, joined: its record is read as the player's own, with
// no tip, the player among its members.
TEST_F(UnionManagerTest, AUnionOfTheListJoinedAtOnceIsReadAsThePlayersOwn) {
    Login(1002, 2);
    // The player starts out in union 77, so it has to be left before another can be joined.
    ASSERT_TRUE(Act(UnionHandleType::Exit, 0, "family/quit").closed);
    ASSERT_FALSE(union_->IsHaveUnion());
    tips_.clear();
    const std::size_t infos = CallsOf("family/infoNew");
    // As the union finder answers a join made at once: the union's record is read.
    UnionRequest::RequestApplyJoinUnion(203, [this](const std::shared_ptr<Json>& reply) {
        // A missing reply or a status other than 1 stops here; no record is then read and the wait
        // below fails the test.
        if (!reply || JsonUtils::GetInt(JsonUtils::GetJson(*reply, "msg"), "status") != 1) return;
        EventCenter::Invoke(EventNames::UnionJoin, std::int32_t{203});
        union_->InitInformation();
    });
    RunUntil([&] { return union_->IsHaveUnion() && CallsOf("family/infoNew") > infos; }, 4000);
    Frames(10);
    EXPECT_EQ(union_->UnionId(), 203);
    // Finding the player in the member list shows that the record belongs to 203 and was read
    // after the join.
    EXPECT_NE(MemberOf(1002), nullptr);
    EXPECT_TRUE(tips_.messages().empty()) << testing::PrintToString(tips_.messages());
}

// A lost leave that broke the union up: the server answers the record as broken up, and the
// player is out of it.
TEST_F(UnionManagerTest, ALostLeaveOfAUnionThatBrokeUpLeavesIt) {
    Login(1002, 2);
    tips_.clear();
    // Scripted for one answer and set after Login, which reads the same path and would otherwise
    // use it up. The next read, the one following the lost leave, then gets this code.
    ASSERT_EQ(PostDev("/dev/union/ret", R"({"path": "family/infoNew", "ret": 120151, "times": 1})"), 200);
    devserver::LoseNextReply(*api_, "family/quit", devserver::LostReply::Garbage);
    Act(UnionHandleType::Exit, 0, "family/quit");
    // No usable record comes back this time, and the code alone must be enough to take the player
    // out.
    RunUntil([&] { return !union_->IsHaveUnion(); }, 4000);
    ASSERT_NE(events_.Arg("UnionQuit"), nullptr);
    EXPECT_TRUE(OneReadableTip(tips_.messages()));
    api_->SetDeduplication(true);
}

// A union founded by a call whose reply was lost is found by its name, and shown as the
// player's own.
TEST_F(UnionManagerTest, AUnionFoundedByALostCallIsFoundByItsNameAndShown) {
    // Serves as the suffix of a name not used before, "Tide 1", "Tide 2" and so on, and as the
    // number of create calls expected so far, since the log is not emptied between rounds.
    int founded = 0;
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        ASSERT_EQ(PostDev("/dev/union/reset", "{}"), 200);
        Login(1002, 2);
        ASSERT_TRUE(Act(UnionHandleType::Exit, 0, "family/quit").closed);
        ASSERT_FALSE(union_->IsHaveUnion());
        events_.seen.clear();
        tips_.clear();
        // Cleared so that a true at the end comes from this round's founding.
        union_->isSelfCreatUnion = false;
        const std::string name = "Tide " + std::to_string(++founded);
        devserver::LoseNextReply(*api_, "family/create", fault);
        // As the create window sends it.
        UnionRequest::NoteUnionCreation(name);
        // The name is noted before the request goes out, because with the reply lost it is the
        // only thing the new union can be found by. The empty callback means nothing here handles
        // the answer.
        HTTP::SubmitWithoutStop("family/create",
                                FormOf({{"name", name}, {"icon", "2"}, {"joinOption", "2"}, {"star", "0"}, {"notice", ""}}),
                                HTTPCallback());
        RunUntil([&] { return union_->IsHaveUnion(); }, 4000);
        EXPECT_EQ(CallsOf("family/create"), static_cast<std::size_t>(founded));
        EXPECT_TRUE(union_->isSelfCreatUnion);
        ASSERT_NE(events_.Arg("OpenUnion"), nullptr);
        const std::int32_t id = std::any_cast<std::int32_t>(*events_.Arg("OpenUnion"));
        EXPECT_EQ(union_->UnionId(), id);
        // The player must not end up back in the union just left.
        EXPECT_NE(id, 77);
        EXPECT_TRUE(OneReadableTip(tips_.messages()));
        api_->SetDeduplication(true);
    }
}

// ---- pushes ----

TEST_F(UnionManagerTest, ApplicationPushesSetTheDotOnlyForReviewers) {
    struct Case {
        int position;
        const char* type;
        bool before;
        bool after;
    };
    // Positions 1 and 3 get the dot from an application, position 4 does not. "JoinEmpty" clears
    // it for position 2 and leaves a member's dot as it was, so both pushes are ignored for those
    // who cannot review.
    for (const Case& c : std::vector<Case>{{4, "BegJoin", false, false},
                                           {3, "BegJoin", false, true},
                                           {1, "BegJoin", false, true},
                                           {2, "JoinEmpty", true, false},
                                           {4, "JoinEmpty", true, true}}) {
        SCOPED_TRACE(std::to_string(c.position) + c.type);
        // The position is set directly, without a login, so no list of applications is fetched
        // that could change the dot.
        UnionData::Instance()->SetMemberType(static_cast<M>(c.position));
        union_->RedController->Add(UnionRedType::ApplyMessage, c.before);
        Push({{"type", c.type}});
        // Push runs the handler before it returns, so no frame is needed in between.
        EXPECT_EQ(union_->RedController->GetUnionRedByType(UnionRedType::ApplyMessage), c.after);
    }
}

TEST_F(UnionManagerTest, PushDecisionTree) {
    struct Case {
        const char* name;
        Json push;
        std::vector<std::string> events;
        bool dot;
        bool refresh;
    };
    // The last cases fix what a push must carry: familyId present, memberId as a number, position
    // as text. An empty position is valid and means a member, but a missing one, a bool or "x"
    // makes the whole push be dropped, with no event, dot or refresh.
    const std::vector<Case> cases = {
        {"own quit echo", {{"type", "quit"}, {"familyId", 77}, {"memberId", 1002}, {"position", "2"}}, {}, false, false},
        {"a member left",
         {{"type", "quit"}, {"familyId", 77}, {"memberId", 1005}, {"name", "Eve"}, {"position", ""}},
         {"UnionMemberExit", "UnionMemberCountchange"},
         true,
         true},
        {"a member joined",
         {{"type", "AgreeJoin"}, {"familyId", 77}, {"memberId", 3001}, {"name", "Fay"}, {"position", ""}},
         {"UnionMemberJoin", "UnionMemberCountchange"},
         true,
         true},
        {"promoted to elder",
         {{"type", "Appoint"}, {"typeposition", "up"}, {"familyId", 77}, {"memberId", 1004}, {"position", "3"}},
         {"PositionChangeMember"},
         true,
         false},
        {"made chief",
         {{"type", "Appoint"}, {"typeposition", "up"}, {"familyId", 77}, {"memberId", 1002}, {"position", "1"}},
         {"PositionChangeSelf", "UnionAgreeJoin"},
         true,
         false},
        {"appoint sideways", {{"type", "Appoint"}, {"typeposition", "left"}, {"familyId", 77}, {"memberId", 1004}, {"position", "3"}}, {}, false, false},
        {"unknown type", {{"type", "transfer"}, {"familyId", 77}, {"memberId", 1004}, {"position", "3"}}, {}, false, false},
        {"no familyId", {{"type", "quit"}, {"memberId", 1005}, {"position", ""}}, {}, false, false},
        {"memberId as text", {{"type", "quit"}, {"familyId", 77}, {"memberId", "1005"}, {"position", ""}}, {}, false, false},
        {"position not a number", {{"type", "quit"}, {"familyId", 77}, {"memberId", 1005}, {"position", "x"}}, {}, false, false},
        {"position a bool", {{"type", "quit"}, {"familyId", 77}, {"memberId", 1005}, {"position", true}}, {}, false, false},
        {"no position", {{"type", "quit"}, {"familyId", 77}, {"memberId", 1005}}, {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Logs in for every case because an earlier one may have changed the record; "made chief",
        // for one, alters the player's own position.
        Login(1002, 2);
        union_->RedController->ResetData();
        events_.seen.clear();
        // Counted after Login, which reads this path itself.
        const std::size_t infos = CallsOf("family/infoNew");
        Push(c.push);
        // The events are raised at once, but a refresh needs some frames to show up in the call
        // log.
        Frames(20);
        EXPECT_EQ(events_.Names(), c.events);
        EXPECT_EQ(union_->RedController->GetUnionRedByType(UnionRedType::SystemMssage), c.dot);
        EXPECT_EQ(CallsOf("family/infoNew") > infos, c.refresh);
    }
}

// Parsing alone, without the manager: "down" selects the demotion, and the empty text becomes
// Member instead of failing the parse.
TEST_F(UnionManagerTest, EmptyPositionCountsAsMember) {
    HandleData data;
    ASSERT_TRUE(data.PareJsonData(Json{{"type", "Appoint"}, {"typeposition", "down"}, {"familyId", 77},
                                       {"memberId", 1003}, {"position", ""}}));
    EXPECT_EQ(data.Position, M::Member);
    EXPECT_EQ(data.HandleType, UnionHandleType::Demation);
}

TEST_F(UnionManagerTest, ClosedUnionIgnoresPositionPushes) {
    Login(1002, 2);
    // Closed after the login, so the record is in place and the push would count. The same
    // member's quit raises two events in the table above while the union is open.
    UnionDefine::IsUnionOpen = false;
    events_.seen.clear();
    Push({{"type", "quit"}, {"familyId", 77}, {"memberId", 1005}, {"position", ""}});
    EXPECT_TRUE(events_.seen.empty());
}

TEST_F(UnionManagerTest, RemovalOfThePlayerIsToldOnTheNextVisit) {
    Login(1002, 2);
    Push({{"type", "Kicking"}, {"familyId", 77}, {"memberId", 1002}, {"name", "Bob"}, {"position", "4"}});
    EXPECT_EQ(events_.Names(), std::vector<std::string>{"UnionQuit"});
    EXPECT_FALSE(std::any_cast<bool>(*events_.Arg("UnionQuit"))) << "removed, not left of the player's own will";
    EXPECT_FALSE(union_->IsHaveUnion());
    // The removal is remembered here until the player opens the union page, so no tip is shown at
    // the moment of the push.
    EXPECT_EQ(union_->BeKickOutUnion, 1);
    tips_.clear();
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Union});
    // The visit reports the removal to the server, shows the tip and sets the mark back to 0. That
    // is why the second visit below adds no further report.
    RunUntil([&] { return CallsOf("report/familyKick") == 1; });
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"you were removed"});
    EXPECT_EQ(union_->BeKickOutUnion, 0);
    EventCenter::Invoke(EventNames::OnSelectedPageChange, SelectPageChangeParam{NavigationPageIndex::Union});
    Frames(30);
    EXPECT_EQ(CallsOf("report/familyKick"), 1u);
}

// ---- lifecycle ----

TEST_F(UnionManagerTest, ListenersLiveAfterLogoutLoginQuitAndJoin) {
    Login(1002, 2);
    EXPECT_TRUE(union_->IsListening());
    // Logging out must drop both the listeners and the union, and the login that follows must
    // attach the listeners again.
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_FALSE(union_->IsListening());
    EXPECT_FALSE(union_->IsHaveUnion());
    Login(1002, 2);
    EXPECT_TRUE(union_->IsListening());
    const int before = UnionData::Instance()->MyData->CurrentMeberNum;
    EventCenter::Invoke(EventNames::UnionMemberJoin);
    // A rise by exactly 1 also shows that the listener was not attached twice by the second login.
    EXPECT_EQ(UnionData::Instance()->MyData->CurrentMeberNum, before + 1);

    // Quitting resets, a join push brings the next union, whose records follow again.
    EventCenter::Invoke(EventNames::UnionQuit, false);
    EXPECT_FALSE(union_->IsHaveUnion());
    // The push gives the player the union id at once, while the five members come with the record
    // read after it, which is why only the second is waited for.
    Push({{"type", "AgreeJoin"}, {"familyId", 77}, {"memberId", 1002}, {"familyName", "Reef"}, {"position", "4"}});
    EXPECT_EQ(UnionData::Instance()->UnionId(), 77);
    RunUntil([&] { return UnionData::Instance()->MyData->GetMemberData().size() == 5u; });
    EventCenter::Invoke(EventNames::PositionChangeSelf, M::Elder);
    EXPECT_TRUE(UnionData::Instance()->IsMemberType(M::Elder));
    const int count = UnionData::Instance()->MyData->CurrentMeberNum;
    // After quitting and joining, the records must still follow the position and member events.
    EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1005});
    EXPECT_EQ(UnionData::Instance()->MyData->CurrentMeberNum, count - 1);
}

// At a logout the next login's manager is made while the last one still lives, once the
// game controller has withdrawn the last one's registrations: the last one going must
// leave the next one's push handler in place, and nothing is refused.
TEST_F(UnionManagerTest, TheNextLoginsManagerKeepsThePushesWhenTheLastOneGoes) {
    Services::RemoveAllFor(UnionManager::Instance());
    engine::GameObject* next = engine::GameObject::Create("NextManagers");
    UnionManager* nextUnion = next->AddComponent<UnionManager>();
    // The old manager is destroyed after the new one exists. If its going removed the handler by
    // kind alone, the push below would find none: the dot would stay off and the push would be
    // listed as refused.
    engine::Destroy(managers_);
    // The fixture must not keep pointing at the destroyed object.
    managers_ = nullptr;
    Frames(2);
    ASSERT_EQ(UnionManager::Instance(), nextUnion);
    UnionData::Instance()->SetMemberType(M::Chief);
    nextUnion->RedController->Add(UnionRedType::ApplyMessage, false);
    Push({{"type", "BegJoin"}});
    EXPECT_TRUE(nextUnion->RedController->GetUnionRedByType(UnionRedType::ApplyMessage));
    EXPECT_TRUE(PushDispatch::Refused().empty());
    engine::Destroy(next);
    Frames(2);
    // Once no manager is left, nothing handles the kind.
    Push({{"type", "BegJoin"}});
}

// A login clears the event bus; the union records, kept across logins, follow their
// events again after it.
TEST_F(UnionManagerTest, TheRecordsFollowTheirEventsAfterTheBusIsCleared) {
    Login(1002, 2);
    // This also removes the fixture's own recording listeners, so the checks below read the record
    // and not the event log.
    EventCenter::RemoveAll();
    ASSERT_TRUE(UnionData::Instance()->IsListening());
    const int before = UnionData::Instance()->MyData->CurrentMeberNum;
    EventCenter::Invoke(EventNames::UnionMemberJoin);
    EXPECT_EQ(UnionData::Instance()->MyData->CurrentMeberNum, before + 1);
    EventCenter::Invoke(EventNames::PositionChangeSelf, M::Elder);
    EXPECT_TRUE(UnionData::Instance()->IsMemberType(M::Elder));
    EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1005});
    // One member joined and one left, so the count is back where it began; a listener missing on
    // either side, or attached twice on one, would break the balance.
    EXPECT_EQ(UnionData::Instance()->MyData->CurrentMeberNum, before);
}

TEST_F(UnionManagerTest, ServicesAnswerFromTheOwnRecord) {
    Login(1003, 3);
    auto& chat = Services::Get<IChatUnion>();
    EXPECT_TRUE(chat.IsHaveUnion());
    EXPECT_EQ(chat.OwnPosition(), 3);
    EXPECT_EQ(chat.OwnUnion().name, "Reef");
    auto& social = Services::Get<ISocialUnion>();
    EXPECT_TRUE(social.IsInUnion());
    EXPECT_EQ(social.UnionId(), 77);
    // Called on the class, yet the value must arrive in the living manager.
    UnionManager::SetRecordTime(1234);
    EXPECT_EQ(union_->RecordTime, 1234);
}

// ---- the union room ----

TEST_F(UnionManagerTest, PositionPushesReachTheUnionRoomAsSystemLines) {
    Login(1002, 2);
    MyChatMgr* chat = StartChat(1002);
    // The system line goes into the union's chat room, so the room has to be joined before the
    // push.
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    Push({{"type", "Appoint"}, {"typeposition", "up"}, {"familyId", 77}, {"memberId", 1004}, {"name", "Dee"},
          {"position", "3"}});
    auto last = chat->GetlastRoomMsg(ChatRoomType::Union, false);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isSystem);
    // The text is the "{0} is now {1}" template, filled with the name from the push and the name
    // of position 3.
    EXPECT_EQ(last->msg, "Dee is now Elder");
    // The level-up line waits for the union page.
    union_->CheckLevelUp();
    // Comparing the pointer shows that no newer line was added while the page is closed.
    EXPECT_EQ(chat->GetlastRoomMsg(ChatRoomType::Union, false), last);
    // Leaving the union leaves the room.
    EventCenter::Invoke(EventNames::UnionQuit, false);
    RunUntil([&] { return !chat->IsJoinRoomSucc(ChatRoomType::Union); });
}

TEST_F(UnionManagerTest, LevelUpsReachTheUnionRoomWhileThePageShows) {
    Login(1002, 2);
    MyChatMgr* chat = StartChat(1002);
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    ASSERT_EQ(UnionLevelUp::GetLocalLevel(), 2);
    ASSERT_EQ(PostDev("/dev/union/set", R"({"level": 3})"), 200);
    // The page closed: the new level is neither told nor remembered.
    union_->InitInformation();
    RunUntil([&] { return UnionData::Instance()->MyData->Level == 3; });
    // The remembered level stays at 2 on purpose: were 3 saved while the page is closed, the later
    // check would see no difference and the level-up would never be told.
    EXPECT_EQ(UnionLevelUp::GetLocalLevel(), 2);
    EXPECT_EQ(events_.Arg("UnionLevelUp"), nullptr);
    // The page showing: a system line and the level-up, once.
    panel_ = true;
    // The windows object holds a reference to panel_, so setting the flag is enough for the
    // manager to see the page as showing.
    union_->CheckLevelUp();
    auto last = chat->GetlastRoomMsg(ChatRoomType::Union, false);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isSystem);
    EXPECT_EQ(last->msg, "Level 3!");
    EXPECT_EQ(UnionLevelUp::GetLocalLevel(), 3);
    EXPECT_NE(events_.Arg("UnionLevelUp"), nullptr);
    events_.seen.clear();
    // The saved level now equals the current one, so a repeated check stays silent.
    union_->CheckLevelUp();
    EXPECT_EQ(events_.Arg("UnionLevelUp"), nullptr);
}

TEST_F(UnionManagerTest, WithThePageShowingAPushAboutThePlayerOpensTheNotice) {
    Login(1002, 2);
    panel_ = true;
    Push({{"type", "Appoint"}, {"typeposition", "down"}, {"familyId", 77}, {"memberId", 1002}, {"position", "3"}});
    ASSERT_NE(union_->HandleController->InfoBase, nullptr);
    EXPECT_EQ(union_->HandleController->InfoBase->HandleType(), UnionHandleType::Demation);
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::SystemMssage));
    EXPECT_TRUE(UnionData::Instance()->IsMemberType(M::Elder));
    // Confirming the notice brings the player back to the union.
    events_.seen.clear();
    // Works without a callback; null is accepted for a notice that has nobody to tell.
    union_->HandleController->InfoBase->FinishHandle(nullptr);
    EXPECT_EQ(events_.Names(), (std::vector<std::string>{"UnionJoin", "OpenUnion"}));

    // About another member: no notice, and with the page showing no dot either.
    union_->HandleController->InfoBase = nullptr;
    Push({{"type", "Appoint"}, {"typeposition", "up"}, {"familyId", 77}, {"memberId", 1004}, {"position", "3"}});
    EXPECT_EQ(union_->HandleController->InfoBase, nullptr);
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::SystemMssage));

    // A join after applying to an open union was shown already: no notice, still the join.
    UnionData::Instance()->ResetData();
    // The kind of approval at the time of applying decides whether the player is told. With AnyOne
    // the join raises its event and reads the record without a notice; with NeedApprove the same
    // push opens the welcome.
    union_->ApplyUnionApproveType = UnionApproveType::AnyOne;
    events_.seen.clear();
    const std::size_t infos = CallsOf("family/infoNew");
    Push({{"type", "AgreeJoin"}, {"familyId", 77}, {"memberId", 1002}, {"familyName", "Reef"}, {"position", ""}});
    EXPECT_EQ(union_->HandleController->InfoBase, nullptr);
    EXPECT_EQ(events_.Names(), std::vector<std::string>{"UnionJoin"});
    RunUntil([&] { return CallsOf("family/infoNew") > infos; });
    union_->ApplyUnionApproveType = UnionApproveType::NeedApprove;
    Push({{"type", "AgreeJoin"}, {"familyId", 77}, {"memberId", 1002}, {"familyName", "Reef"}, {"position", ""}});
    ASSERT_NE(union_->HandleController->InfoBase, nullptr);
    EXPECT_EQ(union_->HandleController->InfoBase->GetDesc(), "welcome to Reef");
}

TEST_F(UnionManagerTest, SeasonCountDownTipsOnlyOnItsLastDayAndEndsWithTheReward) {
    int tips = 0;
    // A named object with a method, so that the same pair can be handed to RemoveListener at the
    // end.
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&tips};
    EventCenter::AddListener(EventNames::UnionTimeLimitTips, {&counter, &Counter::On}, &counter);
    // After 2.5 seconds there is still slightly more than 25 hours left, and no tip may come. With
    // 24 hours and 59 minutes left the tips do come, so the last day reaches past 24 hours sharp.
    union_->SeasonEndTimestamp = NewDays::LocalTimeStamp() + 25 * 3600 + 3;
    union_->StartTimeCount();
    engine().RunFor(2.5);
    EXPECT_EQ(tips, 0);
    union_->SeasonEndTimestamp = NewDays::LocalTimeStamp() + 24 * 3600 + 59 * 60;
    union_->StartTimeCount();
    engine().RunFor(2.5);
    // The tips repeat as the count-down runs, about once a second; two is the least that 2.5
    // seconds must give.
    EXPECT_GE(tips, 2);
    const int seen = tips;
    union_->ShowTimeLimitTips = false;
    engine().RunFor(2);
    EXPECT_EQ(tips, seen);
    // The season's end: the reward waits and the count-down stops.
    union_->HasSeasonRankReward = false;
    union_->SeasonEndTimestamp = NewDays::LocalTimeStamp() + 2;
    union_->StartTimeCount();
    // The end is 2 seconds away, so 3.5 leaves room for the tick that notices it.
    engine().RunFor(3.5);
    EXPECT_TRUE(union_->HasSeasonRankReward);
    // The counter lives on this test's stack and must be taken off before it goes, since TearDown
    // clears the listeners only later.
    EventCenter::RemoveListener(EventNames::UnionTimeLimitTips, {&counter, &Counter::On});
}

TEST_F(UnionManagerTest, SecondInformationKeepsDonationsBySourceKey) {
    Login(1002, 2);
    pb::FamilySecondInfoRsp rsp;
    rsp.set_hasseasonrankreward(1);
    auto* guard = rsp.add_sendinfolist();
    // The server's mode "guard" is kept under "guardCard", while "piece" keeps its own name. This
    // entry has no sender, so it does not appear among the received ones.
    guard->set_mode("guard");
    auto* piece = rsp.add_sendinfolist();
    piece->set_mode("piece");
    piece->add_infolist()->set_senduid(1003);
    auto& info = union_->GetUnionModel().GetUnionInfomation();
    info.OnHandelSendInfo(&rsp);
    EXPECT_TRUE(union_->HasSeasonRankReward);
    EXPECT_EQ(info.dotationDataDict.count("guardCard"), 1u);
    EXPECT_EQ(info.dotationDataDict.count("guard"), 0u);
    ASSERT_NE(info.GetReceivedDotationData(), nullptr);
    ASSERT_EQ(info.GetReceivedDotationData()->receivePropList.size(), 1u);
    EXPECT_EQ(info.GetReceivedDotationData()->receivePropList[0]->PropertyKey(), "piece");
    EXPECT_EQ(info.GetReceivedDotationData()->uidList, std::vector<UserId>{1003});
    // A null answer must leave what is known untouched; the waiting reward is still there.
    info.OnHandelSendInfo(nullptr);
    EXPECT_TRUE(union_->HasSeasonRankReward);
}

TEST_F(UnionManagerTest, SecondInformationSeasonEndsExpireSecondsFromNow) {
    Login(1002, 2);
    auto& info = union_->GetUnionModel().GetUnionInfomation();
    for (const std::int32_t expire : {3 * 24 * 3600 + 125, 90}) {
        pb::FamilySecondInfoRsp rsp;
        rsp.set_expire(expire);
        // The clock may tick between these lines, so the end is checked against a time read before
        // the call and one read after it instead of one exact value. The remaining time may be 1
        // second short for the same reason.
        const std::int64_t before = NewDays::LocalTimeStamp();
        info.OnHandelSendInfo(&rsp);
        EXPECT_GE(union_->SeasonEndTimestamp, before + expire) << expire;
        EXPECT_LE(union_->SeasonEndTimestamp, NewDays::LocalTimeStamp() + expire) << expire;
        EXPECT_LE(union_->SeasonExpireTime(), expire) << expire;
        EXPECT_GE(union_->SeasonExpireTime(), expire - 1) << expire;
    }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// A demoted chief is told once the union window shows: one notice waits in the pop-up
// queue however often the window opens; it has no cancel and no close, and its confirm
// tells the server and clears the demotion.
TEST_F(UnionManagerTest, ADemotedChiefGetsOneNoticeWhoseConfirmClearsTheDemotion) {
    // The notice waits in this component's queue, so it has to exist before the tip is asked for.
    auto* tasks = managers_->AddComponent<TaskManager>();
    Login(1002, 2);
    texts_["Union.ChiefDenoted.Content"] = "you are no longer the chief";
    texts_["Union.ChiefDenoted.Title"] = "Union";
    auto& me = *UnionData::Instance()->MyData;
    const std::size_t before = tasks->QueuedCount();

    me.IsDemoted = true;
    union_->ShowChiefChangeTip();
    EXPECT_EQ(tasks->QueuedCount(), before) << "not while the union window is closed";
    panel_ = true;
    union_->ShowChiefChangeTip();
    union_->ShowChiefChangeTip();
    // Two calls add one entry: a notice already waiting is not queued again.
    EXPECT_EQ(tasks->QueuedCount(), before + 1);

    // The dialog's parameters are built here directly, so the confirm can be run without showing
    // the dialog.
    ConfirmOptionParam param = UnionManager::ChiefDemotedDialogParam();
    EXPECT_EQ(param.contentText, "you are no longer the chief");
    EXPECT_EQ(param.titleText, "Union");
    EXPECT_FALSE(param.IsShowCancelButton);
    EXPECT_FALSE(param.showCloseBtn);
    // An answer other than the confirm changes nothing, and the demotion stays pending.
    param.HandleOption(false);
    EXPECT_TRUE(me.IsDemoted);
    param.HandleOption(true);
    // The flag is cleared at once, before the server has answered; the request follows in later
    // frames.
    EXPECT_FALSE(me.IsDemoted);
    RunUntil([&] { return CallsOf("family/cleanIsDemoted") == 1; });
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

// The union tab's dots follow the union's flags: red for applications, green for the
// task and sign-in rewards, each counted once.
TEST_F(UnionManagerTest, TheUnionTabsDotsFollowTheUnionsFlags) {
    engine::GameObject* navGo = engine::GameObject::Create("Navigation");
    auto* nav = navGo->AddComponent<NavigationMgr>();
    // The lookup returns the general type, and the cast gives null if the page registered as
    // "union" is of another kind.
    auto page = std::dynamic_pointer_cast<NavigationDataUnion>(nav->GetNavigationDataByName("union"));
    ASSERT_NE(page, nullptr);
    std::vector<std::string> refreshed;
    EventCenter::AddListener(
        EventNames::RefreshNavigationNoticeStatus, [&refreshed](const std::string& name) { refreshed.push_back(name); },
        this);
    EXPECT_EQ(page->GetNoticeType(), NoticeType::None);
    // Applications count on the red side, sign-in and task rewards on the green. With one of the
    // first and both of the others set, the page reads 1 red and 2 green.
    union_->RedController->AddRed(UnionRedType::ApplyMessage, true);
    EXPECT_TRUE(page->IsRedNotice());
    EXPECT_EQ(page->RedNum(), 1);
    union_->RedController->AddRed(UnionRedType::SignReward, true);
    union_->RedController->AddRed(UnionRedType::TaskReward, true);
    EXPECT_EQ(page->GreenNum(), 2);
    union_->RedController->AddRed(UnionRedType::ApplyMessage, false);
    EXPECT_FALSE(page->IsRedNotice());
    // The green dot takes over once red is gone, as both rewards are still waiting.
    EXPECT_EQ(page->GetNoticeType(), NoticeType::GreenDot);
    union_->RedController->AddRed(UnionRedType::SignReward, false);
    union_->RedController->AddRed(UnionRedType::TaskReward, false);
    EXPECT_EQ(page->GetNoticeType(), NoticeType::None);
    // Three flags set and three cleared, each raising one refresh for this tab, make six.
    EXPECT_EQ(std::count(refreshed.begin(), refreshed.end(), "union"), 6);
    engine::Destroy(navGo);
    // One more frame lets the destruction take effect before the fixture is torn down.
    engine().RunFrame();
}

}  // namespace
}  // namespace game::test
