/*
 * Runs the stored seed files of a fuzz target as ordinary tests, then checks what three of them
 * produce when given straight to the report reader. The first test feeds each file of the corpus
 * directory to the target; the second splits a seed into its two reports and looks at the request
 * they fill.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pivotra/logsrv_api.pb.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTDeviceInfo.h"

// The device reports' fuzz target, linked in: its seeds must pass under the sanitizers here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace pivotra::test {
namespace {

namespace fs = std::filesystem;

std::string ReadSeed(const fs::path& path) {
    // Binary mode keeps the bytes as they are on platforms that would otherwise translate line
    // ends.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(DeviceInfoFuzzSeeds, EverySeedPassesTheTarget) {
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(DEVICE_INFO_CORPUS)) {
        const std::string bytes = ReadSeed(entry.path());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
            << entry.path().filename();
        ++seeds;
    }
    // Guards against a corpus directory that is empty or nearly so, where the loop would pass
    // without testing much.
    EXPECT_GE(seeds, 3);
}

TEST(DeviceInfoFuzzSeeds, TheReportsFillTheVerificationOrFailWithAnError) {
    const fs::path corpus(DEVICE_INFO_CORPUS);
    auto read = [&](const char* seed, kestrune::pivotra::proto::LogSrvVerifyDeviceIDReq& req) {
        const std::string bytes = ReadSeed(corpus / seed);
        // The first line is one report and the rest is the other. In a seed without a newline,
        // npos + 1 wraps to 0 and both arguments receive the whole text.
        const std::size_t newline = bytes.find('\n');
        KTDeviceInfo::ReadBridgeReports(bytes.substr(0, newline), bytes.substr(newline + 1), req);
    };
    kestrune::pivotra::proto::LogSrvVerifyDeviceIDReq req;
    read("reports", req);
    EXPECT_EQ(req.androidparam().gaid(), "gaid-1");
    EXPECT_EQ(req.androidparam().androidid(), "aid");
    EXPECT_EQ(req.androidparam().fingerprint().model(), "mo");
    kestrune::pivotra::proto::LogSrvVerifyDeviceIDReq odd;
    EXPECT_THROW(read("odd_shapes", odd), std::runtime_error);
    kestrune::pivotra::proto::LogSrvVerifyDeviceIDReq none;
    read("no_json", none);
    // A size of zero means that no fingerprint field was set: input without JSON is passed over
    // without an exception.
    EXPECT_EQ(none.androidparam().fingerprint().ByteSizeLong(), 0u);
}

}  // namespace
}  // namespace pivotra::test
