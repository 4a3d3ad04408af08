// The union records, tables, constants, positions, utilities and red dots, without a
// network: each table of cases is one rule.

#include <gtest/gtest.h>

#include "ui/ConfirmDialogs.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/GameNetFixture.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/UserId.h"
#include "features/reward/RewardData.h"
#include "features/reward/RewardDetailData.h"
#include "features/reward/RewardDisplayInfo.h"
#include "features/union/PositionBase.h"
#include "features/union/UnionConfig.h"
#include "features/union/UnionData.h"
#include "features/union/UnionGroup.h"
#include "features/union/UnionRedController.h"
#include "features/union/UnionUtils.h"
#include "interface.pb.h"
#include "state/Global.h"
#include "state/NewDays.h"
#include "struct.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

using M = UnionMemberType;

// Fixture for every test below. It puts the base fixture's user into the global slot for the
// length of one test, so code that asks who the player is finds uid 1002. The two static helpers
// fill the protobuf messages the cases start from.
class UnionModelTest : public GameNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        // The previous user is kept before the slot is overwritten, because TearDown has to put it
        // back. Swapping these two lines would save the test user instead.
        savedUser_ = Global::userData;
        Global::userData = user_;
        // 1002 is the uid the member lists below use for the player's own row. Own-record checks
        // such as ContributionDay depend on this match.
        user_->uid = 1002;
        // Names are looked up by these keys. The position table and the member type descriptions
        // compare against the values on the right, so a changed key here shows up as a wrong name
        // there.
        texts_["union.MemberType.Chief"] = "Chief";
        texts_["union.MemberType.Deputy"] = "Deputy";
        texts_["union.MemberType.Elder"] = "Elder";
        texts_["union.MemberType.Member"] = "Member";
    }
    void TearDown() override {
        // The global is restored before the base fixture is torn down, so the test user does not
        // stay in the global slot for whatever runs next.
        Global::userData = savedUser_;
        GameNetTest::TearDown();
    }
    // Builds a level table from pairs of level and member limit and installs it in the shared
    // UnionConfig. Call it before parsing a reply, since the limit is picked while the reply is
    // read.
    static void Levels(std::vector<std::pair<int, int>> rows) {
        pb::FamilyLevelConfigAry table;
        for (auto [level, max] : rows) {
            auto* row = table.add_ary();
            row->set_level(level);
            row->set_maxmember(max);
        }
        UnionConfig::Instance()->SetupFamilyLevelConfig(&table);
    }
    // Appends one member with a card (uid and a name such as "P1001") and a position. The returned
    // pointer belongs to rsp, so callers may chain further setters such as set_today on it, but
    // only while rsp is alive.
    static pb::FamilyMemberRsp* AddMember(pb::FamilyInfoRsp& rsp, UserId uid, int position) {
        auto* m = rsp.add_memberlist();
        m->mutable_basicinfo()->set_uid(uid);
        m->mutable_basicinfo()->set_name("P" + std::to_string(uid));
        m->set_position(position);
        return m;
    }
    std::shared_ptr<UserData> savedUser_;
};

// ---- positions ----

