#pragma once
// What every benchmark program here reports: each case runs Repetitions() times in a
// row, the console shows the median of those runs, and the ratios a program stands
// for are taken between medians of the same run (paired, so a noisy machine moves both
// sides alike).

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

// Repetitions unless the command line asks for others (--benchmark_repetitions=N).
inline constexpr int kDefaultRepetitions = 5;

namespace detail {
inline int& RepetitionsAsked() {
    static int repetitions = kDefaultRepetitions;
    return repetitions;
}
}  // namespace detail

// How many repetitions each case runs: what the command line asked for, or the default.
inline int Repetitions() { return detail::RepetitionsAsked(); }

// benchmark::Initialize with kDefaultRepetitions unless the command line names a count
// (a later flag overrides an earlier one); leaves in argc and argv what it did not take.
inline void Initialize(int* argc, char** argv) {
    static std::string repetitions = "--benchmark_repetitions=" + std::to_string(kDefaultRepetitions);
    constexpr std::string_view kFlag = "--benchmark_repetitions=";
    std::vector<char*> args(argv, argv + *argc);
    args.insert(args.begin() + (args.empty() ? 0 : 1), repetitions.data());
    for (char* arg : args)
        if (std::string_view text(arg); text.starts_with(kFlag)) {
            const int asked = std::atoi(arg + kFlag.size());
            if (asked > 0) detail::RepetitionsAsked() = asked;
        }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    for (int i = 0; i < count; ++i) argv[i] = args[static_cast<std::size_t>(i)];
    *argc = count;
}

// For Apply: only a case's aggregates over its repetitions shown.
inline void Repeat(benchmark::internal::Benchmark* b) { b->DisplayAggregatesOnly(true); }

// A case's key: its function name, arguments and thread count ("BM_X/44/threads:8").
inline std::string Key(const benchmark::BenchmarkReporter::Run& run) {
    std::string key = run.run_name.function_name;
    for (const std::string* part : {&run.run_name.args, &run.run_name.threads})
        if (!part->empty()) key += "/" + *part;
    return key;
}

class MedianReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median") continue;
            shown.push_back(run);
            Median& m = medians_[Key(run)];
            m.realTime = run.GetAdjustedRealTime();
            for (const auto& [name, counter] : run.counters) m.counters[name] = counter.value;
        }
        if (!shown.empty()) ConsoleReporter::ReportRuns(shown);
    }

    // The median time per iteration (in the case's unit), 0 when the case did not run.
    double Time(const std::string& key) const {
        auto it = medians_.find(key);
        return it == medians_.end() ? 0 : it->second.realTime;
    }
    // The median of a counter (rates included), 0 when absent.
    double Counter(const std::string& key, const std::string& counter) const {
        auto it = medians_.find(key);
        if (it == medians_.end()) return 0;
        auto c = it->second.counters.find(counter);
        return c == it->second.counters.end() ? 0 : c->second;
    }

private:
    struct Median {
        double realTime = 0;
        std::map<std::string, double> counters;
    };
    std::map<std::string, Median> medians_;
};

}  // namespace bench
