// File names, hour numbers, scrambling and the multipart form: the pure parts of the
// log files.

#include <gtest/gtest.h>

#include <vector>

#include "sdk/logger/KTLogManager.h"
#include "sdk/logger/KTLogUploadForm.h"
#include "sdk/logger/KTLoggerConfig.h"
#include "tools/devserver/ClientLogReport.h"

namespace pivotra {
namespace {

constexpr std::int64_t k20240301 = 1709251200000LL;  // 2024-03-01 00:00 UTC

TEST(KTLogFileNamesTest, HoursAreUtcTenDigitNumbers) {
    const std::int64_t at1500 = k20240301 + 15 * 3600000LL;
    EXPECT_EQ(KTLogManager::HourText(at1500), "2024030115");
    EXPECT_EQ(KTLogManager::HourText(at1500 - 1), "2024030114");
    EXPECT_EQ(KTLogManager::HourText(k20240301 - 1), "2024022923");  // leap day
    EXPECT_EQ(KTLogManager::ToCompareNumber(at1500), 2024030115);
    EXPECT_EQ(KTLogManager::ToCompareNumber(0), 1970010100);
    EXPECT_TRUE(KTLogManager::IsLogInHourTime(at1500 + 3599999, "2024030115"));
    EXPECT_FALSE(KTLogManager::IsLogInHourTime(at1500 + 3600000, "2024030115"));
}

TEST(KTLogFileNamesTest, NamesCarryTheIndexWithAtLeastTwoDigits) {
    EXPECT_EQ(KTLogManager::LogFileName("2024030115", 1), "2024030115_01.kx");
    EXPECT_EQ(KTLogManager::LogFileName("2024030115", 12), "2024030115_12.kx");
    EXPECT_EQ(KTLogManager::LogFileName("2024030115", 100), "2024030115_100.kx");
}

TEST(KTLogFileNamesTest, ParsesTenDigitsUnderscoreAndDigitsAnywhereInTheName) {
    struct Case {
        const char* name;
        bool ok;
        std::int64_t time;
        std::int32_t index;
    } cases[] = {
        {"2024030115_01.kx", true, 2024030115, 1},
        {"2024030115_100.kx", true, 2024030115, 100},
        {"old-2024030115_7-copy.kx", true, 2024030115, 7},
        {"12024030115_3.kx", true, 2024030115, 3},
        {"2024030115_99999999999.kx", true, 2024030115, 0},  // index does not fit
        {"202403011_01.kx", false, 0, 0},
        {"2024030115-01.kx", false, 0, 0},
        {"2024030115_.kx", false, 0, 0},
        {"notes.kx", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::int64_t time = -1;
        std::int32_t index = -1;
        EXPECT_EQ(KTLogManager::ParseLoggerFileName(c.name, time, index), c.ok) << c.name;
        EXPECT_EQ(time, c.time) << c.name;
        EXPECT_EQ(index, c.index) << c.name;
    }
}

TEST(KTLogFileNamesTest, OnlyDecimalIdsNameAPlayerFolder) {
    for (const char* good : {"10001", "0", "12345678901234567890"}) EXPECT_TRUE(KTLogManager::IsValidPlayerUID(good)) << good;
    for (const char* bad : {"", "..", "../10001", "10001/x", "1e5", " 1", "-1", "\xEF\xBC\x91"})
        EXPECT_FALSE(KTLogManager::IsValidPlayerUID(bad)) << bad;
    EXPECT_FALSE(KTLogManager::IsValidPlayerUID(std::string(65, '1')));
}

TEST(KTLogFileNamesTest, ScramblingDependsOnTheFileOffsetOnly) {
    const std::string keyText(KTLoggerConfig::DEFAULT_LOG_FILE_KEY);
    ASSERT_EQ(keyText.size(), 32u);
    const std::vector<std::uint8_t> key(keyText.begin(), keyText.end());
    std::string plain;
    for (int i = 0; i < 100; ++i) plain += static_cast<char>('A' + i % 26);
    std::vector<std::uint8_t> whole(plain.begin(), plain.end());
    KTLogManager::EncryptText(whole, key, 0);
    for (int q = 0; q < 100; ++q)
        ASSERT_EQ(whole[q], static_cast<std::uint8_t>(plain[q] ^ keyText[q % 32])) << q;

    // Cut anywhere, each piece scrambled at its own offset, the bytes are the same.
    std::vector<std::uint8_t> pieces(plain.begin(), plain.end());
    const std::size_t cuts[] = {0, 7, 40, 41, 99, 100};
    for (std::size_t i = 0; i + 1 < std::size(cuts); ++i)
        KTLogManager::EncryptText(std::span(pieces.data() + cuts[i], cuts[i + 1] - cuts[i]), key,
                                  static_cast<std::int64_t>(cuts[i]));
    EXPECT_EQ(pieces, whole);

    KTLogManager::EncryptText(whole, key, 0);
    EXPECT_EQ(std::string(whole.begin(), whole.end()), plain);
}

TEST(KTLogFileNamesTest, TheKeyIsASettingThatMustNotBeEmpty) {
    KTLoggerConfig::set_LOG_FILE_KEY("another key");
    EXPECT_EQ(KTLoggerConfig::LOG_FILE_KEY(), "another key");
    EXPECT_THROW(KTLoggerConfig::set_LOG_FILE_KEY(""), std::invalid_argument);
    KTLoggerConfig::Reset();
    EXPECT_EQ(KTLoggerConfig::LOG_FILE_KEY(), KTLoggerConfig::DEFAULT_LOG_FILE_KEY);
}

TEST(KTLogFileNamesTest, TheFormKeepsItsPartsInOrderWhateverTheFileHolds) {
    KTLogUploadForm form;
    form.AddText("UID", "10001");
    form.AddText("Env", "");
    // Bytes that hold the first boundary the encoder would pick.
    form.AddFile("LogFile", "2024030115_01.kx", std::string("\0\r\n--KTLogUploadBoundary0\r\n\xFF", 29));
    const std::string body = form.Encode();

    auto parts = devserver::ClientLogReport::ParseMultipart(form.ContentType(), body);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->size(), 3u);
    EXPECT_EQ((*parts)[0].name, "UID");
    EXPECT_EQ((*parts)[0].content, "10001");
    EXPECT_EQ((*parts)[1].name, "Env");
    EXPECT_EQ((*parts)[1].content, "");
    EXPECT_EQ((*parts)[2].name, "LogFile");
    EXPECT_EQ((*parts)[2].fileName, "2024030115_01.kx");
    EXPECT_EQ((*parts)[2].content, std::string("\0\r\n--KTLogUploadBoundary0\r\n\xFF", 29));
    EXPECT_FALSE(devserver::ClientLogReport::ParseMultipart("multipart/form-data; boundary=other", body));
    EXPECT_FALSE(devserver::ClientLogReport::ParseMultipart("application/octet-stream", body));
    EXPECT_FALSE(devserver::ClientLogReport::ParseMultipart("", "not a form"));
    EXPECT_FALSE(devserver::ClientLogReport::ParseMultipart("", body.substr(0, body.size() - 10)));
}

}  // namespace
}  // namespace pivotra
