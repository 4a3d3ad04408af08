#pragma once
// The island championship against the devserver on loopback: the wheel event's fixture
// (activity centre, configuration CDN, bet multiple) with the championship's manager,
// its rules table published, and replies posted to the devserver, which records the
// calls. Records the championship's events in order.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/UserId.h"
#include "features/activity/championship/ActDataIslanChampion.h"
#include "features/activity/championship/IslandChampionshipMgr.h"
#include "features/activity/wheel/tests/WheelFixture.h"

namespace game::test {

// A rule row of "StarCompZhuanpanNew.bytes".
inline nlohmann::json StarRule(int id, int score, const std::string& group, int online = 1) {
    return {{"base", {{"id", id}, {"score", score}, {"online", online}, {"group", group}}}};
}

// A check reply.
inline nlohmann::json Check(int status, int rank, int maxRewardRank = 10, int rewardTime = 3600, int notAllow = 0,
                            nlohmann::json stages = nlohmann::json::array()) {
    nlohmann::json rsp = {{"Head", {{"Code", 0}}},        {"Status", status},          {"Rank", rank},
                          {"MaxRewardRank", maxRewardRank}, {"MaxRewardTime", rewardTime}, {"RemainNotAllow", notAllow}};
    if (!stages.empty()) rsp["SavingRewardCfg"] = std::move(stages);
    return rsp;
}

// A rank list of these scores; the player (uid 0, filled in by the devserver) at `self`
// (1-based, 0 for absent).
inline nlohmann::json Ranking(const std::vector<int>& scores, int self) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const UserId uid = static_cast<int>(i) + 1 == self ? 0 : 9000 + static_cast<int>(i);
        rows.push_back({{"BasicInfo", {{"uid", uid}, {"name", "p" + std::to_string(i + 1)}}}, {"Score", scores[i]}});
    }
    return {{"Head", {{"Code", 0}}}, {"StarCompRank", rows}};
}

inline nlohmann::json Failed() { return {{"Head", {{"Code", 1}}}}; }

// Stages 1..n needing 10, 20, ...; the first `claimed` opened.
inline nlohmann::json Stages(int n, int claimed = 0) {
    nlohmann::json rows = nlohmann::json::array();
    for (int i = n; i >= 1; --i)
        rows.push_back({{"Index", i},
                        {"NeedScore", 10 * i},
                        {"HasOpened", i <= claimed ? 1 : 0},
                        {"Reward", {{{"type", "money"}, {"num", 100 * i}}}}});
    return rows;
}

class ChampionshipTest : public WheelTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    ChampionshipTest();
    ~ChampionshipTest() override;
    void SetUp() override;
    void TearDown() override;

    // The championship's status, rank and stage-reward events, as text, in order.
    void OnChampNumber(const std::int32_t& value);
    void OnChampFlag(const bool& value);

    void Post(const std::string& kind, const nlohmann::json& replies);
    // The list with a "starComp" row of this sub id, loaded until the manager is set up.
    void LoadChampionship(int subId = 1, std::int64_t end = 3600, int closePlanet = 0);
    bool NetQuiet();
    void Raise(const std::string& name);

    std::vector<int> ChampCalls();
    int CallsOfChamp(int cmd);
    activity::IslandChampionshipData& ChampData();

    activity::IslandChampionshipMgr* champ_ = nullptr;
    std::vector<std::string> champEvents_;
};

}  // namespace game::test
