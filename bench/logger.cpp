// The client's logging road against spdlog, and StringUtils.Format against fmt::format.
//
// Logger: lines per second through KTDebug -> KTLogger -> the console output, with the
// engine console's stderr switched off (a null sink), from 1 and 8 threads, for short
// and 2 kB lines; beside spdlog writing the same lines with a comparable pattern to a
// sink that formats them and drops the text. "allocs/line" counts heap allocations per
// line on the logging threads (0 is the aim in the steady state). Ratios (ours/theirs,
// above 1 means faster) are printed at the end.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "core/KTDebug.h"
#include "core/StringUtils.h"
#include "engine/Console.h"
#include "sdk/core/KTLogger.h"

// ---- allocation counting (per thread) --------------------------------------------

namespace {
thread_local std::uint64_t t_allocations = 0;
}

// The replacements pair malloc with free; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    ++t_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

std::string Line(std::size_t length) {
    std::string s = "player 1234 spun the wheel and won 500 coins";
    while (s.size() < length) s += " and then some more text";
    s.resize(length);
    return s;
}

void CountAllocations(benchmark::State& state, std::uint64_t before) {
    state.counters["allocs/line"] =
        benchmark::Counter(static_cast<double>(t_allocations - before), benchmark::Counter::kAvgIterations);
    state.SetItemsProcessed(state.iterations());
}

void BM_KTDebug(benchmark::State& state) {
    const std::string line = Line(static_cast<std::size_t>(state.range(0)));
    game::KTDebug::LogEvent("Bench", line);  // warm this thread's buffers
    const std::uint64_t before = t_allocations;
    for (auto _ : state) game::KTDebug::LogEvent("Bench", line);
    CountAllocations(state, before);
}

// Formats every line with the pattern, then drops it: what a file or console sink
// costs without the I/O.
class FormattingNullSink final : public spdlog::sinks::base_sink<std::mutex> {
protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t formatted;
        formatter_->format(msg, formatted);
        benchmark::DoNotOptimize(formatted.data());
    }
    void flush_() override {}
};

spdlog::logger& Spdlog() {
    static spdlog::logger logger = [] {
        spdlog::logger l("Bench", std::make_shared<FormattingNullSink>());
        // The same parts as our line: time of day, zone, level, tag, message.
        l.set_pattern("%H:%M:%S.%e%z[%l][%n] %v", spdlog::pattern_time_type::utc);
        l.set_level(spdlog::level::trace);
        return l;
    }();
    return logger;
}

void BM_Spdlog(benchmark::State& state) {
    const std::string line = Line(static_cast<std::size_t>(state.range(0)));
    spdlog::logger& logger = Spdlog();
    logger.info(line);
    const std::uint64_t before = t_allocations;
    for (auto _ : state) logger.info(line);
    CountAllocations(state, before);
}

BENCHMARK(BM_KTDebug)->Arg(44)->Arg(2048)->Threads(1)->Threads(8)->UseRealTime();
BENCHMARK(BM_Spdlog)->Arg(44)->Arg(2048)->Threads(1)->Threads(8)->UseRealTime();

// ---- formatting ------------------------------------------------------------------

void BM_FormatSimple_StringUtils(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(game::StringUtils::Format("{0}:{1}", "key", 42));
    state.SetItemsProcessed(state.iterations());
}
void BM_FormatSimple_fmt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(fmt::format("{}:{}", "key", 42));
    state.SetItemsProcessed(state.iterations());
}
void BM_FormatNumbers_StringUtils(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            game::StringUtils::Format("{0} has {1:D2} spins, {2:F1}% bonus, {3:N0} coins", "Alice", 7, 12.345, 1234567));
    state.SetItemsProcessed(state.iterations());
}
void BM_FormatNumbers_fmt(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            fmt::format("{} has {:02d} spins, {:.1f}% bonus, {:L} coins", "Alice", 7, 12.345, 1234567));
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_FormatSimple_StringUtils);
BENCHMARK(BM_FormatSimple_fmt);
BENCHMARK(BM_FormatNumbers_StringUtils);
BENCHMARK(BM_FormatNumbers_fmt);

// Keeps each run's throughput so the pairs can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) continue;
            auto it = run.counters.find("items_per_second");
            if (it != run.counters.end()) rates_[run.benchmark_name()] = it->second.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatios(std::ostream& out) const {
        out << "\nratios (ours / theirs; above 1: ours faster)\n";
        for (const auto& [name, rate] : rates_) {
            std::string other = name;
            if (Swap(other, "BM_KTDebug", "BM_Spdlog") || Swap(other, "_StringUtils", "_fmt")) {
                auto it = rates_.find(other);
                if (it != rates_.end() && it->second > 0)
                    out << fmt::format("  {:<48} {:6.2f}\n", name + " vs " + other.substr(0, other.find('/')), rate / it->second);
            }
        }
    }

private:
    static bool Swap(std::string& s, std::string_view from, std::string_view to) {
        const auto at = s.find(from);
        if (at == std::string::npos) return false;
        s.replace(at, from.size(), to);
        return true;
    }
    std::map<std::string, double> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    engine::Console::SetStderrEnabled(false);
    // As in the client, where the running engine names its thread.
    engine::Console::SetEngineThread(std::this_thread::get_id());
    pivotra::KTLogger::Reset();  // the console output only
    pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(std::cout);
    benchmark::Shutdown();
    return 0;
}
