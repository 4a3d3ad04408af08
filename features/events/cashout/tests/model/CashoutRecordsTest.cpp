// The cash-out records on their own: exchange, stage limits, the application order, the
// wheel's slots and the invitation ladder.

#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include "features/events/cashout/EarningOnlineData.h"
#include "interface.pb.h"
#include "table.pb.h"

namespace game::test {
namespace {

using namespace cashout;

// Builds a table row or reply from JSON, so that a test names only the fields it needs; the others
// keep their protobuf defaults. The parser rejects unknown fields by default, so a misspelt field
// name fails the test with its text. The failure is recorded without stopping: the message is
// still returned and the test goes on with it.
template <class M>
M FromJson(const std::string& text) {
    M message;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(text, &message).ok()) << text;
    return message;
}

// A stage's row with its price in currency, the limit per player, the limit for all players
// together and the island needed. Sort is always 1, as these tests handle one stage at a time.
EarningOnlineQuota Stage(int price, int limit, int total, int island) {
    auto row = FromJson<pb::EarningOnlineWithdrawNewConfig>(
        R"({"Sort": 1, "Reward": {"type": "thb", "num": )" + std::to_string(price) + R"(}, "TotalApplyNum": )" +
        std::to_string(total) + R"(, "PersonApplyNum": )" + std::to_string(limit) + R"(, "Planet": )" +
        std::to_string(island) + "}");
    return EarningOnlineQuota(row);
}

// The server's counts for a stage: the player's own applications, then today's applications of all
// players.
pb::EarningOnlineWithdrawInfo Counts(int num, int today) {
    pb::EarningOnlineWithdrawInfo info;
    info.set_num(num);
    info.set_todaytotalapplynum(today);
    return info;
}

TEST(CashoutMoney, ConvertsBothWaysTruncatingAndKeepsLargeBalances) {
    const EarningOnlineRate hundred{100, 1};
    EXPECT_EQ(hundred.Coin2Currency(250), 2);
    EXPECT_EQ(hundred.Currency2Coin(5), 500);
    const EarningOnlineRate three{3, 1};
    // 7 / 3 is 2.33, cut to 2: a part of a currency unit is never credited.
    EXPECT_EQ(three.Coin2Currency(7), 2);
    const EarningOnlineRate none{};
    EXPECT_EQ(none.Coin2Currency(7), 7) << "no rate for the country: amounts unchanged";
    EXPECT_EQ(none.Currency2Coin(7), 7);
    // A balance from 2^31 up converts without wrapping.
    const std::int64_t big = (std::int64_t{1} << 31) + 300;
    EXPECT_EQ(hundred.Coin2Currency(big), big / 100);
    // The second number of the rate divides coins and multiplies currency: 25 * 3 / 10 = 7.5
    // becomes 7, and 5 * 10 / 3 = 16.67 becomes 16. Multiplying comes first; 25 / 10 * 3 in whole
    // numbers would give 6.
    EXPECT_EQ(EarningOnlineRate({10, 3}).Coin2Currency(25), 7);
    EXPECT_EQ(EarningOnlineRate({10, 3}).Currency2Coin(5), 16);
}

TEST(CashoutStages, ExchangeNeedsPriceCountsAndIsland) {
    const EarningOnlineRate rate{100, 1};
    EarningOnlineQuota stage = Stage(5, 1, 0, 5);
    // A price of 5 at 100 coins each.
    EXPECT_EQ(stage.THBCoin(rate), 500);
    EXPECT_FALSE(stage.CanExchange(rate, 1000, 5)) << "a stage from its row counts as used until the server's counts";
    stage.ParseClaim(Counts(0, 0));
    // Both bounds are inclusive: 500 coins on island 5 is just enough. One coin less or one island
    // less refuses, and more of both is accepted.
    struct Case {
        std::int64_t balance;
        int island;
        bool can;
    } cases[] = {{500, 5, true}, {499, 5, false}, {500, 4, false}, {600, 9, true}};
    for (const Case& c : cases) EXPECT_EQ(stage.CanExchange(rate, c.balance, c.island), c.can) << c.balance << " " << c.island;

    // TotalApplyNum 0: no all-players limit, whatever today's count says.
    stage.ParseClaim(Counts(0, 40));
    // The count of 40 is cut to the limit of 0. The resulting 0 of 0 must not be taken for a full
    // stage.
    EXPECT_EQ(stage.ClaimAllPlayers(), 0);
    EXPECT_TRUE(stage.CanExchange(rate, 500, 5));
    // Raises the own count from 0 to 1 on the client, without new counts from the server, and so
    // reaches the limit of 1.
    stage.AddClaim();
    EXPECT_FALSE(stage.CanExchange(rate, 500, 5)) << "the player's one application is used";

    // A limit of 0 can never be taken.
    EarningOnlineQuota never = Stage(5, 0, 0, 0);
    never.ParseClaim(Counts(0, 0));
    EXPECT_FALSE(never.CanExchange(rate, 10000, 10));
}

TEST(CashoutStages, CountsShowClampedAndTheDayLimitClearsOnANewDay) {
    EarningOnlineQuota stage = Stage(5, 3, 10, 0);
    // Both counts are above their limits: 5 is shown as 3 and 12 as 10.
    stage.ParseClaim(Counts(5, 12));
    EXPECT_EQ(stage.Claim(), 3);
    EXPECT_EQ(stage.ClaimAllPlayers(), 10);
    // Negative counts from the server are shown as 0.
    stage.ParseClaim(Counts(-2, -1));
    EXPECT_EQ(stage.Claim(), 0);
    EXPECT_EQ(stage.ClaimAllPlayers(), 0);
    // One of three own applications used, but ten of ten for all players. With a price of 5, a
    // balance of 100 and no island needed, the day's limit is the only reason left to refuse.
    stage.ParseClaim(Counts(1, 10));
    const EarningOnlineRate rate{1, 1};
    EXPECT_FALSE(stage.CanExchange(rate, 100, 0)) << "all players' limit reached";
    // Clears only the all-players count, 10 back to 0, without asking the server.
    stage.CleanOnNewDay();
    EXPECT_EQ(stage.Claim(), 1) << "the own count survives the day";
    EXPECT_TRUE(stage.CanExchange(rate, 100, 0));
}

TEST(CashoutApplications, OrderFailedInitUnsharedPaidThenTheRest) {
    // Makes an application from its id, its status as the enum's name and the number of times it
    // was shared; these decide its place in the order.
    auto make = [](int id, const char* status, int shares) {
        return std::make_shared<EarningOnlineApplyData>(FromJson<pb::EarningOnlineApplyInfo>(
            R"({"ApplyID": )" + std::to_string(id) + R"(, "AuditStatus": ")" + status +
            R"(", "WithdrawSuccessShareCount": )" + std::to_string(shares) + "}"));
    };
    // Given in id order, which differs from the expected one at every place, so a sort that does
    // nothing can't pass.
    std::vector<EarningOnlineApplyPtr> list = {make(1, "EarningOnlineAuditStatusSuccess", 1),
                                               make(2, "EarningOnlineAuditStatusInit", 0),
                                               make(3, "EarningOnlineAuditStatusFailed", 0),
                                               make(4, "EarningOnlineAuditStatusSuccess", 0)};
    SortApplies(list);
    std::vector<int> ids;
    for (const auto& apply : list) ids.push_back(apply->applyID);
    EXPECT_EQ(ids, (std::vector<int>{3, 2, 4, 1}));
    // The indexes are those after sorting: place 2 holds id 4, place 3 holds id 1 and place 1
    // holds id 2.
    EXPECT_TRUE(list[2]->CanShare());
    EXPECT_FALSE(list[3]->CanShare()) << "shared once already";
    EXPECT_FALSE(list[1]->CanShare()) << "in audit: nothing to share yet";
}

