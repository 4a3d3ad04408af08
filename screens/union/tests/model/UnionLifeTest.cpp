// The union windows' models against the devserver's union store: list order and pages,
// the search's exact match, applications and joins, create and modify, recruit rules on
// the virtual clock, sign-in with its chat line, the floating tip, and the info window's
// button table and sorts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/IFucUnlock.h"
#include "core/DaySignUtils.h"
#include "core/UserId.h"
#include "core/UserPrefs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "features/chat/AdditionalChatMgr.h"
#include "features/chat/ChatExtras.h"
#include "features/union/tests/manager/UnionFixture.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UnionLookIsland.h"
#include "screens/union/UnionUIManager.h"
#include "screens/union/tests/UnionLifeFixture.h"
#include "table.pb.h"

namespace game::test {
namespace {

// Checks the union models in two ways. Some tests feed hand-built rows to static functions and
// compare the result. The fixture tests sign in with Outsider or Login, hook a callback or
// counter, send a request through Model(), and step the engine with RunUntil until the devserver's
// answer shows. Where no callback is expected, CallsOf proves that the request left, or that it
// was held back. tips_ and events_ gather what the player and the other screens would be told, so
// tests clear them before an action whose exact output matters.
std::shared_ptr<ApplyUnionInfo> Row(int id, UnionApproveType rule) {
    auto row = std::make_shared<ApplyUnionInfo>();
    row->UnionId = id;
    row->ApproveType = rule;
    return row;
}

std::vector<int> Ids(const ApplyUnionList& list) {
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r->UnionId);
    return out;
}

// ---- list order ----

TEST(UnionApplySortTest, UpToTwoAnyOneUnionsComeFirstUnlessTheFirstIsOne) {
    using A = UnionApproveType;
    struct Case {
        std::vector<A> rules;
        std::vector<int> order;
    };
    // Each AnyOne row found is swapped into place, not shifted in. NotAllow, NeedApprove, AnyOne
    // gives 2, 1, 0, where a shift would give 2, 0, 1. With three AnyOne rows behind a NeedApprove
    // one, 1 and 2 move up and the third stays last: 1, 2, 0, 3.
    const std::vector<Case> cases = {
        {{A::NeedApprove, A::AnyOne, A::AnyOne}, {1, 2, 0}},
        {{A::AnyOne, A::NeedApprove, A::AnyOne}, {0, 1, 2}},
        {{A::NeedApprove, A::AnyOne, A::AnyOne, A::AnyOne}, {1, 2, 0, 3}},
        {{A::NotAllow, A::NeedApprove, A::AnyOne}, {2, 1, 0}},
        {{A::NeedApprove, A::NotAllow}, {0, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ApplyUnionList list;
        // A row's id is its starting index, so an expected order reads as the old positions.
        for (std::size_t i = 0; i < c.rules.size(); ++i) list.push_back(Row(static_cast<int>(i), c.rules[i]));
        UnionApply::SortApproveUnionList(list);
        EXPECT_EQ(Ids(list), c.order);
    }
}

TEST(UnionApplySortTest, TheLastExactSearchMatchLeads) {
    ApplyUnionList list;
    // "reef" differs in case and "Reefs" in length, so neither is an exact match. Two true
    // matches, 3 and 5, show which of them wins.
    for (auto [id, name] : {std::pair{1, "reef"}, std::pair{2, "Reefs"}, std::pair{3, "Reef"}, std::pair{4, "Coral"},
                            std::pair{5, "Reef"}}) {
        auto row = Row(id, UnionApproveType::AnyOne);
        row->Name = name;
        list.push_back(row);
    }
    UnionApply::MoveExactMatchFirst(list, "Reef");
    // 3 swaps with 1, then 5 with 3: the last exact match leads, look-alikes stay behind.
    EXPECT_EQ(Ids(list), (std::vector<int>{5, 2, 1, 4, 3}));
}

TEST_F(UnionLifeTest, RecommendedPagesRunOneToThreeThenStop) {
    Outsider();
    std::vector<ApplyUnionList> pages;
    // Each answer appends a copy of its rows, so the size of pages is also the number of answers
    // received so far.
    Model().Apply.OnRecommendUnionChangedEvent = [&](const ApplyUnionList& rows) { pages.push_back(rows); };
    Model().Apply.RequestRecommendUnion();
    RunUntil([&] { return pages.size() == 1; });
    // A fatal check, because the lines below index into the page.
    ASSERT_EQ(pages[0].size(), 10u);
    // Union 77 (AnyOne) leads the fixture's first page already: nothing moves.
    EXPECT_EQ(pages[0][0]->UnionId, 77);
    EXPECT_EQ(pages[0][0]->Name, "Reef");
    EXPECT_EQ(pages[0][0]->ApproveType, UnionApproveType::AnyOne);
    Model().Apply.RequestNextPageRecommendUnion();
    RunUntil([&] { return pages.size() == 2; });
    Model().Apply.RequestNextPageRecommendUnion();
    RunUntil([&] { return pages.size() == 3; });
    EXPECT_EQ(Model().Apply.CurrentPageIndex(), 3);
    // The later pages start at other unions, so a page number that failed to advance would show up
    // here as a repeated first row.
    EXPECT_EQ(pages[1].front()->UnionId, 210);
    EXPECT_EQ(pages[2].front()->UnionId, 220);
    // Three pages are the limit. The count is taken before the fourth request, and the frames
    // after it give a wrongly sent call time to arrive and be counted.
    const std::size_t calls = CallsOf("family/familyList");
    Model().Apply.RequestNextPageRecommendUnion();
    Frames(30);
    EXPECT_EQ(CallsOf("family/familyList"), calls);
    // A new first page starts the count again.
    Model().Apply.RequestRecommendUnion();
    RunUntil([&] { return pages.size() == 4; });
    EXPECT_EQ(Model().Apply.CurrentPageIndex(), 1);
}

TEST_F(UnionLifeTest, ASearchPutsTheExactNameFirstAndAnEmptyResultIsEmpty) {
    Outsider();
    ApplyUnionList found;
    bool answered = false;
    // The flag is needed beside the rows: an empty result would otherwise look the same as no
    // answer yet.
    Model().Apply.OnQueryUnionRefreshEvent = [&](const ApplyUnionList& rows) {
        found = rows;
        answered = true;
    };
    Model().Apply.RequestQueryUnion("Reef");
    RunUntil([&] { return answered; });
    // With at least two rows, the exact name standing first says something about the order.
    ASSERT_GE(found.size(), 2u);
    EXPECT_EQ(found[0]->Name, "Reef");
    // Without this reset the next RunUntil would return at once, with the first search's rows
    // still in found.
    answered = false;
    Model().Apply.RequestQueryUnion("Nobody here");
    RunUntil([&] { return answered; });
    EXPECT_TRUE(found.empty());
}

TEST_F(UnionLifeTest, ARefusedListReachesNobody) {
    Outsider();
    // Makes the devserver answer the list call with code 7. If this setup failed, the list would
    // not be refused and the test would prove nothing, hence the fatal check.
    ASSERT_EQ(PostDev("/dev/union/ret", R"({"path": "family/familyList", "ret": 7})"), 200);
    bool answered = false;
    Model().Apply.OnRecommendUnionChangedEvent = [&](const ApplyUnionList&) { answered = true; };
    const std::size_t calls = CallsOf("family/familyList");
    Model().Apply.RequestRecommendUnion();
    // No callback is due, so the wait is on the call itself. The frames after it let the refusal
    // come back before the flag is read.
    RunUntil([&] { return CallsOf("family/familyList") > calls; });
    Frames(30);
    EXPECT_FALSE(answered);
}

// ---- applications ----

TEST_F(UnionLifeTest, JoiningAnAnyOneUnionOpensItThenJoinsAndEntersTheRoom) {
    Outsider();
    tips_.clear();
    // The callback reports 1, 0 or -1 in these tests, so -2 can stand for "not answered yet".
    int status = -2;
    Model().Apply.ApplyJoinUnion(77, [&](int s) { status = s; });
    RunUntil([&] { return status != -2; });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"UI.union.join.succ"});
    const auto names = events_.Names();
    const auto open = std::find(names.begin(), names.end(), "OpenUnion");
    const auto join = std::find(names.begin(), names.end(), "UnionJoin");
    // Both names must be found before their positions are compared, since an event that is missing
    // gives the end iterator. Joining raises OpenUnion before UnionJoin; creating a union raises
    // them the other way round.
    ASSERT_NE(open, names.end());
    ASSERT_NE(join, names.end());
    EXPECT_LT(open, join);
    // any_cast needs the exact stored type: the event must carry a std::int32_t, or the cast
    // throws.
    EXPECT_EQ(std::any_cast<std::int32_t>(*events_.Arg("UnionJoin")), 77);
    EXPECT_EQ(UnionData::Instance()->UnionId(), 77);
}

TEST_F(UnionLifeTest, AReviewedApplicationWaitsAndAFullUnionIsRefused) {
    Outsider();
    // A refusal's tip is the text of its code, saying why: not the lost connection's.
    texts_["E.120013"] = "This union is full.";
    texts_["E.120014"] = "This union is not taking new members.";
    struct Case {
        int unionId;
        int status;
        std::vector<std::string> tips;
    };
    // 201 needs review; 204 is full; 202 is closed.
    for (const Case& c : {Case{201, 0, {"UI.union.nonunion.applyWait"}}, Case{204, -1, {"This union is full."}},
                          Case{202, -1, {"This union is not taking new members."}}}) {
        tips_.clear();
        // Events from the case before would satisfy the UnionApplyBack check, so they are dropped
        // along with the tips.
        events_.seen.clear();
        int status = -2;
        Model().Apply.ApplyJoinUnion(c.unionId, [&](int s) { status = s; });
        RunUntil([&] { return status != -2; });
        EXPECT_EQ(status, c.status) << c.unionId;
        EXPECT_EQ(tips_.messages(), c.tips) << c.unionId;
        // UnionApplyBack comes back for a waiting application and for a refused one alike, with
        // the id that was asked for. UnionJoin stays absent in all three cases, as nobody has
        // become a member.
        const std::any* back = events_.Arg("UnionApplyBack");
        ASSERT_NE(back, nullptr) << c.unionId;
        EXPECT_EQ(std::any_cast<std::int32_t>(*back), c.unionId);
        EXPECT_EQ(events_.Arg("UnionJoin"), nullptr);
    }
}

// ---- recruit posts ----

TEST_F(UnionLifeTest, GlobalPostsKeepTheirGapAndTheirDailyCountPerDate) {
    Login(1002, 2);
    // Start just after a local midnight so a day's posts fit before the next.
    const std::int64_t day = 86'400'000'000LL;
    auto* clock = engine().virtualClock();
    // The whole-number division drops the time of day, adding one moves to the next midnight, and
    // 1'000'000 microseconds put the clock one second past it. From day 10.4 this gives day 11
    // plus one second.
    clock->SetUtcNowMicros((clock->UtcNowMicros() / day + 1) * day + 1'000'000);
    UnionRecruit& recruit = Model().Recruit;
    int sent = 0;
    recruit.OnSendRecruitMsgSucceEvent = [&] { ++sent; };
    tips_.clear();
    recruit.SendRecruitMsgToGlobalChat();
    EXPECT_EQ(sent, 1);
    // The gap is 600 seconds to the second: a post after 599 is refused and one a second later
    // goes out. The refused try must not restart the gap, or the post after Advance(1) would fail
    // too.
    Advance(599);
    recruit.SendRecruitMsgToGlobalChat();
    EXPECT_EQ(sent, 1);
    EXPECT_EQ(tips_.messages().back(), "wait 10 minutes");
    Advance(1);
    recruit.SendRecruitMsgToGlobalChat();
    EXPECT_EQ(sent, 2);
    // Two posts have gone out, and three more at full gaps bring the day to five. It all takes
    // well under an hour, so the date cannot change in between.
    for (int i = 0; i < 3; ++i) {
        Advance(600);
        recruit.SendRecruitMsgToGlobalChat();
    }
    EXPECT_EQ(sent, 5);
    // The gap is waited out once more, so only the daily count can refuse this sixth post.
    Advance(600);
    recruit.SendRecruitMsgToGlobalChat();
    EXPECT_EQ(sent, 5);
    EXPECT_EQ(tips_.messages().back(), "at most 5 a day");
    EXPECT_EQ(recruit.GetSendCount(), 5);
    // Past midnight the count read yesterday no longer blocks.
    clock->SetUtcNowMicros((clock->UtcNowMicros() / day + 1) * day + 1'000'000);
    EXPECT_EQ(recruit.GetSendCount(), 0);
    recruit.SendRecruitMsgToGlobalChat();
    EXPECT_EQ(sent, 6);
    // The count is stored under a key that ends in the date. The new day has a key of its own,
    // which is why its count reads 0 before the post and 1 after it.
    EXPECT_EQ(UserPrefs::GetInt(std::string(UnionRecruit::_unionRecruitSendCount) + DaySignUtils::Today()), 1);
}

TEST_F(UnionLifeTest, AFriendIsInvitedOnceIn600Seconds) {
    Login(1002, 2);
    UnionRecruit& recruit = Model().Recruit;
    struct Step {
        double wait;
        std::vector<UserId> uids;
        std::string tip;
    };
    // The waits add up, because one recruit model serves every step. An empty list invites nobody
    // and gets the limit tip. 1003 is invited at 0 and refused at 599, while 1004, still new, lets
    // the mixed list through at the same moment. At 600 seconds 1003 can be invited again, so the
    // mixed invitation did not restart that friend's wait.
    const std::vector<Step> steps = {
        {0, {}, "union.recruit.tips.inviteLimit"},
        {0, {1003}, "union.recruit.tips.sendFinish"},
        {599, {1003}, "union.recruit.tips.inviteLimit"},
        {0, {1003, 1004}, "union.recruit.tips.sendFinish"},
        {1, {1003}, "union.recruit.tips.sendFinish"},
    };
    for (const Step& s : steps) {
        if (s.wait > 0) Advance(s.wait);
        tips_.clear();
        recruit.SendRecruitMsg2Friend(s.uids);
        EXPECT_EQ(tips_.messages(), std::vector<std::string>{s.tip});
    }
}

TEST_F(UnionLifeTest, JoiningFromAPostFollowsTheRulesInOrder) {
    Outsider();
    UnionRecruit& recruit = Model().Recruit;
    // Returns whether a join request reached the server within 20 frames. False means a local rule
    // stopped the tap, and the tip left in tips_ tells which one.
    auto tap = [&](int id, int rule, int level, int count) {
        tips_.clear();
        const std::size_t calls = CallsOf("family/begJoin");
        recruit.JoinUnionFromGlobalChat(id, rule, level, count);
        Frames(20);
        return CallsOf("family/begJoin") > calls;
    };
    // Locked first; then a full union by its level's row, whatever its rule.
    unlock_.open = false;
    EXPECT_FALSE(tap(201, 1, 1, 0));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"union.recruit.tips.nounlock"});
    unlock_.open = true;
    // Five members fill a level 1 union. 202 takes no members either, yet the tip speaks of the
    // full union, so the member count is looked at before the rule.
    EXPECT_FALSE(tap(202, 2, 1, 5));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"union.recruit.tips.fullMember"});
    // A level without a row goes to the server, which refuses the full union.
    EXPECT_TRUE(tap(204, 2, 9, 30));
    // A reviewed application is recorded; a second tap is told so.
    EXPECT_TRUE(tap(201, 1, 1, 1));
    // The id is recorded after the server has answered, so the second tap must wait for it; an
    // earlier tap would send another request.
    RunUntil([&] { return !recruit.SendApplyUnionIdList().empty(); });
    EXPECT_EQ(recruit.SendApplyUnionIdList(), std::vector<std::int32_t>{201});
    EXPECT_FALSE(tap(201, 1, 1, 1));
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"union.recruit.tips.applyed"});
    // The post's tap through the chat reaches the same rules; in a union: "stay".
    Login(1002, 2);
    // The post is built as JSON and read back into an extra, the form in which a tap in the chat
    // hands it over.
    Json post = UnionRecruitExtra::CreateJson(201, "Union 201", 1, 1, 1);
    auto extra = AdditionalChatMgr::CreateExtraInfo(post);
    ASSERT_NE(extra, nullptr);
    tips_.clear();
    // No frames run before the tip is read: the refusal for someone already in a union is given
    // within the call.
    AdditionalChatMgr::Instance().ExtraClickToSkip(extra.get());
    EXPECT_EQ(tips_.messages(), std::vector<std::string>{"union.recruit.tips.stay"});
}