TEST_F(UnionModelTest, RightsTableAndProxyAreOneTable) {
    // One expected position. The asked value is a plain int so that numbers outside the enum can
    // be tried too. The four lists name the targets for which a right must be granted; a target
    // that is not listed must be refused.
    struct Row {
        int asked;
        M type;
        std::string name;
        bool approve, modify, quit;
        std::vector<M> post, demote, fire, transfer;
    };
    // Asking for 0, 5 or 99 must give the same result as asking for 4: an unknown position falls
    // back to the plain member, who can quit but has no right over anyone.
    const std::vector<Row> rows = {
        {1, M::Chief, "Chief", true, true, true, {M::Elder, M::Member}, {M::Deputy, M::Elder}, {M::Member}, {M::Deputy}},
        {2, M::Deputy, "Deputy", true, true, true, {M::Elder, M::Member}, {M::Elder}, {M::Member}, {}},
        {3, M::Elder, "Elder", true, false, true, {M::Member}, {}, {M::Member}, {}},
        {4, M::Member, "Member", false, false, true, {}, {}, {}, {}},
        {0, M::Member, "Member", false, false, true, {}, {}, {}, {}},
        {5, M::Member, "Member", false, false, true, {}, {}, {}, {}},
        {99, M::Member, "Member", false, false, true, {}, {}, {}, {}},
    };
    auto in = [](const std::vector<M>& set, M t) { return std::find(set.begin(), set.end(), t) != set.end(); };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.asked);
        auto p = PositionProxy::SetPosition(static_cast<M>(row.asked));
        EXPECT_EQ(p->Type, row.type);
        EXPECT_EQ(p->Name, row.name);
        // The sprite is checked against the resolved type, not the asked number, so 99 must show
        // the plain member's sprite rather than 98.
        EXPECT_EQ(p->Sprite, static_cast<int>(row.type) - 1);
        EXPECT_EQ(p->IsCanApprove, row.approve);
        EXPECT_EQ(p->IsCanModify, row.modify);
        EXPECT_EQ(p->IsCanQuit, row.quit);
        // Each right is tried against all four positions, so an empty list in the table still
        // asserts four refusals.
        for (M target : {M::Chief, M::Deputy, M::Elder, M::Member}) {
            SCOPED_TRACE(static_cast<int>(target));
            EXPECT_EQ(p->Post(target), in(row.post, target));
            EXPECT_EQ(p->Demation(target), in(row.demote, target));
            EXPECT_EQ(p->Fire(target), in(row.fire, target));
            EXPECT_EQ(p->Transfer(target), in(row.transfer, target));
        }
    }
}

// ---- tables ----

