/*
 * Converts versions between text and a comparable number, computes MD5 digests, cuts text to a
 * display width, and formats names, links, colours and hierarchy paths. Both shortening functions
 * run through CutToWidth, which measures whole text elements found by ICU, so a visible character
 * is never split. The state kept between calls is the MD5 algorithm, fetched once, and one ICU
 * iterator per thread. Failures surface in two ways: malformed version parts, bad hexadecimal
 * digits and digest errors throw, while other unsuitable input mostly returns unchanged or as a
 * default.
 */
#include "core/Utils.Text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>
#include <unicode/brkiter.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include "core/Hex.h"
#include "core/KTDebug.h"
#include "core/Utf16.h"
#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "sdk/core/KTCryptoUtils.h"

namespace game::Utils {

namespace {

constexpr const char* kTag = "Utils";

// Gives at least one part, so an empty text yields one empty part and "1..2" has an empty middle.
// The parts are views into the text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string Join(std::span<const std::string_view> parts, char separator) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) text += separator;
        text += parts[i];
    }
    return text;
}

// A decimal number as version parts are written: white space around, one sign.
int ParseVersionPart(std::string_view part) {
    constexpr std::string_view kWhite = " \t\n\v\f\r";
    std::size_t first = part.find_first_not_of(kWhite);
    std::string_view t = first == std::string_view::npos
                             ? std::string_view{}
                             : part.substr(first, part.find_last_not_of(kWhite) - first + 1);
    // from_chars takes a minus but no plus, so a leading plus is dropped first. "+-5" keeps its
    // plus and is therefore rejected.
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // The whole part has to be consumed: "12a" stops at the "a" and throws, as do an empty part
    // and a number beyond the int range.
    if (t.empty() || ec != std::errc{} || end != t.data() + t.size())
        throw std::invalid_argument("Input string was not in a correct format: \"" + std::string(part) + "\"");
    return value;
}

using DigestContext = std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)>;

DigestContext NewMd5() {
    // Fetched once: naming the digest by its legacy getter makes every set-up look it up again.
    static const EVP_MD* const md5 = [] {
        const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
        return fetched ? fetched : EVP_md5();
    }();
    DigestContext ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    if (!ctx || EVP_DigestInit_ex(ctx.get(), md5, nullptr) != 1) throw std::runtime_error("MD5 unavailable");
    return ctx;
}

std::string FinishMd5(EVP_MD_CTX* ctx) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    // Finalising ends the context's digest, so each digest needs a fresh context from NewMd5.
    if (EVP_DigestFinal_ex(ctx, digest, &n) != 1) throw std::runtime_error("MD5 failed");
    return Hex::Encode(std::span<const std::uint8_t>(digest, n));
}

bool IsAsciiAlphaNumeric(UChar32 c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Grapheme clusters through ICU; the iterator is costly to make, so each thread keeps one.
icu::BreakIterator* CharacterIterator() {
    thread_local std::unique_ptr<icu::BreakIterator> iterator = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> it(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        // A failed creation is kept as null for the life of the thread, which sends each
        // TextElementBounds call to its code-point fallback.
        if (U_FAILURE(status)) it.reset();
        return it;
    }();
    return iterator.get();
}

// Byte offsets of the text elements' boundaries, 0 and text.size() included.
std::vector<std::size_t> TextElementBounds(std::string_view text) {
    std::vector<std::size_t> bounds;
    icu::BreakIterator* it = CharacterIterator();
    UErrorCode status = U_ZERO_ERROR;
    UText* ut = it ? utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status) : nullptr;
    if (ut && U_SUCCESS(status)) {
        // The iterator reads the UTF-8 directly, so its positions are byte offsets that can be
        // used for substr without conversion.
        it->setText(ut, status);
        if (U_SUCCESS(status))
            for (int32_t b = it->first(); b != icu::BreakIterator::DONE; b = it->next())
                bounds.push_back(static_cast<std::size_t>(b));
    }
    if (ut) utext_close(ut);
    // Comparing the last boundary with the text's size also catches an iteration that failed or
    // stopped short. An empty text passes with the single boundary 0.
    if (bounds.empty() || bounds.back() != text.size()) {
        // Without ICU's data every code point is its own element.
        bounds.assign(1, 0);
        const auto length = static_cast<int32_t>(text.size());
        for (int32_t i = 0; i < length;) {
            UChar32 c;
            // U8_NEXT moves on by at least one byte even over malformed input, so the loop ends
            // and its last boundary is the text's end.
            U8_NEXT(text.data(), i, length, c);
            bounds.push_back(static_cast<std::size_t>(i));
        }
    }
    return bounds;
}

