#pragma once
// What every benchmark program here reports: each case runs kRepetitions times in a
// row, the console shows the median of those runs, and the ratios a program stands
// for are taken between medians of the same run (paired, so a noisy machine moves both
// sides alike).

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRepetitions = 5;

// For Apply: kRepetitions repetitions, only their aggregates shown.
inline void Repeat(benchmark::internal::Benchmark* b) { b->Repetitions(kRepetitions)->DisplayAggregatesOnly(true); }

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