// ---- create and modify ----

TEST_F(UnionLifeTest, CreatingJoinsBeforeOpeningAndATakenNameIsRefused) {
    Outsider();
    UnionCreateModfiy& create = Model().CreateModify;
    int created = 0;
    // The success events here are lists of handlers, so a listener is appended and leaves others
    // in place, unlike the single callbacks of Apply.
    create.OnCreateUnionSuccessEvent.push_back([&] { ++created; });
    UnionInfoData info;
    info.Name = "Reef";
    info.Flag = 0;
    info.ApproveType = UnionApproveType::AnyOne;
    // A refused creation calls no success handler, so the test waits for the call to be counted
    // and then gives the answer some frames to arrive.
    const std::size_t calls = CallsOf("family/create");
    create.CreateUnionRequest(info);
    RunUntil([&] { return CallsOf("family/create") > calls; });
    Frames(20);
    EXPECT_EQ(created, 0);
    EXPECT_EQ(events_.Arg("UnionJoin"), nullptr);
    // Only the name differs from the refused request, so the name alone decided it.
    info.Name = "Lagoon";
    create.CreateUnionRequest(info);
    RunUntil([&] { return created == 1; });
    const auto names = events_.Names();
    const auto join = std::find(names.begin(), names.end(), "UnionJoin");
    const auto open = std::find(names.begin(), names.end(), "OpenUnion");
    ASSERT_NE(join, names.end());
    EXPECT_LT(join, open);
    // The server picks the new union's id, so its lower bound is checked and not an exact number.
    EXPECT_GE(std::any_cast<std::int32_t>(*events_.Arg("UnionJoin")), 300);
    EXPECT_TRUE(union_->isSelfCreatUnion);
    EXPECT_EQ(tips_.messages().back(), "UI.union.create.succ");
}

