// One raise of an event on the bus against a plain loop over a vector of std::function
// holding the same callbacks: what the bus's bookkeeping (the name lookup, the
// in-delivery guard, the queued changes) adds to a delivery. Prints the ratio.

#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/EventCenter.h"
#include "core/EventNames.h"

namespace {

struct Counter {
    long sum = 0;
    void On(const std::any& args) { benchmark::DoNotOptimize(sum += *std::any_cast<int>(&args)); }
};

void BM_EventCenterInvoke(benchmark::State& state) {
    game::EventCenter::Reset();
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    for (auto& c : counters)
        game::EventCenter::AddListener(game::EventNames::BeforePropertyChanged, {&c, &Counter::On});
    // Other events registered beside it, as in a running game.
    for (auto& c : counters) game::EventCenter::AddListener(game::EventNames::UpdateNoticeNum, {&c, &Counter::On});
    const std::any payload = 1;
    for (auto _ : state) game::EventCenter::Invoke(game::EventNames::BeforePropertyChanged, payload);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    game::EventCenter::Reset();
}

void BM_PlainFunctionLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(const std::any&)>> callbacks;
    for (auto& c : counters) callbacks.emplace_back([&c](const std::any& args) { c.On(args); });
    const std::any payload = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(callbacks.data());
        for (const auto& callback : callbacks) callback(payload);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Collects each run's time per iteration, so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    void PrintRatios() const {
        std::printf("\nEventCenter::Invoke / plain std::function loop (aim: within 2x)\n");
        for (const char* n : {"1", "10", "100"}) {
            auto bus = times_.find(std::string("BM_EventCenterInvoke/") + n);
            auto plain = times_.find(std::string("BM_PlainFunctionLoop/") + n);
            if (bus == times_.end() || plain == times_.end() || plain->second <= 0) continue;
            std::printf("  %3s listeners: %.2fx\n", n, bus->second / plain->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

BENCHMARK(BM_EventCenterInvoke)->Arg(1)->Arg(10)->Arg(100);
BENCHMARK(BM_PlainFunctionLoop)->Arg(1)->Arg(10)->Arg(100);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
