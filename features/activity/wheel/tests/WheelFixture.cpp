// The wheel event's fixture, compiled once for the test binaries that use it.

#include "features/activity/wheel/tests/WheelFixture.h"

#include <utility>

#include "table.pb.h"

namespace game::test {

// The level table "WheelEventLevels<n>.bytes" rows of one sub id with these targets.
nlohmann::json LevelRows(int subId, const std::vector<int>& targets, const std::string& rewardType) {
    nlohmann::json rows = nlohmann::json::array();
    int level = 0;
    for (int target : targets)
        rows.push_back({{"id", subId},
                        {"level", ++level},
                        {"rewards", {{"param", target}, {"reward", {{{"type", rewardType}, {"num", 100 * level}}}}}}});
    return rows;
}

nlohmann::json ScoreRow(int type, int id, int score, const std::string& group, int online) {
    return {{"base", {{"id", id}, {"score", score}, {"online", online}, {"group", group}}}, {"type", type}};
}

WheelTest::WheelTest() = default;
WheelTest::~WheelTest() = default;

void WheelTest::SetUp() {
    ActivityTest::SetUp();
    ServeConfigCdn(root_);
    rig_ = engine::GameObject::Create("Camera")->AddComponent<WheelRig>();
    Global::set_Camera(rig_);
    Services::Remove<INavigation>();
    ASSERT_TRUE(Services::Provide<INavigation>(page_, this));
    centre_ = managers_->AddComponent<ConfigCenterMgr>();
    wheel_ = managers_->AddComponent<activity::WheelEventMgr>();
    // The content comes on with the game's start.
    engine().RunFrame();
    EventCenter::Invoke(EventNames::GameStart);
    SetBet(1);
}
void WheelTest::TearDown() {
    StopConfigCdn();
    Global::set_Camera(nullptr);
    Services::Remove<INavigation>();
    engine::Destroy(&rig_->gameObject());
    ActivityTest::TearDown();
    ConfigCenterMgr::ResetKeys();
}

void WheelTest::SetBet(int multiple) {
    pb::SlotBetMultipleConfigAry table;
    auto* row = table.add_ary();
    row->set_multiple(static_cast<std::uint32_t>(multiple));
    slot::BetData::Init(&table, 100000);
    slot::BetData::SetMultiple(multiple);
}

// Publishes the tables (file name to JSON rows) as one new server record.
void WheelTest::PublishTables(const std::map<std::string, nlohmann::json>& tables) {
    PublishConfigTables(*centre_, tables);
}

// The usual tables: a base row for the sub id, the level file of `configId`, rules.
void WheelTest::PublishWheelTables(int subId, const std::string& configId, const std::vector<int>& targets,
                        nlohmann::json scoreRows) {
    PublishTables({{"WheelEventBase.bytes", nlohmann::json::array({{{"id", subId}, {"icon", "WheelIcon"}}})},
                   {"WheelEventLevels" + configId + ".bytes", LevelRows(subId, targets)},
                   {"WheelEventScoreNew.bytes", std::move(scoreRows)},
                   {"WheelLimitedTimeReward.bytes",
                    nlohmann::json::array({{{"level", 1}, {"reward", {{{"type", "tili"}, {"num", 5}}}}},
                                           {{"level", 2}, {"reward", {{{"type", "tili"}, {"num", 7}}}}}})}});
}

nlohmann::json WheelTest::Detail(int subId, const std::string& configId, int score, bool hideLimit,
                             bool hasReward, int remain) {
    return {{"Head", {{"Code", 0}}}, {"SID", subId},       {"ConfigID", configId},   {"Score", score},
            {"HideLimit", hideLimit}, {"HasReward", hasReward}, {"RemainSeconds", remain},
            {"PlanetLimit", {{"min", 1}, {"max", 0}}}};
}
nlohmann::json WheelTest::Rewards(const std::vector<int>& levels, int code) {
    nlohmann::json list = nlohmann::json::array();
    for (int level : levels)
        list.push_back({{"Level", level}, {"Reward", {{"reward", {{{"type", "money"}, {"num", 1000 * level}}}}}}});
    return {{"Head", {{"Code", code}}}, {"Rewards", list}};
}
void WheelTest::PostDetail(const nlohmann::json& replies) { ASSERT_EQ(PostDev("/dev/wheel/detail", replies.dump()), 200); }
void WheelTest::PostRewards(const nlohmann::json& replies) { ASSERT_EQ(PostDev("/dev/wheel/reward", replies.dump()), 200); }

// The list with a "wheelEvent" row of this sub id and mode (and the companion when
// asked), loaded until the detail and its tables are back or have failed.
void WheelTest::LoadWheel(int subId, const std::string& mode, bool withLimited, std::int64_t end) {
    nlohmann::json rows = nlohmann::json::array();
    nlohmann::json wheel = RowJson({.id = "wheelEvent", .location = "1", .endTime = end});
    wheel["sid"] = subId;
    wheel["mode"] = mode;
    rows.push_back(wheel);
    if (withLimited) rows.push_back(RowJson({.id = "WheelLimitedTime", .location = "1"}));
    ASSERT_EQ(PostDev("/dev/activity/list", rows.dump()), 200);
    Load();
    Settle();
}
// Runs frames until no detail call is in flight and the network is quiet.
void WheelTest::Settle(int frames) {
    for (int i = 0; i < 3000 && wheel_->Status() == activity::RequestDataStatus::Requesting; ++i) engine().RunFrame();
    for (int i = 0; i < frames; ++i) engine().RunFrame();
}
std::vector<std::pair<int, std::string>> WheelTest::Calls() {
    std::vector<std::pair<int, std::string>> calls;
    const auto parsed = nlohmann::json::parse(GetDev("/dev/wheel/calls"));
    for (const auto& call : parsed) calls.emplace_back(call.value("cmd", 0), call.value("mode", ""));
    return calls;
}
int WheelTest::CallsOf(int cmd) {
    int n = 0;
    for (const auto& call : Calls()) n += call.first == cmd;
    return n;
}
std::shared_ptr<activity::ActDataWheelEvent> WheelTest::Data() { return wheel_->Data(); }

}  // namespace game::test