TEST_F(UnionLifeTest, ModifyingRaisesUnionModifyAndATakenNameIsRefused) {
    Login(1002, 2);
    UnionCreateModfiy& create = Model().CreateModify;
    int modified = 0;
    create.OnModfiyUnionSuccessEvent.push_back([&] { ++modified; });
    // A copy of the player's own record: editing info leaves the shared MyData as it was until the
    // server accepts the change.
    UnionInfoData info = *UnionData::Instance()->MyData;
    // The name belongs to another union, so the server must refuse it and modified must stay 0.
    info.Name = "Union 201";
    const std::size_t calls = CallsOf("family/modify");
    create.ModefiyUnionRequest(info);
    RunUntil([&] { return CallsOf("family/modify") > calls; });
    Frames(20);
    EXPECT_EQ(modified, 0);
    info.Name = "Atoll";
    create.ModefiyUnionRequest(info);
    RunUntil([&] { return modified == 1; });
    EXPECT_NE(events_.Arg("UnionModify"), nullptr);
}

// A setting saved under the union's own name is no rename: the name is its own.
TEST_F(UnionLifeTest, SavingASettingUnderTheUnionsOwnNameIsAccepted) {
    Login(1002, 2);
    UnionCreateModfiy& create = Model().CreateModify;
    int modified = 0;
    create.OnModfiyUnionSuccessEvent.push_back([&] { ++modified; });
    UnionInfoData info = *UnionData::Instance()->MyData;
    // The test means something only if the request carries the union's present name, so that is
    // made certain before the notice is changed.
    ASSERT_EQ(info.Name, "Reef");
    info.Notice = "Welcome, islanders";
    create.ModefiyUnionRequest(info);
    RunUntil([&] { return modified == 1; });
    EXPECT_NE(events_.Arg("UnionModify"), nullptr);
}

