// The cost of one engine frame against a plain loop of virtual calls over the same
// number of objects: how much the frame loop adds per component. Prints the ratio of
// the two per component, from the medians of their repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/Medians.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

struct PlainBase {
    virtual ~PlainBase() = default;
    virtual void Update() = 0;
};
struct PlainSpinner : PlainBase {
    void Update() override { benchmark::DoNotOptimize(++ticks); }
    long ticks = 0;
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Console::SetStderrEnabled(false);
    engine::Engine engine;
    const auto count = state.range(0);
    for (long i = 0; i < count; ++i) engine::GameObject::Create("S")->AddComponent<Spinner>();
    engine.RunFrame();  // Start callbacks
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_PlainVirtualLoop(benchmark::State& state) {
    const auto count = state.range(0);
    std::vector<std::unique_ptr<PlainBase>> objects;
    for (long i = 0; i < count; ++i) objects.push_back(std::make_unique<PlainSpinner>());
    for (auto _ : state)
        for (auto& o : objects) {
            // Hidden from the optimiser, so the call stays a real virtual call as the
            // engine's is, instead of being resolved and inlined.
            PlainBase* object = o.get();
            benchmark::DoNotOptimize(object);
            object->Update();
        }
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

int main(int argc, char** argv) {
    for (long count : {1, 100, 10000}) {
        benchmark::RegisterBenchmark("BM_EngineFrame", BM_EngineFrame)->Arg(count)->Apply(bench::Repeat);
        benchmark::RegisterBenchmark("BM_PlainVirtualLoop", BM_PlainVirtualLoop)->Arg(count)->Apply(bench::Repeat);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nEngine frame against a plain virtual call, per component (medians of %d)\n", bench::kRepetitions);
    for (const char* count : {"1", "100", "10000"}) {
        const double plain = reporter.Time(std::string("BM_PlainVirtualLoop/") + count);
        if (plain > 0)
            std::printf("  %6s components   %6.2fx\n", count, reporter.Time(std::string("BM_EngineFrame/") + count) / plain);
    }
    benchmark::Shutdown();
    return 0;
}
