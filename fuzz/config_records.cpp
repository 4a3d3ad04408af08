// Fuzzes the configuration centre's two records as their texts arrive: the local record
// ("ConfigInfo.bytes", key to file name) and the server record from the configuration
// CDN, whose entries name files and addresses. A record that does not read must be
// refused with an error, never a crash; every entry taken must be a safe file name.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "core/ConfigCenterMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        (void)game::ConfigCenterMgr::ReadLocalRecord(text);
    } catch (const std::exception&) {
    }
    if (const auto record = game::ConfigCenterMgr::ReadServerRecord(text)) {
        for (const auto& [key, fileName] : record->files) {
            if (fileName.empty() || fileName.front() == '.' || fileName.find('/') != std::string_view::npos ||
                fileName.find('\\') != std::string_view::npos)
                std::abort();
        }
        if (record->files.size() > record->memberCount) std::abort();
    }
    return 0;
}