TEST_F(UnionModelTest, RankRewardTakesTheFirstMatchingRowInFileOrder) {
    // Installs a fresh reward table for one case. It runs before each lookup, so a case sees its
    // own rows and not those of the case before.
    auto table = [](std::vector<std::pair<int, int>> ranges) {
        pb::FamilyRankRewardConfigAry t;
        for (auto [lo, hi] : ranges) {
            auto* row = t.add_ary();
            row->set_minrank(lo);
            row->set_maxrank(hi);
        }
        UnionConfig::Instance()->SetUpFamilyRankRewardConfig(&t);
    };
    // The expectation is a row index into the case's own rows, which keeps the order of the table
    // part of what is tested.
    struct Case {
        std::vector<std::pair<int, int>> rows;
        int rank;
        int expectedRow;  // -1: none
    };
    // A maximum of 0 means no upper end, so {4, 0} takes rank 5. It also takes rank 15, although
    // {10, 20} fits as well, because it comes first. Both ends are inclusive: ranks 1 and 3 belong
    // to {1, 3}. Rank 0, and rank 5 when only {1, 3} exists, find nothing.
    const std::vector<Case> cases = {
        {{{1, 3}, {4, 0}, {10, 20}}, 5, 1},  {{{1, 3}, {4, 0}, {10, 20}}, 15, 1}, {{{1, 3}, {4, 0}, {10, 20}}, 3, 0},
        {{{1, 3}, {4, 0}, {10, 20}}, 0, -1}, {{{1, 3}}, 5, -1},                    {{{1, 3}}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        table(c.rows);
        const auto* row = UnionConfig::Instance()->GetUnionRankRewardConfigByRankNum(c.rank);
        if (c.expectedRow < 0) {
            EXPECT_EQ(row, nullptr);
        } else {
            // The assert ends the test on a null row, so the next line never dereferences it.
            ASSERT_NE(row, nullptr);
            // A row is recognised by its minimum rank, which works because no two rows of a case
            // share one. New cases have to keep that.
            EXPECT_EQ(row->minrank(), c.rows[static_cast<std::size_t>(c.expectedRow)].first);
        }
    }
}

TEST_F(UnionModelTest, LevelZeroCountsAsOneAndPicksItsMemberLimit) {
    // Only levels 1 and 2 get a row. Level 0 is raised to 1 and gets 20; level 7 keeps its number
    // but finds no row and gets the default limit of 30.
    Levels({{1, 20}, {2, 25}});
    struct Case {
        int level;
        int shownLevel;
        int maxMembers;
    };
    for (const Case& c : std::vector<Case>{{0, 1, 20}, {1, 1, 20}, {2, 2, 25}, {7, 7, 30}}) {
        SCOPED_TRACE(c.level);
        pb::FamilyInfoRsp rsp;
        rsp.set_level(c.level);
        UnionInfoData info;
        info.InitDataInfo(rsp);
        EXPECT_EQ(info.Level, c.shownLevel);
        EXPECT_EQ(info.MaxMemberNum, c.maxMembers);
    }
    // A ranking row takes its level as it comes: level 0 has no row, the default limit.
    pb::FamilyRankItemRsp item;
    item.set_level(0);
    item.set_score(345);
    UnionInfoData ranked;
    ranked.InitDataICtb(item);
    EXPECT_EQ(ranked.Level, 0);
    EXPECT_EQ(ranked.MaxMemberNum, 30);
    // The single score of a ranking row feeds both the stars and the contribution.
    EXPECT_EQ(ranked.TotalStars, 345);
    EXPECT_EQ(ranked.Contribution, 345);
}

TEST_F(UnionModelTest, InfoReplyKeepsMembersWhenItsListIsEmptyAndTakesMembersWithoutCards) {
    pb::FamilyInfoRsp first;
    first.set_name("Reef");
    AddMember(first, 1001, 1);
    first.add_memberlist()->set_position(3);  // no card
    AddMember(first, 1002, 2)->set_online(2);
    UnionInfoData info;
    info.InitDataInfo(first);
    // The assert guards the indexing below. The member without a card still takes a place in the
    // list, with uid 0 and the position it was sent with.
    ASSERT_EQ(info.GetMemberData().size(), 3u);
    EXPECT_EQ(info.GetMemberData()[1]->BaseData.Uid, 0);
    EXPECT_EQ(info.GetMemberData()[1]->GetMemberType(), M::Elder);
    EXPECT_FALSE(info.GetMemberData()[2]->IsOnline);  // online 2 is offline
    EXPECT_LT(info.LastFreshGap(), 60);

    // This reply carries no members at all. The name is replaced, but the three members of the
    // first reply stay, so an empty list means "not sent" and not "nobody left".
    pb::FamilyInfoRsp second;
    second.set_name("Reef II");
    // Here 2 reads as true, while for the online field above 2 reads as false. The two flags do
    // not share one rule.
    second.set_isdemoted(2);
    info.InitDataInfo(second);
    EXPECT_EQ(info.Name, "Reef II");
    EXPECT_TRUE(info.IsDemoted);
    EXPECT_EQ(info.GetMemberData().size(), 3u);
}

TEST_F(UnionModelTest, MemberLookupsAndRemovals) {
    pb::FamilyInfoRsp rsp;
    AddMember(rsp, 1001, 1);
    AddMember(rsp, 1002, 4);
    UnionInfoData info;
    info.InitDataInfo(rsp);
    // A miss gives back a usable blank member with uid 0 instead of null. The size check after it
    // shows that the blank is not added to the list.
    auto miss = info.GetMemberItemByUId(5);
    EXPECT_EQ(miss->BaseData.Uid, 0);
    EXPECT_EQ(miss->GetMemberType(), M::Member);
    EXPECT_EQ(info.GetMemberData().size(), 2u);
    // The count is set wrong on purpose. Removing the unknown uid 5 brings it to 2, the length of
    // the list, and not to 8, so removal recounts instead of subtracting one.
    info.CurrentMeberNum = 9;
    info.RemvoeMemberItemById(5);
    EXPECT_EQ(info.CurrentMeberNum, 2);
    info.RemvoeMemberItemById(1001);
    EXPECT_EQ(info.CurrentMeberNum, 1);
    // One member with a limit of one is already full: reaching the limit counts, not just passing
    // it.
    info.MaxMemberNum = 1;
    EXPECT_TRUE(info.IsMemberMax());
}

TEST_F(UnionModelTest, LastOnlineIsCappedAtThirtyDaysFromThirtyOneOn) {
    struct Case {
        int days;
        int shown;
    };
    for (const Case& c : std::vector<Case>{{40, 30}, {31, 30}, {30, 30}, {2, 2}}) {
        SCOPED_TRACE(c.days);
        UnionMemberData m;
        // LastTime is in seconds, so the days are multiplied by 86400 and the shown value is
        // divided back. 31 days come out as 30, while 30 and 2 pass unchanged.
        m.LastTime = c.days * 86400;
        EXPECT_EQ(m.ShownLastTime() / 86400, c.shown);
    }
}

TEST_F(UnionModelTest, JsonMemberAndSummary) {
    UnionMemberData m;
    // The join time arrives as a string and must still be read as a number, here 60 seconds after
    // the clock's epoch.
    m.SetData(Json::parse(R"({"uid": 7, "name": "Zed", "position": 2, "today": 3, "week": 9, "joinTime": "60",
                              "type": 2, "online": 1, "rank": 4})"));
    EXPECT_EQ(m.BaseData.Uid, 7);
    EXPECT_EQ(m.GetMemberType(), M::Deputy);
    EXPECT_EQ(m.ContributeWeeky, 9);
    EXPECT_TRUE(m.IsApplyType(UnionApplyType::Agree));
    EXPECT_TRUE(m.IsOnline);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(m.JoinTime.time_since_epoch()).count(), 60);

    UnionInfoBase base(Json::parse(R"({"familyId": 5, "familyName": "Kelp"})"));
    EXPECT_EQ(base.UnionId, 5);
    EXPECT_EQ(base.Name, "Kelp");
    // The summary has no level field, and a missing level reads as 1.
    EXPECT_EQ(base.Level, 1);
}

