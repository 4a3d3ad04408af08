/*
 * Checks MD5 digests of text and files, Base64 and hex decoding, and the creation of folders under
 * the persistent data path. The tests on plain strings need no set-up, while those touching the
 * disk share a fixture that points the data path at a temporary folder. The folder test also reads
 * the recorded log lines to tell creating from replacing.
 */
#include "sdk/core/KTCryptoUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/Application.h"
#include "engine/tests/TempDir.h"
#include "sdk/core/KTFileUtils.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(KTCryptoUtilsTest, Md5FormsAreLowerCaseHex) {
    EXPECT_EQ(KTCryptoUtils::MD5EncodeString32(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(KTCryptoUtils::MD5EncodeString32("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The short form is the middle of the long one: 16 digits from offset 8, without the first and
    // last eight.
    EXPECT_EQ(KTCryptoUtils::MD5EncodeString16("abc"), "3cd24fb0d6963f7d");
    for (const char* text : {"", "abc", "The quick brown fox"})
        EXPECT_EQ(KTCryptoUtils::MD5EncodeString16(text), KTCryptoUtils::MD5EncodeString32(text).substr(8, 16));
}

TEST(KTCryptoUtilsTest, CharactersBeyondAsciiHashAsQuestionMarks) {
    EXPECT_EQ(KTCryptoUtils::MD5EncodeString32("caf\xC3\xA9"), KTCryptoUtils::MD5EncodeString32("caf?"));
    EXPECT_EQ(KTCryptoUtils::MD5EncodeString32("\xE4\xB8\xAD\xF0\x9F\x98\x80!"), KTCryptoUtils::MD5EncodeString32("?" "?!"));
}

class KTFileTest : public test::SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        std::filesystem::create_directories(dir_);
        engine::Application::set_persistentDataPath(dir_.string());
    }
    void TearDown() override {
        SdkTest::TearDown();
    }
    void Write(const std::filesystem::path& p, std::string_view content) {
        // The temporary stream closes at the end of the statement, so the content is on disk
        // before a test reads it; binary mode keeps the bytes exact for hashing.
        std::ofstream(p, std::ios::binary) << content;
    }
    // Must stay declared before `dir_`, whose initialiser reads it.
    engine::test::TempDir temp_{"sdkcore"};
    std::filesystem::path dir_ = temp_.path();
};

TEST_F(KTFileTest, Md5OfFiles) {
    Write(dir_ / "empty", "");
    Write(dir_ / "abc", "abc");
    EXPECT_EQ(KTCryptoUtils::MD5File32((dir_ / "empty").string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(KTCryptoUtils::MD5File32((dir_ / "abc").string()), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(KTCryptoUtils::MD5File16((dir_ / "abc").string()), "3cd24fb0d6963f7d");
    // A missing file gives an empty long digest, but the short form throws, so callers have to
    // handle the two differently.
    EXPECT_EQ(KTCryptoUtils::MD5File32((dir_ / "missing").string()), "");
    EXPECT_THROW(KTCryptoUtils::MD5File16((dir_ / "missing").string()), std::out_of_range);
}

TEST_F(KTFileTest, PersistDirectoryIsMadeUnderTheDataFolder) {
    // Both messages checked below are Debug lines, which the initial WARN threshold would drop.
    KTLogger::SetLevel(KTLogLevel::DEBUG);
    const auto made = KTFileUtils::GetOrCreatePersistDirectory("logs/2024");
    EXPECT_EQ(made, dir_ / "logs/2024");
    EXPECT_TRUE(std::filesystem::is_directory(made));
    Write(made / "keep.txt", "x");
    EXPECT_EQ(KTFileUtils::GetOrCreatePersistDirectory("logs/2024"), made);
    EXPECT_TRUE(std::filesystem::exists(made / "keep.txt")) << "an existing folder is left alone";

    Write(dir_ / "blocker", "a file where a folder should be");
    // A plain file in the way is replaced by a folder, and its content is lost.
    EXPECT_TRUE(std::filesystem::is_directory(KTFileUtils::GetOrCreatePersistDirectory("blocker")));
    const auto out = lines();
    // The repeated call for the existing folder logged nothing, hence two lines for three calls.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_TRUE(out[0].ends_with("[Debug][Pivotra][KTFileUtils] Create directory " + (dir_ / "logs/2024").string()));
    EXPECT_TRUE(out[1].ends_with("[Debug][Pivotra][KTFileUtils] Recreate directory " + (dir_ / "blocker").string()));
}

TEST(KTCryptoUtilsTest, Base64DecodesTheStandardAlphabet) {
    const std::pair<const char*, Bytes> cases[] = {
        {"", {}},
        {"Zg==", {'f'}},
        {"Zm8=", {'f', 'o'}},
        {"Zm9v", {'f', 'o', 'o'}},
        {"Zm9v\r\nYmFy", {'f', 'o', 'o', 'b', 'a', 'r'}},
        {"+/8=", {0xFB, 0xFF}},
    };
    for (const auto& [text, bytes] : cases) EXPECT_EQ(KTCryptoUtils::Base64Decode(text), bytes) << text;
    // Rejected are missing or surplus padding, padding at the front, data after padding, and the
    // URL-safe characters '-' and '_'.
    for (const char* bad : {"Zg", "Zg=", "Z===", "Zm-v", "Zg==Zg==", "=Zg=", "Zm9v_A=="})
        EXPECT_THROW(KTCryptoUtils::Base64Decode(bad), std::invalid_argument) << bad;
}

TEST(KTCryptoUtilsTest, HexDecodesPairsAndIgnoresALastDigit) {
    EXPECT_EQ(KTCryptoUtils::HexStringDecode(""), Bytes{});
    // "0a" and "Ff" make two bytes; the final "1" has no partner and is dropped without an error.
    EXPECT_EQ(KTCryptoUtils::HexStringDecode("0aFf1"), (Bytes{0x0A, 0xFF}));
    EXPECT_EQ(KTCryptoUtils::HexStringDecode("ab"), KTCryptoUtils::HexStringDecode("AB"));
    EXPECT_THROW(KTCryptoUtils::HexStringDecode("0g"), std::invalid_argument);
}

}  // namespace
}  // namespace pivotra
