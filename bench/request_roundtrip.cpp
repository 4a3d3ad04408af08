// Remote calls per second through the request layer (envelope, signing, encryption,
// libcurl multi polled once per frame, decoding) against the devserver on loopback, plain
// and encrypted, 1 and 16 in flight; beside a bare libcurl multi loop posting the same
// bytes. Both sides wait for their sockets alike: the engine runs frames back to back,
// each polling libcurl without blocking, so the bare loop polls without blocking too.
// Prints the ratio of the two from the medians of their repetitions, which run
// interleaved.

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/Medians.h"
#include "cmd.pb.h"
#include "core/UserId.h"
#include "core/tests/CoreFakes.h"
#include "core/KTDebug.h"
#include "core/UserData.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "interface.pb.h"
#include "net/HTTP.h"
#include "net/HTTPOperation.h"
#include "net/NetSettings.h"
#include "sdk/core/KTLogger.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"

namespace {

constexpr game::UserId kUid = 4321;
constexpr const char* kSecret = "benchsecret-0123456789";

// One engine, one devserver with the game API, one signed-in player for the whole run.
struct World {
    engine::Engine engine;
    devserver::Server server;
    devserver::GameApi api;
    std::shared_ptr<game::UserData> user = std::make_shared<game::UserData>();

    World() : server(Options(engine)), api(server, ApiOptions()) {
        server.Start();
        api.AddSession(kUid, kSecret);
        api.HandleRpc(pb::CMD_AVATAR_FRAME_USE_REQ, [](const devserver::GameCall&) {
            pb::AvatarFrameUseRsp rsp;
            rsp.mutable_head();
            return rsp.SerializeAsString();
        });
        user->uid = kUid;
        user->cryptKey = kSecret;
        game::test::CoreAnswers context;
        context.userData = [this] { return user; };
        // As a signed-in client has one: every envelope's head carries it.
        context.Version = [] { return std::string("1.0.0"); };
        context.CgiBaseUrl = [this] { return api.BaseUrl(server.BaseUrl()); };
        game::test::InstallCoreFakes(std::move(context));
        // Measure the requests, not the console.
        engine::Console::SetStderrEnabled(false);
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::ERROR);
    }
    static devserver::Server::Options Options(engine::Engine& e) {
        devserver::Server::Options o;
        o.clock = &e.clock();
        return o;
    }
    static devserver::GameApi::Options ApiOptions() {
        devserver::GameApi::Options o;
        o.symKey = game::NetSettings::SymKey;
        return o;
    }
};

World& TheWorld() {
    static World world;
    return world;
}

void BM_RequestLayer(benchmark::State& state) {
    World& w = TheWorld();
    game::NetSettings::IsEnableSymCrypt = state.range(0) != 0;
    const int inFlight = static_cast<int>(state.range(1));
    pb::AvatarFrameUseReq request;
    request.set_frameid(12);
    std::vector<std::shared_ptr<game::HTTPOperation>> ops;
    std::int64_t failed = 0;
    for (auto _ : state) {
        ops.clear();
        for (int i = 0; i < inFlight; ++i)
            ops.push_back(game::HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, request, false, 1e6f));
        for (bool waiting = true; waiting;) {
            w.engine.RunFrame();
            waiting = false;
            for (auto& op : ops) waiting = op->Poll() || waiting;
        }
        for (auto& op : ops) failed += op->IsFailed() ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
    if (failed) state.SkipWithError("requests failed");
    w.server.ClearRequests();
}

// The same bytes as the request layer sends, posted by a bare libcurl multi loop. The
// game API answers a call it has answered before (same caller, command and sequence
// number) from its retry cache, without the handler or the reply's encryption; so the
// loop posts calls recorded from the request layer in turn, more of them than the cache
// keeps, and the server does for each what it does for the request layer's.
void BM_BareCurl(benchmark::State& state) {
    constexpr std::size_t kRecorded = 256;
    World& w = TheWorld();
    game::NetSettings::IsEnableSymCrypt = state.range(0) != 0;
    const int inFlight = static_cast<int>(state.range(1));
    w.server.ClearRequests();
    std::string url;
    while (w.server.Requests().size() < kRecorded) {
        std::vector<std::shared_ptr<game::HTTPOperation>> batch;
        for (int i = 0; i < 16; ++i)
            batch.push_back(
                game::HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, pb::AvatarFrameUseReq(), false, 1e6f));
        for (bool waiting = true; waiting;) {
            w.engine.RunFrame();
            waiting = false;
            for (auto& op : batch) waiting = op->Poll() || waiting;
        }
        url = batch.front()->Url;
    }
    const std::vector<devserver::Request> recorded = w.server.Requests();
    const devserver::Request& sent = recorded.front();
    curl_slist* headers = nullptr;
    for (const auto& [name, value] : sent.headers)
        if (name != "Host" && name != "Content-Length")
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
    if (game::NetSettings::IsEnableSymCrypt) headers = curl_slist_append(headers, "Content-Type:");
    headers = curl_slist_append(headers, "Expect:");

    CURLM* multi = curl_multi_init();
    std::vector<CURL*> easies(static_cast<std::size_t>(inFlight));
    std::size_t next = 0;
    auto sink = +[](char*, std::size_t size, std::size_t count, void*) { return size * count; };
    std::int64_t failed = 0;
    for (auto _ : state) {
        for (std::size_t i = 0; i < easies.size(); ++i) {
            const std::string& body = recorded[next++ % recorded.size()].body;
            CURL* e = easies[i] = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, url.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink);
            curl_multi_add_handle(multi, e);
        }
        int running = inFlight;
        while (running > 0) {
            curl_multi_perform(multi, &running);
            // No timeout: as a frame does, look at the sockets and come straight back.
            if (running > 0) curl_multi_poll(multi, nullptr, 0, 0, nullptr);
        }
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left))
            if (m->msg == CURLMSG_DONE && m->data.result != CURLE_OK) ++failed;
        for (CURL* e : easies) {
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) ++failed;
            curl_multi_remove_handle(multi, e);
            curl_easy_cleanup(e);
        }
    }
    curl_multi_cleanup(multi);
    curl_slist_free_all(headers);
    state.SetItemsProcessed(state.iterations() * inFlight);
    if (failed) state.SkipWithError("requests failed");
    w.server.ClearRequests();
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"encrypted", "inflight"});
    for (int encrypted : {0, 1})
        for (int inFlight : {1, 16}) b->Args({encrypted, inFlight});
    b->UseRealTime();
    bench::Repeat(b);
}

BENCHMARK(BM_RequestLayer)->Apply(Arguments);
BENCHMARK(BM_BareCurl)->Apply(Arguments);

}  // namespace

int main(int argc, char** argv) {
    // The ratios compare the two loops: their repetitions take turns in a random order, so
    // a machine whose load changes during the run moves both alike. A later flag overrides.
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRequest layer against bare libcurl, calls per second (medians of %d)\n", bench::kRepetitions);
    for (const char* args : {"encrypted:0/inflight:1", "encrypted:0/inflight:16", "encrypted:1/inflight:1",
                             "encrypted:1/inflight:16"}) {
        const double ours = reporter.Counter(std::string("BM_RequestLayer/") + args, "items_per_second");
        const double bare = reporter.Counter(std::string("BM_BareCurl/") + args, "items_per_second");
        if (ours > 0 && bare > 0)
            std::printf("  %-24s %8.0f calls/s, bare libcurl %8.0f calls/s, ratio %.2f\n", args, ours, bare, ours / bare);
    }
    benchmark::Shutdown();
    return 0;
}
