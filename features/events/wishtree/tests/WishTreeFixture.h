#pragma once
// The wish tree against the devserver on the virtual clock: the events' fixture with the
// manager on the game controller, the tree posted to the devserver (the fixture file's
// by default), the event listed and its configuration applied.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/LanguageController.h"
#include "features/events/common/tests/EventFixture.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "features/main/entrance/ServerNotices.h"
#include "net/PushDispatch.h"

namespace game::test {

// A tree in the devserver's form: buttons (1 wish for 5 balls, 10 for 45), three
// weights, personal boxes at 2, 10, 30 and server-wide ones at 100, 1000, 5000.
inline nlohmann::json WishTree(int balls = 30, nlohmann::json basic = {{"refreshTime", 3}, {"broadcastDuration", 1},
                                                                       {"broadcastInterval", 30}}) {
    auto reward = [](const char* type, int num) { return nlohmann::json::array({{{"type", type}, {"num", num}}}); };
    return {{"ballCount", balls},
            {"basic", std::move(basic)},
            {"button", {{{"id", 1}, {"wishCount", 1}, {"ballCount", 5}}, {{"id", 2}, {"wishCount", 10}, {"ballCount", 45}}}},
            {"weights",
             {{{"id", 1}, {"rewards", reward("money", 1000)}},
              {{"id", 2}, {"rewards", reward("tili", 5)}},
              {{"id", 3}, {"rewards", reward("money", 20000)}}}},
            {"privateBox",
             {{{"id", 2}, {"count", 10}, {"rewards", reward("money", 50000)}},
              {{"id", 1}, {"count", 2}, {"rewards", reward("tili", 20)}},
              {{"id", 3}, {"count", 30}, {"rewards", reward("money", 200000)}}}},
            {"publicBox",
             {{{"id", 1}, {"count", 100}, {"rewards", reward("money", 100000)}},
              {{"id", 2}, {"count", 1000}, {"rewards", reward("tili", 100)}},
              {{"id", 3}, {"count", 5000}, {"rewards", reward("money", 1000000)}}}},
            {"wishes", {1, 2, 1, 3}},
            {"entireWishCount", 120},
            {"publicCanGet", {1}},
            {"userList", nlohmann::json::array()},
            {"playerName", "Player"}};
}

class WishTreeTest : public EventTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    WishTreeTest();
    ~WishTreeTest() override;
    void SetUp() override;

    // The tree on the devserver, the event listed and its configuration applied.
    void StartTree(const nlohmann::json& tree = WishTree());
    std::shared_ptr<wishtree::WishTreeData> Data();
    std::vector<std::string> Paths();
    void Broadcast(const nlohmann::json& param);

    wishtree::WishTreeMgr* tree_ = nullptr;
};

}  // namespace game::test
