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
    using State = UnionTargetLevelData::RewardState;

    void SetUp() override {
        WheelTest::SetUp();
        UnionTargetMgr::Reset();
        UnionData::Reset();
        UnionData::Instance()->MyData->UnionId = 77;
        UnionData::Instance()->MyData->Level = 2;
        UserPrefs::DeleteKey(PrefsKeys::UnionTargetScore);
        UserPrefs::DeleteKey(PrefsKeys::UnionTargetOverRank);
        unions_ = managers_->AddComponent<UnionManager>();
        session_ = managers_->AddComponent<UnionTargetSession>();
    }
    void TearDown() override {
        if (session_) engine::Destroy(session_);
        engine().RunFrame();
        UnionTargetMgr::Reset();
        UnionData::Reset();
        WheelTest::TearDown();
    }

    std::shared_ptr<UnionTargetMgr> Mgr() { return UnionTargetMgr::Instance(); }

    void PublishTree(const nlohmann::json& levels, const nlohmann::json& rules = nlohmann::json::array(),
                     const nlohmann::json& base = nlohmann::json::array({{{"bulkRewardCond", 5}}})) {
        PublishTables({{"FamilyTreeReward.bytes", levels}, {"FamilyTreeBase.bytes", base}, {"FamilyTreeScore.bytes", rules}});
    }
    void SetServer(const nlohmann::json& body) { ASSERT_EQ(PostDev("/dev/uniontarget/set", body.dump()), 200); }

    // The activity list with a running "familyTree" row, loaded until the tree's first
    // info call has ended.
    void LoadTree(int status = 3, std::int64_t end = 3600) {
        ServeRows({RowSpec{.id = "familyTree", .location = "1", .status = status, .endTime = end}});
        Load();
        RunUntil([&] { return Mgr()->IsDataBack || CallsOf(301000) > 0; });
        Frames(20);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine().RunFrame();
    }
    nlohmann::json TreeCalls() { return nlohmann::json::parse(GetDev("/dev/uniontarget/calls")); }
    int CallsOf(int cmd) {
        int n = 0;
        for (const auto& call : TreeCalls()) n += call.value("cmd", 0) == cmd;
        return n;
    }
    bool TaskDot() const { return unions_->RedController->GetUnionRedByType(UnionRedType::TaskReward); }

    UnionManager* unions_ = nullptr;
    UnionTargetSession* session_ = nullptr;
};

}  // namespace game::test
