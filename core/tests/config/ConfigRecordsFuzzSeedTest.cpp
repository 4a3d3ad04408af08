#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/ConfigCenterMgr.h"

// The records' fuzz target, linked in: its seeds must pass under the sanitizers here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace game::test {
namespace {

namespace fs = std::filesystem;

std::string ReadSeed(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ConfigRecordsFuzzSeeds, EverySeedPassesTheTarget) {
    int seeds = 0;
    for (const auto& entry : fs::directory_iterator(CONFIG_RECORDS_CORPUS)) {
        const std::string bytes = ReadSeed(entry.path());
        EXPECT_EQ(LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0)
            << entry.path().filename();
        ++seeds;
    }
    EXPECT_GE(seeds, 3);
}

TEST(ConfigRecordsFuzzSeeds, TheSeedsReadAsTheCentreTakesThem) {
    const fs::path corpus(CONFIG_RECORDS_CORPUS);
    // Listed keys only, with their file names; the rest is counted, not taken.
    const auto record = ConfigCenterMgr::ReadServerRecord(ReadSeed(corpus / "record"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->memberCount, 5u);
    EXPECT_EQ(record->files, (std::map<std::string, std::string, std::less<>>{
                                 {"Planet.bytes", "Planet_3f2a.bytes"}, {"Scene.bytes", "Scene_77.bytes"}}));
    // Paths, hidden names, numbers and empty names name no file.
    const auto unsafe = ConfigCenterMgr::ReadServerRecord(ReadSeed(corpus / "unsafe_names"));
    ASSERT_TRUE(unsafe);
    EXPECT_TRUE(unsafe->files.empty());
    EXPECT_FALSE(ConfigCenterMgr::ReadServerRecord(ReadSeed(corpus / "not_an_object")));
    // The local record holds texts only; its names are compared with the server's, never
    // opened.
    EXPECT_EQ(ConfigCenterMgr::ReadLocalRecord(ReadSeed(corpus / "record")).size(), 5u);
    EXPECT_THROW(ConfigCenterMgr::ReadLocalRecord(R"({"Planet.bytes": 7})"), std::runtime_error);
    EXPECT_THROW(ConfigCenterMgr::ReadLocalRecord(ReadSeed(corpus / "not_an_object")), std::runtime_error);
}

}  // namespace
}  // namespace game::test
