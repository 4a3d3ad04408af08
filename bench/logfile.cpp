// Log lines from KTDebug into the scrambled hourly log files, against a plain writer of
// the same lines: each line formatted (time of day, zone, level, tag, message) into a
// buffer that is written with fwrite in 16 KiB pieces. Each iteration logs a batch of
// lines on the engine thread, asks for a flush, then runs frames until the writer has put
// every byte of them on disk. Prints the ratio of the two throughputs, from the medians
// of their repetitions. A writer that leaves bytes unwritten for a minute ends the run
// with a message and exit status 1, instead of a wait without end.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "bench/Medians.h"
#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Delegate.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/logger/KTLogManager.h"
#include "sdk/logger/KTLoggerConfig.h"
#include "sdk/logger/KTLoggerPlugin.h"

namespace {

namespace fs = std::filesystem;

constexpr int kBatchLines = 2000;
// Far beyond any batch's write, on the slowest machine: only a lost flush gets there.
constexpr auto kStallLimit = std::chrono::seconds(60);

fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "bench-logfile-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

std::int64_t BytesBelow(const fs::path& dir) {
    std::int64_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) total += static_cast<std::int64_t>(e.file_size());
    return total;
}

void BM_KTDebugToLogFiles(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    engine::Console::SetStderrEnabled(false);
    engine::Application::set_persistentDataPath(dir.string());
    pivotra::KTLoggerConfig::Reset();
    {
        engine::Engine engine;
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::INFO);
        auto plugin = pivotra::PivotraContext::Instance().AddPlugin<pivotra::KTLoggerPlugin>();
        engine.RunFrame();
        auto manager = plugin->logManager();
        manager->StartWorker();
        while (!manager->writingFileName()) engine.RunFrame();
        const fs::path logs = pivotra::KTLoggerConfig::LOG_STORAGE_DIR();

        // Every byte the receiver queues from here on, counted as it counts them: what
        // the files must hold once the writer has written it all.
        std::int64_t queued = 0;
        engine::Delegate<void(std::string_view, const engine::StackTrace&, engine::LogType)> counter =
            [&queued](std::string_view text, const engine::StackTrace& stack, engine::LogType type) {
                const bool withStack = type == engine::LogType::Error || type == engine::LogType::Exception;
                queued += static_cast<std::int64_t>(text.size() + (withStack ? stack.text().size() + 1 : 0) + 1);
            };
        const std::string message(80, 'm');
        const std::int64_t before = BytesBelow(logs);
        engine::Console::messageReceived += counter;
        // The waits give the processor up between frames: a client's frames are paced,
        // and a spinning waiter would take it from the writer it waits for.
        auto frame = [&] {
            engine.RunFrame();
            std::this_thread::yield();
        };
        auto waitFor = [&](const char* what, auto done) {
            const auto until = std::chrono::steady_clock::now() + kStallLimit;
            while (!done()) {
                if (std::chrono::steady_clock::now() > until) {
                    std::fprintf(stderr, "logfile: %s within %lld s; the log files hold %lld of %lld bytes\n", what,
                                 static_cast<long long>(kStallLimit.count()), static_cast<long long>(BytesBelow(logs) - before),
                                 static_cast<long long>(queued));
                    std::exit(1);
                }
                frame();
            }
        };
        for (auto _ : state) {
            for (int i = 0; i < kBatchLines; ++i) game::KTDebug::LogInfo("Bench", message);
            manager->FlushToFile();  // puts every line logged before it on disk
            waitFor("the writer did not write a flushed batch", [&] { return BytesBelow(logs) - before >= queued; });
        }
        // Timing has ended with the loop.
        engine::Console::messageReceived -= counter;
        manager->Destroy();  // closes the file: every byte logged is on disk
        waitFor("the writer and the upload loop did not end",
                [&] { return manager->workerTask().IsCompleted() && manager->uploadTask().IsCompleted(); });
        state.SetBytesProcessed(BytesBelow(logs) - before);
        if (auto* observer = pivotra::PivotraContext::Instance().lifecycleObserver())
            engine::Destroy(&observer->gameObject());
        engine.RunFrames(2);
    }
    engine::PlayerPrefs::Reset();
    fs::remove_all(dir);
}

void BM_FormatAndFwrite(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    const std::string message(80, 'm');
    std::string buffer;
    buffer.reserve(2 * 16384);
    std::FILE* f = std::fopen((dir / "plain.log").c_str(), "wb");
    std::int64_t bytes = 0;
    auto write = [&] {
        std::fwrite(buffer.data(), 1, buffer.size(), f);
        bytes += static_cast<std::int64_t>(buffer.size());
        buffer.clear();
    };
    for (auto _ : state) {
        for (int i = 0; i < kBatchLines; ++i) {
            using namespace std::chrono;
            const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() % 86'400'000;
            fmt::format_to(std::back_inserter(buffer), "{:02}:{:02}:{:02}.{:03}+00[Info][Bench] {}\n", ms / 3'600'000,
                           ms / 60'000 % 60, ms / 1000 % 60, ms % 1000, message);
            if (buffer.size() >= 16384) write();
        }
        write();
        std::fflush(f);
    }
    std::fclose(f);
    state.SetBytesProcessed(bytes);
    fs::remove_all(dir);
}

}  // namespace

// Each repetition runs batches for at least 50 ms (a batch takes about a quarter of a
// millisecond), ten times the 20 batches it used to, so one preemption of the writer is a
// small part of it; no longer, as a run's log (some 50 MB) must stay within the 100 files
// of 1 MB an hour the SDK keeps. Wall time, as the writer works on a thread of its own.
constexpr double kMinSeconds = 0.05;
BENCHMARK(BM_KTDebugToLogFiles)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Repeat);
BENCHMARK(BM_FormatAndFwrite)->MinTime(kMinSeconds)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Repeat);

int main(int argc, char** argv) {
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double logged = reporter.Counter("BM_KTDebugToLogFiles", "bytes_per_second");
    const double plain = reporter.Counter("BM_FormatAndFwrite", "bytes_per_second");
    if (logged > 0 && plain > 0)
        std::printf("\nKTDebug to scrambled log files: %.1f MB/s; the same lines formatted and written with fwrite: "
                    "%.1f MB/s; ratio %.3f (medians of %d)\n",
                    logged / 1e6, plain / 1e6, logged / plain, bench::Repetitions());
    benchmark::Shutdown();
    return 0;
}
