// Remote calls per second through the request layer (envelope, signing, encryption,
// libcurl multi polled once per frame, decoding) against the devserver on loopback, plain
// and encrypted, 1 and 16 in flight; beside a bare libcurl multi loop posting the same
// bytes. Both sides wait for their sockets alike: the engine runs frames back to back,
// each polling libcurl without blocking, so the bare loop polls without blocking too.
// The two take turns within each case, a block of 96 calls each a round, and the ratio
// printed is the median of the rounds' ratios (over the medians of 5 repetitions, which
// take turns with the other cases'); BM_RequestLayer alone is there to be profiled
// (--benchmark_filter=BM_RequestLayer).

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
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
#include "sdk/core/CurlShare.h"
#include "sdk/core/TlsGroups.h"
#include "tools/devserver/GameApi.h"
#include "tools/devserver/Server.h"
#include "tools/devserver/TestCertificate.h"
#include "tools/devserver/TlsFront.h"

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
        // Made once, as a client's host settings keep theirs.
        context.CgiBaseUrl = [url = api.BaseUrl(server.BaseUrl())] { return url; };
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

// Calls of one side in a timed block: a block of either side takes about this long, so a
// round of both is short beside the machine's changes of load.
constexpr int kCallsPerBlock = 96;
// Rounds of a repetition: each times one block of each side, in turns (the first side
// alternates), and gives one ratio; a repetition reports the median of its rounds.
constexpr int kRounds = 40;

// One batch through the request layer: inFlight calls submitted together, frames run
// until every one has finished. Returns how many failed.
std::int64_t LayerBatch(World& w, int inFlight) {
    pb::AvatarFrameUseReq request;
    request.set_frameid(12);
    std::vector<std::shared_ptr<game::HTTPOperation>> ops;
    ops.reserve(static_cast<std::size_t>(inFlight));
    for (int i = 0; i < inFlight; ++i)
        ops.push_back(game::HTTP::SubmitProto(pb::CMD_AVATAR_FRAME_USE_REQ, request, false, 1e6f));
    for (bool waiting = true; waiting;) {
        w.engine.RunFrame();
        waiting = false;
        for (auto& op : ops) waiting = op->Poll() || waiting;
    }
    std::int64_t failed = 0;
    for (auto& op : ops) failed += op->IsFailed() ? 1 : 0;
    return failed;
}

// The same bytes as the request layer sends, posted by a bare libcurl multi loop. The
// game API answers a call it has answered before (same caller, command and sequence
// number) from its retry cache, without the handler or the reply's encryption; so the
// loop posts calls recorded from the request layer in turn, more of them than the cache
// keeps, and the server does for each what it does for the request layer's. Record with
// the encryption switch set as the loop's calls are to be.
class BareLoop {
public:
    explicit BareLoop(World& w) {
        constexpr std::size_t kRecorded = 256;
        w.server.ClearRequests();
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
            url_ = batch.front()->Url;
        }
        recorded_ = w.server.Requests();
        w.server.ClearRequests();
        for (const auto& [name, value] : recorded_.front().headers)
            if (name != "Host" && name != "Content-Length")
                headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
        if (game::NetSettings::IsEnableSymCrypt) headers_ = curl_slist_append(headers_, "Content-Type:");
        headers_ = curl_slist_append(headers_, "Expect:");
        multi_ = curl_multi_init();
    }
    ~BareLoop() {
        curl_multi_cleanup(multi_);
        curl_slist_free_all(headers_);
    }
    BareLoop(const BareLoop&) = delete;
    BareLoop& operator=(const BareLoop&) = delete;

    // One batch of inFlight calls; returns how many failed.
    std::int64_t Batch(int inFlight) {
        auto sink = +[](char*, std::size_t size, std::size_t count, void*) { return size * count; };
        easies_.resize(static_cast<std::size_t>(inFlight));
        for (CURL*& e : easies_) {
            const std::string& body = recorded_[next_++ % recorded_.size()].body;
            e = curl_easy_init();
            curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, body.data());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers_);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink);
            curl_multi_add_handle(multi_, e);
        }
        std::int64_t failed = 0;
        int running = inFlight;
        while (running > 0) {
            curl_multi_perform(multi_, &running);
            // No timeout: as a frame does, look at the sockets and come straight back.
            if (running > 0) curl_multi_poll(multi_, nullptr, 0, 0, nullptr);
        }
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi_, &left))
            if (m->msg == CURLMSG_DONE && m->data.result != CURLE_OK) ++failed;
        for (CURL* e : easies_) {
            long status = 0;
            curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
            if (status != 200) ++failed;
            curl_multi_remove_handle(multi_, e);
            curl_easy_cleanup(e);
        }
        return failed;
    }

