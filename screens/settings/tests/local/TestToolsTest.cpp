// The developers' test tools: the test panel's switches and handlers, the build and
// repair buttons, the level rows and raid picks, the island loader and raid tool, the
// building-level cycler, the curve visualisers and the character lists.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Config.h"
#include "core/EventCenter.h"
#include "core/UserData.h"
#include "core/UserPropertyData.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/LineRenderer.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "features/island/IslandConfig.h"
#include "state/IGameRefresh.h"
#include "state/tests/IdleCamera.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "features/island/build/BuildMgr.h"
#include "screens/settings/TestTools.h"
#include "screens/settings/tests/SettingsFixture.h"

namespace game::test {
namespace {

// Drives the developers' test tools without their scenes: a test builds the game objects it needs
// by hand, adds the tool component and calls its methods or presses its handler. The fixture swaps
// in island data with a five-level configuration and records the building index of each Build
// event, so both the data and the announcements can be compared. Tools that read their children on
// creation are put on an inactive object first and activated once the parts are there. TearDown
// puts the island data and the time scale back.
class MaxLevelFive final : public IIslandConfig {
public:
    std::int32_t BuildingNum() const override { return 5; }
    std::int32_t BuildingMaxLevel() const override { return 5; }
    // A price of zero keeps cost out of the build tests, so the level limit alone decides whether
    // a build goes through.
    std::int64_t GetBuildingPrice(std::int32_t, std::int32_t, bool) const override { return 0; }
    Discount DiscountCfg() const override { return {}; }
};

class TestToolsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // Island data is global, so the former pointer is kept and put back in TearDown; otherwise
        // the next test would work on this one's buildings.
        savedIsland_ = Global::islandData;
        Global::islandData = island_;
        island_->config = std::make_shared<MaxLevelFive>();
        // Building 0 stands at the top level and building 1 below it, both at half health, so one
        // press on each shows a refused and an accepted build.
        island_->buildingDataList = {{5, 0.5f, 0}, {2, 0.5f, 0}};
        // The listener points at this fixture, so TearDown must remove it with the same object and
        // method before the fixture is destroyed.
        EventCenter::AddListener(EventNames::Build, {this, &TestToolsTest::OnBuild}, this);
    }
    void TearDown() override {
        EventCenter::RemoveListener(EventNames::Build, {this, &TestToolsTest::OnBuild});
        // The time scale is global too. Setting it here also covers a slow-motion test that ended
        // between its two presses.
        engine::Time::set_timeScale(1);
        Global::islandData = savedIsland_;
        SettingsTest::TearDown();
    }
    void OnBuild(const island::ShowBuildInfo& info) { builds_.push_back(info.BuildingIndex); }
    // Index and type are filled in after the component is added, so they take effect at Press()
    // and not at creation.
    TestButtonHandler& Handler(int index, TestButtonType type) {
        engine::GameObject* go = engine::GameObject::Create("Handler");
        windows_.push_back(go);
        auto* handler = go->AddComponent<TestButtonHandler>();
        handler->index = index;
        handler->type = type;
        return *handler;
    }
    std::shared_ptr<IslandData> savedIsland_;
    // Building indices in the order their Build events arrived; a refused build leaves no entry.
    std::vector<int> builds_;
};

// Both switches flip between two values. Test 1 sets the time scale to 0.1 and then to 1, test 6
// sets the default timeout to 0.01 and then to 10. TearDown does not reset the timeout, so the
// second press of 6 is also what restores it.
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

