#pragma once
// The novice tutorial on the virtual clock: a signed-in player on the devserver (with
// the features' handlers, the tutorial's progress reports among them), the slot manager
// that holds the cash king, the game states, and a small step table given inline.

#include <gtest/gtest.h>

#include <google/protobuf/util/json_util.h>

#include <memory>
#include <string>

#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/IslandData.h"
#include "core/StealData.h"
#include "core/UserData.h"
#include "core/UserPrefs.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/TempDir.h"
#include "features/guide/novice/GuideServerNew.h"
#include "features/guide/novice/NoviceGuideData.h"
#include "features/guide/novice/NoviceGuideLocalData.h"
#include "features/guide/novice/NoviceGuideMgr.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "cmd.pb.h"
#include "interface.pb.h"
#include "assets/tests/FeatureNetFixture.h"
#include "net/tests/NetFixture.h"
#include "state/GameStateMgr.h"
#include "state/GameStateUtils.h"
#include "state/Global.h"
#include "table.pb.h"
#include "tools/devserver/Features.h"
#include "tools/devserver/PushServer.h"

namespace game::test {

// Buildings 3.5 and 2 of five; 1000 coins, 20 energy, a cash king of 5000; whole light,
// the finger after 2 s. Spins: money, a shield that moves the cash king, a raid with
// three picks, an attack, two builds, a repair, a raid with two picks (the last), the
// island's reward, a last plot.
inline const char* StepTable = R"({"ary": [
  {"stepId": 1, "actionId": 1, "param": "3.5|2|0|0|0|1000,20,5000,1,2"},
  {"stepId": 2, "actionId": 2, "param": "1,Guide.Plot.1|2,Guide.Plot.2,x,3", "extraParam": "1"},
  {"stepId": 3, "actionId": 3, "param": "1", "extraParam": "1,Guide.Wheel.1"},
  {"stepId": 4, "actionId": 6, "param": "money", "extraParam": "3|50"},
  {"stepId": 5, "actionId": 6, "param": "shield", "extraParam": "7|0"},
  {"stepId": 6, "actionId": 6, "param": "steal", "extraParam": "1|800,300,500,500"},
  {"stepId": 7, "actionId": 6, "param": "fire", "extraParam": "4|200"},
  {"stepId": 8, "actionId": 4, "param": "1"},
  {"stepId": 9, "actionId": 4, "param": "2"},
  {"stepId": 10, "actionId": 5, "param": "1"},
  {"stepId": 11, "actionId": 6, "param": "steal", "extraParam": "1|600,0,200"},
  {"stepId": 12, "actionId": 8, "param": "30"},
  {"stepId": 13, "actionId": 2, "param": "1,Guide.Plot.End"}]})";

inline pb::NoviceGuideConf1ConfigAry Table(const std::string& json) {
    pb::NoviceGuideConf1ConfigAry table;
    const auto status = google::protobuf::util::JsonStringToMessage(json, &table);
    EXPECT_TRUE(status.ok()) << status.ToString();
    return table;
}

inline std::shared_ptr<NoviceGuideData> Steps(const std::string& json = StepTable) {
    return std::make_shared<NoviceGuideData>(Table(json));
}

class NoviceTest : public game::test::FeatureNetTest {
protected:
    void SetUp() override {
        GameNetTest::SetUp();
        // The saved state lives in the device store: one of its own per test.
        engine::Application::set_persistentDataPath(data_.path().string());
        engine::PlayerPrefs::Close();
        SignIn(4242);
        Global::userData = user_;
        Global::islandData = island_;
        island_->islandId = 1;
        island_->buildingDataList.assign(5, IslandBuildingData{});
        for (int i = 0; i < 5; ++i) island_->buildingDataList[i].index = i + 1;
        slot::BetData::SetMultiple(1);
        ServeFeatures();
        texts_["Common.badNetworks0"] = texts_["Common.badNetworks1"] = texts_["Common.badNetworks2"] = "bad network";
        managers_ = engine::GameObject::Create("Managers");
        managers_->AddComponent<GameStateMgr>();
        managers_->AddComponent<GameStateUtils>();
        slot_ = managers_->AddComponent<slot::SlotMgr>();
        EventCenter::AddListener(EventNames::CashKingChange, [this](const CashKingUpdateParam& p) { cashKingChanges_.push_back(p); },
                                 this);
    }
    void TearDown() override {
        engine::Destroy(managers_);
        engine().RunFrame();
        GameNetTest::TearDown();
    }

    // A new account in the tutorial at `step`, its state built from `steps`.
    void Start(int step, std::shared_ptr<NoviceGuideData> steps = Steps(), const pb::GuideInfo& info = {}) {
        user_->set_GuideStep(step);
        NoviceGuideMgr::Instance().InitMgr(info, std::move(steps));
    }
    NoviceGuideLocalData& Local() { return *NoviceGuideMgr::Instance().GuideLocalData; }
    std::int64_t Coins() { return user_->Money()->Value(); }
    std::int64_t Energy() { return user_->Energy()->Value(); }
    Json Saved() {
        const std::string text = UserPrefs::GetString(UserPrefsKeys::NewbieGuide);
        return text.empty() ? Json() : Json::parse(text);
    }

    engine::test::TempDir data_{"guide-novice"};
    engine::GameObject* managers_ = nullptr;
    slot::SlotMgr* slot_ = nullptr;
    std::vector<CashKingUpdateParam> cashKingChanges_;
};

}  // namespace game::test
