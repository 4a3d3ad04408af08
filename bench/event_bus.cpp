// One raise of an event on the bus against a plain loop over a vector of std::function
// holding the same callbacks: what the bus's bookkeeping (the name lookup, the
// in-delivery guard, the queued changes, the payload's wrapping and unwrapping) adds to
// a delivery. The event carries a number, so it is a typed constant: raised by its
// pre-hashed name, as the game raises an event with a payload, and by a run-time text,
// which pays the hash. A raise by constant cannot beat the loop over the delegates the
// bus holds, shown beside it, nor the plainest bus that keeps the same rules (the floor).

#include <benchmark/benchmark.h>

#include <any>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "bench/Medians.h"
#include "core/EventCenter.h"
#include "core/EventNames.h"
#include "core/KTDebug.h"
#include "core/tests/TestEventNames.h"

namespace {

constexpr const game::TypedEventName<int>& kRaised = game::TestEventNames::Number;

struct Counter {
    long sum = 0;
    void On(const int& value) { benchmark::DoNotOptimize(sum += value); }
    void OnOther() { benchmark::DoNotOptimize(++sum); }
};

// A listener as the bus files a typed one: an untyped delegate that unwraps the payload.
game::EventCenter::Listener Filed(Counter& c) {
    const game::EventCenter::TypedListener<int> typed(&c, &Counter::On);
    return game::EventCenter::Listener::Adapting(typed, [typed](const std::any& args) {
        const int* value = std::any_cast<int>(&args);
        if (!value) throw std::bad_any_cast();
        typed(*value);
    });
}

// Listeners on the raised event and as many on another, as in a running game.
void Subscribe(std::vector<Counter>& counters) {
    game::EventCenter::Reset();
    for (auto& c : counters) game::EventCenter::AddListener(kRaised, {&c, &Counter::On}, &c);
    for (auto& c : counters)
        game::EventCenter::AddListener(game::EventNames::UpdateNoticeNum, {&c, &Counter::OnOther}, &c);
}

void BM_EventCenterInvoke(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    Subscribe(counters);
    for (auto _ : state) game::EventCenter::Invoke(kRaised, 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
    game::EventCenter::Reset();
}

// A name from data carries its payload ready wrapped; the typed listeners unwrap it.
void BM_EventCenterInvokeByText(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    Subscribe(counters);
    const game::OwnedEventName name = game::OwnedEventName::FromRuntimeText(std::string(kRaised.name()));
    const std::any payload = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(name.view().data());
        game::EventCenter::Invoke(name, payload);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    game::EventCenter::Reset();
}

void BM_PlainFunctionLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<std::function<void(const int&)>> callbacks;
    for (auto& c : counters) callbacks.emplace_back([&c](const int& value) { c.On(value); });
    const int payload = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(callbacks.data());
        for (const auto& callback : callbacks) callback(payload);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The same delegates the bus holds, called in a loop with the payload wrapped once per
// raise: the floor under any bus, since each call goes through the adapter's shared
// std::function and the typed delegate's to the bound method.
void BM_DelegateLoop(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    std::vector<game::EventCenter::Listener> listeners;
    for (auto& c : counters) listeners.push_back(Filed(c));
    int value = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(listeners.data());
        benchmark::DoNotOptimize(value);
        const std::any payload = value;
        for (const auto& listener : listeners) listener(payload);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The least a bus under the same rules does, written out plainly: wrap the payload, find
// the event's listeners by its precomputed hash (one probe of an open-addressed table, the name
// compared by address), check whether raises are logged (each raise is, with its
// listeners, while info lines are), mark the event as being delivered by its name and
// length (the cycle check compares names by text, and the queued changes need the mark)
// and count the delivery (a listener that clears the bus must not free the listeners
// still running), call each live delegate (a removal leaves its slot for the next
// addition, which keeps the order listeners rely on; a listener's exception is caught so
// the others still run), unmark it, free what a clear left
// once no delivery runs, and look for queued changes. The bus cannot beat this; its
// distance from the plain loop is the floor.
struct FloorBus {
    struct Slot {
        game::EventCenter::Listener handler;
        bool live = true;
    };
    struct Bucket {
        std::uint32_t hash = 0;
        const char* name = nullptr;
        std::vector<Slot> listeners;
    };
    std::vector<Bucket> buckets = std::vector<Bucket>(512);
    std::vector<std::string_view> delivering;
    std::vector<int> queued;
    int depth = 0;
    bool retired = false;

    FloorBus() { delivering.reserve(8); }
    Bucket& Home(std::uint32_t hash) { return buckets[(hash * 2654435769u) >> 23]; }

    [[gnu::noinline]] void Invoke(const game::TypedEventName<int>& name, int value) {
        const std::any args = value;
        Bucket& b = Home(name.hash());
        if (b.name != name.c_str() || b.listeners.empty()) return;
        if (game::KTDebug::Enabled.load(std::memory_order_relaxed) && game::KTDebug::CanLogInfo()) [[unlikely]]
            benchmark::DoNotOptimize(b.listeners.size());
        delivering.push_back(name.name());
        ++depth;
        for (const auto& slot : b.listeners) {
            if (!slot.live) continue;
            try {
                slot.handler(args);
            } catch (...) {
                benchmark::DoNotOptimize(b.name);
            }
        }
        --depth;
        delivering.pop_back();
        if (retired && depth == 0) [[unlikely]] benchmark::DoNotOptimize(retired = false);
        if (!queued.empty()) [[unlikely]] benchmark::DoNotOptimize(queued.data());
    }
};

void BM_BusFloor(benchmark::State& state) {
    std::vector<Counter> counters(static_cast<std::size_t>(state.range(0)));
    FloorBus bus;
    FloorBus::Bucket& b = bus.Home(kRaised.hash());
    b.hash = kRaised.hash();
    b.name = kRaised.c_str();
    for (auto& c : counters) b.listeners.push_back({Filed(c)});
    for (auto _ : state) bus.Invoke(kRaised, 1);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void Register(const char* name, void (*fn)(benchmark::State&), int listeners) {
    benchmark::RegisterBenchmark(name, fn)->Arg(listeners)->Apply(bench::Repeat);
}

}  // namespace

int main(int argc, char** argv) {
    for (int listeners : {1, 10, 100}) {
        Register("BM_EventCenterInvoke", BM_EventCenterInvoke, listeners);
        Register("BM_EventCenterInvokeByText", BM_EventCenterInvokeByText, listeners);
        Register("BM_DelegateLoop", BM_DelegateLoop, listeners);
        Register("BM_BusFloor", BM_BusFloor, listeners);
        Register("BM_PlainFunctionLoop", BM_PlainFunctionLoop, listeners);
    }
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nAgainst the plain std::function loop, medians of %d (aim for a raise by constant: within 2x)\n",
                bench::Repetitions());
    std::printf("  listeners   by constant   by text   delegates alone   floor of a bus\n");
    for (const char* n : {"1", "10", "100"}) {
        auto time = [&](const char* name) { return reporter.Time(std::string(name) + "/" + n); };
        const double plain = time("BM_PlainFunctionLoop");
        if (plain <= 0) continue;
        std::printf("  %9s   %10.2fx   %6.2fx   %14.2fx   %13.2fx\n", n, time("BM_EventCenterInvoke") / plain,
                    time("BM_EventCenterInvokeByText") / plain, time("BM_DelegateLoop") / plain,
                    time("BM_BusFloor") / plain);
    }
    benchmark::Shutdown();
    return 0;
}
