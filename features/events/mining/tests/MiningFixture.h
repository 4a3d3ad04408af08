#pragma once
// The mining event against the devserver on the virtual clock: the events' fixture with
// the manager on the game controller, an event posted to the devserver (rows built from
// short texts), the event listed and its first info applied.

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/TopTip.h"
#include "core/CoroutineProxy.h"
#include "core/LanguageController.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/mining/MinecraftMgr.h"

namespace game::test {

// One row of cells by blank: "n" normal, "e" empty, "#" cement, then hit points; "*" a
// reward of coins, "p<k>" a piece of index k (as "n1p2").
inline nlohmann::json MineRow(int row, const std::string& cells) {
    nlohmann::json out = {{"row", row}, {"cells", nlohmann::json::array()}};
    std::istringstream in(cells);
    std::string token;
    while (in >> token) {
        const int type = token[0] == 'n' ? 3 : token[0] == '#' ? 2 : 1;
        nlohmann::json cell = {{"type", type}, {"num", token.size() > 1 ? token[1] - '0' : 0}};
        if (token.find('*') != std::string::npos) cell["reward"] = {{{"type", "money"}, {"num", 10}}};
        if (auto p = token.find('p'); p != std::string::npos)
            cell["reward"] = {{{"type", "minePiece"}, {"num", 1}, {"param", token[p + 1] - '0'}}};
        out["cells"].push_back(std::move(cell));
    }
    return out;
}

inline nlohmann::json MineEvent(const std::vector<std::string>& rows, int shovel = 30, int dealRows = 8) {
    nlohmann::json map = nlohmann::json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) map.push_back(MineRow(static_cast<int>(i) + 1, rows[i]));
    return {{"shovel", shovel},
            {"bomb", 2},
            {"firework", 2},
            {"pieces", {1, 1, 0}},
            {"dealRows", dealRows},
            {"moreRows", 6},
            {"wait", 30},
            {"exchange", {{"num", 0}, {"limit", 3}}},
            {"exchangeReward", {{{"type", "money"}, {"num", 100}}}},
            {"newcomerReward", {{{"type", "mineShovel"}, {"num", 5}}}},
            {"finalReward", {{{"type", "money"}, {"num", 5000}}, {{"type", "mineBomb"}, {"num", 1}}}},
            {"map", std::move(map)}};
}

class MiningTest : public EventTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    MiningTest();
    ~MiningTest() override;
    using Mgr = mining::MinecraftMgr;

    void SetUp() override;

    // The event on the devserver and its first info applied.
    void StartMine(const nlohmann::json& event);
    nlohmann::json DevState();
    nlohmann::json DevCalls(int cmd);
    int Calls(int cmd);
    // One prop use run to its end.
    std::shared_ptr<Mgr::DigResult> Dig(const char* prop, int row, int col);

    Mgr* mgr_ = nullptr;
};

}  // namespace game::test
