// Fuzzes the read of the bridge's device reports into the device verification request:
// the input's first line is the advertising report, the rest the hardware report (both
// JSON texts as the Android side writes them). A report of the wrong shape must fail
// with an error, never a crash.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/KTDeviceInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string adInfo(input.substr(0, newline));
    const std::string hardware(newline == std::string_view::npos ? std::string_view() : input.substr(newline + 1));
    kestrune::pivotra::proto::LogSrvVerifyDeviceIDReq req;
    try {
        pivotra::KTDeviceInfo::ReadBridgeReports(adInfo, hardware, req);
    } catch (const std::exception&) {
    }
    (void)req.ByteSizeLong();
    return 0;
}
