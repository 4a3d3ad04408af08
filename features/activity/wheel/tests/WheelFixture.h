#pragma once
// The wheel event against the devserver on loopback: the activity centre's fixture with
// the configuration centre reading tables from a configuration CDN on the same server,
// the wheel event's manager and a bet multiple from a one-row table. Tables are published
// from their JSON form (tablegen); the detail and reward replies are posted to the
// devserver, which records the calls.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/CdnFetch.h"
#include "core/ConfigCenterMgr.h"
#include "core/tests/CoreFakes.h"
#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "features/activity/tests/ActivityFixture.h"
#include "features/activity/wheel/WheelEventMgr.h"
#include "features/slot/BetData.h"
#include "features/slot/tests/WheelOrBuildPage.h"
#include "state/GameCamera.h"
#include "state/INavigation.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/tablegen/PublishTables.h"

namespace game::test {

// The level table "WheelEventLevels<n>.bytes" rows of one sub id with these targets.
nlohmann::json LevelRows(int subId, const std::vector<int>& targets, const std::string& rewardType = "money");
nlohmann::json ScoreRow(int type, int id, int score, const std::string& group, int online = 1);

// A camera rig that is always at the spin view, and a navigation whose page the test sets.
class WheelRig final : public GameCamera {
public:
    CameraStatus Status() const override { return CameraStatus::Wheel; }
    CloudManage* Cloud() const override { return nullptr; }
    bool IsPlaying() const override { return false; }
    bool IsShaking() const override { return false; }
    engine::Camera* CameraComponent() const override { return nullptr; }
    engine::Camera* GetCamera(int) const override { return nullptr; }
    engine::Routine Play(CameraStatus, std::any, std::function<void()> callback) override {
        if (callback) callback();
        co_return;
    }
    engine::Routine Shake(float) override { co_return; }
    void SetScale(int, float, float) override {}
    void ResetScale(int, float) override {}
};

class WheelTest : public ActivityTest {
protected:
    WheelTest();
    ~WheelTest() override;
    void SetUp() override;
    void TearDown() override;

    void SetBet(int multiple);

    // Publishes the tables (file name to JSON rows) as one new server record.
    void PublishTables(const std::map<std::string, nlohmann::json>& tables);

    // The usual tables: a base row for the sub id, the level file of `configId`, rules.
    void PublishWheelTables(int subId, const std::string& configId, const std::vector<int>& targets,
                            nlohmann::json scoreRows = nlohmann::json::array());

    static nlohmann::json Detail(int subId, const std::string& configId, int score, bool hideLimit = false,
                                 bool hasReward = false, int remain = 3600);
    static nlohmann::json Rewards(const std::vector<int>& levels, int code = 0);
    void PostDetail(const nlohmann::json& replies);
    void PostRewards(const nlohmann::json& replies);

    // The list with a "wheelEvent" row of this sub id and mode (and the companion when
    // asked), loaded until the detail and its tables are back or have failed.
    void LoadWheel(int subId, const std::string& mode = "m1", bool withLimited = true, std::int64_t end = 3600);
    // Runs frames until no detail call is in flight and the network is quiet.
    void Settle(int frames = 30);
    std::vector<std::pair<int, std::string>> Calls();
    int CallsOf(int cmd);
    std::shared_ptr<activity::ActDataWheelEvent> Data();

    engine::test::TempDir temp_{"wheel"};
    std::filesystem::path root_ = temp_.path();
    WheelRig* rig_ = nullptr;
    std::shared_ptr<WheelOrBuildPage> page_ = std::make_shared<WheelOrBuildPage>();
    ConfigCenterMgr* centre_ = nullptr;
    activity::WheelEventMgr* wheel_ = nullptr;
};

}  // namespace game::test
