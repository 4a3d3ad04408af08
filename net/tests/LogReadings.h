#pragma once
// What a reader of a log line could recover from it: the line, its URL decoding, and
// the Base64 decoding of every run of Base64 text in either (a form's "rpcData", an
// encrypted body). A safety test searches them all, so that a credential inside an
// encoded envelope is found as surely as one in plain text.

#include <string>
#include <string_view>
#include <vector>

#include "net/FormEncoding.h"

namespace game::test {

namespace log_readings_detail {

inline int Sextet(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

// Decodes whole groups of four from `text`, stopping at the first character outside
// the alphabet (padding included); a trailing partial group gives what it can.
inline std::string Lenient(std::string_view text) {
    std::string out;
    unsigned bits = 0;
    int count = 0;
    for (char c : text) {
        const int v = Sextet(c);
        if (v < 0) break;
        bits = (bits << 6) | static_cast<unsigned>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            out += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return out;
}

inline void AddBase64Runs(std::string_view text, std::vector<std::string>& out) {
    constexpr std::size_t kShortest = 8;  // a shorter run hides nothing worth finding
    for (std::size_t i = 0; i < text.size();) {
        if (Sextet(text[i]) < 0) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && Sextet(text[end]) >= 0) ++end;
        // The encoded text may begin anywhere in the run (after a word that runs into
        // it): decoding from each offset of the first group meets every alignment.
        if (end - i >= kShortest)
            for (std::size_t start = i; start < end && start < i + 4; ++start)
                out.push_back(Lenient(text.substr(start, end - start)));
        i = end;
    }
}

}  // namespace log_readings_detail

inline std::vector<std::string> LogReadings(std::string_view line) {
    std::vector<std::string> readings{std::string(line), FormEncoding::Unescape(line)};
    const std::size_t plain = readings.size();
    for (std::size_t i = 0; i < plain; ++i) {
        const std::string text = readings[i];
        log_readings_detail::AddBase64Runs(text, readings);
    }
    return readings;
}

// Whether `secret` can be read from the line in any of its readings.
inline bool LogReveals(std::string_view line, std::string_view secret) {
    for (const std::string& reading : LogReadings(line))
        if (reading.find(secret) != std::string::npos) return true;
    return false;
}

}  // namespace game::test
