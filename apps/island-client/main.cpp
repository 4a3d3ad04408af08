// The headless client: runs the game's frame loop without a screen.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <thread>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fstream>
#include <sstream>

#include "apps/island-client/Census.h"
#include "apps/island-client/EventAwaits.h"
#include "apps/island-client/FastSettle.h"
#include "apps/island-client/HelpText.h"
#include "apps/island-client/LabelWatch.h"
#include "apps/island-client/StdinDriver.h"
#include "apps/island-client/Terminal.h"
#include "client/EventPayloadText.h"
#include "client/GameController.h"
#include "client/GameSettings.h"
#include "client/NativeInterface.h"
#include "client/PlayState.h"
#include "client/ScreenNotices.h"
#include "client/StartScene.h"
#include "core/CdnFetch.h"
#include "core/Config.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/Utils.Platform.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/MainThreadQueue.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "features/attack/AttackController.h"
#include "features/attack/StealController.h"
#include "features/settings/GameDebuger.h"
#include "net/NetSettings.h"
#include "net/WebRequest.h"
#include "platform/AndroidActivity.h"
#include "platform/DeviceServicesHeadless.h"
#include "platform/StoreBillingHeadless.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "engine/ui/Text.h"
#include "ui/ReadableText.h"
#include "ui/WindowBase.h"
#include "ui/WindowManager.h"
#include "ui/WindowRegistry.h"

namespace {

std::string Usage() { return std::string(island::UsageText()) + "\n" + std::string(island::CommandsText()); }

struct Options {
    std::string dataDir = "island-data";
    std::optional<long long> frames;
    bool fast = false;
    std::string settingsFile;
    std::string caFile;
    std::string sdkLogRoot;
    std::string until;
    std::optional<double> timeout;  // game seconds; with --until 120 unless given
    bool guest = false;
    bool keepRunning = false;
    bool lenientTaps = false;
    std::string deviceId;
    std::string launchUrl;
    std::optional<std::string> chatKey;
    std::set<std::string, std::less<>> installedApps;
    island::LogLevel logLevel = island::LogLevel::Warning;
};

[[noreturn]] void Fail(const std::string& message) {
    std::fprintf(stderr, "island-client: %s\n\n%s", message.c_str(), Usage().c_str());
    std::exit(2);
}

Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) Fail(std::string(a) + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") {
            const std::string usage = Usage();
            std::fwrite(usage.data(), 1, usage.size(), stdout);
            std::exit(0);
        } else if (a == "--version") {
            std::printf("island-client %s\n", ISLAND_VERSION);
            std::exit(0);
        } else if (a == "--data-dir") {
            o.dataDir = value();
        } else if (a == "--frames") {
            std::string v = value();
            char* end = nullptr;
            long long n = std::strtoll(v.c_str(), &end, 10);
            if (v.empty() || *end || n < 0) Fail("--frames takes a whole number of at least 0");
            o.frames = n;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--settings") {
            o.settingsFile = value();
        } else if (a == "--ca-file") {
            o.caFile = value();
        } else if (a == "--sdk-log-root") {
            o.sdkLogRoot = value();
            if (!o.sdkLogRoot.starts_with("http://") && !o.sdkLogRoot.starts_with("https://"))
                Fail("--sdk-log-root takes an http or https address");
        } else if (a == "--guest") {
            o.guest = true;
        } else if (a == "--keep-running") {
            o.keepRunning = true;
        } else if (a == "--lenient-taps") {
            o.lenientTaps = true;
        } else if (a == "--until") {
            o.until = value();
            if (o.until.empty()) Fail("--until takes an event name");
            o.guest = true;
        } else if (a == "--timeout") {
            std::string v = value();
            char* end = nullptr;
            double seconds = std::strtod(v.c_str(), &end);
            if (v.empty() || *end || !(seconds > 0)) Fail("--timeout takes a number of seconds above 0");
            o.timeout = seconds;
        } else if (a == "--device-id") {
            o.deviceId = value();
            if (o.deviceId.empty()) Fail("--device-id takes a non-empty id");
        } else if (a == "--launch-url") {
            o.launchUrl = value();
            if (o.launchUrl.empty()) Fail("--launch-url takes a non-empty link");
        } else if (a == "--installed-apps") {
            std::stringstream names(value());
            for (std::string name; std::getline(names, name, ',');)
                if (!name.empty()) o.installedApps.insert(name);
        } else if (a == "--chat-key") {
            o.chatKey = value();
            if (o.chatKey->empty()) Fail("--chat-key takes a non-empty key");
        } else if (a == "--log-level") {
            const auto level = island::ParseLogLevel(value());
            if (!level) Fail("--log-level takes error, warning or debug");
            o.logLevel = *level;
        } else {
            Fail("unknown option " + std::string(a));
        }
    }
    return o;
}

