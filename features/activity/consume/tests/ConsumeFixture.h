#pragma once
// The spend-and-draw activity against the devserver on loopback: the activity centre's
// fixture with the record's class registered, detail and draw replies posted to the
// devserver (which records the calls), and a sound player that records what it played.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "assets/tests/PlayedSounds.h"
#include "core/SubOwner.h"
#include "features/activity/consume/ConsumeMgr.h"
#include "features/activity/tests/ActivityFixture.h"

namespace game::test {

// A detail with these thresholds (draws needed), counts and masks.
inline nlohmann::json ConsumeDetail(const std::vector<int>& thresholds, int times = 0, int bit = 0, int claimed = 0,
                                    int rares = 3, nlohmann::json price = {{"1", 10}, {"10", 90}}) {
    nlohmann::json cumu = nlohmann::json::array();
    for (int need : thresholds) cumu.push_back({{"cumu_times", need}, {"reward", {{{"type", "money"}, {"num", need * 100}}}}});
    nlohmann::json rare = nlohmann::json::array();
    for (int i = 0; i < rares; ++i) rare.push_back({{"type", "money"}, {"num", 1000 * (i + 1)}});
    return {{"ret", 0},
            {"data",
             {{"action", {{"startDate", "20260301"}, {"endDate", "20260315"}}},
              {"rare", rare},
              {"cumu", cumu},
              {"price", price},
              {"db", {{"CumuTimes", times}, {"bit", bit}, {"bitecv", claimed}}}}}};
}

// A draw's reply of `items` rewards, the first `rare` of them rare.
inline nlohmann::json Draw(int items, int rare = 0) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < items; ++i) list.push_back({{"type", "money"}, {"num", 10 + i}, {"rare", i < rare ? 1 : 0}});
    return {{"ret", 0}, {"data", {{"reward", list}}}};
}

class ConsumeTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        activity::ActDataConsume::RegisterKind(kinds_);
    }
    void TearDown() override {
        kinds_.Clear();
        ActivityTest::TearDown();
    }
    SubOwner kinds_;
    void PostDetail(const nlohmann::json& detail) { ASSERT_EQ(PostDev("/dev/consume/detail", detail.dump()), 200); }
    void PostDraws(const nlohmann::json& replies) { ASSERT_EQ(PostDev("/dev/consume/lottery", replies.dump()), 200); }
    void PostRewards(const nlohmann::json& replies) { ASSERT_EQ(PostDev("/dev/consume/reward", replies.dump()), 200); }
    // The list with a "happy" row; its creation asks for the detail.
    void LoadConsume(const nlohmann::json& detail) {
        PostDetail(detail);
        ServeRows({{.id = "happy", .location = "5"}});
        Load();
        RunUntil([] { return activity::ConsumeMgr::Instance()->IsDataBack(); });
    }
    std::shared_ptr<activity::ConsumeMgr> Mgr() { return activity::ConsumeMgr::Instance(); }
    nlohmann::json Calls() { return nlohmann::json::parse(GetDev("/dev/consume/calls")); }
    template <class R>
    void Run(R routine) {
        engine::RoutineHandle handle = CoroutineProxy::Start(std::move(routine));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    PlayedSounds sounds_;
};

}  // namespace game::test
