// The client's logging road against spdlog, and StringUtils.Format against fmt::format.
//
// Logger: lines per second through KTDebug -> KTLogger -> the console output, with the
// engine console's stderr switched off (a null sink), from 1 and 8 threads, for short
// and 2 kB lines; beside spdlog writing the same lines with a comparable pattern to a
// sink that formats them and drops the text. "allocs/line" counts heap allocations per
// line on the logging threads (0 is the aim in the steady state). Each spdlog thread
// has a logger and sink of its own, as each of ours builds in its own buffers, so the
// 8-thread case compares formatting rather than one sink's lock. Ratios (ours/theirs,
// above 1 means faster) of the medians of five repetitions are printed at the end.

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <atomic>
#include <cstdlib>
#include <iostream>
#include <mutex>
#include <new>
#include <string>
#include <thread>

#include "bench/Medians.h"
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
    thread_local spdlog::logger logger = [] {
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

BENCHMARK(BM_KTDebug)->Arg(44)->Arg(2048)->Threads(1)->Threads(8)->UseRealTime()->Apply(bench::Repeat);
BENCHMARK(BM_Spdlog)->Arg(44)->Arg(2048)->Threads(1)->Threads(8)->UseRealTime()->Apply(bench::Repeat);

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

BENCHMARK(BM_FormatSimple_StringUtils)->Apply(bench::Repeat);
BENCHMARK(BM_FormatSimple_fmt)->Apply(bench::Repeat);
BENCHMARK(BM_FormatNumbers_StringUtils)->Apply(bench::Repeat);
BENCHMARK(BM_FormatNumbers_fmt)->Apply(bench::Repeat);

bool Swap(std::string& s, std::string_view from, std::string_view to) {
    const auto at = s.find(from);
    if (at == std::string::npos) return false;
    s.replace(at, from.size(), to);
    return true;
}

void PrintRatios(const bench::MedianReporter& reporter, std::ostream& out) {
    out << "\nratios of the medians of " << bench::Repetitions() << " (ours / theirs; above 1: ours faster)\n";
    for (const char* name : {"BM_KTDebug/44/threads:1", "BM_KTDebug/44/threads:8", "BM_KTDebug/2048/threads:1",
                             "BM_KTDebug/2048/threads:8", "BM_FormatSimple_StringUtils", "BM_FormatNumbers_StringUtils"}) {
        std::string other = name;
        if (!Swap(other, "BM_KTDebug", "BM_Spdlog")) Swap(other, "_StringUtils", "_fmt");
        const double ours = reporter.Counter(name, "items_per_second");
        const double theirs = reporter.Counter(other, "items_per_second");
        if (ours > 0 && theirs > 0)
            out << fmt::format("  {:<48} {:6.2f}\n", std::string(name) + " vs " + other.substr(0, other.find('/')), ours / theirs);
    }
}

}  // namespace

int main(int argc, char** argv) {
    engine::Console::SetStderrEnabled(false);
    // As in the client, where the running engine names its thread.
    engine::Console::SetEngineThread(std::this_thread::get_id());
    pivotra::KTLogger::Reset();  // the console output only
    pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::DEBUG);
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter, std::cout);
    benchmark::Shutdown();
    return 0;
}
