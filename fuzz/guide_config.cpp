// Fuzzes the guide configuration's tables: the first input byte picks which of the three
// ("dialogConfig", "targetConfig", "guideConfig") the rest is, the other two are the
// empty text of a missing table; then every lookup the guides make runs over what was
// read. A table that does not read must leave its lookups empty, never crash.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "features/guide/GuideConfig.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Console::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static constexpr const char* kTables[] = {game::GuideConfig::DialogConfigFileName,
                                              game::GuideConfig::TargetConfigFileName,
                                              game::GuideConfig::GuideConfigFileName};
    const std::string table = std::string(game::GuideConfig::Folder) + kTables[data[0] % 3];
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    game::GuideConfig::SetSource([&](const std::string& path) { return path == table ? text : std::string(); });
    game::GuideConfig& config = game::GuideConfig::Instance();
    for (const auto& [id, item] : config.Dialogs()) (void)config.GetDialogConfigItem(id);
    for (const auto& [id, item] : config.Targets()) (void)config.GetTargetConfigItem(id);
    (void)config.GetGuideInfos().size();
    game::GuideConfig::Reset();
    return 0;
}
