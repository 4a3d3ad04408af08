#pragma once
// The treasure hunt against the devserver on the virtual clock: the events' fixture with
// the manager on the game controller, an event posted to the devserver (a ring of 12
// grids for each bet; stages of the given targets and bets), "luna" listed and the
// player's state applied.

#include <string>
#include <vector>

#include <google/protobuf/util/json_util.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "interface.pb.h"

namespace game::test {

struct LunaStageRow {
    int level;
    int score;
    int maxBet;
    std::string sourceId = "1";
};

// Grid g of bet b pays 10 * g coins, every third grid 10 * b points of score; grid 12 is
// marked for broadcast.
inline nlohmann::json LunaGrids(std::vector<int> bets, int grids = 12) {
    nlohmann::json rows = nlohmann::json::array();
    for (int bet : bets)
        for (int g = 1; g <= grids; ++g) {
            nlohmann::json reward = g % 3 == 0 ? nlohmann::json{{"type", "lunaScore"}, {"num", 10 * bet}}
                                               : nlohmann::json{{"type", "money"}, {"num", 10 * g}};
            rows.push_back({{"bet", bet}, {"gridID", g}, {"reward", {reward}}, {"broadcast", g == 12 ? 1 : 0}});
        }
    return rows;
}

inline nlohmann::json LunaStages(const std::vector<LunaStageRow>& stages) {
    nlohmann::json rows = nlohmann::json::array();
    for (const LunaStageRow& s : stages)
        rows.push_back({{"levelID", s.level},
                        {"score", s.score},
                        {"reward", {{{"type", "money"}, {"num", 1000 * s.level}}}},
                        {"maxBet", s.maxBet},
                        {"sourceID", s.sourceId}});
    return rows;
}

inline nlohmann::json LunaEvent(nlohmann::json stages, std::vector<int> plays, int score = 0,
                                std::vector<int> claimed = {}, std::int64_t cost = 100, int type = 3) {
    return {{"baseConfig", {{"cost", cost}, {"type", type}, {"bet", 1}, {"groupID", 7}}},
            {"lunaReward", LunaGrids({1, 2, 5})},
            {"lunaStageReward", std::move(stages)},
            {"stageReward", claimed},
            {"score", score},
            {"plays", plays},
            {"winner", "Maple"}};
}

inline nlohmann::json DefaultLunaStages() {
    return LunaStages({{1, 100, 2}, {2, 250, 2}, {3, 400, 5}});
}

// The configuration reply of an event as the devserver would send it.
inline pb::LunaConfigRsp LunaConfig(const nlohmann::json& event) {
    nlohmann::json reply = {{"Head", {{"Code", 0}}},
                            {"baseConfig", event["baseConfig"]},
                            {"lunaReward", event["lunaReward"]},
                            {"lunaStageReward", event["lunaStageReward"]}};
    pb::LunaConfigRsp rsp;
    EXPECT_TRUE(google::protobuf::util::JsonStringToMessage(reply.dump(), &rsp).ok());
    return rsp;
}

inline pb::LunaData LunaProgress(const std::vector<int>& claimed, int score) {
    pb::LunaData data;
    for (int level : claimed) data.add_stagereward(level);
    data.set_score(score);
    return data;
}

class TreasureHuntTest : public EventTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    TreasureHuntTest();
    ~TreasureHuntTest() override;
    void SetUp() override;

    // The event on the devserver, "luna" listed and the player's state applied.
    void StartHunt(const nlohmann::json& event);
    // The model as the two replies of this event leave it, without asking the devserver.
    void Apply(const nlohmann::json& event);
    nlohmann::json DevState();
    std::vector<nlohmann::json> Calls(int cmd);
    treasurehunt::LunaTreasureHuntData& Data();

    treasurehunt::LunaTreasureHuntMgr* hunt_ = nullptr;
};

}  // namespace game::test
