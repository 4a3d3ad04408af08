/*
 * Scrambles and restores chat text, and compares dotted version numbers. For the scrambling, UTF-8
 * is widened to UTF-16 units, each unit is XORed with the key's unit at the same place, and the
 * result is written back as UTF-8; Base64 wraps the outcome on the way out and is removed first on
 * the way in. The version comparison shares nothing with this. No function here keeps state
 * between calls.
 */
#include "features/chat/Utils.Chat.h"

#include <algorithm>
#include <cstdint>
#include <vector>
#include <stdexcept>

#include "core/Config.h"
#include "net/Base64.h"

namespace game::Utils {

namespace {

// UTF-8 to UTF-16 units; a malformed or overlong sequence becomes U+FFFD.
std::u16string ToUtf16(std::string_view text) {
    std::u16string out;
    // The byte count is an upper bound for the units: one to three bytes give one unit, four bytes
    // give two, and a bad byte gives one.
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The number of continuation bytes comes from the lead byte's high bits: 0xE2 gives 2,
        // while a stray 0x80 gives -1.
        int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        // A lead byte that starts nothing, or a sequence cut by the end.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size() + (extra == 0)) {
            out.push_back(u'\uFFFD');
            ++i;
            continue;
        }
        std::uint32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // The smallest code point each length may carry. The bytes C0 80 decode to 0, which is
        // below 0x80, so they are refused as overlong.
        static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(u'\uFFFD');
            // Only the lead byte is skipped, and the bytes after it are read afresh. E2 28 41
            // therefore gives U+FFFD, "(" and "A", and no valid character is swallowed.
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp >= 0x10000) {
            // Splits into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose upper ten bits
            // 0x3D give D83D and whose lower ten bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

// Writes one code point in one to four bytes, the lead byte carrying the top bits and each
// following byte six more: U+20AC becomes E2 82 AC. It checks no range, so ToUtf8 must replace
// lone surrogates before calling.
void AppendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// A lone surrogate is written as U+FFFD, as the UTF-8 encoder of the original does.
std::string ToUtf8(const std::u16string& units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            // The reverse of the split in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which
            // is U+1F600. The low half is then skipped, or it would be taken for a lone surrogate
            // on the next turn.
            AppendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace

std::string XOR(std::string_view input, std::string_view key) {
    const std::u16string keyUnits = ToUtf16(key);
    // An empty key is refused here because the modulo below would divide by zero.
    if (keyUnits.empty()) throw std::invalid_argument("XOR: empty key");
    std::u16string units = ToUtf16(input);
    // The key repeats by UTF-16 unit, not by byte or character. "A" (0x41) under a key unit "k"
    // (0x6B) becomes "*" (0x2A), and the same key unit turns it back, which is why encoding and
    // decoding share this function.
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = static_cast<char16_t>(units[i] ^ keyUnits[i % keyUnits.size()]);
    return ToUtf8(units);
}

std::string EncodeChatData(std::string_view text) {
    // Returning early also means that empty text never reaches the key check in XOR.
    if (text.empty()) return {};
    return Base64::Encode(XOR(text, Config::XOR_KEY_FOR_IM));
}

std::string DecodeChatData(std::string_view text) {
    if (text.empty()) return {};
    // The steps of EncodeChatData in reverse; the Base64 layer must come off first, since the XOR
    // was applied to the text beneath it.
    return XOR(Base64::Decode(text), Config::XOR_KEY_FOR_IM);
}

std::optional<int> CompareVersions(std::string_view left, std::string_view right) {
    // Splits at the dots into numbers, or gives nothing for a bad part.
    auto parts = [](std::string_view text) -> std::optional<std::vector<std::uint64_t>> {
        std::vector<std::uint64_t> out;
        std::size_t start = 0;
        for (;;) {
            const std::size_t dot = text.find('.', start);
            const std::string_view part = text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
            // The empty test catches "", "1..2" and "1."; for the last, start equals the text's
            // size, which substr still accepts. Nine digits at most keep the value below
            // 1000000000, so it cannot overflow.
            if (part.empty() || part.size() > 9) return std::nullopt;
            std::uint64_t value = 0;
            for (char c : part) {
                if (c < '0' || c > '9') return std::nullopt;
                value = value * 10 + static_cast<std::uint64_t>(c - '0');
            }
            out.push_back(value);
            if (dot == std::string_view::npos) return out;
            start = dot + 1;
        }
    };
    const auto a = parts(left);
    const auto b = parts(right);
    // Both sides are parsed in full first, so a malformed tail gives no result even when the first
    // parts already differ.
    if (!a || !b) return std::nullopt;
    for (std::size_t i = 0; i < std::max(a->size(), b->size()); ++i) {
        // Numbers are compared, not text: "1.10" is above "1.9" because 10 > 9, and "1.2" equals
        // "1.2.0" because the missing part reads as 0.
        const std::uint64_t x = i < a->size() ? (*a)[i] : 0;
        const std::uint64_t y = i < b->size() ? (*b)[i] : 0;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

}  // namespace game::Utils