// ---- constants ----

TEST_F(UnionModelTest, ConfigRefreshReadsDataAndAReplyWithoutDataZeroesTheLimits) {
    // The star list mixes a number and a string, and both must end up as integers. The bindDiamond
    // block is handed on to the group manager, so one refresh changes two shared objects.
    const Json reply = Json::parse(R"({"ret": 0, "data": {"maxMembers": 40, "deputiseLimit": 3, "defaultJoin": 1,
        "deptyFireNum": 12, "starConfig": [10, "20"], "bindDiamond": {"type": "diamond", "num": 70}}})");
    UnionDefine::Refresh(&reply);
    EXPECT_EQ(UnionDefine::UnionMaxMemberNum, 40);
    EXPECT_EQ(UnionDefine::UnionDeputiseLimit, 3);
    EXPECT_EQ(UnionDefine::UnionDefaultApprove, UnionApproveType::NeedApprove);
    EXPECT_EQ(UnionDefine::DeptyFireNum, 12);
    EXPECT_EQ(UnionDefine::ElderFireNum, 5);  // missing keeps its value
    EXPECT_EQ(UnionDefine::UnionStarConfig, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(UnionGroupMgr::Instance()->GroupData.GetBindGroupRewardNum(), 70);

    // Without a data block the two groups of values part ways. The limits drop to 0, approval
    // becomes AnyOne and the group reward returns to 50, while the fire number and the star list
    // keep what the first reply set. The order of the two refreshes therefore matters.
    const Json bare = Json::parse(R"({"ret": 0})");
    UnionDefine::Refresh(&bare);
    EXPECT_EQ(UnionDefine::UnionMaxMemberNum, 0);
    EXPECT_EQ(UnionDefine::UnionDeputiseLimit, 0);
    EXPECT_EQ(UnionDefine::UnionDefaultNeedStar, 0);
    EXPECT_EQ(UnionDefine::UnionDefaultApprove, UnionApproveType::AnyOne);
    EXPECT_EQ(UnionDefine::DeptyFireNum, 12);
    EXPECT_EQ(UnionDefine::UnionStarConfig, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(UnionGroupMgr::Instance()->GroupData.GetBindGroupRewardNum(), 50);
    // A null reply must be accepted, and the member limit is still 0 afterwards.
    UnionDefine::Refresh(nullptr);
    EXPECT_EQ(UnionDefine::UnionMaxMemberNum, 0);
}

// ---- utilities ----

TEST_F(UnionModelTest, Utilities) {
    UnionUtils utils;
    // An index outside the list on either side gives the largest 32-bit int. Index 8 is the last
    // valid one and gives 800.
    EXPECT_EQ(UnionUtils::GetUnionNeedStarDesc(-1), 2147483647);
    EXPECT_EQ(UnionUtils::GetUnionNeedStarDesc(9), 2147483647);
    EXPECT_EQ(UnionUtils::GetUnionNeedStarDesc(8), 800);
    // 250 is not one of the listed star values and falls back to index 0, while 300 is found at
    // index 3.
    EXPECT_EQ(UnionUtils::GetUnionNeedStarIndex(250), 0);
    EXPECT_EQ(UnionUtils::GetUnionNeedStarIndex(300), 3);
    EXPECT_EQ(utils.GetArrpoveType(1), UnionApproveType::NeedApprove);
    // An unknown number falls back to the current default, which a config refresh can change. That
    // is why the check compares with the live value and not with a fixed one.
    EXPECT_EQ(utils.GetArrpoveType(7), UnionDefine::UnionDefaultApprove);
    EXPECT_EQ(utils.GetArrpoveTypeIndex(UnionApproveType::AnyOne), 0);
    EXPECT_EQ(utils.GetApproveTypeListCount(), 3);
    // The match is case-sensitive: "guardCard" is known, "GuardCard" is not, and an unknown name
    // gives an empty string.
    for (auto [in, out] : std::vector<std::pair<std::string, std::string>>{
             {"guardCard", "guard"}, {"piece", "piece"}, {"minePiece", "minePiece"}, {"GuardCard", ""}, {"x", ""}})
        EXPECT_EQ(UnionUtils::GetDonationPropertyName(in), out) << in;
    // A full day of 86400 seconds no longer counts as less, and a negative time does.
    for (auto [seconds, less] : std::vector<std::pair<std::int64_t, bool>>{{86399, true}, {86400, false}, {-5, true}})
        EXPECT_EQ(UnionUtils::IsLessThanOneDay(seconds), less) << seconds;
    EXPECT_EQ(UnionUtils::GetUnionMemberTypeDesc(M::None), "Member");
    EXPECT_EQ(UnionUtils::GetUnionMemberTypeDesc(M::Default), "Member");
    EXPECT_EQ(UnionUtils::GetUnionMemberTypeDesc(M::Elder), "Elder");
}

TEST_F(UnionModelTest, WeekOfYear) {
    struct Case {
        int firstDay;  // 1 January: Sunday 0 .. Saturday 6
        int dayOfYear;
        std::string week;
    };
    // Weeks turn over on Sunday, and the days before the first Sunday form week 1. If 1 January is
    // a Saturday, day 2 is already in week 2; if it is a Sunday, week 1 lasts through day 7. With
    // a Wednesday start, day 365 has 3 + 364 = 367 days before it counted from a Sunday, which is
    // 52 full weeks, so week 53.
    for (const Case& c : std::vector<Case>{{0, 1, "2023/1"}, {6, 1, "2023/1"}, {6, 2, "2023/2"}, {0, 7, "2023/1"},
                                           {0, 8, "2023/2"}, {3, 365, "2023/53"}})
        EXPECT_EQ(UnionUtils::WeekOfYear(2023, c.firstDay, c.dayOfYear), c.week) << c.firstDay << "/" << c.dayOfYear;
}

TEST_F(UnionModelTest, SeasonTipFromTwentyFourWholeHoursOn) {
    // Part hours are dropped before the comparison. 24 hours 59 minutes count as 24 and the tip is
    // due; 25 hours are too many.
    for (auto [seconds, due] : std::vector<std::pair<std::int64_t, bool>>{
             {24 * 3600 + 59 * 60, true}, {25 * 3600, false}, {3600, true}, {2 * 86400, false}})
        EXPECT_EQ(UnionUtils::IsSeasonTipDue(seconds), due) << seconds;
}

// ---- red dots ----

struct RedLog {
    // Keeps the announcements in the order they arrive, so the tests compare their sequence as
    // well as their values.
    void On(const UnionRedPair& pair) { pairs.push_back(pair); }
    std::vector<UnionRedPair> pairs;
};

TEST_F(UnionModelTest, RedDotsPairTheDinnerAndTaskRewardsAndResetAnnouncesEveryReason) {
    RedLog log;
    // The listener points at a local object, so it has to be removed again before the test
    // returns; otherwise a later event would reach a dead log.
    EventCenter::AddListener(EventNames::UnionRed, {&log, &RedLog::On}, &log);
    {
        UnionRedController red;
        // Each call announces its own reason, with a value that is true if either of the pair was
        // last set true. The second call passes false for the task but announces true, because the
        // dinner is still on. The third announces false, so what is remembered is the value passed
        // in, not the one announced.
        red.Add(UnionRedType::DinnerReward, true);
        red.Add(UnionRedType::TaskReward, false);
        red.Add(UnionRedType::DinnerReward, false);
        red.Add(UnionRedType::TaskReward, true);
        red.Add(UnionRedType::DinnerReward, false);
        red.Add(UnionRedType::TaskReward, false);
        red.Add(UnionRedType::DinnerReward, false);
        const std::vector<UnionRedPair> paired = {
            {UnionRedType::DinnerReward, true}, {UnionRedType::TaskReward, true},   {UnionRedType::DinnerReward, false},
            {UnionRedType::TaskReward, true},   {UnionRedType::DinnerReward, true}, {UnionRedType::TaskReward, false},
            {UnionRedType::DinnerReward, false}};
        EXPECT_EQ(log.pairs, paired);
        for (int t = 0; t < 6; ++t) red.AddRed(static_cast<UnionRedType>(t), true);
        EXPECT_TRUE(red.IsRed());
        // Dropping the earlier entries leaves only what the reset itself announces: one false per
        // reason, in a fixed order that starts with the dinner reward.
        log.pairs.clear();
        red.ResetData();
        EXPECT_FALSE(red.IsRed());
        const std::vector<UnionRedPair> reset = {
            {UnionRedType::DinnerReward, false}, {UnionRedType::SystemMssage, false}, {UnionRedType::ApplyMessage, false},
            {UnionRedType::UnionChat, false},    {UnionRedType::TaskReward, false},   {UnionRedType::SignReward, false}};
        EXPECT_EQ(log.pairs, reset);
    }
    EventCenter::RemoveListener(EventNames::UnionRed, {&log, &RedLog::On});
}

TEST_F(UnionModelTest, NewDayOpensTheUnionOnceItsStartTimeRanOut) {
    // Creating the controller is enough to make it listen for the new day. With 100 seconds left
    // the event changes nothing; with 0 left it opens the union.
    UnionRedController red;
    UnionDefine::IsUnionOpen = false;
    UnionDefine::StartTime.set_RemainTime(100);
    EventCenter::Invoke(EventNames::NewDays);
    EXPECT_FALSE(UnionDefine::IsUnionOpen);
    UnionDefine::StartTime.set_RemainTime(0);
    EventCenter::Invoke(EventNames::NewDays);
    EXPECT_TRUE(UnionDefine::IsUnionOpen);
    // After a reset the controller no longer listens.
    red.ResetData();
    // The remaining time is still 0 here, so a controller that kept listening would open the union
    // again.
    UnionDefine::IsUnionOpen = false;
    EventCenter::Invoke(EventNames::NewDays);
    EXPECT_FALSE(UnionDefine::IsUnionOpen);
}

// ---- own union ----

TEST_F(UnionModelTest, OwnRecordsFollowTheirEventsAfterEveryReset) {
    auto data = UnionData::Instance();
    // Several rounds show that a reset neither loses the listeners nor adds them twice. With a
    // doubled listener the join below would give 4 instead of 3.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        pb::FamilyInfoRsp rsp;
        rsp.set_familyid(77);
        rsp.set_memnum(2);
        AddMember(rsp, 1001, 1);
        AddMember(rsp, 1002, 4)->set_today(5);
        data->SetMyUnionDataByJson(&rsp);
        EXPECT_EQ(data->SelfData->GetMemberType(), M::Member);
        EventCenter::Invoke(EventNames::UnionMemberJoin);
        EXPECT_EQ(data->MyData->CurrentMeberNum, 3);
        // The same exit is sent twice. The count must end at 1, matching the one row left in the
        // list, and must not fall below it.
        EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1001});
        EventCenter::Invoke(EventNames::UnionMemberExit, UserId{1001});
        EXPECT_EQ(data->MyData->CurrentMeberNum, 1);
        EventCenter::Invoke(EventNames::PositionChangeSelf, M::Elder);
        EXPECT_TRUE(data->IsMemberType(M::Elder));
        // The 5 comes from the row whose uid equals the global user's, and the position change
        // before it must leave that number alone.
        EXPECT_EQ(data->ContributionDay(), 5);
        data->ResetData();
        EXPECT_TRUE(data->IsListening());
        EXPECT_EQ(data->UnionId(), 0);
        EXPECT_TRUE(data->IsMemberType(M::Member));
    }
}

