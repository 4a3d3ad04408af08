// The console's widgets: the debug button panel, the frame-rate overlay, the debug
// language selector and the log viewer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "core/LanguageController.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "features/settings/Dropdown.h"
#include "screens/settings/DebugWidgets.h"
#include "screens/settings/tests/SettingsFixture.h"
#include "state/IQuit.h"

namespace game::test {
namespace {

class DebugWidgetsTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        Services::Provide<IQuit>(quit_, &quit_);
    }
    void TearDown() override {
        Global::gameStatus = GameStatus::Login;
        SettingsTest::TearDown();
    }
    struct Quit final : IQuit {
        int quits = 0;
        void ShowQuitPanel(QuitSource) override {}
        void QuitGame() override { ++quits; }
    } quit_;
};

TEST_F(DebugWidgetsTest, TheButtonPanelRunsItsFieldAsACommandAndClearsIt) {
    engine::GameObject* go = Console().CreateDebugButton();
    ASSERT_NE(go, nullptr);
    windows_.emplace_back(go);
    engine().RunFrame();
    Tester& tester = *go->GetComponent<Tester>();
    EXPECT_TRUE(tester._button->activeSelf());
    EXPECT_FALSE(tester._panel->activeSelf());
    auto* platform = go->transform().Find("Panel/Layout/Platform")->gameObject().GetComponent<engine::ui::Text>();
    EXPECT_EQ(platform->text(), "当前平台：Marrowby");
    tester.OnOpen();
    EXPECT_FALSE(tester._button->activeSelf());
    EXPECT_TRUE(tester._panel->activeSelf());
    tester._input->set_text("@fps");
    tester.OnEndEdit();
    EXPECT_EQ(tester._input->text(), "");
    EXPECT_TRUE(GameDebuger::Instance()->fpsOpen());
    tester._input->set_text("not a command");
    tester.OnEndEdit();
    EXPECT_EQ(tester._input->text(), "");
    tester.OnQcEnv();
    EXPECT_EQ(GameDebuger::Instance()->CurHost(), "test.example.com");
    tester.OnLog();
    EXPECT_TRUE(GameDebuger::Instance()->logOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::ReporterShowKey), 1);
    tester.OnCleanPrefs();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameDebuger::ReporterShowKey));
}

TEST_F(DebugWidgetsTest, TheButtonHidesDuringPlayCheckedEveryFiftyEighthFrame) {
    engine::GameObject* go = Console().CreateDebugButton();
    windows_.emplace_back(go);
    Tester& tester = *go->GetComponent<Tester>();
    Global::gameStatus = GameStatus::Playing;
    int frames = 0;
    while (tester._button->activeSelf() && frames < 200) {
        engine().RunFrame();
        ++frames;
    }
    EXPECT_LE(frames, Tester::CheckEveryFrames);
    Global::gameStatus = GameStatus::Loading;
    engine().RunFrame();
    EXPECT_FALSE(tester._button->activeSelf()) << "the next check is 58 frames on";
    engine().RunFrames(Tester::CheckEveryFrames - 2);
    EXPECT_FALSE(tester._button->activeSelf());
    engine().RunFrame();
    EXPECT_TRUE(tester._button->activeSelf());
}

TEST_F(DebugWidgetsTest, TheOverlayShowsTheSmoothedFrameTimeCutToWholeNumbers) {
    GameDebuger& console = Console();
    console.HandleDebugCMD("@FPS");
    FPSDisplay& fps = *console.fpsDisplay()->GetComponent<FPSDisplay>();
    engine().RunFrames(30);
    const float t = fps.smoothedSeconds();
    ASSERT_GT(t, 0.0f);
    const std::string expected = std::to_string(static_cast<long long>(std::trunc(t * 1000))) + " ms (" +
                                 std::to_string(static_cast<long long>(std::trunc(1 / t))) + " fps)";
    EXPECT_EQ(fps._text->text(), expected);
    // A newer overlay replaces the older one.
    engine::GameObject* second = console.InstGameobject("FPSDisplay", true);
    windows_.emplace_back(second);
    engine().RunFrame();
    EXPECT_FALSE(console.fpsDisplay()) << "the older overlay's object is gone";
}

TEST_F(DebugWidgetsTest, TheLanguageSelectorSetsTheLanguageAndQuitsAndItsCloseIsRemembered) {
    auto controller = LanguageController::Instance();
    controller->set_SupportedLanguageList({"English", "German", "Thai"});
    controller->SetCurrentLanguage("German");
    GameDebuger& console = Console();
    console.HandleDebugCMD("@LANG");
    LanguageSelector& selector = *console.languageSelector()->GetComponent<LanguageSelector>();
    ASSERT_TRUE(selector.languageDrop);
    EXPECT_EQ(selector.languageDrop->options(), (std::vector<std::string>{"English", "German", "Thai"}));
    EXPECT_EQ(selector.languageDrop->value(), 1);
    selector.languageDrop->Choose(2);
    EXPECT_EQ(controller->CurrentLanguage(), "Thai");
    EXPECT_EQ(quit_.quits, 1);
    selector.OnClose();
    EXPECT_FALSE(console.langOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::LanguageSelectorKey, 1), 0)
        << "a restart does not show it again";
}