// Building 0 is at level 5 of 5, so Build leaves its health at 0.5 and sends no event. Building 1
// goes from level 2 to 3 and its health from 0.5 to 1. Repair then heals building 0 without
// touching its level and does send an event, so the recorded order is 1, 0.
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
    // The row was added to an active object, so its field is assigned by hand before the first
    // level is read.
    row->_textBuildingLevel = field->AddComponent<engine::ui::InputField>();
    int changes = 0;
    row->OnPerformChangeButtonClick = [&] { ++changes; };
    // Text that cannot be read as a number counts as level 1, the lower limit.
    row->_textBuildingLevel->set_text("not a number");
    EXPECT_EQ(row->CurrentLevel(), 1);
    row->OnPreLevel();
    EXPECT_EQ(row->CurrentLevel(), 1);
    for (int i = 0; i < 7; ++i) row->OnNextLevel();
    EXPECT_EQ(row->CurrentLevel(), 5);
    // One step down and seven up make eight calls. The callback runs even when the level is
    // already at its limit: from 1, four steps up reach 5 and the last three change nothing, yet
    // they are counted.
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
    // A level is shown whole and then at half health before the next one comes, so presses 9 and
    // 10 show level 5 and press 11 starts over at level 1.
    const std::vector<Step> expected = {{1, 1}, {1, 0.5f}, {2, 1}, {2, 0.5f}, {3, 1}, {3, 0.5f},
                                        {4, 1}, {4, 0.5f}, {5, 1}, {5, 0.5f}, {1, 1}};
    for (std::size_t press = 0; press < expected.size(); ++press) {
        check->UpgradeBuilding();
        // The fixture starts with two buildings, so the first press must already have brought the
        // list to five. The loop below would otherwise pass on a shorter list.
        ASSERT_EQ(island_->buildingDataList.size(), 5u);
        for (const auto& building : island_->buildingDataList) {
            EXPECT_EQ(building.level, expected[press].level) << "press " << press + 1;
            EXPECT_FLOAT_EQ(building.hp, expected[press].hp) << "press " << press + 1;
        }
    }
}

TEST_F(TestToolsTest, ThePatternCheckLogsTheHitAndOneIndexPerReel) {
    // The test reads the outcome from the log alone, so earlier lines are cleared before the
    // counting.
    ClearLogs();
    game::Test::CheckPattern();
    EXPECT_EQ(Logged("Hit pattern = "), 1);
    EXPECT_EQ(Logged("index = "), 3);
}

// Creation alone causes the first load, with the island id from the field and a level from each
// row. Later loads follow a row's change or the panel's own button.
TEST_F(TestToolsTest, TheIslandPanelMakesFiveRowsAndLoadsTheirLevels) {
    engine::GameObject* go = engine::GameObject::Create("Panel");
    go->SetActive(false);  // the parts first, then the panel's creation
    windows_.emplace_back(go);
    engine::GameObject::Create("IslandId", &go->transform())->AddComponent<engine::ui::InputField>()->set_text("12");
    engine::GameObject* rows = engine::GameObject::Create("Rows", &go->transform());
    engine::GameObject* tpl = engine::GameObject::Create("Template", &rows->transform());
    // The rows start from the template's text, which is why the first load receives level 2 five
    // times.
    engine::GameObject::Create("Level", &tpl->transform())->AddComponent<engine::ui::InputField>()->set_text("2");
    tpl->AddComponent<UIIslandOprPanelBuildingItem>();
    auto* loader = go->AddComponent<IslandOprToolIslandLoader>();
    auto* panel = go->AddComponent<UIIslandOprPanel>();
    go->SetActive(true);
    ASSERT_EQ(panel->_buildingItemList.size(), 5u);
    EXPECT_EQ(loader->loads(), 1);
    EXPECT_EQ(loader->islandId(), 12);
    EXPECT_EQ(loader->levels(), std::vector<int>(5, 2));
    // The row knows nothing of the loader; its change goes through the panel. The last row steps
    // from 2 to 3, and the second load gets the levels of all five rows, not just the changed one.
    panel->_buildingItemList[4]->OnNextLevel();
    EXPECT_EQ(loader->loads(), 2);
    EXPECT_EQ(loader->levels(), (std::vector<int>{2, 2, 2, 2, 3}));
    // Text that is not a whole number stops the change before it reaches the loader, so the load
    // count stays at 2.
    panel->_inputIslandId->set_text("twelve");
    panel->OnButtonPerformChange();
    EXPECT_EQ(loader->loads(), 2) << "the island field must hold a whole number";
}