TEST(CashoutApplications, TheRequestCarriesWhatTheWindowsFillIn) {
    EarningOnlineApplyClientReq req(2, 5, 0, 0);
    req.SetChannel("Bank", EarningOnlineChannelType::EWallet);
    req.SetAccount("12345", "Ann");
    // Everything is read through the copy, so a field that the copy constructor left out would
    // show up here.
    const EarningOnlineApplyClientReq copy(req);
    // The constructor's first two arguments, 2 and 5, are the kind of application and the amount.
    EXPECT_EQ(copy.ApplyType(), 2);
    EXPECT_EQ(copy.applyNum, 5);
    EXPECT_EQ(copy.ChannelType(), EarningOnlineChannelType::EWallet);
    EXPECT_EQ(copy.webReq().channelnum(), "12345");
    EXPECT_EQ(copy.webReq().name(), "Ann");
}

TEST(CashoutWheel, SlotsWithoutPrizeAndTheWaitingPrize) {
    auto rows = FromJson<pb::EarningOnlineLotteryConfigAry>(
        R"({"ary": [{"Case": 1, "Reward": {"type": "redCoin", "num": 5}}, {"Case": 2, "Reward": {"type": "none"}},
                    {"Case": 3}, {"Case": 4, "Reward": {"type": ""}}]})");
    std::vector<const pb::EarningOnlineLotteryConfig*> list;
    // The list points into rows, which therefore has to stay alive and unchanged while the list is
    // used.
    for (const auto& row : rows.ary()) list.push_back(&row);
    EarningOnlineLottery wheel;
    wheel.SetRewardCfg(list);
    ASSERT_EQ(wheel.LotteryItems.size(), 4u);
    EXPECT_NE(wheel.LotteryItems[0].Reward, nullptr);
    // Rows without a prize keep their place with a null Reward, so the wheel still has as many
    // slots as there are rows.
    for (int i = 1; i < 4; ++i) EXPECT_EQ(wheel.LotteryItems[i].Reward, nullptr) << i;

    pb::CommonRewardItem prize;
    prize.set_type("thb");
    prize.set_num(5);
    wheel.SetCacheReward(&prize);
    EXPECT_TRUE(wheel.CanWithdrawCache);
    ASSERT_NE(wheel.RewardNoUsed, nullptr);
    EXPECT_EQ(wheel.RewardNoUsed->minNum, 5);
    // Null means that no prize waits: it clears both the flag and the stored reward, so the two
    // always change together here.
    wheel.SetCacheReward(nullptr);
    EXPECT_FALSE(wheel.CanWithdrawCache);
    EXPECT_EQ(wheel.RewardNoUsed, nullptr);
}

