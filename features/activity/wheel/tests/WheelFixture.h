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
#include "state/GameCamera.h"
#include "state/INavigation.h"
#include "table.pb.h"
#include "tools/devserver/ConfigCdn.h"
#include "tools/tablegen/PublishTables.h"

namespace game::test {

// The level table "WheelEventLevels<n>.bytes" rows of one sub id with these targets.
inline nlohmann::json LevelRows(int subId, const std::vector<int>& targets, const std::string& rewardType = "money") {
    nlohmann::json rows = nlohmann::json::array();
    int level = 0;
    for (int target : targets)
        rows.push_back({{"id", subId},
                        {"level", ++level},
                        {"rewards", {{"param", target}, {"reward", {{{"type", rewardType}, {"num", 100 * level}}}}}}});
    return rows;
}

inline nlohmann::json ScoreRow(int type, int id, int score, const std::string& group, int online = 1) {
    return {{"base", {{"id", id}, {"score", score}, {"online", online}, {"group", group}}}, {"type", type}};
}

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

class WheelPage final : public INavigation {
public:
    bool IsOnWheelPage() override { return onWheel; }
    bool IsOnBuildPage() override { return !onWheel; }
    NavigationPageIndex CurrentPageIndex() override { return NavigationPageIndex::Wheel; }
    float CurrentTotalProgress() override { return 0; }
    void JumpToAssignedPage(NavigationPageIndex, SelectPageChangeSceneType) override {}
    void ShowNaviationPage(bool, bool) override {}
    bool onWheel = true;
};

class WheelTest : public ActivityTest {
protected:
    void SetUp() override {
        ActivityTest::SetUp();
        CdnFetch::Reset();
        ConfigCenterMgr::ResetKeys();
        std::filesystem::create_directories(root_ / "configcdn");
        std::filesystem::create_directories(root_ / "data");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        configCdn_ = std::make_unique<devserver::ConfigCdn>(
            *server_, devserver::ConfigCdn::Options{.folder = (root_ / "configcdn").string()});
        fetchSettler_ = engine().AddSettler(server_->Settler([] { return CdnFetch::InFlight(); }));
        detail::Fakes().answers.ConfigCdnUrl = [this] { return configCdn_->BaseUrl(); };
        rig_ = engine::GameObject::Create("Camera")->AddComponent<WheelRig>();
        Global::set_Camera(rig_);
        Services::Remove<INavigation>();
        ASSERT_TRUE(Services::Provide<INavigation>(page_, this));
        centre_ = managers_->AddComponent<ConfigCenterMgr>();
        wheel_ = managers_->AddComponent<activity::WheelEventMgr>();
        // The content comes on with the game's start.
        engine().RunFrame();
        EventCenter::Invoke(EventNames::GameStart);
        SetBet(1);
    }
    void TearDown() override {
        server_->Settle([] { return CdnFetch::InFlight(); });
        engine().RemoveSettler(fetchSettler_);
        slot::BetData::Reset();
        activity::WheelEventMgr::UnregisterKinds();
        Global::set_Camera(nullptr);
        Services::Remove<INavigation>();
        engine::Destroy(&rig_->gameObject());
        ActivityTest::TearDown();
        CdnFetch::Reset();
        ConfigCenterMgr::ResetKeys();
    }

    void SetBet(int multiple) {
        pb::SlotBetMultipleConfigAry table;
        auto* row = table.add_ary();
        row->set_multiple(static_cast<std::uint32_t>(multiple));
        slot::BetData::Reset();
        slot::BetData::Init(&table, 100000);
        slot::BetData::SetMultiple(multiple);
    }

    // Publishes the tables (file name to JSON rows) as one new server record.
    void PublishTables(const std::map<std::string, nlohmann::json>& tables) {
        const std::string name = tablegen::PublishTables(*configCdn_, tables);
        auto handle = centre_->StartRoutine(centre_->InitAndPreLoad(name, {}));
        RunUntil([&] { return !handle.IsRunning(); });
    }