// Only a lone ASCII letter or digit is half wide. Spaces, punctuation and a letter with a
// combining mark count as 1.
double ElementWidth(std::string_view element) {
    return element.size() == 1 && IsAsciiAlphaNumeric(static_cast<unsigned char>(element[0])) ? 0.5 : 1.0;
}

// With a width of 4 and suffix "..", the alphabetic text "Hello World" reaches 2.5 after "Hello",
// 3.5 after the space and 4 after "W"; the "o" would make 4.5, so the result is "Hello W..". The
// suffix is not counted in the width.
std::string CutToWidth(std::string_view input, int maxWordCount, bool alphabeticLanguage, std::string_view suffix) {
    if (input.empty()) return {};
    std::string text(input);
    // The wide spaces stay in the result even when nothing is cut, so the returned text may differ
    // from a short input.
    if (!alphabeticLanguage) {
        std::string replaced;
        replaced.reserve(text.size() + 8);
        for (char c : text) {
            if (c == ' ')
                replaced += "\u3000";
            else
                replaced += c;
        }
        text = std::move(replaced);
    }
    const auto budget = static_cast<std::int64_t>(maxWordCount);
    // No element is wider than 1 or shorter than one UTF-16 unit, so a text with no more units
    // than the budget must fit. This spares short texts the ICU pass; the element count below is
    // the same test made tighter. The signed comparison keeps a negative budget from turning into
    // a huge one.
    if (budget >= static_cast<std::int64_t>(Utf16::Length(text))) return text;
    std::vector<std::size_t> bounds = TextElementBounds(text);
    if (budget >= static_cast<std::int64_t>(bounds.size() - 1)) return text;
    double width = 0;
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) {
        width += ElementWidth(std::string_view(text).substr(bounds[i], bounds[i + 1] - bounds[i]));
        // The width already includes element i, so the cut falls at its start. When even the first
        // element is too wide, only the suffix is left.
        if (width > static_cast<double>(maxWordCount)) return text.substr(0, bounds[i]) + std::string(suffix);
    }
    return text;
}

int HexByte(std::string_view pair) {
    const auto bytes = Hex::Decode(pair);
    if (!bytes || bytes->size() != 1)
        throw std::invalid_argument("Could not find any recognizable digits: \"" + std::string(pair) + "\"");
    return (*bytes)[0];
}

}  // namespace

int GetVersionCode(std::string_view version) {
    std::vector<std::string_view> parts = Split(version, '.');
    if (parts.size() < 3) return 0;
    static constexpr std::int64_t kWeights[] = {1000000, 10000, 100, 1};
    std::int64_t code = 0;
    for (std::size_t i = 0; i < parts.size() && i < 4; ++i) code += ParseVersionPart(parts[i]) * kWeights[i];
    return static_cast<int>(code);  // wraps as the 32-bit original did for absurd versions
}

// Undoes GetVersionCode for the first three parts and drops the fourth: 1020304 becomes "1.2.3".
std::string GetVersion(int versionCode) {
    return std::to_string(versionCode / 1000000) + "." + std::to_string(versionCode % 1000000 / 10000) + "." +
           std::to_string(versionCode % 10000 / 100);
}

std::string AddVersionFlag(std::string_view version) { return "v" + std::string(version); }

std::string TrimFullVersionToShortVersion(std::string_view fullVersion) {
    std::vector<std::string_view> parts = Split(fullVersion, '.');
    if (parts.size() < 4) return std::string(fullVersion);
    return Join(std::span(parts).first(3), '.');
}

std::string StringToMD5(std::string_view value) {
    DigestContext ctx = NewMd5();
    if (EVP_DigestUpdate(ctx.get(), value.data(), value.size()) != 1) throw std::runtime_error("MD5 failed");
    return FinishMd5(ctx.get());
}

std::string FileNameToMD5(std::string_view fileName) {
    std::string digest = pivotra::KTCryptoUtils::MD5EncodeString32(fileName);
    // Only a to f need raising in a hexadecimal digest, and doing it by hand keeps the result
    // independent of the locale.
    for (char& c : digest)
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
    return digest;
}

