// Decoding a table through the configuration centre (the key's parser, keeping the
// table, the A/B pass) against protobuf's own ParseFromArray of the same bytes into a
// fresh message. Prints the centre's speed as a fraction of protobuf's (aim: at least
// 0.9 without overrides).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "bench/Medians.h"
#include "core/ConfigCenterMgr.h"
#include "core/tests/CoreFakes.h"
#include "core/UserData.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "sdk/core/KTLogger.h"
#include "table.pb.h"

namespace {

namespace fs = std::filesystem;

// Serialises 200 rows, each with five price lists of five levels and five repair rates, so the
// parse is mostly nested messages and repeated numbers.
std::string PlanetBytes() {
    pb::PlanetConfigAry table;
    for (int id = 1; id <= 200; ++id) {
        auto* row = table.add_ary();
        row->set_planetid(static_cast<std::uint32_t>(id));
        row->set_buildingnum(5);
        row->set_maxhp(3);
        row->set_repairrate(0.5f);
        row->set_config("island_" + std::to_string(id));
        row->mutable_tili()->set_max(50);
        row->mutable_shield()->set_max(3);
        for (int b = 0; b < 5; ++b) {
            auto* price = row->add_price();
            // Each price differs by row, level and list: id 2, level 1, b 3 gives 1000 * 2 * 2 + 3
            // = 4003.
            for (int level = 0; level < 5; ++level) price->add_buildingprice(1000LL * id * (level + 1) + b);
            row->add_repairratelevel(static_cast<std::uint32_t>(50 + b));
        }
    }
    return table.SerializeAsString();
}

// The opposite shape to the planet table: 40 flat rows of two short strings, where the cost lies
// in strings rather than nesting.
std::string ClientGeneralBytes() {
    pb::ClientGeneralConfigAry table;
    for (int i = 0; i < 40; ++i) {
        auto* row = table.add_ary();
        row->set_key("Setting" + std::to_string(i));
        row->set_value("1,0,3|1,0,2|1,0,1|" + std::to_string(i));
    }
    return table.SerializeAsString();
}

// A centre that has preloaded from its local copies: the A/B pair sends Planet (for
// this player) to three changes; PlanetNewbie holds the same rows without overrides.
struct Fixture {
    // The order matters: the data path, the player and the files on disk must all be in place
    // before the preload coroutine starts at the end.
    Fixture() {
        pivotra::KTLogger::SetLevel(pivotra::KTLogLevel::ERROR);
        // The process id keeps two runs at the same time out of each other's directory.
        root = fs::temp_directory_path() / ("config-decode-" + std::to_string(::getpid()));
        fs::create_directories(root / "ConfigCenter");
        engine::Application::set_persistentDataPath(root.string());
        // Ends in 45, which the UidEndsWith condition below tests for; change one and the other
        // must follow, or Planet is measured without its overrides.
        user->uid = 10045;
        game::test::InstallCoreFakes(
            {.userData = [u = user] { return u; }, .FullVersion = [] { return std::string("1.0.0.1"); }});

        // The tactic hooks the Planet config and names the target "Bench"; the change rows below
        // carry the same target, which ties them to it.
        pb::ABTestV2ConfigAry tactics;
        auto* tactic = tactics.add_ary();
        tactic->set_hook("config:Planet");
        tactic->set_isopen(1);
        tactic->set_target("Bench");
        auto* cond = tactic->add_conds();
        cond->set_type(pb::ConditionTypeUidEndsWith);
        cond->set_strvalue("45");
        pb::ABTestV2TargetConfigAry targets;
        // Three forms of key: a plain field, a field inside a nested message and a numbered
        // element of a repeated field.
        for (const char* key : {"buildingNum", "Tili.max", "RepairRateLevel#2"}) {
            auto* change = targets.add_ary();
            change->set_target("Bench");
            change->set_index(3);
            change->set_key(key);
            change->set_value("7");
        }
        bytes["ABTestV2.bytes"] = tactics.SerializeAsString();
        bytes["ABTestV2Target.bytes"] = targets.SerializeAsString();
        // Identical bytes under two keys, so a difference between the two centre timings comes
        // from the handling of the key and not from the data.
        bytes["Planet.bytes"] = bytes["PlanetNewbie.bytes"] = PlanetBytes();
        bytes["ClientGeneral.bytes"] = ClientGeneralBytes();
        for (const char* key : {"PlanetDiscount.bytes", "Scene.bytes", "SceneCategory.bytes", "RewardReplacement.bytes",
                                "SlotBetMultiple.bytes"})
            bytes[key] = "";

        nlohmann::json record, local;
        for (const auto& [key, data] : bytes) {
            record[key] = key;
            local[key] = key;
            // The temporary stream closes at the end of the statement, so each file is complete
            // before the preload starts.
            std::ofstream(root / "ConfigCenter" / key, std::ios::binary) << data;
        }
        // The same version that the FullVersion fake returns, and below it the same record name
        // that is passed to InitAndPreLoad; keep each pair equal.
        local["ServerRecordVersionKey"] = "1.0.0.1";
        local["gaeBytes"] = "bench.json";
        std::ofstream(root / "ConfigCenter" / "gaeBytes.json") << record.dump();
        std::ofstream(root / "ConfigCenter" / "ConfigInfo.bytes") << local.dump();

        engine::GameObject* go = engine::GameObject::Create("ConfigCenterMgr");
        centre = go->AddComponent<game::ConfigCenterMgr>();
        // The coroutine advances only as frames run, so the loop drives the engine until it ends.
        auto preload = centre->StartRoutine(centre->InitAndPreLoad("bench.json", {}));
        while (preload.IsRunning()) engine.RunFrame();
        if (!centre->IsPreLoadSuccess())
            std::fprintf(stderr, "preload failed: %s\n", centre->PreLoadFailConfigKey().c_str());
    }
    ~Fixture() { fs::remove_all(root); }

