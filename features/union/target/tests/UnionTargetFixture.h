#pragma once
// The union tree against the devserver on loopback: the wheel event's fixture (activity
// centre, configuration CDN, a bet multiple, the camera at the spin view) with the union
// manager for the task dot, the player's union at level 2, and the tree's session. The
// tree's tables are published from JSON rows; its state is posted to the devserver.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/PrefsKeys.h"
#include "core/UserPrefs.h"
#include "features/activity/wheel/tests/WheelFixture.h"
#include "features/union/UnionData.h"
#include "features/union/UnionManager.h"
#include "features/union/UnionRedController.h"
#include "features/union/target/UnionTargetMgr.h"
#include "features/union/target/UnionTargetSession.h"
#include "net/PushDispatch.h"

namespace game::test {

// Stage rows: per-stage scores, union levels and islands (1 when shorter), plate 1.
inline nlohmann::json TreeRows(const std::vector<int>& scores, const std::vector<int>& unionLevels = {},
                               const std::vector<int>& islands = {}, const std::vector<int>& plates = {}) {
    nlohmann::json rows = nlohmann::json::array();
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const int stage = static_cast<int>(i + 1);
        rows.push_back({{"stage", stage},
                        {"plateLevel", i < plates.size() ? plates[i] : 1},
                        {"score", scores[i]},
                        {"unlockPlanet", i < islands.size() ? islands[i] : 1},
                        {"unlockFamilyLevel", i < unionLevels.size() ? unionLevels[i] : 1},
                        {"commonReward", {{{"type", "money"}, {"num", 100 * stage}}}},
                        {"lockReward", {{{"type", "tili"}, {"num", stage}}}}});
    }
    return rows;
}

// The devserver's stages: thresholds and statuses (0 open, 1 claimed, 2 skipped).
inline nlohmann::json ServerStages(const std::vector<int>& thresholds, const std::vector<std::pair<int, int>>& statuses = {}) {
    nlohmann::json stages = nlohmann::json::array();
    for (std::size_t i = 0; i < thresholds.size(); ++i) {
        const int stage = static_cast<int>(i + 1);
        const auto status = i < statuses.size() ? statuses[i] : std::pair{0, 0};
        stages.push_back({{"stage", stage},
                          {"threshold", thresholds[i]},
                          {"commonStatus", status.first},
                          {"lockStatus", status.second},
                          {"commonReward", {{{"type", "money"}, {"num", 1000 * stage}}}},
                          {"lockReward", {{{"type", "tili"}, {"num", stage}}}}});
    }
    return stages;
}

class UnionTargetTest : public WheelTest {
protected:
    // Out of line: the base fixtures' set-up compiles once, not in every test file.
    UnionTargetTest();
    ~UnionTargetTest() override;
    using State = UnionTargetLevelData::RewardState;

    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<UnionTargetMgr> Mgr();

    void PublishTree(const nlohmann::json& levels, const nlohmann::json& rules = nlohmann::json::array(),
                     const nlohmann::json& base = nlohmann::json::array({{{"bulkRewardCond", 5}}}));
    void SetServer(const nlohmann::json& body);

    // The activity list with a running "familyTree" row, loaded until the tree's first
    // info call has ended.
    void LoadTree(int status = 3, std::int64_t end = 3600);
    void Frames(int n);
    nlohmann::json TreeCalls();
    int CallsOf(int cmd);
    bool TaskDot() const;

    UnionManager* unions_ = nullptr;
    UnionTargetSession* session_ = nullptr;
};

}  // namespace game::test
