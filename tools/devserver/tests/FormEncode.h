#pragma once
// A form field's value as the client's request layer sends it (RFC 3986 unreserved kept,
// every other byte percent-encoded), for tests that post the game's forms by hand.

#include <cctype>
#include <string>

namespace devserver::test {

inline std::string FormEncode(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace devserver::test