// Prints the login phases as they are raised, with the time and frame since start, and
// ends the run at the --until event. The bus is cleared by every later game controller,
// so the printer subscribes again then.
class PhaseLog {
public:
    explicit PhaseLog(std::string until) : until_(std::move(until)) {
        Subscribe();
        game::GameController::OnEventBusCleared() += engine::Event<>::Listener(this, &PhaseLog::Subscribe);
    }
    ~PhaseLog() { game::GameController::OnEventBusCleared().Remove(engine::Event<>::Listener(this, &PhaseLog::Subscribe)); }
    bool reached() const { return reached_; }

private:
    static constexpr game::EventName kPhases[] = {game::EventNames::PreGameStartLoadingPhase0,
                                                  game::EventNames::PreGameStartLoadingPhase1,
                                                  game::EventNames::PreGameStartLoadingPhase2,
                                                  game::EventNames::PreGameStartLoadingPhase3,
                                                  game::EventNames::PreGameStartLoadingPhase4,
                                                  game::EventNames::GameStart};

    void Subscribe() {
        bool untilIsPhase = until_.empty();
        for (const game::EventName& name : kPhases) {
            game::EventCenter::AddListener(name, {Slot(std::string(name)), &Handler::OnPhase}, this);
            untilIsPhase = untilIsPhase || until_ == name;
        }
        const std::string logout(game::EventNames::Logout.name());
        game::EventCenter::AddListener(game::EventNames::Logout, {Slot(logout), &Handler::OnLogout}, this);
        untilIsPhase = untilIsPhase || until_ == logout;
        // Any other event named by --until is printed and ends the run the same way.
        if (!untilIsPhase) game::EventCenter::AddListener(HandlerName(until_), Listener(until_), this);
    }
    // The name as the handler keeps it (the bus holds a view of it); it comes from the
    // command line.
    const game::OwnedEventName& HandlerName(const std::string& name) { return Slot(name)->event; }
    game::EventCenter::Listener Listener(const std::string& name) {
        return game::EventCenter::Listener(Slot(name), &Handler::On);
    }
    struct Handler {
        PhaseLog* log;
        std::string name;
        game::OwnedEventName event;
        void On(const std::any&) { log->Print(name); }
        void OnPhase() { log->Print(name); }
        void OnLogout(const pb::LoginType&) { log->Print(name); }
    };
    // One handler per event name: the listener's identity is the name it prints.
    Handler* Slot(const std::string& name) {
        auto& slot = handlers_[name];
        if (!slot) slot = std::make_unique<Handler>(Handler{this, name, game::OwnedEventName::FromRuntimeText(name)});
        return slot.get();
    }
    void Print(const std::string& name) {
        char line[64];
        std::snprintf(line, sizeof line, "island-client: %8.3f s, frame %6d: ", engine::Time::realtimeSinceStartupAsDouble(),
                      engine::Time::frameCount());
        island::PrintToTerminal(line + name);
        if (!until_.empty() && name == until_) reached_ = true;
    }

    std::string until_;
    bool reached_ = false;
    std::map<std::string, std::unique_ptr<Handler>> handlers_;
};

// The other windows as they open, by name (popups and tips are ScreenNotices' lines):
// where a person would see the screen change.
class WindowOpens {
public:
    void Poll() {
        std::erase_if(seen_, [](const engine::Ref<game::UIWin>& w) { return !w || !w->gameObject().activeInHierarchy(); });
        auto* manager = game::UIManager::Instance();
        if (!manager) return;
        for (game::UIWin* win : manager->OpenWindows()) {
            if (win->winType == game::WinType::Popup || !win->gameObject().activeInHierarchy()) continue;
            if (std::any_of(seen_.begin(), seen_.end(), [&](const engine::Ref<game::UIWin>& w) { return w.get() == win; }))
                continue;
            seen_.emplace_back(win);
            island::PrintToTerminal("island-client: window " + game::WinConfig::Name(win->ID));
        }
    }

private:
    std::vector<engine::Ref<game::UIWin>> seen_;
};