// ---- sign-in ----

TEST_F(UnionLifeTest, SigningInClearsTheDotAndPostsTheChatLine) {
    Login(1002, 2);
    MyChatMgr* chat = StartChat(1002);
    // The chat line goes to the union room, so the room has to be entered before signing in; the
    // line could not be found there otherwise.
    RunUntil([&] { return chat->IsJoinRoomSucc(ChatRoomType::Union); }, 6000);
    UnionSign& sign = Model().Sign;
    EXPECT_FALSE(sign.Sign);
    EXPECT_TRUE(union_->RedController->GetUnionRedByType(UnionRedType::SignReward));
    sign.RequestSign();
    RunUntil([&] { return sign.Sign; });
    // The reply's reward document shows the contribution gained.
    for (const std::string& line : errors_) EXPECT_EQ(line.find("no reward to display"), std::string::npos) << line;
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::SignReward));
    EXPECT_EQ(UnionData::Instance()->MyData->Level, 2);
    RunUntil([&] {
        // The line arrives some time after the sign-in reply, and until the room has a message the
        // pointer can be null.
        auto last = chat->GetlastRoomMsg(ChatRoomType::Union, false);
        return last && last->msg == "signed in!";
    });
    // A second sign-in the same day is refused and changes nothing.
    union_->InitInformation();
    RunUntil([&] { return CallsOf("family/infoNew") >= 2; });
    Frames(10);
    EXPECT_TRUE(sign.Sign);
    // The refused sign-in changes nothing that could be waited on, so the call count shows that it
    // reached the server.
    const std::size_t calls = CallsOf("family/sign");
    sign.RequestSign();
    RunUntil([&] { return CallsOf("family/sign") > calls; });
    Frames(10);
    EXPECT_TRUE(sign.Sign);
    EXPECT_FALSE(union_->RedController->GetUnionRedByType(UnionRedType::SignReward));
    EXPECT_EQ(UnionSign::GetSignLevel(2), 4);
    EXPECT_EQ(UnionSign::GetSignLevel(7), 1);
}