TEST_F(UnionModelTest, ContributionRewardsAddToTheDayAndTheUnion) {
    auto data = UnionData::Instance();
    pb::FamilyInfoRsp rsp;
    rsp.set_contribution(100);
    AddMember(rsp, 1002, 4)->set_today(5);
    data->SetMyUnionDataByJson(&rsp);
    int updates = 0;
    struct Counter {
        int* n;
        void On() { ++*n; }
    } counter{&updates};
    EventCenter::AddListener(EventNames::UnionInfoUpdate, {&counter, &Counter::On}, &counter);
    auto reward = RewardDisplayInfo::Make();
    // Only the contribution entry may count. The day goes from 5 to 12 and the union from 100 to
    // 107, while the 50 money is left out of both.
    reward->commonRewardData->AddReward(std::make_shared<RewardDetailData>("money", 50, 50, 0));
    reward->commonRewardData->AddReward(std::make_shared<RewardDetailData>("contribution", 7, 7, 0));
    EventCenter::Invoke(EventNames::OnRewardDisplayComplete, reward);
    // An event without a reward must be tolerated and must not announce an update, which is why
    // the counter stays at 1.
    EventCenter::Invoke(EventNames::OnRewardDisplayComplete, nullptr);
    EXPECT_EQ(data->ContributionDay(), 12);
    EXPECT_EQ(data->MyData->Contribution, 107);
    EXPECT_EQ(updates, 1);
    EventCenter::RemoveListener(EventNames::UnionInfoUpdate, {&counter, &Counter::On});
}