// Records the requested duration in place of a movement. The co_return makes the body a coroutine
// that ends as soon as the record is made.
class ShakeCamera final : public IdleCamera {
public:
    engine::Routine Shake(float duration) override {
        shakes.push_back(duration);
        co_return;
    }
    std::vector<float> shakes;
};

// Counts the refreshes asked for and ends without waiting, so one frame is enough for the test to
// see the result.
class CountingRefresh final : public IGameRefresh {
public:
    engine::Routine UpdateGame() override {
        ++refreshes;
        co_return;
    }
    int refreshes = 0;
};

// Stands for the game controller's pause handler.
class PauseHandler final : public engine::Component {
public:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    std::vector<bool> pauses;
};

TEST_F(TestToolsTest, TheShakeAndClearDataButtonsAndTheHandlersReachTheGame) {
    engine::GameObject* go = engine::GameObject::Create("TestPanel");
    windows_.push_back(go);
    auto* panel = go->AddComponent<TestController>();

    engine::GameObject* rig = engine::GameObject::Create("Rig");
    windows_.push_back(rig);
    auto* camera = rig->AddComponent<ShakeCamera>();
    // The camera is global, so the former one is put back as soon as the shake has been checked
    // and before the other buttons are tried.
    GameCamera* savedCamera = Global::Camera();
    Global::set_Camera(camera);
    panel->OnTest(2);
    // The shake is a routine, so a frame is run before its record is read.
    engine().RunFrame();
    EXPECT_EQ(camera->shakes, std::vector<float>{0.4f});
    Global::set_Camera(savedCamera);

    // The key is written first, so that its absence afterwards shows that the press removed it.
    engine::PlayerPrefs::SetInt("test_tools_key", 3);
    panel->OnTest(9);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("test_tools_key"));

    auto energy = user_->Energy();
    // The button adds 5: from 7 both the stored and the shown value go to 12, so the display does
    // not lag behind.
    energy->set_Value(7);
    panel->OnAddEnergy();
    EXPECT_EQ(energy->Value(), 12);
    EXPECT_EQ(energy->ShowValue(), 12);

    CountingRefresh refresh;
    Services::Provide<IGameRefresh>(refresh, this);
    panel->OnUpdateGame();
    engine().RunFrame();
    EXPECT_EQ(refresh.refreshes, 1);
    // The refresh counter lives on the stack, so the service must be removed before the test's
    // scope ends.
    Services::Remove<IGameRefresh>();

    // The panel is given no reference to this object, so the pause button has to reach the handler
    // by itself.
    engine::GameObject* controller = engine::GameObject::Create("GameController");
    windows_.push_back(controller);
    auto* handler = controller->AddComponent<PauseHandler>();
    panel->OnPauseGame();
    EXPECT_EQ(handler->pauses, std::vector<bool>{false}) << "as the app comes back to the foreground";
}

TEST_F(TestToolsTest, ARaidPickStartsOffAndReportsItsIndex) {
    engine::GameObject* go = engine::GameObject::Create("Pick");
    go->SetActive(false);
    windows_.push_back(go);
    auto* toggle = go->AddComponent<engine::ui::Toggle>();
    // The toggle is switched on before the pick is created, so finding it off afterwards shows
    // that creation resets it. The callback is set only later, so that reset is not among the
    // recorded changes.
    toggle->set_isOn(true);
    auto* pick = go->AddComponent<UIIslandOprPanelStealItem>();
    go->SetActive(true);
    EXPECT_FALSE(toggle->isOn());
    std::vector<std::pair<int, bool>> changes;
    pick->onToggleChanged = [&](int index, bool on) { changes.emplace_back(index, on); };
    // The index is passed along with each change: switching on and off again gives 3 with true,
    // then 3 with false.
    pick->SetIndex(3);
    toggle->set_isOn(true);
    toggle->set_isOn(false);
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{3, true}, {3, false}}));
}

