// The debug console: which texts are commands, what each does to the stored switches,
// the host override's checks, and a release pack where every command is a text.

#include <gtest/gtest.h>

#include "core/JsonPrettyPrinter.h"
#include "core/UserData.h"
#include "features/settings/IAdvertTestScreen.h"
#include "features/slot/SlotHandOvers.h"
#include "platform/ICrashReporter.h"
#include "screens/settings/tests/SettingsFixture.h"
#include "state/IQuit.h"

namespace game::test {
namespace {

class GameDebugerTest : public SettingsTest {
protected:
    std::vector<std::string> CrashCalls() const {
        auto* headless = dynamic_cast<platform::CrashReporterHeadless*>(platform::ICrashReporter::Instance().get());
        return headless ? headless->Calls() : std::vector<std::string>{};
    }
};

TEST_F(GameDebugerTest, TheCommandTableMatchesCaseInsensitivelyAndByItsOwnRule) {
    Console();
    struct Case {
        const char* text;
        bool command;
    };
    for (const Case& c : {Case{"@fps", true}, Case{"@FpS", true}, Case{"@FPS2", false}, Case{"@log", true},
                          Case{"@logwin", true}, Case{"@CGI", false}, Case{"@cgi ", true}, Case{"@st", false},
                          Case{"@ST off", true}, Case{"@newday", true}, Case{"@jsonpp", true}, Case{"@nolog", true},
                          Case{"@country", true}, Case{"@crash 9", true}, Case{"@slot", true},
                          Case{"@testad", true}, Case{"hello", false}, Case{"", false}, Case{"@", false}}) {
        EXPECT_EQ(GameDebuger::ExcuteCommand(c.text), c.command) << c.text;
    }
}

TEST_F(GameDebugerTest, AReleasePackHasNoConsoleAndEveryCommandIsAText) {
    host_.allowsConsole = false;
    EXPECT_EQ(GameDebuger::GetInstance(), nullptr);
    for (const char* text : {"@FPS", "@CGI test", "@__IOS_APPSTORE_VERIFY__", "@LOG", "@CRASH"})
        EXPECT_FALSE(GameDebuger::ExcuteCommand(text)) << text;
    EXPECT_FALSE(Global::IsAppVerify);
    EXPECT_TRUE(host_.hosts.empty());
    EXPECT_TRUE(CrashCalls().empty());
}

TEST_F(GameDebugerTest, TheHostOverrideIsLowerCasedStoredAndQuitsAfterHalfASecond) {
    int quits = 0;
    struct Quit final : IQuit {
        int* count;
        void ShowQuitPanel(QuitSource) override {}
        void QuitGame() override { ++*count; }
    } quit;
    quit.count = &quits;
    Services::Provide<IQuit>(quit, &quit);
    GameDebuger& console = Console();
    EXPECT_TRUE(console.HandleDebugCMD("@CGI CUSTOM Dev.Example.COM:8443"));
    EXPECT_EQ(console.CurHost(), "dev.example.com:8443");
    EXPECT_EQ(host_.hosts, std::vector<std::string>{"dev.example.com:8443"});
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameDebuger::CgiKey), "dev.example.com:8443");
    RunFor(0.3);
    EXPECT_EQ(quits, 0);
    RunFor(0.4);
    EXPECT_EQ(quits, 1);

    console.HandleDebugCMD("@cgi test");
    EXPECT_EQ(console.CurHost(), "test.example.com");
    console.HandleDebugCMD("@cgi test");
    RunFor(1);
    EXPECT_EQ(host_.hosts.size(), 2u) << "the host in force again does nothing";
    EXPECT_EQ(quits, 2) << "and does not quit";

    console.HandleDebugCMD("@cgi reset");
    EXPECT_EQ(console.CurHost(), "");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameDebuger::CgiKey));
    console.HandleDebugCMD("@cgi reset");
    RunFor(1);
    EXPECT_EQ(host_.hosts, (std::vector<std::string>{"dev.example.com:8443", "test.example.com", ""}))
        << "reset without an override does nothing";
    EXPECT_EQ(quits, 3);
}

TEST_F(GameDebugerTest, ACustomHostIsAHostNameOrAddressWithAnOptionalPortOnly) {
    GameDebuger& console = Console();
    for (const char* arg : {"https://evil.example.com", "evil.example.com/path", "user@evil.example.com",
                            "evil.example.com:", "evil.example.com:99999", "evil.example.com:80a",
                            "evil.example.com extra", "evil.example.com?x=1", "-evil.example.com", "a b", "..;rm -rf"}) {
        EXPECT_TRUE(console.HandleDebugCMD(std::string("@CGI custom ") + arg)) << arg;
        EXPECT_EQ(console.CurHost(), "") << arg;
    }
    EXPECT_TRUE(host_.hosts.empty());
    for (const char* host : {"example.com", "127.0.0.1:4430", "dev-1.example.com:443"})
        EXPECT_TRUE(GameDebuger::IsValidCustomHost(host)) << host;
}