// Every way open.
struct OpenWays final : IShareSwitchConfig {
    // Only the way in closed is off. With its default of None each real way is open, and a test
    // shuts one by setting the field.
    bool IsShareEnable(ShareWay way) const override { return way != closed; }
    bool IsRewardEnable() const override { return true; }
    const std::vector<ShareWay>& wayList() const override { return ways; }
    ShareWay closed = ShareWay::None;
    std::vector<ShareWay> ways;
};

// The seven-stage ladder, where stage n pays 10 * n, so the amount of a reward tells which stage
// it came from.
EarningOnlineInvite Ladder() {
    EarningOnlineInvite invite;
    auto stages = FromJson<pb::EarningOnlineStageRewardConfigAry>(
        R"({"ary": [{"Stage": 1, "InviteSuccess": 10}, {"Stage": 2, "InviteSuccess": 20}, {"Stage": 3, "InviteSuccess": 30},
                    {"Stage": 4, "InviteSuccess": 40}, {"Stage": 5, "InviteSuccess": 50}, {"Stage": 6, "InviteSuccess": 60},
                    {"Stage": 7, "InviteSuccess": 70}]})");
    EXPECT_TRUE(invite.SetStageCfg(stages));
    return invite;
}

TEST(CashoutInvitations, TheWalkStopsAtAStageBeyondTheLadderAndALaterEntryWins) {
    EarningOnlineInvite invite = Ladder();
    // Walked in order: stage 1 is stored, stage 2 is stored as claimed and then replaced by its
    // unclaimed entry, and stage 9 lies beyond the seven and ends the walk. Stage 3 comes after it
    // and is never reached, which leaves two entries.
    invite.SetBaseInfo(FromJson<pb::EarningOnlineRewardedInfo>(
        R"({"Invites": [{"Stage": 1, "IsReward": true, "UserInfo": {"uid": 7}}, {"Stage": 2, "IsReward": true},
                        {"Stage": 2, "IsReward": false, "UserInfo": {"uid": 8}}, {"Stage": 9}, {"Stage": 3}]})"));
    ASSERT_EQ(invite.InviteUserDict.size(), 2u);
    EXPECT_TRUE(invite.InviteUserDict.count(1) && invite.InviteUserDict.count(2));
    EXPECT_FALSE(invite.InviteUserDict.at(2)->IsRewarded) << "the later entry of stage 2";
    EXPECT_NE(invite.InviteUserDict.at(2)->PlayerData, nullptr);
    EXPECT_EQ(invite.InviteUserDict.at(2)->InviteRewardData->minNum, 20);
    // Stage 2 ended up unclaimed, and that one open reward is enough to set the flag.
    EXPECT_TRUE(invite.HasSuccessReward);
    EXPECT_EQ(invite.GetInfoData(5)->InviteRewardData->minNum, 50) << "an empty stage still shows its reward";
    // A stage beyond the ladder still returns an object, only without a reward, so callers have to
    // test the reward.
    EXPECT_EQ(invite.GetInfoData(8)->InviteRewardData, nullptr);

    // Without the seven stage rows the walk ends at once.
    EarningOnlineInvite bare;
    // One row short of the seven: SetStageCfg refuses them, and no stage has a reward afterwards.
    auto six = FromJson<pb::EarningOnlineStageRewardConfigAry>(R"({"ary": [{}, {}, {}, {}, {}, {}]})");
    EXPECT_FALSE(bare.SetStageCfg(six));
    bare.SetBaseInfo(FromJson<pb::EarningOnlineRewardedInfo>(R"({"Invites": [{"Stage": 1}]})"));
    EXPECT_TRUE(bare.InviteUserDict.empty());
    EXPECT_EQ(bare.GetInfoData(1)->InviteRewardData, nullptr);
}

