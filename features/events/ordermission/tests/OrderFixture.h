#pragma once
// The order missions against the devserver on the virtual clock: the events' fixture
// with the trade hub and the manager on the game controller, the missions' state posted
// to the devserver, the "fruit" row listed and the first list applied.

#include <string>

#include <nlohmann/json.hpp>

#include "core/CoroutineProxy.h"
#include "core/ILoadingCover.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "state/GameStateUtils.h"

namespace game::test {

// An order of `need` fruit of `kind`.
inline nlohmann::json Order(int id, int kind, int need) {
    return {{"id", id}, {"subType", kind}, {"number", need}, {"reward", {{{"type", "money"}, {"num", 100 * id}}}}};
}

// Batches of these orders; the stock of kinds 1..n.
inline nlohmann::json FruitState(std::vector<nlohmann::json> batches, std::vector<int> stock, int cdNum = 1) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < stock.size(); ++i)
        rows.push_back({{"subType", static_cast<int>(i) + 1}, {"num", stock[i]}, {"tradeNum", 0}});
    nlohmann::json list = nlohmann::json::array();
    for (auto& orders : batches) list.push_back({{"orders", orders}, {"final", {{{"type", "money"}, {"num", 9000}}}}});
    return {{"platFriend", "1,2"}, {"tradeList", {{"1002", 1}}}, {"expired", 24}, {"stock", rows}, {"batches", list},
            {"batch", 0}, {"cdTime", 0}, {"totalTime", 3600}, {"cdNum", cdNum}, {"price", 60}};
}

class OrderTest : public EventTest {
protected:
    // Out of line (OrderFixture.cpp): the chain of base fixtures' set-ups compiles once.
    OrderTest();
    ~OrderTest() override;
    void SetUp() override;

    void StartOrders(const nlohmann::json& state);
    int Calls(const std::string& path);
    // Claims the order; what the callback got (-1: not yet).
    int Claim(int id);
    ordermission::IndentMissionData::Status StatusOf(int id);

    GameLoadingCover cover_;
    TradeSystemMgr* hub_ = nullptr;
    ordermission::IndentMissionMgr* mgr_ = nullptr;
};

}  // namespace game::test