TEST_F(GameDebugerTest, TheWidgetCommandsToggleAndStoreTheirSwitches) {
    GameDebuger& console = Console();
    console.HandleDebugCMD("@LANG");
    EXPECT_TRUE(console.langOpen());
    EXPECT_NE(console.languageSelector(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::LanguageSelectorKey), 1);
    console.HandleDebugCMD("@lang");
    EXPECT_FALSE(console.langOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::LanguageSelectorKey), 0);

    console.HandleDebugCMD("@FPS");
    EXPECT_NE(console.fpsDisplay(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::FpsKey), 1);
    console.HandleDebugCMD("@fps");
    EXPECT_EQ(console.fpsDisplay(), nullptr);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::FpsKey), 0);
}

TEST_F(GameDebugerTest, LogOnceOpenChangesNothingAndNoLogThenLogOpensItAgain) {
    GameDebuger& console = Console();
    console.HandleDebugCMD("@LOG");
    engine::GameObject* viewer = console.logViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(console.HandleDebugCMD("@LOGWIN"));
    EXPECT_EQ(console.logViewer(), viewer) << "open: nothing";
    console.HandleDebugCMD("@NOLOG");
    EXPECT_FALSE(console.logOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::LoggerKey), 0);
    EXPECT_EQ(console.logViewer(), viewer) << "an open viewer stays";
    console.HandleDebugCMD("@log");
    EXPECT_TRUE(console.logOpen());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(GameDebuger::LoggerKey), 1);
    EXPECT_EQ(console.logViewer(), viewer);
}

TEST_F(GameDebugerTest, AConsoleMadeAgainRestoresTheStoredSwitches) {
    engine::PlayerPrefs::SetInt(GameDebuger::FpsKey, 1);
    engine::PlayerPrefs::SetInt(GameDebuger::LoggerKey, 1);
    engine::PlayerPrefs::SetString(GameDebuger::CgiKey, "pre.example.com");
    GameDebuger& console = Console();
    EXPECT_TRUE(console.fpsOpen());
    EXPECT_TRUE(console.logOpen());
    EXPECT_FALSE(console.langOpen());
    EXPECT_EQ(console.CurHost(), "pre.example.com");
    EXPECT_EQ(GameDebuger::GetInstance(), &console) << "one console";
}

TEST_F(GameDebugerTest, ReviewModeTogglesAndTheAdvertArgumentKeepsItsCase) {
    GameDebuger& console = Console();
    console.HandleDebugCMD("@__ios_appstore_verify__");
    EXPECT_TRUE(Global::IsAppVerify);
    console.HandleDebugCMD("@__IOS_APPSTORE_VERIFY__");
    EXPECT_FALSE(Global::IsAppVerify);
    struct Adverts final : ISceneSubsidy, IAdvertTestScreen {
        bool IsTriggerAble(std::string_view) override { return true; }
        std::string GetSceneData(std::string_view) override { return {}; }
        void Trigger(std::string_view scene, const std::string& param, bool, std::function<void()>) override {
            calls.push_back(std::string(scene) + "/" + param);
        }
        void TryTriggerNoEnergyScene() override {}
        void ShowTestUI() override { calls.emplace_back("ShowTestUI"); }
        std::vector<std::string> calls;
    } adverts;
    Services::Provide<ISceneSubsidy>(static_cast<ISceneSubsidy&>(adverts), &adverts);
    Services::Provide<IAdvertTestScreen>(static_cast<IAdvertTestScreen&>(adverts), &adverts);
    console.HandleDebugCMD("@testad MixedCase");
    console.HandleDebugCMD("@TESTAD");
    EXPECT_EQ(adverts.calls, (std::vector<std::string>{"MixedCase/", "ShowTestUI"}));
    Services::RemoveAllFor(&adverts);
    console.HandleDebugCMD("@JSONPP");
    EXPECT_FALSE(JsonPrettyPrinter::enabled);
}

TEST_F(GameDebugerTest, TheTestCountryNeedsThePlayersDataAndLettersOnly) {
    GameDebuger& console = Console();
    Global::userData = nullptr;
    console.HandleDebugCMD("@COUNTRY US");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameDebuger::CountryKey)) << "before the player's data: nothing";
    Global::userData = user_;
    console.HandleDebugCMD("@country Br");
    EXPECT_EQ(user_->Country(), "br");
    EXPECT_EQ(engine::PlayerPrefs::GetString(GameDebuger::CountryKey), "br");
    console.HandleDebugCMD("@COUNTRY ../x");
    EXPECT_EQ(user_->Country(), "br");
    console.HandleDebugCMD("@COUNTRY");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameDebuger::CountryKey));
    EXPECT_EQ(user_->Country(), "br") << "the country set stays until the next login";
}

TEST_F(GameDebugerTest, CrashKindsReachTheReporterAndTheClientGoesOn) {
    GameDebuger& console = Console();
    for (const char* text : {"@CRASH", "@crash 0", "@crash 1", "@crash 2", "@crash 3", "@crash 4"})
        EXPECT_TRUE(console.HandleDebugCMD(text)) << text;
    EXPECT_EQ(CrashCalls(), (std::vector<std::string>{"Unhandled:test exception please ignore", "TestCrash:0",
                                                      "TestCrash:1", "TestCrash:2", "TestCrash:3"}));
}

}  // namespace
}  // namespace game::test
