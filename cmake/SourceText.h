#pragma once
// Source text for the tree's own checks (the layout check, the source scans among the
// tests): the text with its comments and string, raw string and character literals
// blanked, newlines kept, so a search finds only code and lines keep their numbers.

#include <cctype>
#include <cstddef>
#include <string>

namespace island_source {

inline std::string CodeOnly(const std::string& t) {
    std::string out = t;
    const std::size_t n = t.size();
    auto blank = [&](std::size_t from, std::size_t to) {
        for (std::size_t k = from; k < to && k < n; ++k)
            if (out[k] != '\n') out[k] = ' ';
    };
    auto wordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    // Characters compared one by one, not through string compares (a memcmp each, slow
    // under the sanitizers): every build start runs this over most of the tree.
    for (std::size_t i = 0; i < n;) {
        const char c = t[i];
        const char next = i + 1 < n ? t[i + 1] : '\0';
        if (c == '/' && next == '/') {
            std::size_t j = t.find('\n', i);
            if (j == std::string::npos) j = n;
            blank(i, j);
            i = j;
        } else if (c == '/' && next == '*') {
            std::size_t j = t.find("*/", i + 2);
            j = j == std::string::npos ? n : j + 2;
            blank(i, j);
            i = j;
        } else if (c == 'R' && next == '"' && (i == 0 || !wordChar(t[i - 1]))) {
            std::size_t open = t.find('(', i);
            if (open == std::string::npos) break;
            std::string close = ")" + t.substr(i + 2, open - i - 2) + "\"";
            std::size_t j = t.find(close, open);
            j = j == std::string::npos ? n : j + close.size();
            blank(i, j);
            i = j;
        } else if (c == '"' || (c == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(t[i - 1]))))) {
            const char quote = c;
            std::size_t j = i + 1;
            while (j < n && t[j] != quote && t[j] != '\n') j += t[j] == '\\' ? 2 : 1;
            blank(i, std::min(j + 1, n));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

}  // namespace island_source