std::string FileContentToMD5(const std::string& path) {
    try {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw std::runtime_error("Could not open file '" + path + "': " + std::strerror(errno));
        DigestContext ctx = NewMd5();
        std::array<char, 64 * 1024> buffer;
        // The last read usually comes up short and sets the stream's fail state, but gcount still
        // tells how many bytes arrived. They are hashed before the loop tests the stream again.
        while (file) {
            file.read(buffer.data(), buffer.size());
            if (file.gcount() > 0 &&
                EVP_DigestUpdate(ctx.get(), buffer.data(), static_cast<std::size_t>(file.gcount())) != 1)
                throw std::runtime_error("MD5 failed");
        }
        // The loop ends both at the end of the file and on a read error; only bad() tells them
        // apart, and without it a partial digest would pass for the file's.
        if (file.bad()) throw std::runtime_error("Could not read file '" + path + "'");
        return FinishMd5(ctx.get());
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("[FileContentToMD5] Error:") + e.what());
    }
}

std::string ShortenNick(std::string_view nick, int MaxWordCount, bool alphabeticLanguage) {
    return CutToWidth(nick, MaxWordCount, alphabeticLanguage, "..");
}

std::string ShortText(std::string_view text, int MaxWordCount, bool alphabeticLanguage) {
    return CutToWidth(text, MaxWordCount, alphabeticLanguage, "");
}

// The size is in bytes, so one character outside ASCII is already too long and gives false.
bool IsAlphaNumericChar(std::string_view str) {
    return str.size() == 1 && IsAsciiAlphaNumeric(static_cast<unsigned char>(str[0]));
}

std::string StringTitleCase(std::string_view text) {
    if (text.empty()) return {};
    // Four bytes hold the longest UTF-8 code point, so no more is needed to decode the first one.
    int32_t length = static_cast<int32_t>(std::min<std::size_t>(text.size(), 4));
    int32_t offset = 0;
    UChar32 first = 0;
    U8_NEXT(text.data(), offset, length, first);
    if (first < 0) return std::string(text);  // not valid UTF-8 at the start: leave it
    UChar32 upper = u_toupper(first);
    char encoded[4];
    int32_t written = 0;
    UBool error = false;
    U8_APPEND(encoded, written, 4, upper, error);
    if (error) return std::string(text);
    // The upper-case form can have another byte length than the original, so the remainder starts
    // at the decoded offset and not at the written one. The remaining letters keep their case.
    return std::string(encoded, static_cast<std::size_t>(written)) +
           std::string(text.substr(static_cast<std::size_t>(offset)));
}

std::string AddHyperLinks(std::string_view type, std::string_view content, std::string_view textColor,
                          std::string_view underLineColor) {
    std::string text;
    // The fixed markup takes 57 characters, so this one reservation covers the whole result.
    text.reserve(64 + type.size() + content.size() + textColor.size() + underLineColor.size());
    text.append("<color=").append(textColor).append("><material=underline c=").append(underLineColor);
    text.append(" h=2 n=").append(type).append(">").append(content).append("</material></color>");
    return text;
}

std::string ConvertNullString(const char* str) { return str ? std::string(str) : std::string(); }

// Takes the digits without a '#'. A wrong length is logged and gives white, but a wrong digit
// throws from HexByte. "FF8000" gives red 1, green about 0.5, blue 0 and alpha 1.
engine::Color GetColorByHex(std::string_view hexString) {
    if (hexString.size() != 6 && hexString.size() != 8) {
        KTDebug::LogError(kTag, "GetHexColor:请检查字符串是否正确!");
        return engine::Color::white();
    }
    auto channel = [&](std::size_t at) { return static_cast<float>(HexByte(hexString.substr(at, 2))) / 255.0f; };
    return {channel(0), channel(2), channel(4), hexString.size() == 8 ? channel(6) : 1.0f};
}

// Index 0 is the last character, the lowest bit: in "1010" index 1 gives "1". Positions beyond the
// text read as leading zeros.
std::string GetBitValue(std::span<const char> biChars, int index) {
    // A negative index is beyond the text as well.
    if (index < 0 || static_cast<std::size_t>(index) >= biChars.size()) return "0";
    return std::string(1, biChars[biChars.size() - 1 - static_cast<std::size_t>(index)]);
}

std::string GetCallMethodName(SourceLocation caller) { return caller.function_name(); }

std::string GetTransformPath(const engine::Transform& transform, bool editorOnly) {
    // Outside the editor, editorOnly skips the walk up the parents and gives just the object's own
    // name.
    if (editorOnly && !engine::Application::isEditor()) return transform.gameObject().name();
    std::vector<std::string_view> names;
    for (const engine::Transform* t = &transform; t; t = t->parent()) names.push_back(t->gameObject().name());
    // Names were gathered from the object up to its root, so they are reversed to read root first,
    // as in "Canvas/Panel/Button".
    std::reverse(names.begin(), names.end());
    return Join(names, '/');
}

}  // namespace game::Utils
