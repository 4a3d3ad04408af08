/*
 * Encode and Decode each make one pass over the bytes and build a new string, with no state
 * between calls. What Decode has written is not read again, so "%2B" gives "+" even with
 * plusAsSpace.
 */
#include "core/PercentEncoding.h"

#include "core/Hex.h"

namespace game::PercentEncoding {

namespace {

bool AsciiAlphaNumeric(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

}  // namespace

std::string Encode(std::string_view text, const EncodeOptions& options) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (char ch : text) {
        // The shift below needs an unsigned value: a byte of 0x80 or more in a signed char would
        // give a negative index.
        const auto c = static_cast<unsigned char>(ch);
        if (AsciiAlphaNumeric(c) || options.keep.find(ch) != std::string_view::npos) {
            out += ch;
        } else if (c == ' ' && options.spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 0xF];
        }
    }
    return out;
}

std::string Decode(std::string_view text, bool plusAsSpace) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Both digits must lie inside the text. "%41" gives 4 << 4 | 1 = 65, "A"; "%4G" yields -1
        // for the second digit, so only "%" is copied and reading goes on at "4".
        const int hi = text[i] == '%' && i + 2 < text.size() ? Hex::DigitValue(text[i + 1]) : -1;
        const int lo = hi >= 0 ? Hex::DigitValue(text[i + 2]) : -1;
        if (lo >= 0) {
            out += static_cast<char>(hi << 4 | lo);
            i += 2;
        } else if (text[i] == '+' && plusAsSpace) {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace game::PercentEncoding
