#pragma once
// One client of the game against the devserver program on loopback, booted to
// "GameStart", shared by the benchmarks that measure a client after start-up.

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <curl/curl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/Config.h"
#include "client/GameController.h"
#include "client/GameSettings.h"
#include "client/NativeInterface.h"
#include "client/StartScene.h"
#include "core/CdnFetch.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "net/NetSettings.h"
#include "net/WebRequest.h"
#include "platform/StoreBillingHeadless.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraContext.h"

extern char** environ;

namespace bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The devserver program with its fixture folder, stopped at exit; given a world's name,
// started in the fixture world content/devserver/worlds/NAME.json. A world the devserver
// refuses stops it before it writes devserver.env, so ok() is false.
class DevServer {
public:
    explicit DevServer(const std::string& world = {}) {
        state_ = fs::temp_directory_path() / ("bench-boot-" + std::to_string(::getpid()));
        fs::create_directories(state_);
        std::string program = ISLAND_DEVSERVER_PROGRAM, root = ISLAND_DEVSERVER_ROOT, state = state_.string();
        std::string worldFile = world.empty() ? std::string() : (fs::path(ISLAND_WORLDS_DIR) / (world + ".json")).string();
        std::vector<char*> argv = {program.data(), const_cast<char*>("--root"), root.data(),
                                   const_cast<char*>("--state"), state.data()};
        if (!world.empty()) {
            argv.push_back(const_cast<char*>("--world"));
            argv.push_back(worldFile.data());
        }
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        for (int i = 0; i < 200 && pid_ > 0 && !fs::exists(state_ / "devserver.env"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream env(state_ / "devserver.env");
        for (std::string line; std::getline(env, line);) {
            auto eq = line.find('=');
            if (eq != std::string::npos) values_[line.substr(0, eq)] = line.substr(eq + 1);
        }
    }
    ~DevServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ec;
        fs::remove_all(state_, ec);
    }
    bool ok() const { return values_.count("tls_port") != 0; }
    std::string operator[](const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? std::string() : it->second;
    }
    const fs::path& state() const { return state_; }

    // A control request ("/dev/...") over the plain port; true on a 2xx answer.
    bool Post(const std::string& path, const std::string& body) const { return Control(path, &body).has_value(); }
    // A control page's body; nothing unless answered 2xx.
    std::optional<std::string> Get(const std::string& path) const { return Control(path, nullptr); }

private:
    std::optional<std::string> Control(const std::string& path, const std::string* body) const {
        CURL* curl = curl_easy_init();
        if (!curl) return std::nullopt;
        const std::string url = "http://127.0.0.1:" + (*this)["port"] + path;
        std::string reply;
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        if (body) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, 10L);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &reply);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, +[](char* data, size_t size, size_t n, void* out) {
            static_cast<std::string*>(out)->append(data, size * n);
            return size * n;
        });
        long status = 0;
        const bool sent = curl_easy_perform(curl) == CURLE_OK &&
                          curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) == CURLE_OK;
        curl_easy_cleanup(curl);
        if (!sent || status < 200 || status >= 300) return std::nullopt;
        return reply;
    }

    pid_t pid_ = -1;
    fs::path state_;
    std::map<std::string, std::string> values_;
};

struct Listener {
    bool started = false;
    void On() { started = true; }
};

// One client for the process: the boot runs once, the idle frames follow it.
struct Client {
    // The devserver's fixture world (empty: its defaults) and the player the client signs
    // in as (0: the devserver's first guest).
    std::string world;
    std::int64_t player = 0;
    std::unique_ptr<DevServer> server;
    std::unique_ptr<engine::Engine> engine;
    Listener gameStart;
    bool booted = false;
    double bootSeconds = 0;
    std::int64_t bootFrames = 0;
    // Of bootSeconds, the time the settle waited for replies between frames.
    double settleSeconds = 0;
    // Error lines logged from the start scene to "GameStart" (the game's log and the
    // engine's), and the first of them.
    int bootErrors = 0;
    std::string firstError;

