// The event's nine tables by the player's country, read from the configuration CDN after
// their random delay, and the money they define.

#include <gtest/gtest.h>

#include "features/events/cashout/tests/CashoutFixture.h"
#include "table.pb.h"

namespace game::test {
namespace {

class CashoutTablesTest : public CashoutTest {};

TEST_F(CashoutTablesTest, RowsOfThePlayersCountryInTheirOrder) {
    PublishTables(CashoutTables());
    LoadTables();
    // The rows come in as C, A, B with Sort 3, 1, 2.
    EXPECT_EQ(cashout_->listBank, (std::vector<std::string>{"A", "B", "C"})) << "by Sort; \"th\" is another code";
    EXPECT_EQ(cashout_->listWallet, (std::vector<std::string>{"W"}));
    // Phone products have no Sort, so Z stays ahead of X once the "ID" row Y between them is
    // dropped.
    EXPECT_EQ(cashout_->listOperator, (std::vector<std::string>{"Z", "X"})) << "table order";
    const auto& slots = cashout_->EarningOnlineLotteryInfo.LotteryItems;
    ASSERT_EQ(slots.size(), 3u) << "the \"Th\" row is not the player's";
    // The table lists the cases as 4, 2, 3, 1; without the "Th" row's 3 they come out ascending as
    // 1, 2, 4.
    EXPECT_EQ(slots[0].Case, 1);
    EXPECT_EQ(slots[1].Case, 2);
    EXPECT_EQ(slots[2].Case, 4);
    EXPECT_EQ(slots[1].Reward, nullptr) << "\"none\" is a slot without prize";
    EXPECT_EQ(cashout_->EarningOnlineLotteryInfo.LotteryCost, 100);
    EXPECT_EQ(cashout_->QuotaCount(), 2);
    // The index counts from zero, so 1 is the second channel row.
    EXPECT_EQ(cashout_->GetQuotaDataByIndex(1)->Reward->PropertyKey(), "phoneCard");
    EXPECT_EQ(cashout_->GetQuotaDataByIndex(5)->Stage, 0) << "outside the list: a blank stage";
    // True asks for the smallest reward and false for the largest. The rows count as 30, 10 and
    // 50: the money item is passed over, and the second row's further item of 1 red coin does not
    // lower the minimum.
    EXPECT_EQ(cashout_->GetWatchADRewardCount(true), 10);
    EXPECT_EQ(cashout_->GetWatchADRewardCount(false), 50);
    EXPECT_EQ(cashout_->RuleRefreshTime, std::optional<std::string>("00:00"));
    EXPECT_EQ(cashout_->NoviceGuideRewardWorth, 50);
    // The 300 comes from WithdrawSuccess in the base table, not from the 100 of Withdraw.
    EXPECT_EQ(cashout_->dictShareReward.at(cashout::EarningOnlineAuditStatus::Success)->minNum, 300);
    EXPECT_TRUE(cashout_->InviteBaseCfgBack);
    EXPECT_TRUE(cashout_->StageRewardCfgBack);
    EXPECT_EQ(cashout_->EarningOnlineInviteInfo.InviteStageRewards.size(), 7u);

    // A second load replaces, it does not add.
    LoadTables();
    // Appending would give 4 quotas, 6 slots and 6 banks.
    EXPECT_EQ(cashout_->QuotaCount(), 2);
    EXPECT_EQ(cashout_->EarningOnlineLotteryInfo.LotteryItems.size(), 3u);
    EXPECT_EQ(cashout_->listBank.size(), 3u);
}

TEST_F(CashoutTablesTest, ACountryWithoutRowsGetsNothingButOthersKeepTheirMoneyFormat) {
    user_->SetCountry("VN");
    PublishTables(CashoutTables());
    LoadTables();
    EXPECT_TRUE(cashout_->listBank.empty());
    EXPECT_TRUE(cashout_->listWallet.empty());
    EXPECT_TRUE(cashout_->listOperator.empty());
    EXPECT_EQ(cashout_->QuotaCount(), 0);
    EXPECT_TRUE(cashout_->EarningOnlineLotteryInfo.LotteryItems.empty());
    // No rate row means no refresh time, which is distinct from an empty one.
    EXPECT_EQ(cashout_->RuleRefreshTime, std::nullopt);
    EXPECT_EQ(cashout_->Coin2Currency(250), 250) << "no rate: unconverted";
    // The plain dollar form stands in when the country has no format of its own.
    EXPECT_EQ(cashout_->FormatCurrency(1500), "$ 1.5K");
    // A country passed in is looked up among all the rate rows, so those of other countries must
    // survive the load even though the player has none.
    EXPECT_EQ(cashout_->FormatCurrency(1500, std::string("ID")), "Rp 1.5K");
}

TEST_F(CashoutTablesTest, MoneyAtThePlayersRateAndItsFormat) {
    PublishTables(CashoutTables());
    LoadTables();
    // 250 coins at 100 to 1 are 2.5, and the fraction is dropped.
    EXPECT_EQ(cashout_->Coin2Currency(250), 2);
    EXPECT_EQ(cashout_->Currency2Coin(5), 500);
    // The first channel pays 5, which at the same rate is 5 * 100 = 500 coins.
    EXPECT_EQ(cashout_->GetQuotaDataByStage(1)->THBCoin(), 500);
    EXPECT_EQ(cashout_->FormatCurrency(250000), "THB 250K");
    struct Case {
        std::int64_t num;
        const char* shown;
    } cases[] = {{999, "$ 999"}, {1500, "$ 1.5K"}, {250000, "$ 250K"}};
    // "XX" has no rate row, so the plain form is used even though the player's own country has a
    // format. Shortening starts somewhere above 999, and a whole number of thousands shows no
    // decimal.
    for (const Case& c : cases) EXPECT_EQ(cashout_->FormatCurrency(c.num, std::string("XX")), c.shown) << c.num;

    // The balance is 64-bit from the property to the exchange.
    const std::int64_t big = (std::int64_t{1} << 31) + 700;
    // The value is 2147484348, above the largest 32-bit signed integer, so narrowing anywhere on
    // the way would change it. A hundredth of it, rounded down, is 21474843.
    cashout::EarningOnlineMgr::SetTHBNum(big);
    EXPECT_EQ(cashout::EarningOnlineMgr::THBNum(), big);
    EXPECT_EQ(cashout_->Coin2Currency(cashout::EarningOnlineMgr::THBNum()), big / 100);
}

TEST_F(CashoutTablesTest, OddTablesLeaveTheirDefaults) {
    auto tables = CashoutTables();
    // Index 6 is the seventh row. The six that remain are refused as a whole, so the list below is
    // empty and not merely shorter.
    tables["EarningOnlineStageReward.bytes"].erase(6);  // six stage rows
    tables["EarningOnlineVideoAD.bytes"] = Rows::array();
    tables["EarningOnlineBase.bytes"] = Rows::array();
    PublishTables(tables);
    LoadTables();
    EXPECT_FALSE(cashout_->StageRewardCfgBack);
    EXPECT_TRUE(cashout_->EarningOnlineInviteInfo.InviteStageRewards.empty());
    EXPECT_FALSE(cashout_->InviteBaseCfgBack);
    EXPECT_FALSE(cashout_->IsInviteDataBack());
    // With no advert rows the manager answers with its own range, 20 to 60.
    EXPECT_EQ(cashout_->GetWatchADRewardCount(true), 20);
    EXPECT_EQ(cashout_->GetWatchADRewardCount(false), 60);
    // LoadTables waits for this flag, so it must be set even when tables are unusable.
    EXPECT_TRUE(cashout_->IsEarningCfgBack) << "the routine still ends";
}

TEST_F(CashoutTablesTest, TheAdvertRangeSpansTheRowsThatPayRedCoins) {
    // Each row is its reward items as (type, amount); the range is over the rows with red coins.
    using Row = std::vector<std::pair<const char*, int>>;
    // A row without red coins must not count as zero: in the first case that would make the
    // minimum 0 instead of 30. The extremes stand at different places in the list, and the fourth
    // case has its red coins behind another item. Rows that hold no red coins at all give 0 and 0,
    // unlike the empty table, which leaves 20 and 60.
    struct Case {
        std::vector<Row> rows;
        std::int64_t min, max;
    } cases[] = {
        {{{{"tili", 1}}, {{"redCoin", 30}}, {{"redCoin", 50}}}, 30, 50},
        {{{{"redCoin", 30}}, {{"redCoin", 10}}, {{"redCoin", 50}}}, 10, 50},
        {{{{"redCoin", 40}}, {{"money", 5}}, {{"redCoin", 20}}}, 20, 40},
        {{{{"money", 5}}, {{"tili", 2}, {"redCoin", 70}}}, 70, 70},
        {{{{"tili", 1}}, {{"money", 9}}}, 0, 0},
    };
    for (const Case& c : cases) {
        pb::EarningOnlineVideoADConfigAry table;
        for (const Row& row : c.rows) {
            pb::EarningOnlineVideoADConfig* added = table.add_ary();
            for (const auto& [type, num] : row) {
                pb::CommonRewardItem* item = added->add_rewards();
                item->set_type(type);
                item->set_num(num);
            }
        }
        // The parser is called directly, without CDN or delay. The same manager takes every case
        // in turn, so each parse has to start afresh: the last case expects 0 right after one that
        // gave 70.
        cashout_->ParseVideoADRewardCfg(&table);
        EXPECT_EQ(cashout_->GetWatchADRewardCount(true), c.min) << table.ShortDebugString();
        EXPECT_EQ(cashout_->GetWatchADRewardCount(false), c.max) << table.ShortDebugString();
    }
}

TEST_F(CashoutTablesTest, AMalformedMoneyFormatFallsBackToThePlainForm) {
    auto tables = CashoutTables();
    // Row 0 is the "TH" rate. The valid formats use {0} for the amount, so {1} refers to an
    // argument that is not supplied.
    tables["EarningOnlineExchangeRate.bytes"][0]["CurrencySymbol"] = "THB {1}";
    PublishTables(tables);
    LoadTables();
    EXPECT_EQ(cashout_->FormatCurrency(999), "$ 999");
}

}  // namespace
}  // namespace game::test
