#include "core/StringUtils.h"

#include <utility>

#include "sdk/core/BuilderLease.h"
#include "sdk/core/Utf16.h"

namespace game {

namespace {

constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 1'000'000;

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int ReadNumber(std::string_view f, std::size_t& i, int limit) {
    if (i >= f.size() || !IsDigit(f[i])) BadFormat();
    int value = 0;
    while (i < f.size() && IsDigit(f[i])) {
        value = value * 10 + (f[i] - '0');
        if (value >= limit) BadFormat();
        ++i;
    }
    return value;
}

void SkipSpaces(std::string_view f, std::size_t& i) {
    while (i < f.size() && f[i] == ' ') ++i;
}

void Permute(std::vector<std::string_view>& chars, std::size_t p, std::vector<std::string>& out) {
    if (p == chars.size()) {
        std::string s;
        for (std::string_view c : chars) s += c;
        out.push_back(std::move(s));
        return;
    }
    for (std::size_t i = p; i < chars.size(); ++i) {
        std::swap(chars[p], chars[i]);
        Permute(chars, p + 1, out);
        std::swap(chars[p], chars[i]);
    }
}

}  // namespace

std::string StringUtils::Format(FormatText format, std::span<const FormatArg> args) {
    return Format(CultureInfo::CurrentCulture(), format, args);
}

std::string StringUtils::Format(const CultureInfo& culture, FormatText format, std::span<const FormatArg> args) {
    if (format.absent()) return {};
    pivotra::BuilderLease lease(1024);
    AppendFormat(lease.text(), culture, format, args);
    return lease.text();
}

void StringUtils::AppendFormat(std::string& out, const CultureInfo& culture, FormatText format,
                               std::span<const FormatArg> args) {
    if (format.absent()) return;
    const std::string_view f = format.text();
    std::string_view itemFormat;
    std::size_t i = 0;
    while (i < f.size()) {
        std::size_t brace = i;
        while (brace < f.size() && f[brace] != '{' && f[brace] != '}') ++brace;
        if (brace == f.size()) {
            out += f.substr(i);
            return;
        }
        out += f.substr(i, brace - i);
        i = brace;
        if (f[i] == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            BadFormat();
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }

        // A format item.
        ++i;
        const int index = ReadNumber(f, i, kMaxIndex);
        SkipSpaces(f, i);
        int width = 0;
        bool leftAlign = false;
        if (i < f.size() && f[i] == ',') {
            ++i;
            SkipSpaces(f, i);
            if (i < f.size() && f[i] == '-') {
                leftAlign = true;
                ++i;
            }
            width = ReadNumber(f, i, kMaxWidth);
            SkipSpaces(f, i);
        }
        itemFormat = {};
        std::string unescaped;  // only for a format text holding "{{" or "}}"
        if (i < f.size() && f[i] == ':') {
            const std::size_t start = ++i;
            bool escaped = false;
            while (i < f.size()) {
                const char c = f[i];
                if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
                    escaped = true;
                    i += 2;
                } else if (c == '{') {
                    if (i + 1 < f.size() && f[i + 1] == '{') {
                        escaped = true;
                        i += 2;
                    } else {
                        BadFormat();
                    }
                } else if (c == '}') {
                    break;
                } else {
                    ++i;
                }
            }
            itemFormat = f.substr(start, i - start);
            if (escaped) {
                for (std::size_t k = 0; k < itemFormat.size(); ++k) {
                    unescaped += itemFormat[k];
                    if ((itemFormat[k] == '{' || itemFormat[k] == '}') && k + 1 < itemFormat.size() && itemFormat[k + 1] == itemFormat[k]) ++k;
                }
                itemFormat = unescaped;
            }
        }
        if (i >= f.size() || f[i] != '}') BadFormat();
        ++i;
        if (static_cast<std::size_t>(index) >= args.size())
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");

        const std::size_t start = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat, culture);
        if (width > 0) {
            const std::size_t units = pivotra::Utf16::Length(std::string_view(out).substr(start));
            if (units < static_cast<std::size_t>(width)) {
                const std::size_t pad = static_cast<std::size_t>(width) - units;
                if (leftAlign)
                    out.append(pad, ' ');
                else
                    out.insert(start, pad, ' ');
            }
        }
    }
}

std::vector<std::string> StringUtils::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

std::vector<std::string> StringUtils::GetAllSequence(std::string_view s) {
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t len = pivotra::Utf16::ByteOffset(s.substr(i), 1);
        const std::size_t step = len == 0 ? pivotra::Utf16::ByteOffset(s.substr(i), 2) : len;
        chars.push_back(s.substr(i, step));
        i += step;
    }
    std::vector<std::string> out;
    Permute(chars, 0, out);
    return out;
}

}  // namespace game
