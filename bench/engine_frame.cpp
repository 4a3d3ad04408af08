// The cost of one engine frame against a plain loop of virtual calls over the same
// number of objects: how much the frame loop adds per component.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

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
        for (auto& o : objects) o->Update();
    state.SetItemsProcessed(state.iterations() * count);
}

}  // namespace

BENCHMARK(BM_EngineFrame)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK(BM_PlainVirtualLoop)->Arg(1)->Arg(100)->Arg(10000);
BENCHMARK_MAIN();