TEST_F(DebugWidgetsTest, TheLogViewerKeepsABoundedTailAndCountsRepeats) {
    engine::PlayerPrefs::SetInt(GameDebuger::ReporterShowKey, 1);
    GameDebuger& console = Console();
    console.HandleDebugCMD("@LOGWIN");
    ASSERT_NE(console.logViewer(), nullptr);
    Reporter& viewer = *console.logViewer()->GetComponent<Reporter>();
    EXPECT_TRUE(viewer.expanded());
    const std::size_t before = viewer.entries().size();  // the console's own lines so far

    engine::Console::LogWarning("same");
    engine::Console::LogWarning("same");
    engine::Console::Log(std::string(3000, 'x') + "\xE4\xB8\xAD");
    for (std::size_t i = 0; i < Reporter::MaxEntries; ++i) engine::Console::Log("line " + std::to_string(i));

    ASSERT_EQ(viewer.entries().size(), Reporter::MaxEntries);
    EXPECT_EQ(viewer.dropped(), before + 2) << "the repeat and the long line fell off the front";
    EXPECT_EQ(viewer.entries().front().text, "line 0");
    EXPECT_EQ(viewer.entries().back().text, "line " + std::to_string(Reporter::MaxEntries - 1));
    // The list shows the newest few only (the frame may log lines of its own).
    engine().RunFrame();
    const std::string shown = viewer._lines->text();
    EXPECT_NE(shown.find("[Log] " + viewer.entries().back().text), std::string::npos);
    EXPECT_LE(static_cast<std::size_t>(std::count(shown.begin(), shown.end(), '\n')) + 1, Reporter::ShownEntries);
    EXPECT_EQ(shown.find("line 0\n"), std::string::npos);

    // A repeat is one entry with a count, and an over-long line is cut.
    console.DestroyReporter();
    engine().RunFrame();
    console.HandleDebugCMD("@LOG");
    Reporter& again = *console.logViewer()->GetComponent<Reporter>();
    engine::Console::LogWarning("same");
    engine::Console::LogWarning("same");
    engine::Console::Log(std::string(Reporter::MaxEntryUnits + 50, 'y'));
    ASSERT_GE(again.entries().size(), 2u);
    const Reporter::Entry& repeat = again.entries()[again.entries().size() - 2];
    EXPECT_EQ(repeat.text, "same");
    EXPECT_EQ(repeat.count, 2);
    EXPECT_EQ(again.entries().back().text.size(), Reporter::MaxEntryUnits);
}

TEST_F(DebugWidgetsTest, AClosedLogViewerHearsTheConsoleNoMore) {
    GameDebuger& console = Console();
    const std::size_t before = engine::Console::messageReceived.Count();
    console.HandleDebugCMD("@LOG");
    ASSERT_NE(console.logViewer(), nullptr);
    EXPECT_EQ(engine::Console::messageReceived.Count(), before + 1);
    console.DestroyReporter();
    engine().RunFrame();
    EXPECT_EQ(engine::Console::messageReceived.Count(), before);
    engine::Console::Log("after the viewer went");
}

TEST_F(DebugWidgetsTest, TheLogViewersCloseControlClosesTheLogAndAfterNoLogItsWindow) {
    GameDebuger& console = Console();
    console.HandleDebugCMD("@LOG");
    console.logViewer()->GetComponent<Reporter>()->OnClose();
    engine().RunFrame();
    EXPECT_FALSE(console.logOpen());
    EXPECT_EQ(console.logViewer(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::LoggerKey, 1), 0);

    console.HandleDebugCMD("@LOG");
    console.HandleDebugCMD("@NOLOG");
    engine::Ref<engine::GameObject> viewer = console.logViewer();
    ASSERT_TRUE(viewer) << "\"@NOLOG\" leaves the viewer open";
    viewer->GetComponent<Reporter>()->OnClose();
    engine().RunFrame();
    EXPECT_FALSE(viewer);
}

TEST_F(DebugWidgetsTest, AMissingWidgetAssetIsLoggedAndTheSwitchIsStillWritten) {
    engine::assets::PrefabRegistry::Reset();
    GameDebuger& console = Console();
    console.HandleDebugCMD("@FPS");
    EXPECT_EQ(console.fpsDisplay(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::FpsKey), 1);
}

}  // namespace
}  // namespace game::test