TEST_F(UnionModelTest, LoginBlockAndApplications) {
    auto data = UnionData::Instance();
    // A player without a union has no login block, and null must leave the union id at 0.
    data->InitLoginUnionData(nullptr);
    EXPECT_EQ(data->UnionId(), 0);
    pb::UserProfileFamily family;
    family.set_familyid(77);
    family.set_familyname("Reef");
    family.set_position(3);
    data->InitLoginUnionData(&family);
    EXPECT_EQ(data->UnionId(), 77);
    // The own position is known from the login block alone, before any member list has arrived.
    EXPECT_TRUE(data->IsMemberType(M::Elder));
    EXPECT_FALSE(data->IsUnionMemberByUId(0));

    // Both arrays go into one result, open applications first and then the history: uids 5, 6, 7.
    // The array an entry comes from decides whether it still needs approval.
    auto list = data->GetUnionMessage(
        Json::parse(R"({"data": {"list": [{"uid": 5}], "history": [{"uid": 6}, {"uid": 7}]}})"), false);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[0]->IsNeedApprove);
    EXPECT_FALSE(list[1]->IsNeedApprove);
    EXPECT_EQ(list[2]->BaseData.Uid, 7);
}

TEST_F(UnionModelTest, GroupBinding) {
    auto groups = UnionGroupMgr::Instance();
    EXPECT_EQ(groups->GroupData.GetBindGroupRewardNum(), 50);
    EXPECT_EQ(groups->GroupData.GetBindGroupReward(), nullptr);
    groups->GroupData.ParseBindGroupData(Json::parse(R"({"canBind": 1, "groupNum": "g-9", "firstBind": 0})"));
    EXPECT_TRUE(groups->GroupData.CanBind);
    EXPECT_EQ(groups->GroupData.GroupId, "g-9");
    groups->GroupData.ResetData();
    EXPECT_TRUE(groups->GroupData.CanBind);
    EXPECT_TRUE(groups->GroupData.GroupId.empty());
    // The first question uses up the reminder, so the same call answers false the second time.
    EXPECT_TRUE(groups->CanRemind());
    EXPECT_FALSE(groups->CanRemind());
    groups->GroupData.SetGroupId("g-1");
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    // The manager is fetched again instead of using the pointer from above, so the check covers
    // whichever object is current after the logout.
    EXPECT_TRUE(UnionGroupMgr::Instance()->GroupData.GroupId.empty());
    // The next login clears the bus; its binding still goes at its logout.
    EventCenter::RemoveAll();
    // With the bus emptied, clearing the binding cannot rest on a listener registered before. It
    // has to work again by the time the group id is set here.
    UnionGroupMgr::Instance()->GroupData.SetGroupId("g-2");
    EventCenter::Invoke(EventNames::Logout, pb::LoginTypeNone);
    EXPECT_TRUE(UnionGroupMgr::Instance()->GroupData.GroupId.empty());
}

