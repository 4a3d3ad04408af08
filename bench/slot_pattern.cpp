// The reel pattern draw (letters, placeholders, stop positions and stop styles) on the
// devserver's slot tables, per result row; reports draws per second.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include <google/protobuf/util/json_util.h>

#include "engine/Random.h"
#include "features/slot/SlotConfig.h"
#include "features/slot/SlotData.h"
#include "table.pb.h"

namespace {

using game::slot::SlotConfig;

// Parses a JSON file from the tables folder into the protobuf message T. A failure is reported on
// stderr and does not stop the run.
template <class T>
T Load(const char* name) {
    std::ifstream in(std::string(SLOT_TABLES_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    T table;
    if (!google::protobuf::util::JsonStringToMessage(text.str(), &table).ok())
        std::fprintf(stderr, "cannot read %s\n", name);
    return table;
}

struct Fixture {
    SlotConfig config;
    game::slot::ReelContents reels;
    Fixture() {
        // These tables are locals, so the pointers handed to config are valid only until the
        // constructor returns.
        const auto types = Load<pb::SlotIconTypesConfigAry>("SlotIconTypes.json");
        const auto icons = Load<pb::SlotIconsConfigAry>("SlotIcons.json");
        const auto shows = Load<pb::SlotShowTypeConfigAry>("SlotShowType.json");
        const auto anims = Load<pb::SlotAnimWeightConfigAry>("SlotAnimWeight.json");
        config.ApplyIconTypes(&types);
        config.ApplyIcons(&icons);
        config.ApplyShowType(&shows);
        config.ApplyAnimWeight(&anims);
        game::slot::SlotData data;
        // Needs the config filled by the four calls above. The letter lists are then copied into
        // reels, as data ends with the constructor.
        data.UpdateSlotReelItemData(config, {});
        for (const auto& reel : data.ReelItemDataList) reels.push_back(reel.letterList);
    }
};

// Built on the first call, which comes before the timed loop, and shared by the cases after it.
Fixture& Tables() {
    static Fixture fixture;
    return fixture;
}

void BM_GetResultPerform(benchmark::State& state, const char* type, std::uint32_t param) {
    Fixture& f = Tables();
    pb::SlotItem item;
    item.set_type(type);
    item.set_param(param);
    // Seeded at each entry, so every case and every rerun starts from the same random state.
    engine::Random::InitState(7);
    for (auto _ : state) benchmark::DoNotOptimize(f.config.GetResultPerform(item, f.reels, false));
    // kIsRate divides by the elapsed time: 1,000,000 draws in 0.5 s show as 2,000,000 per second.
    state.counters["draws/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The second argument only names the case in the report; the type and param after it select the
// result row.
BENCHMARK_CAPTURE(BM_GetResultPerform, money1_AXX, "money", 1);
BENCHMARK_CAPTURE(BM_GetResultPerform, money2_BBZ, "money", 2);
BENCHMARK_CAPTURE(BM_GetResultPerform, tili0_FFY, "tili", 0);
BENCHMARK_CAPTURE(BM_GetResultPerform, fire0_plain, "fire", 0);

}  // namespace

BENCHMARK_MAIN();
