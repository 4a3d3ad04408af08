// Log lines from KTDebug into the scrambled hourly log files, against writing the same
// bytes with fwrite (what the disk takes at most). Each iteration logs a batch of lines
// on the engine thread, then runs frames until the writer has put them on disk; the
// fwrite run writes the same number of bytes in the writer's 16 KiB pieces. Prints the
// ratio of the two throughputs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/KTDebug.h"
#include "engine/Application.h"
#include "engine/Console.h"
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

// Bytes the log files gained per batch, measured by the first benchmark for the second.
std::int64_t g_bytesPerBatch = 0;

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

        const std::string message(80, 'm');
        std::int64_t before = BytesBelow(logs);
        for (auto _ : state) {
            for (int i = 0; i < kBatchLines; ++i) game::KTDebug::LogInfo("Bench", message);
            while (manager->logReceiver().receivedMessageCount() > 0) engine.RunFrame();
            manager->FlushToFile();  // the last entries of the batch reach the disk
            while (manager->logReceiver().receivedMessageCount() > 0) engine.RunFrame();
        }
        // Timing has ended with the loop.
        manager->Destroy();  // closes the file: every byte logged is on disk
        while (!manager->workerTask().IsCompleted() || !manager->uploadTask().IsCompleted()) engine.RunFrame();
        const std::int64_t bytes = BytesBelow(logs) - before;
        state.SetBytesProcessed(bytes);
        g_bytesPerBatch = state.iterations() > 0 ? bytes / state.iterations() : 0;
        if (auto* observer = pivotra::PivotraContext::Instance().lifecycleObserver())
            engine::Destroy(&observer->gameObject());
        engine.RunFrames(2);
    }
    engine::PlayerPrefs::Reset();
    fs::remove_all(dir);
}

void BM_FwriteSameBytes(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    const std::int64_t perBatch = g_bytesPerBatch > 0 ? g_bytesPerBatch : 200000;
    std::vector<char> piece(16384, 'x');
    std::FILE* f = std::fopen((dir / "plain.log").c_str(), "wb");
    for (auto _ : state) {
        for (std::int64_t left = perBatch; left > 0;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, 16384));
            std::fwrite(piece.data(), 1, n, f);
            left -= static_cast<std::int64_t>(n);
        }
        std::fflush(f);
    }
    std::fclose(f);
    state.SetBytesProcessed(state.iterations() * perBatch);
    fs::remove_all(dir);
}

// Keeps each run's throughput, so the ratio can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            auto it = run.counters.find("bytes_per_second");
            if (run.run_type == Run::RT_Iteration && it != run.counters.end()) rates_[run.benchmark_name()] = it->second;
        }
    }
    void PrintRatio() const {
        auto logged = rates_.find("BM_KTDebugToLogFiles/iterations:20");
        auto plain = rates_.find("BM_FwriteSameBytes");
        if (logged == rates_.end() || plain == rates_.end() || plain->second <= 0) return;
        std::printf("\nKTDebug to scrambled log files: %.1f MB/s; fwrite of the same bytes: %.1f MB/s; ratio %.3f\n",
                    logged->second / 1e6, plain->second / 1e6, logged->second / plain->second);
    }

private:
    std::map<std::string, double> rates_;
};

}  // namespace

// A fixed count keeps one run of the SDK per benchmark run.
BENCHMARK(BM_KTDebugToLogFiles)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteSameBytes)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    benchmark::Shutdown();
    return 0;
}