TEST(CashoutInvitations, SendRewardsAndTheLargestOne) {
    EarningOnlineInvite invite;
    EXPECT_FALSE(invite.CanGetSendReward(ShareWay::Dialogue)) << "no configuration yet";
    // Three ways to send, each with a number of sends and a reward: 2 sends for 5, 2 for 8 and 1
    // for 8. The two rewards of 8 make the tie that is settled below.
    auto base = FromJson<pb::EarningOnlineBaseConfig>(
        R"({"FbSendNum": 2, "FbRewardCoin": 5, "MsSendNum": 2, "MsSendCoin": 8, "LocalSendNum": 1, "LocalSendCoin": 8,
            "SuccessRewardNum": 3})");
    invite.SetBaseCfgs(&base);
    EXPECT_TRUE(invite.CanGetSendReward(ShareWay::Dialogue)) << "configured, not counted by the server yet";
    OpenWays ways;
    RewardDetailPtr best = invite.SingleMaximumReward(ways);
    ASSERT_NE(best, nullptr);
    // Compared by pointer, since both candidates are worth 8 and the amount could not tell them
    // apart.
    EXPECT_EQ(best, invite.GetSendShareReward(ShareWay::ShareAll)->GetRewardByIndex(0)) << "8, the earlier of the two";
    // 2 + 2 + 1 sends.
    EXPECT_EQ(invite.TotalMaxSendTimes(ways), 5);

    // The server now reports 1 of 2, 2 of 2 and 0 of 1 sends. ShareAll has none left, so the
    // largest reward passes to ShareLocal, also worth 8.
    invite.SetBaseInfo(FromJson<pb::EarningOnlineRewardedInfo>(R"({"FBSendNum": 1, "MsSendNum": 2, "LocalSendNum": 0})"));
    EXPECT_FALSE(invite.CanGetSendReward(ShareWay::ShareAll));
    EXPECT_EQ(invite.SingleMaximumReward(ways), invite.GetSendShareReward(ShareWay::ShareLocal)->GetRewardByIndex(0));
    ways.closed = ShareWay::ShareLocal;
    // With ShareAll used up and ShareLocal closed, only the reward of 5 is left.
    EXPECT_EQ(invite.SingleMaximumReward(ways)->minNum, 5);
    // 1 + 2 + 0 sends made.
    EXPECT_EQ(invite.TotalHasSendTimes(ways), 3);
}

TEST(CashoutInvitations, AllItemsFreshOnlyWhenEveryOtherStageIsClaimed) {
    EarningOnlineInvite invite = Ladder();
    // Builds the server's info with an entry for each given stage, all claimed; when lastClaimed
    // is false, only the last one stays open.
    auto claimed = [](std::vector<int> stages, bool lastClaimed = true) {
        std::string invites;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            const bool rewarded = lastClaimed || i + 1 < stages.size();
            invites += (i ? "," : "") + std::string(R"({"Stage": )") + std::to_string(stages[i]) +
                       R"(, "IsReward": )" + (rewarded ? "true" : "false") + "}";
        }
        return FromJson<pb::EarningOnlineRewardedInfo>(R"({"Invites": [)" + invites + "]}");
    };
    invite.SetBaseInfo(claimed({1, 2, 3, 5, 6, 7}));
    // The stage asked about is left out of the check: 4 has no entry, yet the other six are
    // claimed, so the answer is true. Asked about 5, stage 4 is one of the others and fails it.
    EXPECT_TRUE(invite.NeedFreshAllItems(4));
    EXPECT_FALSE(invite.NeedFreshAllItems(5)) << "stage 4 has no entry";
    invite.SetBaseInfo(claimed({1, 2, 3, 5, 6, 7}, false));
    EXPECT_FALSE(invite.NeedFreshAllItems(4)) << "stage 7 is not claimed";
    // Two of two invitation rewards are used, so no further one can be collected.
    invite.InviteSuccLimit = 2;
    invite.InviteSuccTimes = 2;
    EXPECT_FALSE(invite.CanGetInvitSuccReward());
}

}  // namespace
}  // namespace game::test
