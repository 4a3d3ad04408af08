// The client's start-up against the devserver on loopback, in fast mode (virtual clock,
// no sleeping): wall time and frames from the start scene to "GameStart", then the cost
// of one idle frame after it, of a frame on the wheel page at rest, during a spin, while
// three rewards of 45 models each fly to the coin counter, and with the world map open on
// three theme bands (mean and 99th percentile over the measured frames).
//
//   build-release/bench/boot

#include <benchmark/benchmark.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "client/GameController.h"
#include "client/GameSettings.h"
#include "client/StartScene.h"
#include "core/CdnFetch.h"
#include "core/CoroutineProxy.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "screens/reward/RewardCollectEffect.h"
#include "features/reward/RewardDetailData.h"
#include "features/slot/SlotMgr.h"
#include "net/NetSettings.h"
#include "net/WebRequest.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "screens/map/UIMapAerialViewResouceManager.h"
#include "state/GameCamera.h"
#include "state/Global.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The devserver program with its fixture folder, stopped at exit.
class DevServer {
public:
    DevServer() {
        state_ = fs::temp_directory_path() / ("bench-boot-" + std::to_string(::getpid()));
        fs::create_directories(state_);
        std::string program = ISLAND_DEVSERVER_PROGRAM, root = ISLAND_DEVSERVER_ROOT, state = state_.string();
        std::vector<char*> argv = {program.data(), const_cast<char*>("--root"), root.data(),
                                   const_cast<char*>("--state"), state.data(), nullptr};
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

private:
    pid_t pid_ = -1;
    fs::path state_;
    std::map<std::string, std::string> values_;
};

struct Listener {
    bool started = false;
    void On(const std::any&) { started = true; }
};

// One client for the process: the boot runs once, the idle frames follow it.
struct Client {
    std::unique_ptr<DevServer> server;
    std::unique_ptr<engine::Engine> engine;
    Listener gameStart;
    bool booted = false;
    double bootSeconds = 0;
    std::int64_t bootFrames = 0;

    void Boot() {
        server = std::make_unique<DevServer>();
        if (!server->ok()) return;
        const fs::path data = server->state() / "data";
        fs::create_directories(data / "cache");
        engine::Console::SetStderrEnabled(false);
        engine::Application::set_persistentDataPath(data.string());
        engine::Application::set_temporaryCachePath((data / "cache").string());
        engine::Application::set_streamingAssetsPath(ISLAND_PACKED_DIR);
        game::NetSettings::CaInfo = (*server)["ca_file"];
        game::GameSettings::SetInstance(game::GameSettings::FromJson(
            R"({"packType": "Wg", "versionCode": 1, "platform": "Marrowby", "hosts": {"wg": "127.0.0.1:)" +
            (*server)["tls_port"] + R"(", "cgiPath": ")" + (*server)["cgi_path"] + R"("}})"));