std::string ReadFile(const std::string& path) {
    // A folder opens as an empty stream and would be reported as a file that is not JSON.
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) Fail(path + " is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

int main(int argc, char** argv) {
    Options options = Parse(argc, argv);
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path data = fs::absolute(options.dataDir, ec);
    fs::create_directories(data / "cache", ec);
    if (ec) {
        std::fprintf(stderr, "island-client: cannot create %s: %s\n", data.c_str(), ec.message().c_str());
        return 1;
    }
    fs::permissions(data, fs::perms::owner_all, fs::perm_options::replace, ec);
    island::TerminalLog log(data / "island-client.log", options.logLevel);
    if (!log.error().empty()) std::fprintf(stderr, "island-client: %s\n", log.error().c_str());

    engine::Application::set_persistentDataPath(data.string());
    engine::Application::set_temporaryCachePath((data / "cache").string());
    engine::Application::set_version(ISLAND_VERSION);
    // The packed content sits beside the program.
    engine::Application::set_streamingAssetsPath((fs::path(argv[0]).parent_path() / "StreamingAssets").string());
    // The phone store's billing answers as the store library would; a purchase left
    // unconsumed is offered again at the next start, as the store does.
    {
        auto billing = std::make_shared<platform::StoreBillingHeadless>();
        billing->SetStateFile((data / "store-billing.json").string());
        // The store's prices for the catalogue's products, shipped beside the bundles.
        std::string why;
        if (!billing->LoadPrices(engine::Application::streamingAssetsPath() + "/StorePrices.json", &why))
            std::fprintf(stderr, "island-client: the store knows no prices: %s\n", why.c_str());
        platform::StoreBillingHeadless::Install(std::move(billing));
    }
    // Before anything asks for it: the login sends the stored id.
    if (!options.deviceId.empty()) game::NativeInterface::SaveDeviceIdentifier(options.deviceId);
    if (options.chatKey) game::Config::XOR_KEY_FOR_IM = *options.chatKey;
    if (!options.launchUrl.empty()) {
        // The link the app was opened with, as the activity hands it out.
        auto activity = std::make_shared<platform::AndroidActivityHeadless>();
        activity->SetAnswer("getLaunchUrlData", options.launchUrl);
        platform::AndroidActivityHeadless::SetCurrent(std::move(activity));
    }
    if (!options.installedApps.empty()) {
        game::Utils::NativeServices services;
        services.installedApps = std::make_shared<platform::InstalledAppsHeadless>(options.installedApps);
        game::Utils::BindNativeServices(std::move(services));
    }
    if (options.guest) {
        // The login's automatic sign-in reads this preference (LoginType Guest = 0).
        engine::PlayerPrefs::SetInt("AutoLoginType", 0);
        engine::PlayerPrefs::Save();
    }
    if (!options.caFile.empty()) {
        // Checked now: a missing file would otherwise show only as the first request's
        // TLS failure.
        std::ifstream ca(options.caFile);
        if (!ca || !fs::is_regular_file(options.caFile, ec)) Fail("--ca-file: cannot read " + options.caFile);
        game::NetSettings::CaInfo = fs::absolute(options.caFile).string();
    }
    if (!options.sdkLogRoot.empty()) pivotra::PivotraCoreConfig::set_CGI_ROOT(options.sdkLogRoot);
    if (!options.settingsFile.empty()) {
        try {
            game::GameSettings::SetInstance(game::GameSettings::FromJson(ReadFile(options.settingsFile)));
        } catch (const std::exception& e) {
            Fail(options.settingsFile + ": " + e.what());
        }
    } else {
        // The packaged settings, read now so that a bad file stops the start with its key.
        try {
            (void)game::GameSettings::Instance();
        } catch (const std::invalid_argument& e) {
            Fail(e.what());
        }
    }

    int exitCode = 0;
    {
        engine::Engine::Options engineOptions;
        engineOptions.mode = options.fast ? engine::Engine::Mode::Fast : engine::Engine::Mode::Real;
        engine::Engine engine(engineOptions);
        island::SetWindowsDump([] {
            auto* windows = game::UIManager::Instance();
            return windows ? windows->DumpOpenWindows() : std::string("no window manager");
        });
        island::SetLabelReader([](const engine::ui::Text& label) { return game::ReadableText(label); });
        island::SetStateDump([] { return game::PlayStateLine(); });
        island::SetCensusDump([] { return island::CensusText(); });
        island::SetConsoleRunner([](const std::string& text) { return game::GameDebuger::ExcuteCommand(text); });
        island::EventAwaits awaits(&game::EventPayloadText::Of);
        island::SetEventAwaiter([&awaits](const std::string& event, const std::optional<std::string>& payload,
                                          island::EventAwaits::Raised raised) -> std::function<void()> {
            const long long id = awaits.Await(event, payload, std::move(raised));
            return [&awaits, event, id] { awaits.Cancel(event, id); };
        });
        island::OnceASignIn once(&game::EventPayloadText::Of);
        island::SetEarlierRaiseFinder(
            [&once](const std::string& event, const std::optional<std::string>& payload) -> std::optional<island::EarlierRaise> {
                const auto raise = once.Raised(event, payload);
                if (!raise) return std::nullopt;
                return island::EarlierRaise{raise->frame, raise->seen};
            });
        island::SetLenientTaps(options.lenientTaps);
        game::EventPayloadText::RegisterEnum<game::StealStatus>(&game::StealStatusName);
        game::EventPayloadText::RegisterEnum<game::AttackStatus>(&game::AttackStatusName);
        // With --until the run ends at its event, whatever the input did.
        island::StdinDriver driver(std::cin, {.keepRunning = options.keepRunning || !options.until.empty(),
                                              .tellQueued = ::isatty(STDIN_FILENO) == 1});
        engine.AddSettler([&driver] { driver.HoldFrameForReadyInput(); });
        engine::Console::Log("island-client " + std::string(ISLAND_VERSION) + " started");
        if (options.fast) {
            island::FastSettle settle(
                [] {
                    // The two number their transfers apart: the top bit keeps them apart here.
                    std::vector<std::uint64_t> ids = game::WebRequest::InFlightIds();
                    for (std::uint64_t id : game::CdnFetch::InFlightIds()) ids.push_back(id | (1ULL << 63));
                    return ids;
                },
                [](const island::FastSettle::Count& pending, std::chrono::milliseconds budget) {
                    const auto deadline = std::chrono::steady_clock::now() + budget;
                    while (pending() > 0 && std::chrono::steady_clock::now() < deadline)
                        std::this_thread::sleep_for(std::chrono::milliseconds(1));
                });
            engine.AddSettler([settle]() mutable { settle(); });
        }
        PhaseLog phases(options.until);
        // Tips and popups are all a person would see of many failures: print them.
        game::ScreenNotices notices([](const std::string& line) { island::PrintToTerminal("island-client: " + line); });
        WindowOpens windowOpens;
        island::LabelWatch labels;
        engine.AddSettler([&notices, &windowOpens, &labels] {
            notices.Poll();
            windowOpens.Poll();
            labels.Poll();
        });
        game::StartScene::RegisterStartup();
        game::GameController::RegisterScenes();
        engine::SceneManager::LoadScene(0);
        std::int64_t frames = 0;
        bool timedOut = false;
        if (options.until.empty() && !options.timeout) {
            frames = engine.Run(options.frames.value_or(-1));
        } else if (options.until.empty()) {
            // A scripted run that ends with "quit": one that never gets there ends too (a
            // rest with nothing due ends at the time limit as well).
            engine.SetRestLimit(*options.timeout);
            const long long limit = options.frames.value_or(-1);
            while (!engine::Application::IsQuitRequested() && (limit < 0 || frames < limit) &&
                   engine::Time::unscaledTimeAsDouble() < *options.timeout) {
                frames += engine.Run(1);
            }
            timedOut = !engine::Application::IsQuitRequested() && (limit < 0 || frames < limit);
        } else {
            // Frame by frame, so a run that never reaches the event ends too.
            engine.SetRestLimit(options.timeout.value_or(120));
            const long long limit = options.frames.value_or(-1);
            while (!engine::Application::IsQuitRequested() && !phases.reached() && (limit < 0 || frames < limit) &&
                   engine::Time::unscaledTimeAsDouble() < options.timeout.value_or(120)) {
                frames += engine.Run(1);
            }
            if (phases.reached()) {
                // What the event started (the downloads right after "GameStart") finishes
                // before the run ends: a few frames for it to begin, then until nothing is in
                // flight, within ten seconds of game time.
                const double drainEnd = engine::Time::unscaledTimeAsDouble() + 10.0;
                engine.SetRestLimit(drainEnd);
                for (int settle = 0; !engine::Application::IsQuitRequested() &&
                                     engine::Time::unscaledTimeAsDouble() < drainEnd &&
                                     (settle < 30 || game::WebRequest::InFlight() + game::CdnFetch::InFlight() > 0);
                     ++settle) {
                    frames += engine.Run(1);
                }
                if (!engine::Application::IsQuitRequested()) engine::Application::Quit(0);
            }
        }
        engine::Console::Log("stopped after " + std::to_string(frames) + " frames");
        if (const std::string balances = game::BalancesLine(); !balances.empty())
            engine::Console::Log("balances: " + balances);
        // A run that ends without a quit still ends the SDK's background work.
        pivotra::PivotraContext::Shutdown();
        // The SDK's background loops, cancelled by the shutdown, end through hops to this
        // thread: run those hops until the queue stays quiet (within half a second), so no
        // loop is left suspended, holding what it owns, when the process ends.
        const auto settleEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        for (int quiet = 0; quiet < 20 && std::chrono::steady_clock::now() < settleEnd;) {
            quiet = engine::MainThreadQueue::Main().Drain() == 0 ? quiet + 1 : 0;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (engine::Application::IsQuitRequested()) exitCode = engine::Application::quitExitCode();
        if (timedOut) {
            std::fprintf(stderr, "island-client: no quit within %g seconds\n", *options.timeout);
            exitCode = 1;
        }
        if (!options.until.empty() && !phases.reached()) {
            std::fprintf(stderr, "island-client: %s was not raised\n", options.until.c_str());
            exitCode = 1;
        }
    }
    engine::PlayerPrefs::Close();
    return exitCode;
}