private:
    std::string url_;
    std::vector<devserver::Request> recorded_;
    curl_slist* headers_ = nullptr;
    CURLM* multi_ = nullptr;
    std::vector<CURL*> easies_;
    std::size_t next_ = 0;
};

// Seconds that a block of batches of one side takes; adds its failures.
template <class Batch>
double TimeBlock(int batches, std::int64_t& failed, Batch batch) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < batches; ++i) failed += batch();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Quantile(std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * static_cast<double>(values.size() - 1) + 0.5)];
}

// The request layer alone, for profiling it: one batch an iteration.
void BM_RequestLayer(benchmark::State& state) {
    World& w = TheWorld();
    game::NetSettings::IsEnableSymCrypt = state.range(0) != 0;
    const int inFlight = static_cast<int>(state.range(1));
    std::int64_t failed = 0;
    for (auto _ : state) {
        failed += LayerBatch(w, inFlight);
        w.server.ClearRequests();
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
    if (failed) state.SkipWithError("requests failed");
}

// The request layer against the bare loop, a block of each in turn: a change of load
// lasting longer than a round moves both sides alike, and the median of the rounds'
// ratios leaves out a round that a preemption of either side's thread fell into.
void BM_Versus(benchmark::State& state) {
    World& w = TheWorld();
    game::NetSettings::IsEnableSymCrypt = state.range(0) != 0;
    const int inFlight = static_cast<int>(state.range(1));
    const int batches = std::max(1, kCallsPerBlock / inFlight);
    BareLoop bare(w);
    std::int64_t failed = 0;
    const auto layerBlock = [&] { return TimeBlock(batches, failed, [&] { return LayerBatch(w, inFlight); }); };
    const auto bareBlock = [&] { return TimeBlock(batches, failed, [&] { return bare.Batch(inFlight); }); };
    // Warm-up: connections, handles and caches of both sides as a round finds them.
    layerBlock();
    bareBlock();
    w.server.ClearRequests();
    std::vector<double> ratios;
    double layerSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const bool layerFirst = ratios.size() % 2 == 0;
        const double first = layerFirst ? layerBlock() : bareBlock();
        const double second = layerFirst ? bareBlock() : layerBlock();
        const double layer = layerFirst ? first : second, bareTime = layerFirst ? second : first;
        layerSeconds += layer;
        bareSeconds += bareTime;
        ratios.push_back(bareTime / layer);  // the same calls: the ratio of the rates
        w.server.ClearRequests();
    }
    const double calls = static_cast<double>(batches * inFlight) * static_cast<double>(state.iterations());
    state.counters["layer_calls_per_s"] = calls / layerSeconds;
    state.counters["bare_calls_per_s"] = calls / bareSeconds;
    state.counters["ratio"] = Quantile(ratios, 0.5);
    state.counters["ratio_q1"] = Quantile(ratios, 0.25);
    state.counters["ratio_q3"] = Quantile(ratios, 0.75);
    if (failed) state.SkipWithError("requests failed");
}

