// Fuzzes the local build settings file ("GameSettings.json" beside the package) as the
// client reads it at start-up, then the addresses built from it. A file that does not
// read is refused with std::invalid_argument and its key; nothing else may escape.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "client/GameSettings.h"
#include "engine/Console.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Console::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
    std::unique_ptr<game::GameSettings> settings;
    try {
        settings = game::GameSettings::FromJson(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::invalid_argument&) {
        return 0;
    }
    if (!settings) __builtin_trap();
    (void)settings->GetHostByPlatform();
    (void)settings->GetInUseServerHost();
    (void)settings->IsUsingProductionHost();
    (void)settings->GetServerUrl();
    (void)settings->localPay();
    (void)settings->AllowsDebugHost();
    return 0;
}
