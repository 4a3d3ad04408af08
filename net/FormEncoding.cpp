/*
 * Writes a form as one string of name and value pairs and reads such a string back. Encode escapes
 * through a table made at compile time, while Escape uses the shared percent encoder, so the two
 * sets of kept bytes have to stay equal. Parse splits first and unescapes afterwards, so an
 * escaped "&" or "=" inside a value does not split it.
 */
#include "net/FormEncoding.h"

#include <array>

#include "core/PercentEncoding.h"

namespace game::FormEncoding {

namespace {

// The bytes that stay as they are: letters, digits and "*-._".
constexpr std::array<bool, 256> KeptBytes() {
    std::array<bool, 256> kept{};
    for (int c = 0; c < 256; ++c)
        kept[c] = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
                  c == '.' || c == '_';
    return kept;
}
constexpr std::array<bool, 256> kKept = KeptBytes();

// Escape's text, appended: a call's form is encoded once a call, straight into its body.
void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (char ch : text) {
        // char may be signed, and a byte from 0x80 up would then index kKept below zero.
        const auto c = static_cast<unsigned char>(ch);
        if (kKept[c]) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            const char escaped[3] = {'%', kDigits[c >> 4], kDigits[c & 0xF]};
            out.append(escaped, 3);
        }
    }
}

}  // namespace

std::string Escape(std::string_view text) {
    return PercentEncoding::Encode(text, {.keep = "*-._", .spaceAsPlus = true});
}

std::string Unescape(std::string_view text) { return PercentEncoding::Decode(text, true); }

std::vector<std::pair<std::string, std::string>> Parse(std::string_view encoded) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!encoded.empty()) {
        std::size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        encoded = amp == std::string_view::npos ? std::string_view{} : encoded.substr(amp + 1);
        if (pair.empty()) continue;
        // The first "=" splits, so "a=b=c" gives the name "a" and the value "b=c"; a lone "a" gets
        // an empty value.
        std::size_t eq = pair.find('=');
        out.emplace_back(Unescape(pair.substr(0, eq)),
                         eq == std::string_view::npos ? std::string{} : Unescape(pair.substr(eq + 1)));
    }
    return out;
}

std::string Encode(const WWWForm& form) {
    std::size_t size = 0;
    for (const auto& [name, value] : form.fields()) size += name.size() + value.size() + 2;
    std::string out;
    // Room for a Base64 value's escapes ("+", "/" and "=" take three bytes each).
    out.reserve(size + size / 4);
    for (const auto& [name, value] : form.fields()) {
        // Even a field with an empty name leaves its "=", so out is empty for the first field
        // only.
        if (!out.empty()) out += '&';
        AppendEscaped(out, name);
        out += '=';
        AppendEscaped(out, value);
    }
    return out;
}

}  // namespace game::FormEncoding