        engine::Engine::Options options;
        options.mode = engine::Engine::Mode::Fast;
        engine = std::make_unique<engine::Engine>(options);
        engine->AddSettler([] {
            const auto deadline = Clock::now() + std::chrono::seconds(2);
            while (game::WebRequest::InFlight() + game::CdnFetch::InFlight() > 0 && Clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
        engine::PlayerPrefs::SetInt("AutoLoginType", 0);  // a guest, without the buttons
        game::StartScene::RegisterStartup();
        game::GameController::RegisterScenes();
        game::EventCenter::AddListener(game::EventNames::GameStart,
                                       game::EventCenter::Listener(&gameStart, &Listener::On), &gameStart);

        const auto start = Clock::now();
        engine::SceneManager::LoadScene(0);
        while (!gameStart.started && bootFrames < 20000) bootFrames += engine->Run(1);
        bootSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        booted = gameStart.started;
    }
};

Client& TheClient() {
    static Client client;
    return client;
}

void BM_BootToGameStart(benchmark::State& state) {
    Client& client = TheClient();
    for (auto _ : state) {
        if (!client.engine) client.Boot();
    }
    if (!client.booted) {
        state.SkipWithError("GameStart was not raised (is the devserver built?)");
        return;
    }
    state.counters["wall_ms"] = client.bootSeconds * 1000;
    state.counters["frames"] = static_cast<double>(client.bootFrames);
}
BENCHMARK(BM_BootToGameStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IdleFrameAfterGameStart(benchmark::State& state) {
    Client& client = TheClient();
    if (!client.booted) {
        state.SkipWithError("no client at GameStart");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        client.engine->RunFrame();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}
BENCHMARK(BM_IdleFrameAfterGameStart)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Mean and 99th percentile of the frame times, in microseconds.
void FrameCounters(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["mean_us"] = std::accumulate(micros.begin(), micros.end(), 0.0) / static_cast<double>(micros.size());
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

bool AtRest() {
    game::slot::SlotMgr* slot = game::slot::SlotMgr::Instance();
    const game::GameCamera* camera = game::Global::Camera();
    return slot && !slot->IsPlaying() && camera && !camera->IsPlaying();
}

// Runs frames until the wheel and the camera are at rest (at most `limit`).
bool RunUntilAtRest(Client& client, int limit = 20000) {
    for (int i = 0; i < limit && !AtRest(); ++i) client.engine->RunFrame();
    return AtRest();
}

double TimedFrame(Client& client) {
    const auto t0 = Clock::now();
    client.engine->RunFrame();
    return std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
}

void BM_WheelPageAtRest(benchmark::State& state) {
    Client& client = TheClient();
    if (!client.booted || !RunUntilAtRest(client)) {
        state.SkipWithError("no client at rest on the wheel page");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) micros.push_back(TimedFrame(client));
    FrameCounters(state, std::move(micros));
}
BENCHMARK(BM_WheelPageAtRest)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// Every frame from the spin's start until the wheel is at rest again, over a few spins
// (the devserver's built-in replies: coins, energy, a shield).
void BM_FrameDuringASpin(benchmark::State& state) {
    Client& client = TheClient();
    if (!client.booted || !RunUntilAtRest(client)) {
        state.SkipWithError("no client at rest on the wheel page");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) {
        game::slot::SlotMgr* slot = game::slot::SlotMgr::Instance();
        if (!slot || !slot->PlaySlot()) {
            state.SkipWithError("the spin was refused");
            return;
        }
        for (int i = 0; i < 20000 && !AtRest(); ++i) micros.push_back(TimedFrame(client));
    }
    FrameCounters(state, std::move(micros));
}
BENCHMARK(BM_FrameDuringASpin)->Iterations(3)->Unit(benchmark::kMillisecond);

// Every frame from the launch of three coin rewards (45 models each, the default
// handler's count) until the last model has landed, a few times over.
void BM_FrameWhileThreeRewardsFly(benchmark::State& state) {
    Client& client = TheClient();
    if (!client.booted || !RunUntilAtRest(client)) {
        state.SkipWithError("no client at rest on the wheel page");
        return;
    }
    const auto flying = [] {
        const game::RewardCollectEffect* root = game::RewardCollectEffect::Current();
        return root ? root->EffectCount() : 0;
    };
    std::vector<double> micros;
    for (auto _ : state) {
        for (int i = 0; i < 3; ++i) {
            auto reward = std::make_shared<game::RewardDetailData>();
            reward->propertyItem = {"money", 0};
            reward->minNum = reward->maxNum = 100;
            auto handler = std::make_shared<game::RewardCollectEffect::PropertyHandler>(reward);
            game::CoroutineProxy::Start(game::RewardCollectEffect::Play(reward, handler));
        }
        // The effect root and the models load first: those frames are timed too.
        int frames = 0;
        for (; frames < 600 && flying() == 0; ++frames) micros.push_back(TimedFrame(client));
        if (flying() == 0) {
            state.SkipWithError("no reward flew (no coin target registered?)");
            return;
        }
        for (; frames < 20000 && flying() > 0; ++frames) micros.push_back(TimedFrame(client));
    }
    FrameCounters(state, std::move(micros));
}
BENCHMARK(BM_FrameWhileThreeRewardsFly)->Iterations(3)->Unit(benchmark::kMillisecond);

// The world map opened and swiped to its second theme band, so bands 1 to 3 are loaded
// (the third from the CDN); then frames with the map at rest on it.
void BM_FrameWithTheWorldMapOnThreeBands(benchmark::State& state) {
    using game::map::UIMapAerialViewNew;
    Client& client = TheClient();
    if (!client.booted || !RunUntilAtRest(client)) {
        state.SkipWithError("no client at rest on the wheel page");
        return;
    }
    const auto run = [&client](int limit, auto done) {
        for (int i = 0; i < limit && !done(); ++i) client.engine->RunFrame();
        return done();
    };
    game::CoroutineProxy::Start(UIMapAerialViewNew::Show());
    if (!run(20000, [] { return UIMapAerialViewNew::Instance() && UIMapAerialViewNew::Instance()->loadComplete(); })) {
        state.SkipWithError("the world map did not open");
        return;
    }
    UIMapAerialViewNew::Instance()->OnSwipeComplete(true);
    const bool onThree = run(20000, [] {
        const UIMapAerialViewNew* map = UIMapAerialViewNew::Instance();
        return map && !map->isSwitchTheme() && map->CurrentShowScene() == 2 && map->resources() &&
               map->resources()->IsThemeLoaded(1) && map->resources()->IsThemeLoaded(2) &&
               map->resources()->IsThemeLoaded(3);
    });
    if (!onThree) {
        state.SkipWithError("the world map did not load its three bands");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) micros.push_back(TimedFrame(client));
    FrameCounters(state, std::move(micros));
    if (UIMapAerialViewNew* map = UIMapAerialViewNew::Instance()) map->OnButtonGoBackClick();
    run(20000, [] { return UIMapAerialViewNew::Instance() == nullptr; });
}
BENCHMARK(BM_FrameWithTheWorldMapOnThreeBands)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The engine goes before the process-wide services it calls while it shuts down.
    TheClient().engine.reset();
    TheClient().server.reset();
    engine::PlayerPrefs::Close();
    return 0;
}