TEST_F(TestToolsTest, TheLoaderHidesTheShovelsOfAnotherIslandAndReadsTheConfiguration) {
    engine::GameObject* go = engine::GameObject::Create("Loader");
    windows_.push_back(go);
    auto* loader = go->AddComponent<IslandOprToolIslandLoader>();
    engine::GameObject* shovel = engine::GameObject::Create("Shovel", &go->transform());
    loader->_dictShovel[1] = shovel;
    engine::GameObject* preview = engine::GameObject::Create("Preview", &go->transform());
    loader->_currentObjects.emplace_back(preview);
    // Island 4 is new to the loader, so this load hides the shovel and empties the list of current
    // objects. The second load changes only the first building's level, from 1 to 2, and leaves
    // the shovel shown.
    loader->Load(4, {1, 2, 3, 4, 5}, {});
    EXPECT_FALSE(shovel->activeSelf()) << "a new island";
    EXPECT_TRUE(loader->_currentObjects.empty());
    shovel->SetActive(true);
    loader->Load(4, {2, 2, 3, 4, 5}, {});
    EXPECT_TRUE(shovel->activeSelf()) << "the same island keeps its markers";

    // Without a configuration the damage lookup gives a zero vector and the destroy lookup gives
    // no placement, so neither reads through the null pointer.
    EXPECT_EQ(IslandOprToolIslandLoader::GetDamageConfig(nullptr, 4, 0), engine::Vector3{});
    EXPECT_FALSE(IslandOprToolIslandLoader::GetDestroyConfig(nullptr, 4, 0));
    island::IslandConfig config;
    config.damage[2] = {1, 2, 3};
    // Only index 2 gets a full entry, with its position first and a scale of one last. Index 1
    // keeps its default of zero scale and index 7 lies outside the table; both count as no
    // placement.
    config.destory[2] = {{4, 5, 6}, {}, {1, 1, 1}};
    EXPECT_EQ(IslandOprToolIslandLoader::GetDamageConfig(&config, 4, 2), (engine::Vector3{1, 2, 3}));
    const auto placement = IslandOprToolIslandLoader::GetDestroyConfig(&config, 4, 2);
    ASSERT_TRUE(placement);
    EXPECT_EQ(placement->position, (engine::Vector3{4, 5, 6}));
    EXPECT_FALSE(IslandOprToolIslandLoader::GetDestroyConfig(&config, 4, 1)) << "a scale of zero";
    EXPECT_FALSE(IslandOprToolIslandLoader::GetDestroyConfig(&config, 4, 7)) << "no such building";
}

TEST_F(TestToolsTest, TheRaidToolHidesItselfAndTurnsItsButtonsFromTheCamera) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    windows_.push_back(root);
    engine::GameObject* parent = engine::GameObject::Create("Parent", &root->transform());
    engine::GameObject* go = engine::GameObject::Create("Tool", &parent->transform());
    go->SetActive(false);
    engine::GameObject* button = engine::GameObject::Create("Button", &go->transform());
    button->AddComponent<engine::ui::Button>();
    // The button is inactive when the tool collects its buttons, so a search of active children
    // alone would miss it.
    button->SetActive(false);
    auto* tool = go->AddComponent<IslandOprStealTool>();
    go->SetActive(true);
    EXPECT_FALSE(go->activeSelf()) << "its visibility flipped when made";
    // The root is two levels up from the tool, past its direct parent.
    EXPECT_EQ(tool->_root.get(), &root->transform());
    ASSERT_EQ(tool->_transBtns.size(), 1u) << "inactive buttons too";
    // The tool hid itself on creation, so it is switched on again before the frame that turns the
    // buttons.
    go->SetActive(true);
    engine::GameObject* eye = engine::GameObject::Create("Eye", &root->transform());
    tool->_camera = eye->AddComponent<engine::Camera>();
    eye->transform().set_position({10, 0, 5});
    button->transform().set_position({0, 0, 5});
    engine().RunFrame();
    // Camera and button share the same y and z, with x at 10 and 0, so the direction from the
    // camera to the button is -1 along x. The button's forward axis takes that direction and so
    // points away from the camera.
    const engine::Vector3 forward = button->transform().TransformDirection({0, 0, 1});
    EXPECT_NEAR(forward.x, -1, 1e-4) << "facing along the line from the camera";
    EXPECT_TRUE(IslandOprStealTool::Config());
}