// One HTTPS call, the way the game's requests make it, on a cold connection (a new TCP
// connection and a full TLS handshake, as each of boot's requests paid when the server
// closed every connection) and on a warm one (kept in the process's share, as now).
// Sequential, one in flight; the counter "connections" is what the server accepted.
void BM_Connection(benchmark::State& state) {
    World& w = TheWorld();
    const bool warm = state.range(0) != 0;
    static const auto folder = [] {
        auto f = std::filesystem::temp_directory_path() / "bench-roundtrip-tls";
        std::filesystem::create_directories(f);
        return f.string();
    }();
    static const devserver::TestCertificate cert = devserver::TestCertificate::Generate(folder, "bench");
    devserver::TlsFront::Options options;
    options.certFile = cert.certFile;
    options.keyFile = cert.keyFile;
    devserver::TlsFront tls(w.server, options);
    tls.Start();
    const std::string url = tls.BaseUrl() + "/bench/ping";
    w.server.Handle("GET", "/bench/ping", [](const devserver::Request&) { return devserver::Response::Text(200, "pong"); });
    auto sink = +[](char*, std::size_t size, std::size_t count, void*) { return size * count; };
    const std::size_t acceptedBefore = w.server.Accepted();
    std::int64_t failed = 0;
    CURL* kept = nullptr;
    for (auto _ : state) {
        CURL* e = kept ? kept : curl_easy_init();
        if (!kept) {
            curl_easy_setopt(e, CURLOPT_URL, url.c_str());
            // As the game's transfers: its key exchanges, and the bundle alone.
            curl_easy_setopt(e, CURLOPT_CAINFO, cert.caFile.c_str());
            curl_easy_setopt(e, CURLOPT_CAPATH, nullptr);
            curl_easy_setopt(e, CURLOPT_SSL_EC_CURVES, pivotra::kTlsGroups);
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, sink);
            if (warm) {
                pivotra::UseCurlShare(e);
                kept = e;
            } else {
                curl_easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
                curl_easy_setopt(e, CURLOPT_SSL_SESSIONID_CACHE, 0L);
            }
        }
        long status = 0;
        if (curl_easy_perform(e) != CURLE_OK) ++failed;
        curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
        if (status != 200) ++failed;
        if (!warm) curl_easy_cleanup(e);
    }
    if (kept) curl_easy_cleanup(kept);
    state.counters["connections"] = static_cast<double>(w.server.Accepted() - acceptedBefore);
    state.SetItemsProcessed(state.iterations());
    if (failed) state.SkipWithError("requests failed");
}

void Arguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"encrypted", "inflight"});
    for (int encrypted : {0, 1})
        for (int inFlight : {1, 16}) b->Args({encrypted, inFlight});
    b->UseRealTime();
    bench::Repeat(b);
}

BENCHMARK(BM_RequestLayer)->Apply(Arguments);
BENCHMARK(BM_Versus)->Apply(Arguments)->Iterations(kRounds);
BENCHMARK(BM_Connection)->ArgName("warm")->Arg(0)->Arg(1)->UseRealTime()->Iterations(200)->Apply(bench::Repeat);

}  // namespace

int main(int argc, char** argv) {
    // The ratios come from BM_Versus alone (BM_RequestLayer is there to profile). Its
    // repetitions take turns in a random order with the other cases'. A later flag overrides.
    char filter[] = "--benchmark_filter=BM_Versus|BM_Connection";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    std::vector<char*> args(argv, argv + argc);
    args.insert(args.begin() + 1, {filter, interleave});
    int count = static_cast<int>(args.size());
    bench::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nRequest layer against bare libcurl, calls per second and the ratio of the rates (medians of %d "
                "repetitions of %d rounds)\n",
                bench::Repetitions(), kRounds);
    for (const char* args : {"encrypted:0/inflight:1", "encrypted:0/inflight:16", "encrypted:1/inflight:1",
                             "encrypted:1/inflight:16"}) {
        const std::string key = std::string("BM_Versus/") + args;
        const double ratio = reporter.Counter(key, "ratio");
        if (ratio > 0)
            std::printf("  %-24s %8.0f calls/s, bare libcurl %8.0f calls/s, ratio %.2f (rounds' quartiles %.2f to %.2f)\n",
                        args, reporter.Counter(key, "layer_calls_per_s"), reporter.Counter(key, "bare_calls_per_s"),
                        ratio, reporter.Counter(key, "ratio_q1"), reporter.Counter(key, "ratio_q3"));
    }
    std::printf("\nOne HTTPS call, one in flight (medians of %d repetitions)\n", bench::Repetitions());
    for (const char* args : {"warm:0", "warm:1"}) {
        const std::string key = std::string("BM_Connection/") + args;
        std::printf("  %-8s %8.0f calls/s, %4.0f connections\n", args[5] == '1' ? "warm" : "cold",
                    reporter.Counter(key, "items_per_second"), reporter.Counter(key, "connections"));
    }
    benchmark::Shutdown();
    return 0;
}
