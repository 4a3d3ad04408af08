// The developers' test tools: the test panel's switches, the build and repair buttons,
// the level rows and the building-level cycler.

#include <gtest/gtest.h>

#include "core/Config.h"
#include "core/EventCenter.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "features/island/build/BuildMgr.h"
#include "features/settings/TestTools.h"
#include "features/settings/tests/SettingsFixture.h"

namespace game::test {
namespace {

// Five buildings and a top level of five: the expected levels and the list size below rest on
// these two numbers.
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
        // Building 0 is already at the top level and building 1 is below it, both at half health,
        // so one press on each shows the blocked and the working case.
        island_->buildingDataList = {{5, 0.5f, 0}, {2, 0.5f, 0}};
        EventCenter::AddListener("Build", EventCenter::Listener(this, &TestToolsTest::OnBuild));
    }
    // The time scale and the timeout are process-wide, so they are put back here even when a test
    // stops between its two presses. The listener points at this fixture and has to go before it
    // does.
    void TearDown() override {
        EventCenter::RemoveListener("Build", EventCenter::Listener(this, &TestToolsTest::OnBuild));
        engine::Time::set_timeScale(1);
        Config::DefaultTimeout = 10;
        Global::islandData = savedIsland_;
        SettingsTest::TearDown();
    }
    void OnBuild(const std::any& args) {
        // The pointer form of any_cast gives null for another payload type, so such an event is
        // skipped instead of throwing.
        if (const auto* info = std::any_cast<island::BuildMgr::ShowBuildInfo>(&args)) builds_.push_back(info->BuildingIndex);
    }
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

// Each switch is pressed twice: 1 takes the time scale from 1 to 0.1 and back, 6 takes the timeout
// from 10 to 0.01 and back.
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
    // The blocked press on building 0 raised no event, so the list starts with the upgrade of 1;
    // the repair of 0 follows, which shows that repairing raises the event too.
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
    // Text that is not a number reads as level 1.
    EXPECT_EQ(row->CurrentLevel(), 1);
    row->OnPreLevel();
    EXPECT_EQ(row->CurrentLevel(), 1);
    // From 1, four presses reach 5 and the other three stay there.
    for (int i = 0; i < 7; ++i) row->OnNextLevel();
    EXPECT_EQ(row->CurrentLevel(), 5);
    // One press down and seven up make 8: the callback also runs for presses that leave the level
    // as it was.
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
    // Each level takes two presses, whole then half health: press 7 gives level 4 at 1, press 10
    // level 5 at 0.5, and press 11 wraps to level 1.
    const std::vector<Step> expected = {{1, 1}, {1, 0.5f}, {2, 1}, {2, 0.5f}, {3, 1}, {3, 0.5f},
                                        {4, 1}, {4, 0.5f}, {5, 1}, {5, 0.5f}, {1, 1}};
    for (std::size_t press = 0; press < expected.size(); ++press) {
        check->UpgradeBuilding();
        // SetUp leaves two buildings, so the press has to bring the list to the config's five; a
        // wrong size stops the test before the loop checks too few.
        ASSERT_EQ(island_->buildingDataList.size(), 5u);
        for (const auto& building : island_->buildingDataList) {
            EXPECT_EQ(building.level, expected[press].level) << "press " << press + 1;
            EXPECT_FLOAT_EQ(building.hp, expected[press].hp) << "press " << press + 1;
        }
    }
}

}  // namespace
}  // namespace game::test
