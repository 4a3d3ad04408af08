// The client's start-up against the devserver on loopback, in fast mode (virtual clock,
// no sleeping): wall time and frames from the start scene to "GameStart", then the cost
// of one idle frame after it, of a frame on the wheel page at rest, on the shop and union
// pages and the friends window at rest, during a spin, while three rewards of 45 models
// each fly to the coin counter, and with the world map open on three theme bands (median,
// mean and 99th percentile over the measured frames).
//
//   build-release/bench/boot [--world NAME [--player UID]] [benchmark options]
//
// --world starts the devserver in the fixture world content/devserver/worlds/NAME.json;
// --player signs the client in as that player of it (a world's returning account)
// rather than as the devserver's first guest.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include <nlohmann/json.hpp>

#include "bench/BootedClient.h"
#include "core/CoroutineProxy.h"
#include "engine/Transform.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/main/NavigationMgr.h"
#include "features/reward/RewardDetailData.h"
#include "features/slot/BetData.h"
#include "features/slot/SlotMgr.h"
#include "screens/map/UIMapAerialViewNew.h"
#include "screens/map/UIMapAerialViewResouceManager.h"
#include "screens/reward/RewardCollectEffect.h"
#include "screens/social/UIMyFriends.h"
#include "state/GameCamera.h"
#include "state/Global.h"
#include "ui/WindowManager.h"

namespace {

using bench::Client;
using bench::Clock;

// Start-up to "GameStart" in fast mode against the devserver on loopback should take at
// most this long on a developer's machine.
constexpr double kBootAimMs = 100;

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
        const bool served = client.server && client.server->ok();
        state.SkipWithError(!served ? "the devserver did not start (is it built? does it take the world?)"
                            : !client.engine ? "the devserver would not sign the player in"
                                             : "GameStart was not raised");
        return;
    }
    state.SetLabel(client.world.empty() ? "default world" : client.world);
    state.counters["wall_ms"] = client.bootSeconds * 1000;
    state.counters["frames"] = static_cast<double>(client.bootFrames);
    state.counters["settle_ms"] = client.settleSeconds * 1000;
    state.counters["errors"] = client.bootErrors;
    // What the server counted and spent in its handlers, the boot's requests among them.
    const auto served = client.server->Get("/dev/served");
    const auto figures = served ? nlohmann::json::parse(*served, nullptr, false) : nlohmann::json();
    const auto figure = [&](const char* key) { return figures.is_object() ? figures.value(key, 0.0) : 0.0; };
    state.counters["requests"] = figure("requests");
    state.counters["connections"] = figure("connections");
    state.counters["server_ms"] = figure("handler_ms");
    std::printf(
        "\nboot to GameStart: %.1f ms, %.2f of the %.0f ms aim; %lld frames, %.0f requests on %.0f connections;\n"
        "  waiting for replies %.1f ms (the server's handlers %.1f ms, the slowest %.1f ms: %s); %d errors "
        "logged%s%s\n",
        client.bootSeconds * 1000, client.bootSeconds * 1000 / kBootAimMs, kBootAimMs,
        static_cast<long long>(client.bootFrames), figure("requests"), figure("connections"),
        client.settleSeconds * 1000, figure("handler_ms"), figure("slowest_ms"),
        figures.is_object() ? figures.value("slowest_path", std::string("?")).c_str() : "?", client.bootErrors,
        client.bootErrors ? ", the first: " : "", client.firstError.c_str());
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

// Median, mean and 99th percentile of the frame times, in microseconds.
void FrameCounters(benchmark::State& state, std::vector<double> micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["frames"] = static_cast<double>(micros.size());
    state.counters["median_us"] = micros[micros.size() / 2];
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

// Not inlined, so an instruction count can be limited to the timed frames
// (`valgrind --tool=callgrind --toggle-collect='*TimedFrame*'`).
[[gnu::noinline]] double TimedFrame(Client& client) {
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

// A page of the bar or the friends window, opened from the wheel page and left to
// settle (its replies in, its animations over), then frames at rest on it; the wheel
// page is selected again afterwards.
enum class Page { Shop, Union, Friends };

bool OpenPage(Client& client, Page page) {
    game::NavigationMgr* navigation = game::NavigationMgr::Instance();
    if (!navigation) return false;
    switch (page) {
        case Page::Shop:
            navigation->JumpToAssignedPage(game::NavigationPageIndex::Shop, game::SelectPageChangeSceneType::NavigaionTab);
            break;
        case Page::Union:
            navigation->JumpToAssignedPage(game::NavigationPageIndex::Union, game::SelectPageChangeSceneType::NavigaionTab);
            break;
        case Page::Friends:
            game::CoroutineProxy::Start(game::JumpInfoHelper::Jump(game::JumpType::SendEnergy));
            break;
    }
    const auto opened = [&] {
        if (page == Page::Friends) return game::UIMyFriends::Instance() != nullptr;
        const auto want = page == Page::Shop ? game::NavigationPageIndex::Shop : game::NavigationPageIndex::Union;
        return navigation->IsOnAssignPageByPageIndex(want) && !navigation->IsPageMoving();
    };
    for (int i = 0; i < 20000 && !opened(); ++i) client.engine->RunFrame();
    // Ten seconds of game time for the page's replies and animations.
    client.engine->RunFrames(600);
    return opened();
}

void ClosePage(Client& client, Page page) {
    if (page == Page::Friends) {
        if (game::UIManager* windows = game::UIManager::Instance()) windows->CloseAllWinNotBottom();
    } else if (game::NavigationMgr* navigation = game::NavigationMgr::Instance()) {
        navigation->JumpToAssignedPage(game::NavigationPageIndex::Wheel, game::SelectPageChangeSceneType::NavigaionTab);
    }
    client.engine->RunFrames(600);
}

void BM_PageAtRest(benchmark::State& state, Page page) {
    Client& client = TheClient();
    if (!client.booted || !RunUntilAtRest(client)) {
        state.SkipWithError("no client at rest on the wheel page");
        return;
    }
    if (!OpenPage(client, page)) {
        state.SkipWithError("the page did not open");
        return;
    }
    std::vector<double> micros;
    for (auto _ : state) micros.push_back(TimedFrame(client));
    FrameCounters(state, std::move(micros));
    ClosePage(client, page);
}
BENCHMARK_CAPTURE(BM_PageAtRest, shop, Page::Shop)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageAtRest, union, Page::Union)->Iterations(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageAtRest, friends, Page::Friends)->Iterations(2000)->Unit(benchmark::kMicrosecond);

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
        if (!slot || !slot->PlaySlot(game::slot::SlotSpin{game::slot::BetData::Multiple()})) {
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
        const game::RewardCollectEffect* root = game::RewardCollectEffect::Instance();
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
    // This program's own options go before the benchmark library sees the rest.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const bool world = std::strcmp(argv[i], "--world") == 0, player = std::strcmp(argv[i], "--player") == 0;
        if (!world && !player) {
            argv[kept++] = argv[i];
            continue;
        }
        if (i + 1 == argc) {
            std::fprintf(stderr, "boot: %s needs a value\n", argv[i]);
            return 2;
        }
        const char* value = argv[++i];
        if (world) {
            TheClient().world = value;
        } else {
            char* end = nullptr;
            TheClient().player = std::strtoll(value, &end, 10);
            if (*end != '\0' || TheClient().player <= 0) {
                std::fprintf(stderr, "boot: --player takes a player's number, not %s\n", value);
                return 2;
            }
        }
    }
    argc = kept;
    argv[argc] = nullptr;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheClient().Shutdown();
    return 0;
}
