/*
 * Runs the built kx-unscramble program through the shell on files scrambled with the SDK's own
 * routine, and compares the restored text and the exit status. Each test works in a temporary
 * directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "sdk/logger/KTLogManager.h"
#include "engine/tests/TempDir.h"
#include "sdk/logger/KTLoggerConfig.h"

namespace {

namespace fs = std::filesystem;

class KxUnscrambleTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir_);
    }
    // The bytes a log file holds for `text`.
    static std::string Scrambled(const std::string& text, const std::string& key) {
        // Scrambles the whole text in one call from offset 0, while the program works in blocks;
        // the two agree only if the program passes the right offsets.
        std::vector<std::uint8_t> bytes(text.begin(), text.end());
        const std::vector<std::uint8_t> k(key.begin(), key.end());
        pivotra::KTLogManager::EncryptText(bytes, k, 0);
        return {bytes.begin(), bytes.end()};
    }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int Run(const std::string& args) {
        // The result is the shell's wait status, not the plain exit code, so tests compare it with
        // zero only.
        const std::string command = std::string("'") + KX_UNSCRAMBLE_PROGRAM + "' " + args + " 2>/dev/null";
        return std::system(command.c_str());
    }
    std::string P(const char* name) const { return "'" + (dir_ / name).string() + "'"; }

    // Must stay before dir_, which is initialized from it.
    engine::test::TempDir temp_{"kx-unscramble"};
    fs::path dir_ = temp_.path();
};

TEST_F(KxUnscrambleTest, RestoresTheTextWithTheDefaultOrAGivenKey) {
    std::string text;
    // About 1.1 MB, so the program needs many 64 KiB blocks.
    for (int i = 0; i < 20000; ++i) text += "09:05:03.042+08[Event][Pivotra][KTLogManager] line " + std::to_string(i) + "\n";
    const std::string defaultKey(pivotra::KTLoggerConfig::DEFAULT_LOG_FILE_KEY);
    std::ofstream(dir_ / "a.kx", std::ios::binary) << Scrambled(text, defaultKey);
    std::ofstream(dir_ / "b.kx", std::ios::binary) << Scrambled(text, "another deployment's key");

    ASSERT_EQ(Run(P("a.kx") + " " + P("a.txt")), 0);
    // EXPECT_TRUE keeps a mismatch from printing both long texts.
    EXPECT_TRUE(Read(dir_ / "a.txt") == text);
    ASSERT_EQ(Run("--key \"another deployment's key\" " + P("b.kx") + " > " + P("b.txt")), 0);
    EXPECT_TRUE(Read(dir_ / "b.txt") == text);
}

TEST_F(KxUnscrambleTest, RefusesBadArgumentsAndMissingFiles) {
    EXPECT_NE(Run(""), 0);
    EXPECT_NE(Run("--key"), 0);
    EXPECT_NE(Run("--key '' " + P("a.kx")), 0);
    EXPECT_NE(Run(P("missing.kx")), 0);
}

}  // namespace