    // Declared first, so it exists before the constructor creates a GameObject and is destroyed
    // after the other members.
    engine::Engine engine;
    fs::path root;
    std::shared_ptr<game::UserData> user = std::make_shared<game::UserData>();
    std::map<std::string, std::string> bytes;
    game::ConfigCenterMgr* centre = nullptr;
};

// Built on the first call and kept until the program exits, when its destructor removes the
// directory.
Fixture& F() {
    static Fixture fixture;
    return fixture;
}

template <class T>
void ProtobufParse(benchmark::State& state, const char* key) {
    const std::string& data = F().bytes[key];
    for (auto _ : state) {
        // A new message each time, so allocating and freeing it is part of the measured time.
        auto table = std::make_shared<T>();
        benchmark::DoNotOptimize(table->ParseFromArray(data.data(), static_cast<int>(data.size())));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

// Picks the message type for the key; every key but ClientGeneral is parsed as a planet table.
void BM_ProtobufParse(benchmark::State& state, const char* key) {
    if (std::string_view(key) == "ClientGeneral.bytes")
        ProtobufParse<pb::ClientGeneralConfigAry>(state, key);
    else
        ProtobufParse<pb::PlanetConfigAry>(state, key);
}

void BM_CentreDecode(benchmark::State& state, const char* key) {
    const std::string& data = F().bytes[key];
    // Made once outside the loop, so building the string is not timed.
    const std::string name = key;
    for (auto _ : state) benchmark::DoNotOptimize(F().centre->ProtobufDecode(name, data));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(data.size()));
}

void PrintRatios(const bench::MedianReporter& reporter) {
    std::printf("\nSpeed of the centre's decode as a fraction of ParseFromArray, medians of %d (aim: >= 0.9 without "
                "overrides)\n",
                bench::Repetitions());
    // These names must match the registrations below, function then capture name. Both Planet
    // variants share one baseline because their bytes are equal.
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_CentreDecode/Planet_no_overrides", "BM_ProtobufParse/Planet"},
        {"BM_CentreDecode/Planet_with_overrides", "BM_ProtobufParse/Planet"},
        {"BM_CentreDecode/ClientGeneral", "BM_ProtobufParse/ClientGeneral"},
    };
    for (const auto& [centre, plain] : pairs) {
        const double c = reporter.Time(centre), p = reporter.Time(plain);
        // Speed is the inverse of time, hence plain over centre: 90 against 100 gives 0.90. A pair
        // lacking a positive time on either side is left out.
        if (c > 0 && p > 0) std::printf("  %-40s %.2f\n", centre, p / c);
    }
}

}  // namespace

BENCHMARK_CAPTURE(BM_ProtobufParse, Planet, "Planet.bytes")->Apply(bench::Repeat);
BENCHMARK_CAPTURE(BM_CentreDecode, Planet_no_overrides, "PlanetNewbie.bytes")->Apply(bench::Repeat);
BENCHMARK_CAPTURE(BM_CentreDecode, Planet_with_overrides, "Planet.bytes")->Apply(bench::Repeat);
BENCHMARK_CAPTURE(BM_ProtobufParse, ClientGeneral, "ClientGeneral.bytes")->Apply(bench::Repeat);
BENCHMARK_CAPTURE(BM_CentreDecode, ClientGeneral, "ClientGeneral.bytes")->Apply(bench::Repeat);

int main(int argc, char** argv) {
    bench::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Builds the fixture before any benchmark runs, so the preload falls outside the timings, and
    // after the argument check, so a bad option exits without writing files.
    F();
    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintRatios(reporter);
    benchmark::Shutdown();
    return 0;
}
