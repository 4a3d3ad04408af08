// Statistics records from the record queue into the record file by the real writer loop,
// against fwrite of the same record bytes. Each iteration queues a batch of network
// statistics, then runs frames (on the virtual clock, so the writer's 10 s passes come
// at once) until the records are on disk. Prints the ratio of the two throughputs, from
// the medians of their repetitions.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/Medians.h"
#include "engine/Application.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "pivotra/enum.pb.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatFiles.h"
#include "sdk/netstat/NetStatInfoWriter.h"
#include "sdk/netstat/NetStatTasks.h"

namespace {

namespace fs = std::filesystem;
namespace pb = kestrune::pivotra::proto;

constexpr int kBatchRecords = 5000;

// mkdtemp replaces the six X's in place, so it needs a writable buffer, and pattern holds the real
// folder name afterwards.
fs::path MakeTempDir() {
    std::string pattern = (fs::temp_directory_path() / "bench-netstat-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// The mid latency cycles through 40 to 46 (i = 0 gives 40, i = 6 gives 46, i = 7 gives 40 again).
// The values vary but stay below 64, so their protobuf encoding keeps one length. RecordSize
// depends on that: it measures record 0 and lets it stand for the whole batch.
std::shared_ptr<pb::NetworkStat> Stat(int i) {
    auto stat = std::make_shared<pb::NetworkStat>();
    stat->set_srvdomain("gate.example.test");
    stat->set_srvip("203.0.113.7");
    stat->set_latencymid(40 + i % 7);
    stat->set_latencymin(31);
    stat->set_latencymax(95);
    stat->set_packetsent(60);
    stat->set_duration(60);
    return stat;
}

// A queued record as written: its stamp is a server time in ms by then.
std::int64_t RecordSize() {
    auto stat = Stat(0);
    // Only the length of the stamp matters here. As a plain varint, a value from 2^35 up to 2^42 -
    // 1 takes six bytes, so the time that passes on the clock during a run leaves the size as it
    // is.
    stat->set_timestamp(1'767'225'600'000);
    return static_cast<std::int64_t>(pivotra::MsgToWrite(pb::RecordTypeNetworkStat, stat).Encode().size());
}

// A file that can't be read, such as one not created yet, counts as 0 bytes, so the loops below
// can poll from the start.
std::int64_t SizeOf(const fs::path& file) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

void BM_QueueToRecordFile(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    engine::Console::SetStderrEnabled(false);
    // Each repetition starts its own writer and queue.
    pivotra::KTSingleton::Reset();
    pivotra::KTTimeUtils::UpdateServerTime(1'767'225'600'000);
    engine::Application::set_persistentDataPath(dir.string());
    pivotra::PivotraCoreConfig::set_APPLICATION_PERSISTENT_DATA_PATH(dir.string());
    pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::INFO);
    pivotra::NetStatConfig::IsStatEnabled = true;
    // Both limits are put out of the run's reach. The waits below compare the size of the single
    // file "out" with a growing total, and would not end if that file were replaced or cut short
    // midway.
    pivotra::NetStatConfig::SingleFileSizeLimit = std::int64_t{1} << 40;
    pivotra::NetStatConfig::UploadPeriodLimit = std::int64_t{1} << 40;
    std::int64_t bytes = 0;
    {
        engine::Engine engine(engine::Engine::Options{engine::Engine::Mode::Fast, 0.5});
        auto writer = pivotra::NetStatInfoWriter::Instance();
        auto loop = pivotra::NetStatTasks::Start([writer] { return writer->RunLoop(); });
        const fs::path out = pivotra::NetStatFiles::StorageDir() / "out";
        // The yield lets other threads have the core between two frames.
        auto frame = [&] {
            engine.RunFrame();
            std::this_thread::yield();
        };
        while (SizeOf(out) == 0) frame();
        // The wait above ends once the file has content, so what was there before the first batch
        // is taken off the byte count later.
        const std::int64_t before = SizeOf(out);
        std::int64_t expected = before;
        auto queue = pivotra::MsgQueue::Instance();
        for (auto _ : state) {
            for (int i = 0; i < kBatchRecords; ++i) queue->AddNetworkStat(Stat(i));
            // The target is a running total. If a record took 50 bytes, the first iteration would
            // wait for before + 250,000 and the second for before + 500,000. A change that makes
            // record lengths differ breaks this sum.
            expected += RecordSize() * kBatchRecords;
            while (SizeOf(out) < expected) frame();
        }
        // Read before Stop, so that nothing written while stopping is counted.
        bytes = SizeOf(out) - before;
        // The loop has to finish while the engine still exists to run its frames, and before the
        // folder is removed.
        writer->Stop();
        while (!loop.IsCompleted()) frame();
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * kBatchRecords);
    engine::PlayerPrefs::Reset();
    fs::remove_all(dir);
}

void BM_FwriteOfTheSameBytes(benchmark::State& state) {
    const fs::path dir = MakeTempDir();
    std::string batch;
    // Encoded ahead of the timed loop: this side pays for the write alone, while the queue side
    // also builds, queues and encodes its records within the timing.
    for (int i = 0; i < kBatchRecords; ++i) {
        auto stat = Stat(i);
        stat->set_timestamp(1'767'225'600'000);
        batch += pivotra::MsgToWrite(pb::RecordTypeNetworkStat, stat).Encode();
    }
    std::FILE* f = std::fopen((dir / "plain.bin").c_str(), "ab");
    std::int64_t bytes = 0;
    for (auto _ : state) {
        std::fwrite(batch.data(), 1, batch.size(), f);
        // Without the flush, part of a batch could still sit in the stdio buffer when its
        // iteration ends.
        std::fflush(f);
        bytes += static_cast<std::int64_t>(batch.size());
    }
    std::fclose(f);
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations() * kBatchRecords);
    fs::remove_all(dir);
}

}  // namespace

// Wall time, since the time spent waiting for the file counts too. The fixed 20 iterations give
// both sides 100,000 records a repetition.
BENCHMARK(BM_QueueToRecordFile)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Repeat);
BENCHMARK(BM_FwriteOfTheSameBytes)->Iterations(20)->Unit(benchmark::kMillisecond)->UseRealTime()->Apply(bench::Repeat);

int main(int argc, char** argv) {
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double queued = reporter.Counter("BM_QueueToRecordFile", "items_per_second");
    const double plain = reporter.Counter("BM_FwriteOfTheSameBytes", "items_per_second");
    // Both rates must be above zero, which also keeps the division sound. A ratio of 0.25 means
    // that the queue delivers a quarter of the records per second that fwrite does.
    if (queued > 0 && plain > 0)
        std::printf("\nStatistics records queue to disk: %.0f records/s; fwrite of the same bytes: %.0f records/s; "
                    "ratio %.3f (medians of %d)\n",
                    queued, plain, queued / plain, bench::Repetitions());
    benchmark::Shutdown();
    return 0;
}