    // Fast mode runs on the virtual clock without sleeping; real mode paces frames as the
    // game does, for measuring what a client at rest costs the machine.
    void Boot(engine::Engine::Mode mode = engine::Engine::Mode::Fast) {
        server = std::make_unique<DevServer>(world);
        if (!server->ok()) return;
        const fs::path data = server->state() / "data";
        fs::create_directories(data / "cache");
        engine::Console::SetStderrEnabled(false);
        engine::Application::set_persistentDataPath(data.string());
        engine::Application::set_temporaryCachePath((data / "cache").string());
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
        if (player > 0) {
            // The guest login signs in by the device id: tie this one to the player.
            const std::string device = "bench-boot";
            game::NativeInterface::SaveDeviceIdentifier(device);
            if (!server->Post("/dev/login", R"({"device": ")" + device + R"(", "uid": )" + std::to_string(player) + "}"))
                return;
        }
        // The store's billing answers the shop's setup as it does in the client program.
        platform::StoreBillingHeadless::Install(std::make_shared<platform::StoreBillingHeadless>());
        game::NetSettings::CaInfo = (*server)["ca_file"];
        // The chat's scrambling key, as a local run of the client program gives it.
        game::Config::XOR_KEY_FOR_IM = "headless-runs-test-key-0123456";
        game::GameSettings::SetInstance(game::GameSettings::FromJson(
            R"({"packType": "Wg", "versionCode": 1, "platform": "Marrowby", "hosts": {"wg": "127.0.0.1:)" +
            (*server)["tls_port"] + R"(", "cgiPath": ")" + (*server)["cgi_path"] + R"("}})"));

        engine::Engine::Options options;
        options.mode = mode;
        engine = std::make_unique<engine::Engine>(options);
        // The settle polls every 20 µs: at 200 µs a reply waited for the next poll long
        // enough to be a fifth of the boot's waits.
        if (mode == engine::Engine::Mode::Fast)
            engine->AddSettler([this] {
                const auto begun = Clock::now();
                const auto deadline = begun + std::chrono::seconds(2);
                while (game::WebRequest::InFlight() + game::CdnFetch::InFlight() > 0 && Clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::microseconds(20));
                if (!booted) settleSeconds += std::chrono::duration<double>(Clock::now() - begun).count();
            });
        engine::PlayerPrefs::SetInt("AutoLoginType", 0);  // a guest, without the buttons
        game::StartScene::RegisterStartup();
        game::GameController::RegisterScenes();
        game::EventCenter::AddListener(game::EventNames::GameStart, {&gameStart, &Listener::On}, &gameStart);

        errors = std::make_shared<ErrorLines>();
        pivotra::KTLogger::AddLoggerOutput(errors);
        engine::Console::messageReceived.Add({this, &Client::OnEngineLog});

        const auto start = Clock::now();
        engine::SceneManager::LoadScene(0);
        const auto giveUp = start + std::chrono::minutes(2);
        while (!gameStart.started && bootFrames < 20000 && Clock::now() < giveUp) bootFrames += engine->Run(1);
        bootSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        booted = gameStart.started;
        errors->Stop();
        bootErrors += errors->count;
        if (firstError.empty()) firstError = errors->first;
    }

private:
    // The game's log lines at error level, counted until Stop.
    struct ErrorLines : pivotra::IKTLoggerOutput {
        std::mutex mutex;
        bool stopped = false;
        int count = 0;
        std::string first;
        void Log(pivotra::KTLogLevel level, std::string_view message) override {
            if (level != pivotra::KTLogLevel::ERROR) return;
            std::lock_guard lock(mutex);
            if (stopped) return;
            if (count++ == 0) first = message.substr(0, 300);
        }
        void Stop() {
            std::lock_guard lock(mutex);
            stopped = true;
        }
    };
    std::shared_ptr<ErrorLines> errors;

    void OnEngineLog(std::string_view message, const engine::StackTrace&, engine::LogType type) {
        if (booted || (type != engine::LogType::Error && type != engine::LogType::Exception)) return;
        if (bootErrors++ == 0) firstError = message.substr(0, 300);
    }

public:
    // As the client program ends: the SDK's background work first, then the engine before
    // the process-wide services it calls while it shuts down, and the preferences before
    // the server's folder, which holds their file, is removed.
    void Shutdown() {
        pivotra::PivotraContext::Shutdown();
        engine.reset();
        engine::PlayerPrefs::Close();
        server.reset();
    }
};


}  // namespace bench