TEST_F(UnionModelTest, TheUnbindDialogAsksWithBothButtonsAndHandsOnTheChoice) {
    // The texts must be in place before the parameters are built, because the result already
    // carries the finished strings.
    texts_["UnionGroup.unBind.desc"] = "Unbind the group?";
    texts_["UnionQuerGroup.btn.unCreate"] = "Unbind";
    texts_["Common.ok"] = "OK";
    texts_["Common.cancel"] = "Cancel";
    std::vector<bool> choices;
    // The callback holds a reference to the local list, so the parameters must not be used after
    // this test ends.
    ConfirmOptionParam param = UnionGroupMgr::UnBindDialogParam([&](bool ok) { choices.push_back(ok); });
    EXPECT_EQ(param.titleText, "Unbind");
    EXPECT_EQ(param.contentText, "Unbind the group?");
    EXPECT_EQ(param.confirmText, "OK");
    EXPECT_EQ(param.cancelText, "Cancel");
    EXPECT_TRUE(param.IsShowCancelButton);
    EXPECT_FALSE(param.showCloseBtn);
    EXPECT_EQ(param.DisplayRoleType, ConfirmOptionParam::RoleType::LittleGirlInset);
    // Both answers must reach the callback, refusal included, and in the order given.
    param.HandleOption(true);
    param.HandleOption(false);
    EXPECT_EQ(choices, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace game::test
