/*
 * Builds the pass's tables and server record as JSON rows and brings up the managers that read
 * them. StartPass is the whole path: the tables go to the CDN and the devserver, the player's
 * record is posted, and only then is the event listed, because the listing is what sets the
 * manager loading. Both waits run the virtual clock until the work reports itself done. A test
 * that needs another ladder passes its own tables, while one that calls ListEvent alone gets a
 * pass without tables.
 */
#include "features/events/pass/tests/PassFixture.h"

namespace game::test {

PassTest::PassTest() = default;

PassTest::~PassTest() = default;

Rows PassLevels(int levels) {
    Rows rows = Rows::array();
    // The totals needed for levels 1, 2, 3 and 4 are 0, 100, 200 and 300, so 250 medals stand on
    // level 3 with 50 left over.
    for (int i = 1; i <= levels; ++i)
        rows.push_back({{"id", i},
                        {"needMedal", i == 1 ? 0 : 100},
                        {"reward", {{"free", {{{"type", "money"}, {"num", 1000 * i}}}}, {"pay", {{{"type", "diamond"}, {"num", 5 * i}}}}}},
                        {"bigPrize", i % 5 == 0 ? 1 : 0},
                        {"popUp", i == 3 ? 1 : 0}});
    return rows;
}

// In the score rows only online 1 earns medals: ids 5 and 8 do, while ids 6 and 7 carry 0 and 2
// and give nothing.
std::map<std::string, Rows> PassTables(int levels, int popTime) {
    return {{"PassReward.bytes", PassLevels(levels)},
            {"PassBase.bytes", Rows::array({{{"popTime", popTime},
                                             {"specialReward", {{{"type", "diamond"}, {"num", 200}}}},
                                             {"upgradeProps", {{"upgradePrice", 30}, {"buyType", 1}}}}})},
            {"PassMedalScore.bytes", Rows::array({{{"id", 5}, {"score", 5}, {"online", 1}, {"group", "score"}},
                                                  {{"id", 8}, {"score", 1}, {"online", 1}, {"group", "tili"}},
                                                  {{"id", 6}, {"score", 4}, {"online", 0}, {"group", "fire"}},
                                                  {{"id", 7}, {"score", 4}, {"online", 2}, {"group", "steal"}}})}};
}

nlohmann::json PassRecord(int medals, int payLock, nlohmann::json free, nlohmann::json pay, int diamond) {
    return {{"payLock", payLock}, {"passMedal", medals}, {"reward", {{"free", free}, {"pay", pay}}}, {"diamond", diamond}};
}

void PassTest::SetUp() {
    EventTest::SetUp();
    ServeConfigCdn("pass");
    centre_ = managers_->AddComponent<ConfigCenterMgr>();
    ui_ = managers_->AddComponent<UIManager>();
    mgr_ = managers_->AddComponent<pass::PassMgr>();
    SetTexts({"UIPass.WrongData", "UIPass.BuyBoostSucc", "UIPass.BuyBoostFail"});
    SetBet(1);
}

void PassTest::SetBet(int multiple) {
    pb::SlotBetMultipleConfigAry table;
    // The wanted multiple is the table's one row, so a test may pick 3, 5 or 100 freely.
    table.add_ary()->set_multiple(static_cast<std::uint32_t>(multiple));
    slot::BetData::Init(&table, 100000);
    slot::BetData::SetMultiple(multiple);
}

void PassTest::PublishTables(const std::map<std::string, Rows>& tables) {
    // Static, so the number keeps rising across tests in one process and no file name is published
    // twice.
    static int s_version = 0;
    const int version = ++s_version;
    nlohmann::json record = nlohmann::json::object();
    nlohmann::json dev = nlohmann::json::object();
    for (const auto& [key, rows] : tables) {
        // Cuts the six characters of ".bytes": with version 3, "PassReward.bytes" becomes
        // "PassReward_3.bytes". Each key must end that way.
        const std::string file = key.substr(0, key.size() - 6) + "_" + std::to_string(version) + ".bytes";
        configCdn_->Put(file, tablegen::EncodeTable(key, nlohmann::json{{"ary", rows}}.dump()));
        record[key] = file;
        if (key != "PassMedalScore.bytes") dev[key.substr(0, key.size() - 6)] = {{"ary", rows}};
    }
    ASSERT_EQ(PostDev("/dev/pass/tables", dev.dump()), 200);
    const std::string name = "gae_v" + std::to_string(version) + ".json";
    configCdn_->Put(name, record.dump());
    auto handle = centre_->StartRoutine(centre_->InitAndPreLoad(name, {}));
    RunUntil([&] { return !handle.IsRunning(); });
}

void PassTest::StartPass(const nlohmann::json& record, const std::map<std::string, Rows>& tables) {
    PublishTables(tables);
    ASSERT_EQ(PostDev("/dev/pass/state", record.dump()), 200);
    ListEvent("passMedal", 92, 7 * 86400, "5");
    RunUntil([&] { return mgr_->IsInfoBack; });
}

std::vector<nlohmann::json> PassTest::Calls(int cmd) { return DevCallsOf("pass", cmd); }

}  // namespace game::test