TEST_F(TestToolsTest, TheCurveLineRunsThroughTheControlPointsAndTheKeysShowThePopup) {
    engine::GameObject* go = engine::GameObject::Create("Curve");
    go->SetActive(false);
    windows_.push_back(go);
    engine::GameObject* line = engine::GameObject::Create("Line", &go->transform());
    auto* renderer = line->AddComponent<engine::LineRenderer>();
    auto* curve = go->AddComponent<DrawBezier3D>();
    curve->line = line;
    engine::GameObject* ball = engine::GameObject::Create("Ball", &go->transform());
    curve->balls[1] = ball;
    // Line and ball are assigned while the object is inactive, so creation finds them. It sets the
    // number of points, and the frame after it fills in the positions.
    go->SetActive(true);
    EXPECT_EQ(renderer->positionCount(), 300);
    engine().RunFrame();
    EXPECT_EQ(renderer->GetPosition(299), (engine::Vector3{1, 1, 1})) << "the last point at t = 1";
    EXPECT_EQ(ball->transform().position(), (engine::Vector3{0.25f, 0.25f, 0.25f}));
    // Point i lies at t = (i + 1) / 300: index 149 gives 0.5 and index 299 gives 1. With i / 299
    // instead, index 149 would fall slightly short of the middle.
    EXPECT_NEAR(renderer->GetPosition(149).x, curve->PointAt(0.5f).x, 1e-6);

    engine::GameObject* flat = engine::GameObject::Create("Flat");
    windows_.push_back(flat);
    auto* flatCurve = flat->AddComponent<DrawBezier>();
    EXPECT_EQ(flatCurve->pos1, (engine::Vector2{0.25f, 0.25f}));
    // The flat curve works with two-dimensional points, so z stays 0.
    EXPECT_EQ(flatCurve->PointAt(1).z, 0);
}

// Ranges include both ends, so a to c gives three letters. The range from 0xD7FF to 0xE000 yields
// just its two ends of three bytes each, since the surrogates between them have no valid UTF-8
// form.
TEST_F(TestToolsTest, TheCharacterListsAreWrittenAsUtf8) {
    EXPECT_EQ(LanguageChars::onlyOne(0x00A0), "\xC2\xA0");
    EXPECT_EQ(LanguageChars::fromTO('a', 'c'), "abc");
    EXPECT_EQ(LanguageChars::fromTO(0xD7FF, 0xE000), "\xED\x9F\xBF\xEE\x80\x80") << "no lone surrogates";
    const std::string thai = LanguageChars::ThaiChars();
    EXPECT_EQ(thai.substr(0, 3), "\xE0\xB8\x81");
    const std::string vietnamese = LanguageChars::VietnameseChars();
    EXPECT_NE(vietnamese.find(LanguageChars::onlyOne(0x1EF9)), std::string::npos);

    // The working directory belongs to the whole process. It is moved to a temporary folder with
    // its own Assets directory for the writes and put back at the end, so that later tests start
    // from the usual place.
    const std::filesystem::path saved = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::path(engine::Application::temporaryCachePath()) / "chars";
    std::filesystem::create_directories(folder / "Assets");
    std::filesystem::current_path(folder);
    engine::GameObject* go = engine::GameObject::Create("Chars");
    windows_.push_back(go);
    auto* chars = go->AddComponent<LanguageChars>();
    engine().RunFrame();
    const auto read = [] {
        // Binary mode compares the bytes as they were written, with no newline translation.
        std::ifstream in(LanguageChars::OutputPath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    EXPECT_EQ(read(), "\xC2\xA0") << "a no-break space when it starts";
    chars->Thai();
    // The file holds the Thai characters alone, so a new list replaces the earlier content and is
    // not appended to it.
    EXPECT_EQ(read(), thai);
    std::filesystem::current_path(saved);
}

}  // namespace
}  // namespace game::test
