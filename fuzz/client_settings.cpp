// Fuzzes the operators' client settings: the table "ClientGeneral.bytes" as the
// configuration centre decodes it, its rows stored, then every setting read in each of
// its forms (text, whole numbers, switch, JSON). A value that does not read must give
// the setting's default, never a crash.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/DynamicConfig.h"
#include "engine/Console.h"
#include "proto/ConfigKeys.h"
#include "table.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const pb::ConfigKeys keys;
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    auto table = keys.Parse(pb::ConfigKeys::ClientGeneral, bytes, [](std::string_view, std::string_view) {});
    const auto* rows = dynamic_cast<const pb::ClientGeneralConfigAry*>(table.get());
    if (!rows) return 0;
    game::DynamicConfig::Reset();
    game::DynamicConfig::StoreRows(*rows);
    for (const auto& member : pivotra::EnumInfo<game::DynamicConfigKeys>::members) {
        const game::DynamicConfigKeys key = member.value;
        (void)game::DynamicConfig::GetString(key);
        (void)game::DynamicConfig::GetInt(key);
        (void)game::DynamicConfig::GetLong(key);
        (void)game::DynamicConfig::GetBool(key, true);
        (void)game::DynamicConfig::GetJson(key);
    }
    return 0;
}
