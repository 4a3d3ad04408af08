#include "client/tests/census/CensusClient.h"

#include "client/NativeInterface.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fstream>

#include <re2/re2.h>
#include <thread>

#include "client/GameController.h"
#include "core/Config.h"
#include "core/DynamicConfig.h"
#include <fcntl.h>
#include "core/EventNames.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "platform/StoreBillingHeadless.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/shop/QuickBuyProp.h"
#include "screens/social/UIMyFriends.h"
#include "ui/WindowManager.h"
#include "sdk/core/PivotraCoreConfig.h"

extern char** environ;

namespace game::test {

namespace {

std::size_t InFlightNow() { return WebRequest::InFlight() + CdnFetch::InFlight(); }

// Before each frame, as the fast client's: virtual time must not run ahead of a loopback
// reply on its way. Transfers that stay in flight through a whole wait are taken as held
// (a long poll), so later frames wait only for new ones.
class FastSettle {
public:
    void operator()() {
        const std::size_t now = InFlightNow();
        if (now == 0) {
            held_ = 0;
            return;
        }
        if (now <= held_) {
            held_ = now;
            return;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (InFlightNow() > held_ && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        held_ = InFlightNow();
    }

private:
    std::size_t held_ = 0;
};

std::map<std::string, std::string> ReadEnv(const fs::path& file) {
    std::map<std::string, std::string> values;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (auto eq = line.find('='); eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
    return values;
}

}  // namespace

fs::path CensusClient::SourceRoot() { return fs::path(CLIENT_FIXTURE_DIR) / "../../.."; }

fs::path CensusClient::BuildRoot() {
    // The binary lies in <build>/client/.
    return fs::canonical("/proc/self/exe").parent_path().parent_path();
}

void CensusClient::SetUp() {
    symKey_ = NetSettings::SymKey;
    LoginTest::SetUp();
    NetSettings::SymKey = symKey_;
    engine::Console::messageReceived += decltype(engine::Console::messageReceived)::Listener(this, &CensusClient::OnConsole);
    // Windows are made by code and copied as the game copies them: a copy leaving a part
    // out is the copy test's concern, not the census's.
    AllowIncompleteCopies();
    ASSERT_NO_FATAL_FAILURE(StartDevserver(world_));
    ASSERT_NO_FATAL_FAILURE(SignIn());
}

void CensusClient::TearDown() {
    engine::Console::messageReceived -= decltype(engine::Console::messageReceived)::Listener(this, &CensusClient::OnConsole);
    if (server_pid_ > 0) {
        const std::string report = LogCheck();
        EXPECT_EQ(report, "") << report;
    }
    if (settle_ >= 0) engine().RemoveSettler(settle_);
    for (engine::GameObject* go : engine::GameObject::Roots())
        if (go->GetComponent<GameController>()) engine::Destroy(go);
    engine().RunFrame();
    GameController::OnEventBusCleared().Remove(engine::Event<>::Listener(this, &CensusClient::SubscribeStart));
    LoginTest::TearDown();
    if (server_pid_ > 0) {
        kill(server_pid_, SIGTERM);
        int status = 0;
        waitpid(server_pid_, &status, 0);
    }
}

void CensusClient::StartDevserver(const std::string& world) {
    const fs::path build = BuildRoot();
    const fs::path program = build / "tools/devserver/devserver";
    ASSERT_TRUE(fs::exists(program)) << program << ": build devserver_program";
    ASSERT_TRUE(fs::exists(build / "content/devserver")) << "build devserver_content";
    state_ = root_ / "devserver";
    fs::create_directories(state_);
    std::vector<std::string> args = {program.string(), "--root", (build / "content/devserver").string(), "--state",
                                     state_.string()};
    if (!world.empty())
        args.insert(args.end(), {"--world", (SourceRoot() / "content/devserver/worlds" / (world + ".json")).string()});
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, (state_ / "port").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&files, 2, (state_ / "devserver.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int spawned = posix_spawn(&server_pid_, program.c_str(), &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    ASSERT_EQ(spawned, 0) << "cannot start " << program;
    // The state file appears once the server listens (the program's own start, in real time).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(state_ / "devserver.env") || fs::file_size(state_ / "devserver.env") == 0) {
        int status = 0;
        if (waitpid(server_pid_, &status, WNOHANG) == server_pid_) {
            server_pid_ = -1;
            std::ifstream log(state_ / "devserver.log");
            FAIL() << "the devserver ended: " << std::string(std::istreambuf_iterator<char>(log), {});
        }
        ASSERT_LT(std::chrono::steady_clock::now(), end) << "the devserver did not start";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void CensusClient::SignIn() {
    const fs::path build = BuildRoot();
    auto env = ReadEnv(state_ / "devserver.env");
    engine::Application::set_streamingAssetsPath((build / "apps/island-client/StreamingAssets").string());
    engine::Application::set_version("1.0.0");
    // The store answers the shipped price list, as the running client's does: the offers
    // that wait for the store's own price show it.
    auto billing = std::make_shared<platform::StoreBillingHeadless>();
    std::string why;
    ASSERT_TRUE(billing->LoadPrices(engine::Application::streamingAssetsPath() + "/StorePrices.json", &why)) << why;
    platform::StoreBillingHeadless::Install(std::move(billing));
    // As scripts/run sets the client up: its report address and its chat key.
    const json settings = {{"packType", "Wg"},
                           {"versionCode", 1},
                           {"platform", "Marrowby"},
                           {"hosts", {{"wg", "127.0.0.1:" + env["tls_port"]}, {"cgiPath", env["cgi_path"]}}},
                           {"reportHosts", {{"wg", "https://127.0.0.1:" + env["tls_port"] + "/report"}}}};
    Config::XOR_KEY_FOR_IM = "headless-runs-test-key-0123456";
    GameSettings::SetInstance(GameSettings::FromJson(settings.dump()));
    NetSettings::CaInfo = env["ca_file"];
    pivotra::PivotraCoreConfig::set_CGI_ROOT(env["logsrv_root"]);
    // The census world ties this device to Ada, whose state it holds.
    if (world_ == "census") NativeInterface::SaveDeviceIdentifier("census-ada");
    engine::PlayerPrefs::SetInt(LoginMgr::AutoLoginTypeKey, 0);
    engine::PlayerPrefs::Save();

    settle_ = engine().AddSettler(FastSettle{});
    SubscribeStart();
    GameController::OnEventBusCleared() += engine::Event<>::Listener(this, &CensusClient::SubscribeStart);
    StartScene::RegisterStartup();
    GameController::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    ASSERT_TRUE(RunFramesUntil([this] { return started_; }, 20000)) << "no GameStart";
    // The start-up's own windows and downloads run out.
    engine().RunFor(5.0);
    // The census world's cash-out event reads its tables a random 1 to 5 s after it
    // starts, one a frame; its windows opened before that would show no bank or operator.
    if (world_ == "census") {
        ASSERT_TRUE(RunFramesUntil(
            [] {
                const auto* cashout = cashout::EarningOnlineMgr::Instance();
                return !cashout || cashout->IsEarningCfgBack;
            },
            20000))
            << "the cash-out event's tables never came";
    }
    startLines_ = logLines_.size();
}

void CensusClient::SubscribeStart() {
    EventCenter::AddListener(EventNames::GameStart, {this, &CensusClient::OnGameStart}, this);
}

bool CensusClient::RunFramesUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) engine().RunFrame();
    return done();
}

void CensusClient::ClosePopups(WinID keep) {
    UIManager& windows = *UIManager::Instance();
    const auto others = [&] {
        int n = 0;
        for (UIWin* win : windows.OpenWindows())
            if (win && win->winType == WinType::Popup && win->ID != keep) ++n;
        return n;
    };
    for (int round = 0; round < 30; ++round) {
        if (HideOverlays()) engine().RunFrames(10);
        if (others() == 0) {
            engine().RunFor(1.0);
            if (others() == 0) return;
        }
        windows.CloseAllWinNotBottom(keep);
        engine().RunFrames(10);
    }
}

bool CensusClient::HideOverlays() {
    bool hid = false;
    if (QuickBuyProp::Active()) {
        QuickBuyProp::Hide();
        hid = true;
    }
    if (UIMyFriends* friends = UIMyFriends::Existing(); friends && friends->gameObject().activeInHierarchy()) {
        UIMyFriends::Hide(true);
        hid = true;
    }
    // The puzzle board a card's jump brings up is a screen of its own, not a window of the
    // registry: a player closes it before pressing what lies under it.
    if (puzzle::UIPuzzle* board = puzzle::UIPuzzle::Instance(); board && board->gameObject().activeInHierarchy()) {
        board->Hide();
        hid = true;
    }
    return hid;
}

std::string CensusClient::LogCheck() {
    const fs::path client = root_ / "census-log";
    fs::create_directories(client);
    {
        std::ofstream log(client / "island-client.log");
        for (std::size_t i = 0; i < startLines_ && i < logLines_.size(); ++i) log << logLines_[i] << '\n';
    }
    const fs::path report = client / "report.txt";
    const std::string script = (SourceRoot() / "scripts/lib/log-check.sh").string();
    const std::vector<std::string> args = {"/bin/bash", "-c", "source \"$1\" && log_check_report census \"$2\" \"$3\"",
                                           "log-check", script, (client / "island-client.log").string(),
                                           (state_ / "devserver.log").string()};
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 2, report.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) return "cannot run the log check";
    int status = 0;
    waitpid(pid, &status, 0);
    std::ifstream in(report);
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return "";
    return text.empty() ? "the log check failed" : text;
}

void CensusClient::OnConsole(std::string_view text, const engine::StackTrace&, engine::LogType type) {
    // The first line, as the log file's check reads it (a stack trace follows on its own lines).
    if (type != engine::LogType::Log)
        logLines_.push_back(std::string("[") + engine::ToString(type) + "] " + std::string(text.substr(0, text.find('\n'))));
    if (type == engine::LogType::Error || type == engine::LogType::Exception || type == engine::LogType::Assert)
        errorLines_.emplace_back(text);
    // The lookup's own line once both the server's pack and the packed texts lacked the key.
    static constexpr std::string_view kMissed = "[Language] The key \"";
    if (const std::size_t at = text.find(kMissed); at != std::string_view::npos) {
        const std::string_view key = text.substr(at + kMissed.size());
        if (const std::size_t end = key.find('"'); end != std::string_view::npos)
            textMisses_.push_back("[Language] not value found, key=" + std::string(key.substr(0, end)));
    }
}

std::string CensusClient::GapLine(std::string line) {
    static const RE2 row(R"(/InnerList/\d+/)");
    RE2::GlobalReplace(&line, row, "/InnerList/*/");
    return line;
}

std::set<std::string> CensusClient::KnownContentGaps() {
    std::set<std::string> known;
    std::ifstream in(SourceRoot() / "scripts/lib/content-gaps.known");
    for (std::string line; std::getline(in, line);)
        if (!line.starts_with('#'))
            if (const std::size_t bar = line.find(" | "); bar != std::string::npos) known.insert(line.substr(0, bar));
    return known;
}

}  // namespace game::test
