/*
 * Drives the island championship's manager against the devserver for the tests. Set-up adds the
 * manager, listens to its events and publishes a three-rule table. A test then posts replies,
 * calls LoadChampionship to bring the manager to a settled state, and raises statistic events.
 * Results are read back from the commands the devserver recorded and from the events kept as text.
 */
#include "features/activity/championship/tests/ChampionshipFixture.h"

namespace game::test {

ChampionshipTest::ChampionshipTest() = default;

ChampionshipTest::~ChampionshipTest() = default;

void ChampionshipTest::SetUp() {
    WheelTest::SetUp();
    champ_ = managers_->AddComponent<activity::IslandChampionshipMgr>();
    EventCenter::AddListener(EventNames::IslandChampionStatusChange, {this, &ChampionshipTest::OnChampNumber}, this);
    EventCenter::AddListener(EventNames::IslandChampionRankChange, {this, &ChampionshipTest::OnChampNumber}, this);
    EventCenter::AddListener(EventNames::IslandChampionStageRewardChange, {this, &ChampionshipTest::OnChampFlag}, this);
    // The steal rule has online 0, so its 9 points are not gained and its group counts as
    // inactive.
    PublishTables({{"StarCompZhuanpanNew.bytes",
                    nlohmann::json::array({StarRule(6, 3, "fire"), StarRule(5, 15, "score"),
                                           StarRule(7, 9, "steal", 0)})}});
}

void ChampionshipTest::TearDown() {
    EventCenter::RemoveListener(EventNames::IslandChampionStatusChange, {this, &ChampionshipTest::OnChampNumber});
    EventCenter::RemoveListener(EventNames::IslandChampionRankChange, {this, &ChampionshipTest::OnChampNumber});
    EventCenter::RemoveListener(EventNames::IslandChampionStageRewardChange, {this, &ChampionshipTest::OnChampFlag});
    WheelTest::TearDown();
}

// Status and rank share one list without a tag, so a test tells them apart by order: "1", "7" is
// status 1, then rank 7.
void ChampionshipTest::OnChampNumber(const std::int32_t& value) { champEvents_.push_back(std::to_string(value)); }
void ChampionshipTest::OnChampFlag(const bool& value) { champEvents_.push_back(value ? "true" : "false"); }

void ChampionshipTest::Post(const std::string& kind, const nlohmann::json& replies) {
    ASSERT_EQ(PostDev("/dev/championship/" + kind, replies.dump()), 200);
}

void ChampionshipTest::LoadChampionship(int subId, std::int64_t end, int closePlanet) {
    nlohmann::json row = RowJson({.id = "starComp", .location = "1", .endTime = end});
    row["sid"] = subId;
    row["operate"] = 1;
    row["jumpOrText"] = "64";
    if (closePlanet) row["closePlanet"] = closePlanet;
    ASSERT_EQ(PostDev("/dev/activity/list", nlohmann::json::array({row}).dump()), 200);
    // Counted before Load, so a repeated call in one test waits for its own check; with one check
    // already recorded, the wait ends at two.
    const int before = CallsOfChamp(activity::IslandChampionshipMgr::CheckCommand);
    Load();
    RunUntil([&] { return CallsOfChamp(activity::IslandChampionshipMgr::CheckCommand) > before; });
    RunUntil([&] { return champ_->Inited() && NetQuiet(); });
}

// Runs a fixed 20 frames to let pending replies land, and returns true so it can end a RunUntil
// condition.
bool ChampionshipTest::NetQuiet() {
    for (int i = 0; i < 20; ++i) engine().RunFrame();
    return true;
}

void ChampionshipTest::Raise(const std::string& name) { EventCenter::Invoke(EventNames::ActivityStatistic, name); }

std::vector<int> ChampionshipTest::ChampCalls() { return DevCallCmds("championship"); }

int ChampionshipTest::CallsOfChamp(int cmd) {
    int n = 0;
    for (int call : ChampCalls()) n += call == cmd;
    return n;
}

activity::IslandChampionshipData& ChampionshipTest::ChampData() { return champ_->Data(); }

}  // namespace game::test
