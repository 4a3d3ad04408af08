// The developers' test tools: the test panel's switches, the build and repair buttons,
// the level rows and the building-level cycler.

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/EventCenter.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "features/island/build/BuildMgr.h"
#include "screens/settings/TestTools.h"
#include "screens/settings/tests/SettingsFixture.h"

namespace game::test {
namespace {

class MaxLevelFive final : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    std::int64_t GetBuildingPrice(std::int32_t, std::int32_t, bool) const override { return 0; }
    Discount DiscountCfg() const override { return {}; }
};

class TestToolsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        savedIsland_ = Global::islandData;
        Global::islandData = island_;
        island_->config = std::make_shared<MaxLevelFive>();
        island_->buildingDataList = {{5, 0.5f, 0}, {2, 0.5f, 0}};
        EventCenter::AddListener(EventNames::Build, {this, &TestToolsTest::OnBuild}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::Build, {this, &TestToolsTest::OnBuild});
        engine::Time::set_timeScale(1);
        Config::DefaultTimeout = 10;
        Global::islandData = savedIsland_;
        SettingsTest::TearDown();
    }
    void OnBuild(const island::ShowBuildInfo& info) { builds_.push_back(info.BuildingIndex); }
    TestButtonHandler& Handler(int index, TestButtonType type) {
        engine::GameObject* go = engine::GameObject::Create("Handler");
        windows_.push_back(go);
        auto* handler = go->AddComponent<TestButtonHandler>();
        handler->index = index;
        handler->type = type;
        return *handler;
    }
    std::shared_ptr<IslandData> savedIsland_;
    std::vector<int> builds_;
};

TEST_F(TestToolsTest, SlowMotionAndTheTimeOutPressedTwiceComeBack) {
    engine::GameObject* go = engine::GameObject::Create("TestPanel");
    windows_.push_back(go);
    auto* panel = go->AddComponent<TestController>();
    panel->OnTest(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.1f);
    panel->OnTest(1);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    panel->OnTest(6);
    EXPECT_FLOAT_EQ(Config::DefaultTimeout, 0.01f);
    panel->OnTest(6);
    EXPECT_FLOAT_EQ(Config::DefaultTimeout, 10.0f);
}

TEST_F(TestToolsTest, BuildStopsAtTheTopLevelAndRepairAlwaysHeals) {
    Handler(0, TestButtonType::Build).Press();
    EXPECT_EQ(island_->buildingDataList[0].level, 5);
    EXPECT_FLOAT_EQ(island_->buildingDataList[0].hp, 0.5f) << "at the top level nothing changes";
    EXPECT_TRUE(builds_.empty());
    Handler(1, TestButtonType::Build).Press();
    EXPECT_EQ(island_->buildingDataList[1].level, 3);
    EXPECT_FLOAT_EQ(island_->buildingDataList[1].hp, 1.0f);
    Handler(0, TestButtonType::Repair).Press();
    EXPECT_EQ(island_->buildingDataList[0].level, 5);
    EXPECT_FLOAT_EQ(island_->buildingDataList[0].hp, 1.0f);
    EXPECT_EQ(builds_, (std::vector<int>{1, 0}));
}

TEST_F(TestToolsTest, TheLevelRowsStayWithinOneAndFive) {
    engine::GameObject* go = engine::GameObject::Create("Row");
    windows_.push_back(go);
    engine::GameObject* field = engine::GameObject::Create("Level", &go->transform());
    auto* row = go->AddComponent<UIIslandOprPanelBuildingItem>();
    row->_textBuildingLevel = field->AddComponent<engine::ui::InputField>();
    int changes = 0;
    row->OnPerformChangeButtonClick = [&] { ++changes; };
    row->_textBuildingLevel->set_text("not a number");
    EXPECT_EQ(row->CurrentLevel(), 1);
    row->OnPreLevel();
    EXPECT_EQ(row->CurrentLevel(), 1);
    for (int i = 0; i < 7; ++i) row->OnNextLevel();
    EXPECT_EQ(row->CurrentLevel(), 5);
    EXPECT_EQ(changes, 8);
}

TEST_F(TestToolsTest, TheEleventhCheckPressShowsLevelOneWholeAgain) {
    engine::GameObject* go = engine::GameObject::Create("CheckIsland");
    windows_.push_back(go);
    auto* check = go->AddComponent<CheckIsland>();
    struct Step {
        int level;
        float hp;
    };
    const std::vector<Step> expected = {{1, 1}, {1, 0.5f}, {2, 1}, {2, 0.5f}, {3, 1}, {3, 0.5f},
                                        {4, 1}, {4, 0.5f}, {5, 1}, {5, 0.5f}, {1, 1}};
    for (std::size_t press = 0; press < expected.size(); ++press) {
        check->UpgradeBuilding();
        ASSERT_EQ(island_->buildingDataList.size(), 5u);
        for (const auto& building : island_->buildingDataList) {
            EXPECT_EQ(building.level, expected[press].level) << "press " << press + 1;
            EXPECT_FLOAT_EQ(building.hp, expected[press].hp) << "press " << press + 1;
        }
    }
}

TEST_F(TestToolsTest, ThePatternCheckLogsTheHitAndOneIndexPerReel) {
    ClearLogs();
    game::Test::CheckPattern();
    EXPECT_EQ(Logged("Hit pattern = "), 1);
    EXPECT_EQ(Logged("index = "), 3);
}

TEST_F(TestToolsTest, TheIslandPanelMakesFiveRowsAndLoadsTheirLevels) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    go->SetActive(false);  // the parts first, then the panel's creation
    windows_.emplace_back(go);
    engine::GameObject::Create("IslandId", &go->transform())->AddComponent<engine::ui::InputField>()->set_text("12");
    engine::GameObject* rows = engine::GameObject::Create("Rows", &go->transform());
    engine::GameObject* tpl = engine::GameObject::Create("Template", &rows->transform());
    engine::GameObject::Create("Level", &tpl->transform())->AddComponent<engine::ui::InputField>()->set_text("2");
    tpl->AddComponent<UIIslandOprPanelBuildingItem>();
    auto* loader = go->AddComponent<IslandOprToolIslandLoader>();
    auto* panel = go->AddComponent<UIIslandOprPanel>();
    go->SetActive(true);
    ASSERT_EQ(panel->_buildingItemList.size(), 5u);
    EXPECT_EQ(loader->loads(), 1);
    EXPECT_EQ(loader->islandId(), 12);
    EXPECT_EQ(loader->levels(), std::vector<int>(5, 2));
    panel->_buildingItemList[4]->OnNextLevel();
    EXPECT_EQ(loader->loads(), 2);
    EXPECT_EQ(loader->levels(), (std::vector<int>{2, 2, 2, 2, 3}));
    panel->_inputIslandId->set_text("twelve");
    panel->OnButtonPerformChange();
    EXPECT_EQ(loader->loads(), 2) << "the island field must hold a whole number";
}

}  // namespace
}  // namespace game::test