TEST_F(UnionLifeTest, TheFloatingTipHidesThreeSecondsAfterItsLastShow) {
    engine::GameObject* root = engine::GameObject::Create("Tips");
    engine::GameObject* content = engine::GameObject::Create("Content");
    content->transform().SetParent(&root->transform());
    engine::GameObject* desc = engine::GameObject::Create("Desc");
    desc->transform().SetParent(&content->transform());
    desc->AddComponent<engine::ui::Text>();
    auto* tips = root->AddComponent<UnionSpecialTips>();
    tips->Show(&root->transform(), "hello");
    EXPECT_TRUE(tips->IsShowing());
    EXPECT_EQ(desc->GetComponent<engine::ui::Text>()->text(), "hello");
    Play(2);
    // The second show restarts the three seconds. Shown at 0 and again at 2, the tip is still up
    // at 4.5, past the first show's end at 3, and gone at 5.1, just after the second's end at 5.
    tips->Show(&root->transform(), "again");
    Play(2.5);
    EXPECT_TRUE(tips->IsShowing());
    Play(0.6);
    EXPECT_FALSE(tips->IsShowing());
    engine::Destroy(root);
}

// ---- the info window ----

TEST(UnionInfoButtonsTest, TheTableFollowsRightsPageAndMembership) {
    struct Case {
        bool own, panel, joined;
        UnionMemberType self;
        UnionInfoButtons shown;
    };
    // The flags in shown follow the field order of UnionInfoButtons. A chief and a plain member on
    // the own panel page differ in the first and third. For another union the fourth is set,
    // except on the panel page of a player who has already joined one, where all six are off.
    const std::vector<Case> cases = {
        {true, true, true, UnionMemberType::Chief, {true, true, true, false, false, true}},
        {true, true, true, UnionMemberType::Member, {false, true, false, false, false, true}},
        {true, false, true, UnionMemberType::Chief, {false, false, false, false, true, true}},
        {false, true, true, UnionMemberType::Chief, {false, false, false, false, false, false}},
        {false, false, true, UnionMemberType::Member, {false, false, false, true, false, false}},
        {false, true, false, UnionMemberType::Member, {false, false, false, true, false, false}},
    };
    for (const Case& c : cases) {
        UnionMemberData self(c.self);
        EXPECT_EQ(UIUnionInfoPanel::ButtonsFor(c.own, c.panel, c.joined, self), c.shown)
            << c.own << c.panel << c.joined << static_cast<int>(c.self);
    }
}

