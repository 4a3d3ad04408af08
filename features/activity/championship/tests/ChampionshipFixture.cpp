#include "features/activity/championship/tests/ChampionshipFixture.h"

namespace game::test {

ChampionshipTest::ChampionshipTest() = default;

ChampionshipTest::~ChampionshipTest() = default;

void ChampionshipTest::SetUp() {
    WheelTest::SetUp();
    champ_ = managers_->AddComponent<activity::IslandChampionshipMgr>();
    for (const EventName& name : {EventNames::IslandChampionStatusChange, EventNames::IslandChampionRankChange,
                                  EventNames::IslandChampionStageRewardChange})
        EventCenter::AddListener(name, EventCenter::Listener(this, &ChampionshipTest::OnChampEvent), this);
    PublishTables({{"StarCompZhuanpanNew.bytes",
                    nlohmann::json::array({StarRule(6, 3, "fire"), StarRule(5, 15, "score"),
                                           StarRule(7, 9, "steal", 0)})}});
}

void ChampionshipTest::TearDown() {
    for (const EventName& name : {EventNames::IslandChampionStatusChange, EventNames::IslandChampionRankChange,
                                  EventNames::IslandChampionStageRewardChange})
        EventCenter::RemoveListener(name, EventCenter::Listener(this, &ChampionshipTest::OnChampEvent));
    WheelTest::TearDown();
}

void ChampionshipTest::OnChampEvent(const std::any& arg) {
    std::string text;
    if (const auto* n = std::any_cast<std::int32_t>(&arg)) text = std::to_string(*n);
    if (const auto* b = std::any_cast<bool>(&arg)) text = *b ? "true" : "false";
    champEvents_.push_back(text);
}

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
    const int before = CallsOfChamp(activity::IslandChampionshipMgr::CheckCommand);
    Load();
    RunUntil([&] { return CallsOfChamp(activity::IslandChampionshipMgr::CheckCommand) > before; });
    RunUntil([&] { return champ_->Inited() && NetQuiet(); });
}

bool ChampionshipTest::NetQuiet() {
    for (int i = 0; i < 20; ++i) engine().RunFrame();
    return true;
}

void ChampionshipTest::Raise(const std::string& name) { EventCenter::Invoke(EventNames::ActivityStatistic, name); }

std::vector<int> ChampionshipTest::ChampCalls() {
    std::vector<int> calls;
    for (const auto& call : nlohmann::json::parse(GetDev("/dev/championship/calls")))
        calls.push_back(call.value("cmd", 0));
    return calls;
}

int ChampionshipTest::CallsOfChamp(int cmd) {
    int n = 0;
    for (int call : ChampCalls()) n += call == cmd;
    return n;
}

activity::IslandChampionshipData& ChampionshipTest::ChampData() { return champ_->Data(); }

}  // namespace game::test