    // The usual tables: a base row for the sub id, the level file of `configId`, rules.
    void PublishWheelTables(int subId, const std::string& configId, const std::vector<int>& targets,
                            nlohmann::json scoreRows = nlohmann::json::array()) {
        PublishTables({{"WheelEventBase.bytes", nlohmann::json::array({{{"id", subId}, {"icon", "WheelIcon"}}})},
                       {"WheelEventLevels" + configId + ".bytes", LevelRows(subId, targets)},
                       {"WheelEventScoreNew.bytes", std::move(scoreRows)},
                       {"WheelLimitedTimeReward.bytes",
                        nlohmann::json::array({{{"level", 1}, {"reward", {{{"type", "tili"}, {"num", 5}}}}},
                                               {{"level", 2}, {"reward", {{{"type", "tili"}, {"num", 7}}}}}})}});
    }

    static nlohmann::json Detail(int subId, const std::string& configId, int score, bool hideLimit = false,
                                 bool hasReward = false, int remain = 3600) {
        return {{"Head", {{"Code", 0}}}, {"SID", subId},       {"ConfigID", configId},   {"Score", score},
                {"HideLimit", hideLimit}, {"HasReward", hasReward}, {"RemainSeconds", remain},
                {"PlanetLimit", {{"min", 1}, {"max", 0}}}};
    }
    static nlohmann::json Rewards(const std::vector<int>& levels, int code = 0) {
        nlohmann::json list = nlohmann::json::array();
        for (int level : levels)
            list.push_back({{"Level", level}, {"Reward", {{"reward", {{{"type", "money"}, {"num", 1000 * level}}}}}}});
        return {{"Head", {{"Code", code}}}, {"Rewards", list}};
    }
    void PostDetail(const nlohmann::json& replies) { ASSERT_EQ(PostDev("/dev/wheel/detail", replies.dump()), 200); }
    void PostRewards(const nlohmann::json& replies) { ASSERT_EQ(PostDev("/dev/wheel/reward", replies.dump()), 200); }

    // The list with a "wheelEvent" row of this sub id and mode (and the companion when
    // asked), loaded until the detail and its tables are back or have failed.
    void LoadWheel(int subId, const std::string& mode = "m1", bool withLimited = true, std::int64_t end = 3600) {
        nlohmann::json rows = nlohmann::json::array();
        nlohmann::json wheel = RowJson({.id = "wheelEvent", .location = "1", .endTime = end});
        wheel["sid"] = subId;
        wheel["mode"] = mode;
        rows.push_back(wheel);
        if (withLimited) rows.push_back(RowJson({.id = "WheelLimitedTime", .location = "1"}));
        ASSERT_EQ(PostDev("/dev/activity/list", rows.dump()), 200);
        Load();
        Settle();
    }
    // Runs frames until no detail call is in flight and the network is quiet.
    void Settle(int frames = 30) {
        for (int i = 0; i < 3000 && wheel_->Status() == activity::RequestDataStatus::Requesting; ++i) engine().RunFrame();
        for (int i = 0; i < frames; ++i) engine().RunFrame();
    }
    std::vector<std::pair<int, std::string>> Calls() {
        std::vector<std::pair<int, std::string>> calls;
        const auto parsed = nlohmann::json::parse(GetDev("/dev/wheel/calls"));
        for (const auto& call : parsed) calls.emplace_back(call.value("cmd", 0), call.value("mode", ""));
        return calls;
    }
    int CallsOf(int cmd) {
        int n = 0;
        for (const auto& call : Calls()) n += call.first == cmd;
        return n;
    }
    std::shared_ptr<activity::ActDataWheelEvent> Data() { return wheel_->Data(); }

    engine::test::TempDir temp_{"wheel"};
    std::filesystem::path root_ = temp_.path();
    std::unique_ptr<devserver::ConfigCdn> configCdn_;
    WheelRig* rig_ = nullptr;
    std::shared_ptr<WheelPage> page_ = std::make_shared<WheelPage>();
    int fetchSettler_ = 0;
    ConfigCenterMgr* centre_ = nullptr;
    activity::WheelEventMgr* wheel_ = nullptr;
};

}  // namespace game::test
