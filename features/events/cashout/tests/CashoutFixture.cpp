/*
 * Supplies the cash-out tests with tables and server state, and brings the manager to the point
 * where a test can begin. Tables go through the configuration CDN and state through the
 * devserver's own path, so the manager reads both as served data. StartEvent runs the whole
 * sequence, while PublishTables followed by LoadTables covers the configuration alone. Both wait
 * on flags of the manager while the virtual clock runs.
 */
#include "features/events/cashout/tests/CashoutFixture.h"

#include "core/Services.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/IGuideOverlay.h"
#include "tools/devserver/ConfigCdn.h"

namespace game::test {

// The event's tables for "TH" with a row of "ID" beside each country-keyed one.
std::map<std::string, Rows> CashoutTables() {
    // The rows are laid out so that a wrong filter or order shows. Cards stand in Sort order 3, 1,
    // 2, and the "th" card has Sort 0, so it would head the list if codes were compared without
    // regard to case. The lottery's "Th" row has Case 3 and would likewise appear between 2 and 4.
    return {
        {"EarningOnlineBase.bytes",
         Rows::array({{{"FbSendNum", 3}, {"FbRewardCoin", 5}, {"MsSendNum", 3}, {"MsSendCoin", 8}, {"LocalSendNum", 2},
                       {"LocalSendCoin", 8}, {"SuccessRewardNum", 2}, {"Withdraw", {{"type", "redCoin"}, {"num", 100}}},
                       {"WithdrawSuccess", {{"type", "redCoin"}, {"num", 300}}}, {"LotteryCost", 100},
                       {"GuideRewardWorth", 50}}})},
        {"EarningOnlineExchangeRate.bytes",
         Rows::array({{{"RedCoin", 100}, {"Currency", 1}, {"CurrencySymbol", "THB {0}"}, {"FreshTime", "00:00"}, {"CountryCode", "TH"}},
                      {{"RedCoin", 3}, {"Currency", 1}, {"CurrencySymbol", "Rp {0}"}, {"FreshTime", "01:00"}, {"CountryCode", "ID"}}})},
        {"EarningOnlineStageReward.bytes",
         [] {
             // Stages 1 to 7 ask for 100 to 700 successful invitations. The tests rely on there
             // being seven: with six the manager does not accept the table.
             Rows rows = Rows::array();
             for (int i = 1; i <= 7; ++i) rows.push_back({{"Stage", i}, {"InviteSuccess", 100 * i}});
             return rows;
         }()},
        {"EarningOnlineCard.bytes",
         Rows::array({{{"Sort", 3}, {"Name", "C"}, {"CountryCode", "TH"}},
                      {{"Sort", 1}, {"Name", "A"}, {"CountryCode", "TH"}},
                      {{"Sort", 2}, {"Name", "B"}, {"CountryCode", "TH"}},
                      {{"Sort", 0}, {"Name", "Other"}, {"CountryCode", "th"}}})},
        {"EarningOnlineWallet.bytes", Rows::array({{{"Sort", 1}, {"Name", "W"}, {"CountryCode", "TH"}}})},
        {"EarningOnlinePhoneProduct.bytes",
         Rows::array({{{"Product", "Z"}, {"CountryCode", "TH"}}, {{"Product", "Y"}, {"CountryCode", "ID"}},
                      {{"Product", "X"}, {"CountryCode", "TH"}}})},
        {"EarningOnlineWithdrawChannel.bytes",
         Rows::array({{{"Sort", 1}, {"Reward", {{"type", "thb"}, {"num", 5}}}, {"TotalApplyNum", 0}, {"PersonApplyNum", 1},
                       {"Planet", 5}, {"CountryCode", "TH"}},
                      {{"Sort", 2}, {"Reward", {{"type", "phoneCard"}, {"num", 10}}}, {"TotalApplyNum", 3},
                       {"PersonApplyNum", 2}, {"Planet", 1}, {"CountryCode", "TH"}}})},
        {"EarningOnlineLottery.bytes",
         Rows::array({{{"Case", 4}, {"Reward", {{"type", "thb"}, {"num", 1}}}, {"CountryCode", "TH"}},
                      {{"Case", 2}, {"Reward", {{"type", "none"}}}, {"CountryCode", "TH"}},
                      {{"Case", 3}, {"Reward", {{"type", "redCoin"}, {"num", 9}}}, {"CountryCode", "Th"}},
                      {{"Case", 1}, {"Reward", {{"type", "redCoin"}, {"num", 50}}}, {"CountryCode", "TH"}}})},
        {"EarningOnlineVideoAD.bytes",
         Rows::array({{{"Rewards", Rows::array({{{"type", "money"}, {"num", 7}}, {{"type", "redCoin"}, {"num", 30}}})}},
                      {{"Rewards", Rows::array({{{"type", "redCoin"}, {"num", 10}}, {{"type", "redCoin"}, {"num", 1}}})}},
                      {{"Rewards", Rows::array({{{"type", "redCoin"}, {"num", 50}}})}}})},
    };
}

// The devserver's state: balance, stages as the tables have them, no application yet.
nlohmann::json CashoutState(std::int64_t coin) {
    // Prices agree with the "TH" rate of 100 red coins to 1: stage 1 pays 5 for 500 coins, stage 2
    // pays 10 for 1000. A change to the rate or the channel rows has to be carried over here.
    // Stage 2 starts with todayTotal equal to its totalLimit, 3 of 3. The phone card's serial and
    // pin are the very strings TearDown searches the logs for.
    return {{"coin", coin},
            {"rewardedInfo", {{"FBSendNum", 0}, {"SuccessRewardNum", 0}}},
            {"stages", Rows::array({{{"stage", 1}, {"price", 500}, {"amount", 5}, {"personLimit", 1}, {"totalLimit", 0}},
                                    {{"stage", 2}, {"price", 1000}, {"amount", 10}, {"personLimit", 2}, {"totalLimit", 3},
                                     {"todayTotal", 3}}})},
            {"applies", Rows::array()},
            {"lotteryCost", 100},
            {"wheel", Rows::array({{{"case", 1}, {"reward", Rows::array({{{"type", "redCoin"}, {"num", 50}}})}}})},
            {"phoneCard", {{"Serial", "SER-4711-0815"}, {"Pin", "PIN-9876-5432"}, {"Exp", "2027-01-01"},
                           {"Product", "X"}, {"Denomination", 10}}},
            {"auditStatus", 1}};
}

CashoutTest::CashoutTest() = default;

CashoutTest::~CashoutTest() = default;

// The base set-up runs first because the user and the managers' object used below come from it.
void CashoutTest::SetUp() {
    EventTest::SetUp();
    ServeConfigCdn("cashout");
    user_->SetCountry("TH");
    centre_ = managers_->AddComponent<ConfigCenterMgr>();
    ui_ = managers_->AddComponent<UIManager>();
    cashout_ = managers_->AddComponent<cashout::EarningOnlineMgr>();
    SetTexts({"EarningOnline.Recharge.applySucc"});
}

// This check runs after each test of the fixture, so a new log line that prints one of these
// values fails whichever test reaches it. Changed card values in CashoutState must be changed here
// too, or the check searches for text that no longer occurs.
void CashoutTest::TearDown() {
    // Whatever a test did, the player's card, account number and name stay out of every log line.
    for (const char* secret : {"SER-4711-0815", "PIN-9876-5432", kAccountNumber, kAccountName})
        EXPECT_EQ(LoggedAnywhere(secret), 0) << secret;
    EventTest::TearDown();
}

void CashoutTest::PublishTables(const std::map<std::string, nlohmann::json>& tables) {
    PublishConfigTables(*centre_, tables);
}

// The source and the overlay are in place before InitData starts the manager. The overlay is
// passed by reference and has to outlive the guides' use of it.
GuideMgr& CashoutTest::ServeGuides(IGuideOverlay& overlay) {
    GuideConfig::SetSource([](const std::string& path) -> std::string {
        if (path == "GuideConfig/targetConfig")
            return R"({"target": [{"targetid": 112}, {"targetid": 113}, {"targetid": 114}, {"targetid": 115},)"
                   R"( {"targetid": 116}, {"targetid": 117}, {"targetid": 118}, {"targetid": 119}]})";
        // Any other guide table reads as an empty list.
        return R"({"_d": []})";
    });
    Services::Provide<IGuideOverlay>(overlay, this);
    GuideMgr& guides = GuideMgr::Instance();
    guides.InitData();
    guides.InitGuideFinishData(0);
    return guides;
}

void CashoutTest::LoadTables() {
    // Reset first, or the flag left by an earlier load would end the wait below before the new
    // tables are in.
    cashout_->IsEarningCfgBack = false;
    cashout_->LoadConfig();
    RunUntil([&] { return cashout_->IsEarningCfgBack; });
}

// Tables and state must be in place before the event is listed: nothing here calls LoadConfig, so
// the listing is what leads to the load awaited next. The listed span is 7 * 86400 = 604800
// seconds, seven days. The ASSERT leaves only this helper when it fails; the calling test goes on.
void CashoutTest::StartEvent(const nlohmann::json& state, const std::map<std::string, Rows>& tables) {
    PublishTables(tables);
    ASSERT_EQ(PostDev("/dev/cashout/state", state.dump()), 200);
    ListEvent("earningOnline", 0, 7 * 86400);
    RunUntil([&] { return cashout_->IsEarningCfgBack; });
    // The callback writes to this local by reference, so the helper stays in RunUntil until the
    // answer has come.
    bool answered = false;
    cashout_->RequestEarningData([&] { answered = true; });
    RunUntil([&] { return answered; });
}

// Asks the server anew on each call, so a test sees the state as its own requests have changed it.
nlohmann::json CashoutTest::DevState() { return nlohmann::json::parse(GetDev("/dev/cashout/state")); }

int CashoutTest::Calls(int cmd) { return static_cast<int>(DevCallsOf("cashout", cmd).size()); }

// Counts lines, not occurrences: a line holding the text twice adds one. Ordinary and error logs
// are both searched.
int CashoutTest::LoggedAnywhere(const std::string& text) const {
    int n = 0;
    for (const auto* lines : {&logs_, &errors_})
        for (const std::string& line : *lines) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace game::test