TEST(UnionInfoButtonsTest, DayAndWeekSortsAreDescending) {
    std::vector<std::shared_ptr<UnionMemberData>> members;
    // The day and week figures rank the members differently: 9, 5, 1 gives 2, 1, 3, while 300,
    // 100, 50 gives 3, 1, 2. A sort on the wrong column therefore fails.
    for (auto [uid, day, week] : {std::tuple{1, 5, 100}, std::tuple{2, 9, 50}, std::tuple{3, 1, 300}}) {
        auto m = std::make_shared<UnionMemberData>(UnionMemberType::Member);
        m->BaseData.Uid = uid;
        m->ContributeDay = day;
        m->ContributeWeeky = week;
        members.push_back(m);
    }
    auto uids = [](const auto& list) {
        std::vector<UserId> out;
        for (const auto& m : list) out.push_back(m->BaseData.Uid);
        return out;
    };
    // The second argument picks the column: 0 sorts by the day's contribution and 1 by the week's.
    EXPECT_EQ(uids(UIUnionInfoPanel::Sorted(members, 0)), (std::vector<UserId>{2, 1, 3}));
    EXPECT_EQ(uids(UIUnionInfoPanel::Sorted(members, 1)), (std::vector<UserId>{3, 1, 2}));
}

TEST(UnionInfoButtonsTest, TheOwnUnionEntryTakesTheOwnRecord) {
    // UnionData is one instance shared by the whole test program, so it is reset before use and
    // again at the end, to keep id 77 out of other tests.
    UnionData::Reset();
    UnionData::Instance()->MyData->UnionId = 77;
    // With -1 the id comes from the own record, and the record itself is handed on, so no new
    // request is needed. A foreign id with no record has to be requested.
    const UnionInfoOpenParam own = UIUnionInfoPanel::OpenParam(-1, nullptr, false);
    EXPECT_EQ(own.unionID, 77);
    EXPECT_EQ(own.infoData, UnionData::Instance()->MyData);
    EXPECT_FALSE(own.needRequestNew);
    const UnionInfoOpenParam other = UIUnionInfoPanel::OpenParam(201, nullptr, false);
    EXPECT_EQ(other.unionID, 201);
    EXPECT_TRUE(other.needRequestNew);
    UnionData::Reset();
}

TEST(UnionLookIslandTest, EachStartClosesItsWindowsInOrder) {
    // Comparing vectors checks the order too: the window opened on top is listed before the info
    // panel beneath it.
    EXPECT_EQ(UnionLookIsland::HiddenWindows(LookIslandType::UnionMemberInfo),
              (std::vector<WinID>{WinID::UnionMemberInfoPanel, WinID::UnionInfoPanel}));
    EXPECT_EQ(UnionLookIsland::HiddenWindows(LookIslandType::Leaderboard),
              (std::vector<WinID>{WinID::LeaderboardPanel, WinID::UnionInfoPanel}));
    EXPECT_TRUE(UnionLookIsland::HiddenWindows(LookIslandType::None).empty());
}

}  // namespace
}  // namespace game::test
