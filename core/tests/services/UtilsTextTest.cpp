/*
 * Checks the text helpers of Utils by example: version codes, MD5 forms, nickname shortening,
 * markup, hex colours and scene paths. Most cases compare a pure function with a literal result.
 * The exceptions touch the outside: file hashing uses a temporary folder, a wrong colour length is
 * read back from the log, and the path case depends on the process-wide editor flag in
 * engine::Application.
 */
#include "core/Utils.Text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "core/tests/services/ServicesFixture.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/tests/TempDir.h"

namespace game::test {
namespace {

class UtilsTextTest : public ServicesTest {};

TEST_F(UtilsTextTest, VersionCodes) {
    // Each part after the first takes two decimal digits, and a missing fourth counts as 0: 1.2.3
    // is 1,000,000 + 20,000 + 300 = 1020300. Fewer than three parts give 0, and a fifth is
    // ignored, so 2.10.5.1.7 is 2100501.
    const std::pair<const char*, int> codes[] = {
        {"1.2.3", 1020300}, {"1.2.3.4", 1020304}, {"1.2", 0}, {"2.10.5.1.7", 2100501}, {"", 0}, {"0.0.1", 100},
    };
    for (const auto& [text, code] : codes) EXPECT_EQ(Utils::GetVersionCode(text), code) << text;
    // Unlike too few parts, a part that is empty or not a number throws.
    EXPECT_THROW(Utils::GetVersionCode("1.x.3"), std::invalid_argument);
    EXPECT_THROW(Utils::GetVersionCode("1..3"), std::invalid_argument);

    // The way back drops the last two digits, so the fourth part, 4, is lost.
    EXPECT_EQ(Utils::GetVersion(1020304), "1.2.3");
    EXPECT_EQ(Utils::GetVersion(Utils::GetVersionCode("3.14.15")), "3.14.15");
    EXPECT_EQ(Utils::TrimFullVersionToShortVersion("1.2.3.45"), "1.2.3");
    EXPECT_EQ(Utils::TrimFullVersionToShortVersion("1.2.3"), "1.2.3");
    EXPECT_EQ(Utils::AddVersionFlag("1.2.3"), "v1.2.3");
}

TEST_F(UtilsTextTest, Md5Forms) {
    EXPECT_EQ(Utils::StringToMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Utils::StringToMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // UTF-8 bytes: differs from the ASCII form of the same text.
    EXPECT_EQ(Utils::StringToMD5("é"), Utils::StringToMD5("\xC3\xA9"));
    EXPECT_NE(Utils::StringToMD5("é"), Utils::StringToMD5("?"));

    EXPECT_EQ(Utils::FileNameToMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // File names are hashed in upper-case hex with each non-ASCII character taken as one question
    // mark; an emoji counts once, although UTF-16 needs two units for it.
    EXPECT_EQ(Utils::FileNameToMD5("头像.png"), Utils::FileNameToMD5("??.png"));
    EXPECT_EQ(Utils::FileNameToMD5("😀.png"), Utils::FileNameToMD5("?.png"));
}

TEST_F(UtilsTextTest, FileContentMd5) {
    const engine::test::TempDir dir("core-services-md5");
    const auto path = dir / "test.bin";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is hashed.
    std::ofstream(path, std::ios::binary) << "abc";
    EXPECT_EQ(Utils::FileContentToMD5(path.string()), "900150983cd24fb0d6963f7d28e17f72");
    std::filesystem::remove(path);
    try {
        Utils::FileContentToMD5(path.string());
        ADD_FAILURE() << "a missing file must fail";
    } catch (const std::runtime_error& e) {
        // rfind with position 0 matches only at the start, so this tests the prefix and leaves the
        // rest of the message free.
        EXPECT_EQ(std::string(e.what()).rfind("[FileContentToMD5] Error:", 0), 0u) << e.what();
    }
}

struct WidthCase {
    const char* text;
    int budget;
    // When false, blanks are replaced by U+3000; a single row covers that.
    bool alphabetic;
    const char* kept;  // ShortText's result
    bool cut;          // ShortenNick appends ".."
};

// Width: 0.5 for a single ASCII letter or digit, 1 for any other text element (CJK,
// blanks, an emoji's surrogate pair, a letter with combining marks, a ZWJ sequence).
TEST_F(UtilsTextTest, ShortenNickCountsTextElements) {
    // Ten letters are 10 x 0.5 = 5 wide, so they fit a budget of 6, while a budget of 4 keeps
    // eight. Cutting stops at the first element that does not fit: in the family row, family and x
    // make 1.5, the second family would make 2.5, and the y after it is not picked up although 0.5
    // is still free.
    const WidthCase cases[] = {
        {"abcdefghij", 6, true, "abcdefghij", false},
        {"abcdefghij", 4, true, "abcdefgh", true},
        {"abcdefgh", 4, true, "abcdefgh", false},  // a width equal to the budget fits
        {"一二三四五六七", 6, true, "一二三四五六", true},
        {"一二三四五六", 6, true, "一二三四五六", false},
        {"ab cd", 6, false, "ab\u3000cd", false},  // blanks become ideographic, uncut
        {"ab cd", 6, true, "ab cd", false},
        {"😀😀😀😀😀", 3, true, "😀😀😀", true},  // a pair is one element
        {"ab😀😀😀", 3, true, "ab😀😀", true},
        {"e\u0301e\u0301e\u0301e\u0301", 2, true, "e\u0301e\u0301", true},  // base and mark together
        {"👨‍👩‍👧x👨‍👩‍👧y", 2, true, "👨‍👩‍👧x", true},
        {"", 3, true, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Utils::ShortText(c.text, c.budget, c.alphabetic), c.kept);
        EXPECT_EQ(Utils::ShortenNick(c.text, c.budget, c.alphabetic), std::string(c.kept) + (c.cut ? ".." : ""));
    }
}

TEST_F(UtilsTextTest, SmallTextHelpers) {
    EXPECT_TRUE(Utils::IsAlphaNumericChar("a"));
    EXPECT_TRUE(Utils::IsAlphaNumericChar("Z"));
    EXPECT_TRUE(Utils::IsAlphaNumericChar("7"));
    EXPECT_FALSE(Utils::IsAlphaNumericChar("ab"));
    EXPECT_FALSE(Utils::IsAlphaNumericChar("_"));
    EXPECT_FALSE(Utils::IsAlphaNumericChar("é"));

    EXPECT_EQ(Utils::StringTitleCase("island"), "Island");
    // The first character is two bytes in UTF-8, so raising only the first byte would not do;
    // later words stay as they are.
    EXPECT_EQ(Utils::StringTitleCase("élan vital"), "Élan vital");
    EXPECT_EQ(Utils::StringTitleCase(""), "");

    EXPECT_EQ(Utils::AddHyperLinks("openShop", "Shop", "#ffffff", "#00ff00"),
              "<color=#ffffff><material=underline c=#00ff00 h=2 n=openShop>Shop</material></color>");
    EXPECT_EQ(Utils::ConvertNullString(nullptr), "");
    EXPECT_EQ(Utils::ConvertNullString("x"), "x");

    // The array has no terminating zero, so its end cannot be found by scanning. Indices outside
    // its four entries, 7 and -1, read as "0".
    const char bits[] = {'1', '0', '1', '1'};
    EXPECT_EQ(Utils::GetBitValue(bits, 0), "1");
    EXPECT_EQ(Utils::GetBitValue(bits, 2), "0");
    EXPECT_EQ(Utils::GetBitValue(bits, 7), "0");
    EXPECT_EQ(Utils::GetBitValue(bits, -1), "0");

    // GoogleTest puts the test's name into the generated class, so only a part of the reported
    // name is compared.
    EXPECT_NE(Utils::GetCallMethodName().find("SmallTextHelpers"), std::string::npos);
}

TEST_F(UtilsTextTest, ColoursFromHexText) {
    EXPECT_EQ(Utils::GetColorByHex("ff0000"), engine::Color::red());
    engine::Color translucent = Utils::GetColorByHex("FF000080");
    EXPECT_EQ(translucent.r, 1.0f);
    // The last two of eight digits are alpha: hex 80 is 128, out of 255.
    EXPECT_FLOAT_EQ(translucent.a, 128.0f / 255.0f);
    EXPECT_EQ(Utils::GetColorByHex("fff"), engine::Color::white());
    EXPECT_EQ(Logged("GetHexColor:请检查字符串是否正确!"), 1);
    EXPECT_THROW(Utils::GetColorByHex("gg0000"), std::invalid_argument);
    // Six characters long, so the length check passes; a number parser that accepts signs would
    // let it through.
    EXPECT_THROW(Utils::GetColorByHex("-10000"), std::invalid_argument);
}

TEST_F(UtilsTextTest, TransformPath) {
    auto* a = engine::GameObject::Create("A");
    auto* b = engine::GameObject::Create("B", &a->transform());
    auto* c = engine::GameObject::Create("C", &b->transform());
    EXPECT_EQ(Utils::GetTransformPath(c->transform(), false), "A/B/C");
    EXPECT_EQ(Utils::GetTransformPath(c->transform(), true), "C");
    // In the editor the full path comes back despite the flag. This setting is process-wide and is
    // cleared by Application::Reset, but not by ResetGameChanges.
    engine::Application::set_isEditor(true);
    EXPECT_EQ(Utils::GetTransformPath(c->transform(), true), "A/B/C");
}

}  // namespace
}  // namespace game::test
