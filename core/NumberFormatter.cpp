/*
 * Turns integers and doubles into text under a format string. Plain integers take a short path;
 * other finite values become a Digits record, significant digits plus a decimal scale, and
 * ParseStandard then chooses between the standard layouts and a custom pattern. Rounding is
 * finished before a sign is written, so a value that ends up as zero can drop its minus. Text is
 * appended to the caller's string, with signs, separators and symbols taken from the
 * NumberFormatInfo.
 */
#include "core/NumberFormatter.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/FormatArg.h"

namespace game::number {

// Walks the group edges leftwards from the units digit, repeating the last size without end. With
// {3, 2} the edges lie at 3, 5, 7 and so on, so 1234567 is split as 12,34,567.
bool IsGroupBoundary(int remaining, const std::vector<int>& sizes) {
    // Zero remaining digits means the units digit was just written, and no separator may follow
    // it.
    if (sizes.empty() || remaining <= 0) return false;
    int at = 0;
    for (std::size_t i = 0;; ++i) {
        const int size = i < sizes.size() ? sizes[i] : sizes.back();
        // A zero size ends the grouping: {3, 0} sets off the last three digits and nothing more.
        // The test also makes `at` grow on each turn, which the endless loop relies on to stop.
        if (size <= 0) return false;
        at += size;
        if (at == remaining) return true;
        if (at > remaining) return false;
    }
}

namespace {

using DigitBuf = fmt::basic_memory_buffer<char, 64>;

// A decimal number as significant digits: value = 0.d1d2d3... x 10^scale. The digits
// have no leading or trailing zeros; none at all means zero.
struct Digits {
    // Can be set while there are no digits, as for -0.0 or a small negative rounded away, so test
    // it together with zero() before writing a sign.
    bool negative = false;
    DigitBuf d;
    // 123.45 is "12345" with scale 3, 1500 is "15" with scale 4, and 0.00125 is "125" with scale
    // -2.
    int scale = 0;

    bool zero() const { return d.size() == 0; }
    int size() const { return static_cast<int>(d.size()); }
};

[[noreturn]] void BadSpecifier() { throw FormatException("Format specifier was invalid."); }

// ASCII only: format letters are, and the C library's versions consult the locale.
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Restores the canonical form after parsing or rounding. Because of it size() - scale tells how
// many fraction digits are worth showing, and zero() can be a plain test for emptiness.
void TrimTrailingZeros(Digits& n) {
    std::size_t len = n.d.size();
    while (len > 0 && n.d[len - 1] == '0') --len;
    n.d.resize(len);
    // "0.00" would otherwise leave a zero with scale -2, and the layouts count on scale 0 for
    // zero.
    if (len == 0) n.scale = 0;
}

// Reads {fmt}'s text of a non-negative finite number ("123.45", "1.5e+20", "0.00").
void Parse(std::string_view s, Digits& n) {
    // The sign is left alone: callers format a magnitude and set `negative` themselves.
    n.d.clear();
    int intLen = 0;
    bool point = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (c >= '0' && c <= '9') {
            n.d.push_back(c);
            if (!point) ++intLen;
        } else if (c == '.') {
            point = true;
        } else {
            break;
        }
    }
    int exp = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool neg = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        for (; i < s.size(); ++i) exp = exp * 10 + (s[i] - '0');
        if (neg) exp = -exp;
    }
    // Leading zeros are dropped but still move the scale. "0.00125" yields the digits 000125 with
    // intLen 1 and lead 3, so it ends as "125" with scale 1 + 0 - 3 = -2.
    std::size_t lead = 0;
    while (lead < n.d.size() && n.d[lead] == '0') ++lead;
    if (lead > 0) {
        std::copy(n.d.begin() + lead, n.d.end(), n.d.begin());
        n.d.resize(n.d.size() - lead);
    }
    n.scale = intLen + exp - static_cast<int>(lead);
    TrimTrailingZeros(n);
}

// {fmt} ignores the locale unless a format asks for it, so the decimal point that Parse looks for
// is '.' whatever the C locale says. Text longer than 128 characters, such as 1e300 in fixed
// notation, makes the buffer grow.
template <class... A>
void FromFmt(Digits& n, fmt::format_string<A...> f, A&&... args) {
    fmt::basic_memory_buffer<char, 128> buf;
    fmt::format_to(fmt::appender(buf), f, std::forward<A>(args)...);
    Parse(std::string_view(buf.data(), buf.size()), n);
}

// Integers do not pass through double, so all digits of a 64-bit value survive. The largest has 20
// digits and fits the buffer, which is why `ec` goes unchecked.
void FromInteger(Digits& n, bool negative, std::uint64_t magnitude) {
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    Parse(std::string_view(buf, static_cast<std::size_t>(end - buf)), n);
    n.negative = negative;
}

// Keeps `pos` digits, rounding half up on the digits (away from zero).
void RoundDigits(Digits& n, int pos) {
    // A negative position means the first digit lies below the rounding digit, so the value is
    // under half a unit and becomes zero. 0.04 rounded to a whole number has scale -1 and lands
    // here.
    if (pos < 0) {
        n.d.clear();
        n.scale = 0;
        return;
    }
    if (pos >= n.size()) return;
    // Position 0 is valid and still looks at the first digit: 0.5 rounded to a whole number keeps
    // nothing, then carries into a new "1" with scale 1.
    const bool up = n.d[static_cast<std::size_t>(pos)] >= '5';
    n.d.resize(static_cast<std::size_t>(pos));
    if (up) {
        // Nines that carry would turn into trailing zeros, so they are cut instead of rewritten.
        // 1.996 to two decimals keeps 199, drops both nines and raises the 1 to give "2".
        int i = pos - 1;
        while (i >= 0 && n.d[static_cast<std::size_t>(i)] == '9') --i;
        if (i < 0) {
            // Only nines were kept, so the number gains a place: 99.9 to a whole number goes from
            // scale 2 to "1" with scale 3, which is 100.
            n.d.clear();
            n.d.push_back('1');
            ++n.scale;
        } else {
            ++n.d[static_cast<std::size_t>(i)];
            n.d.resize(static_cast<std::size_t>(i + 1));
        }
    }
    TrimTrailingZeros(n);
}

// Places outside the stored digits read as '0' on both sides. The layouts can thus ask for the
// last zeros of 1500 or the first zeros of 0.001 without special cases.
char DigitAt(const Digits& n, int index) {
    return index >= 0 && index < n.size() ? n.d[static_cast<std::size_t>(index)] : '0';
}

// Expects digits already rounded to `fraction` places, since further ones are simply not written.
// A null `sizes` turns grouping off.
void AppendFixed(std::string& out, const Digits& n, int fraction, std::string_view point, const std::vector<int>* sizes,
                 std::string_view separator) {
    if (n.scale > 0) {
        // 1234567 has scale 7, so with sizes {3} separators follow j = 0 and j = 3, where 6 and 3
        // digits are still to come.
        for (int j = 0; j < n.scale; ++j) {
            out += DigitAt(n, j);
            if (sizes && IsGroupBoundary(n.scale - 1 - j, *sizes)) out += separator;
        }
    } else {
        out += '0';
    }
    if (fraction <= 0) return;
    out += point;
    // With a negative scale the index starts below zero and gives the zeros after the point: 0.05
    // has scale -1, so k = 0 reads '0' and k = 1 reads '5'.
    for (int k = 0; k < fraction; ++k) out += DigitAt(n, n.scale + k);
}

// minDigits pads and never cuts, so 5 with three digits is 005. `plus` matters to exponents of
// zero or more; a negative one shows its sign regardless.
void AppendExponent(std::string& out, int exponent, char e, int minDigits, bool plus, const NumberFormatInfo& nfi) {
    out += e;
    if (exponent < 0)
        out += nfi.negativeSign;
    else if (plus)
        out += nfi.positiveSign;
    char buf[12];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent < 0 ? -exponent : exponent);
    for (int pad = minDigits - static_cast<int>(end - buf); pad > 0; --pad) out += '0';
    out.append(buf, end);
}

void AppendScientific(std::string& out, const Digits& n, int precision, char e, const NumberFormatInfo& nfi) {
    out += DigitAt(n, 0);
    if (precision > 0) {
        out += nfi.numberDecimalSeparator;
        for (int k = 1; k <= precision; ++k) out += DigitAt(n, k);
    }
    // Digits mean 0.d1d2..., while here d1 stands before the point, so the exponent is one below
    // the scale: 1500 has scale 4 and gives 1.5E+003 at precision 1. Zero needs its own case or it
    // would show an exponent of -1.
    AppendExponent(out, n.zero() ? 0 : n.scale - 1, e, 3, true, nfi);
}

// Fixed notation unless the exponent leaves [-5, maxDigits); no trailing zeros.
void AppendGeneral(std::string& out, const Digits& n, int maxDigits, char e, const NumberFormatInfo& nfi) {
    // `pos` counts the digits before the point. 0.0001 has scale -3 and stays fixed; 0.00001 has
    // scale -4 and becomes 1E-05.
    int pos = n.scale;
    bool scientific = false;
    if (!n.zero() && (pos > maxDigits || pos < -3)) {
        pos = 1;
        scientific = true;
    }
    int i = 0;
    if (pos > 0) {
        for (; pos > 0; --pos) out += i < n.size() ? n.d[static_cast<std::size_t>(i++)] : '0';
    } else {
        out += '0';
    }
    // The separator is written only if something follows it. After scientific notation was chosen,
    // `pos` is 0 here, so no filler zeros appear.
    if (i < n.size() || pos < 0) {
        out += nfi.numberDecimalSeparator;
        for (; pos < 0; ++pos) out += '0';
        for (; i < n.size(); ++i) out += n.d[static_cast<std::size_t>(i)];
    }
    if (scientific) AppendExponent(out, n.scale - 1, e, 2, true, nfi);
}

// '#' the number, '-' the negative sign, '%' and '$' the symbols.
template <class EmitNumber>
void AppendPattern(std::string& out, std::string_view pattern, const NumberFormatInfo& nfi, EmitNumber&& number) {
    // The minus comes from the pattern, so `number` must write bare digits. Other characters, such
    // as brackets and spaces, are copied as they are.
    for (char c : pattern) {
        switch (c) {
            case '#': number(); break;
            case '-': out += nfi.negativeSign; break;
            case '%': out += nfi.percentSymbol; break;
            case '$': out += nfi.currencySymbol; break;
            default: out += c;
        }
    }
}

// The index comes from culture data; one outside the table falls back to the first entry instead
// of reading past the end.
template <std::size_t N>
std::string_view Pick(const std::string_view (&table)[N], int index) {
    return table[index >= 0 && static_cast<std::size_t>(index) < N ? index : 0];
}

// An entry's position is the pattern number stored in NumberFormatInfo, so the order in these
// tables must not change: numberNegativePattern 0 selects "(#)" and 1 selects "-#".
constexpr std::string_view kNumberNegative[] = {"(#)", "-#", "- #", "#-", "# -"};
constexpr std::string_view kPercentPositive[] = {"# %", "#%", "%#", "% #"};
constexpr std::string_view kPercentNegative[] = {"-# %", "-#%", "-%#", "%-#", "%#-", "#-%",
                                                 "#%-",  "-% #", "# %-", "% #-", "% -#", "#- %"};
constexpr std::string_view kCurrencyPositive[] = {"$#", "#$", "$ #", "# $"};
constexpr std::string_view kCurrencyNegative[] = {"($#)", "-$#", "$-#", "$#-", "(#$)",  "-#$",  "#-$", "#$-", "-# $",
                                                  "-$ #", "# $-", "$ #-", "$ -#", "#- $", "($ #)", "(# $)", "$- #"};

// Whether `format` is a standard format: a letter and an optional precision.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
    letter = 'G';
    // -1 tells the caller that no precision was given and a default applies, which differs from
    // the explicit 0 of "F0".
    precision = -1;
    if (format.empty()) return true;
    if (!IsLetter(format[0])) return false;
    int p = -1;
    for (std::size_t i = 1; i < format.size(); ++i) {
        const char c = format[i];
        // One character that is not a digit makes the whole text a custom pattern: "N2" is
        // standard, "N2x" is not.
        if (c < '0' || c > '9') return false;
        p = (p < 0 ? 0 : p) * 10 + (c - '0');
        // Checked after each digit, so a long run of digits cannot overflow `p`.
        if (p > 999) throw FormatException("Precision specifier is out of range.");
    }
    letter = format[0];
    precision = p;
    return true;
}

// How the grouped formats (number, percent, currency) lay out their digits, and the
// pattern for each sign ("#" stands for the digits).
struct GroupedStyle {
    std::string_view point;
    // Refers into the NumberFormatInfo, so a style must not outlive the one it was made from.
    const std::vector<int>& groupSizes;
    std::string_view groupSeparator;
    std::string_view positive;
    std::string_view negative;
};

GroupedStyle GroupedStyleOf(char upper, const NumberFormatInfo& nfi) {
    switch (upper) {
        case 'P':
            return {nfi.percentDecimalSeparator, nfi.percentGroupSizes, nfi.percentGroupSeparator,
                    Pick(kPercentPositive, nfi.percentPositivePattern),
                    Pick(kPercentNegative, nfi.percentNegativePattern)};
        case 'C':
            return {nfi.currencyDecimalSeparator, nfi.currencyGroupSizes, nfi.currencyGroupSeparator,
                    Pick(kCurrencyPositive, nfi.currencyPositivePattern),
                    Pick(kCurrencyNegative, nfi.currencyNegativePattern)};
        default:
            return {nfi.numberDecimalSeparator, nfi.numberGroupSizes, nfi.numberGroupSeparator, "#",
                    Pick(kNumberNegative, nfi.numberNegativePattern)};
    }
}

void AppendGrouped(std::string& out, const Digits& n, int precision, bool negative, const GroupedStyle& style,
                   const NumberFormatInfo& nfi) {
    AppendPattern(out, negative ? style.negative : style.positive, nfi,
                  [&] { AppendFixed(out, n, precision, style.point, &style.groupSizes, style.groupSeparator); });
}

// Lays out a number already rounded for the standard format `letter`.
void AppendStandard(std::string& out, char letter, int precision, const Digits& n, int generalDigits,
                    const NumberFormatInfo& nfi) {
    // Tested on rounded digits, which is how -0.001 under "F2" comes out as 0.00 without a sign.
    // Callers must therefore round first.
    const bool negative = n.negative && !n.zero();
    const char upper = Upper(letter);
    // The case of the format letter carries over to the exponent: "e" writes 1.5e+003 where "E"
    // writes 1.5E+003.
    const char e = letter == upper ? 'E' : 'e';
    switch (upper) {
        case 'G':
        case 'R':
            if (negative) out += nfi.negativeSign;
            AppendGeneral(out, n, generalDigits, e, nfi);
            return;
        case 'E':
            if (negative) out += nfi.negativeSign;
            AppendScientific(out, n, precision, e, nfi);
            return;
        case 'F':
            if (negative) out += nfi.negativeSign;
            AppendFixed(out, n, precision, nfi.numberDecimalSeparator, nullptr, {});
            return;
        case 'N':
        case 'P':
        case 'C':
            AppendGrouped(out, n, precision, negative, GroupedStyleOf(upper, nfi), nfi);
            return;
        default: BadSpecifier();
    }
}

int DefaultPrecision(char upper, const NumberFormatInfo& nfi) {
    switch (upper) {
        case 'E': return 6;
        case 'P': return nfi.percentDecimalDigits;
        case 'C': return nfi.currencyDecimalDigits;
        default: return nfi.numberDecimalDigits;
    }
}

// ---- custom patterns -------------------------------------------------------------

struct Token {
    enum Type { Literal, Zero, Hash, Point, Comma, Percent, PerMille, Exponent } type;
    std::string_view text;  // literal text, or the exponent's own text
    // The three exponent fields have meaning for Exponent tokens only: "e+00" gives 'e', true and
    // 2.
    char expChar = 'E';
    bool expPlus = false;
    int expDigits = 0;
};

// Reads the length of a UTF-8 character from its first byte. ASCII and stray continuation bytes
// count as 1.
std::size_t CodePointLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1; }

// Calls `f` for each token of one section.
template <class F>
void ForEachToken(std::string_view s, F&& f) {
    // Analyse and AppendSection both read a section through this loop, so they agree on which
    // characters are placeholders and which are text.
    for (std::size_t i = 0; i < s.size();) {
        const char c = s[i];
        switch (c) {
            case '0': f(Token{Token::Zero, s.substr(i, 1)}); ++i; continue;
            case '#': f(Token{Token::Hash, s.substr(i, 1)}); ++i; continue;
            case '.': f(Token{Token::Point, s.substr(i, 1)}); ++i; continue;
            case ',': f(Token{Token::Comma, s.substr(i, 1)}); ++i; continue;
            case '%': f(Token{Token::Percent, s.substr(i, 1)}); ++i; continue;
            case '\\': {
                // A backslash with nothing after it is dropped.
                if (i + 1 >= s.size()) {
                    ++i;
                    continue;
                }
                // The escape covers a whole UTF-8 character; the minimum keeps a cut-off sequence
                // inside the section.
                const std::size_t len = std::min(CodePointLength(static_cast<unsigned char>(s[i + 1])), s.size() - i - 1);
                f(Token{Token::Literal, s.substr(i + 1, len)});
                i += 1 + len;
                continue;
            }
            case '\'':
            case '"': {
                const std::size_t end = s.find(c, i + 1);
                // An unclosed quote runs to the end of the section. Quoted symbols lose their
                // effect, so a quoted percent sign is shown without scaling the number by 100.
                const std::size_t stop = end == std::string_view::npos ? s.size() : end;
                f(Token{Token::Literal, s.substr(i + 1, stop - i - 1)});
                i = end == std::string_view::npos ? s.size() : end + 1;
                continue;
            }
            case 'E':
            case 'e': {
                std::size_t j = i + 1;
                bool plus = false;
                if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
                    plus = s[j] == '+';
                    ++j;
                }
                std::size_t zeros = 0;
                while (j + zeros < s.size() && s[j + zeros] == '0') ++zeros;
                // `break` leaves the switch and reaches the literal case below, which emits the
                // letter alone; a sign after it is then read as a token of its own.
                if (zeros == 0) break;  // a plain letter
                Token t{Token::Exponent, s.substr(i, j + zeros - i)};
                t.expChar = c;
                t.expPlus = plus;
                t.expDigits = static_cast<int>(zeros);
                f(t);
                i = j + zeros;
                continue;
            }
            default:
                if (s.compare(i, 3, "\u2030") == 0) {
                    f(Token{Token::PerMille, s.substr(i, 3)});
                    i += 3;
                    continue;
                }
                break;
        }
        f(Token{Token::Literal, s.substr(i, 1)});
        ++i;
    }
}

// What must be known about a section before its first digit can be written. "#,##0.0#" gives 4
// integer placeholders with firstZeroInt 3, 2 fraction placeholders with lastZeroFrac 0, and
// grouping.
struct Plan {
    int intPlaceholders = 0;
    int fracPlaceholders = 0;
    int firstZeroInt = -1;  // index of the first '0' among the integer placeholders
    int lastZeroFrac = -1;  // index of the last '0' among the fraction placeholders
    bool grouping = false;
    int scaleCommas = 0;  // commas right before the point: /1000 each
    int percent = 0;
    int permille = 0;
    bool scientific = false;
};

Plan Analyse(std::string_view s) {
    Plan p;
    bool point = false;
    int commaAt = -1;  // integer placeholders seen when the current run of commas began
    int commas = 0;
    ForEachToken(s, [&](const Token& t) {
        switch (t.type) {
            case Token::Zero:
            case Token::Hash:
                if (!point) {
                    // An integer placeholder after a comma shows that the comma meant grouping, so
                    // the run is forgotten and cannot count as scaling too.
                    if (commaAt >= 0) p.grouping = true;
                    commaAt = -1;
                    commas = 0;
                    if (t.type == Token::Zero && p.firstZeroInt < 0) p.firstZeroInt = p.intPlaceholders;
                    ++p.intPlaceholders;
                } else {
                    if (t.type == Token::Zero) p.lastZeroFrac = p.fracPlaceholders;
                    ++p.fracPlaceholders;
                }
                break;
            case Token::Comma:
                // Commas before the first integer placeholder or after the point have no effect.
                if (!point && p.intPlaceholders > 0) {
                    if (commaAt != p.intPlaceholders) {
                        commaAt = p.intPlaceholders;
                        commas = 0;
                    }
                    ++commas;
                }
                break;
            case Token::Point:
                if (!point) {
                    point = true;
                    // The run of commas touches the point, so it scales: "0,,.0" shows 12345678 as
                    // 12.3.
                    if (commaAt >= 0) p.scaleCommas = commas;
                }
                break;
            case Token::Percent: ++p.percent; break;
            case Token::PerMille: ++p.permille; break;
            case Token::Exponent: p.scientific = true; break;
            case Token::Literal: break;
        }
    });
    // Without a point, the end of the section takes its place: "#,##0," shows 1234567 as 1,235.
    if (!point && commaAt >= 0) p.scaleCommas = commas;
    return p;
}

// Formats one section; returns whether the number it shows is zero.
bool AppendSection(std::string& out, const Digits& value, std::string_view s, bool withSign,
                   const NumberFormatInfo& nfi) {
    const Plan p = Analyse(s);
    // Works on a copy, because AppendCustom still asks the unrounded number whether it was zero.
    Digits n;
    n.negative = value.negative;
    n.scale = value.scale;
    n.d.append(value.d.begin(), value.d.end());
    // Percent, per mille and scaling commas shift the scale instead of multiplying, and do so
    // before rounding: 0.1256 under "0.0%" moves to scale 2, rounds to 126 and shows 12.6%. Zero
    // is skipped to keep its scale of 0, or it would gain integer digits.
    if (!n.zero()) n.scale += 2 * p.percent + 3 * p.permille - 3 * p.scaleCommas;

    int exponent = 0;
    if (p.scientific) {
        if (!n.zero()) {
            // Rounding comes before the exponent is taken, since a carry changes it: 9.96 under
            // "0.0E+0" rounds to "1" with scale 2, so the exponent is 1 and the text 1.0E+1.
            RoundDigits(n, p.intPlaceholders + p.fracPlaceholders);
            exponent = n.scale - p.intPlaceholders;
            n.scale = p.intPlaceholders;
        }
    } else {
        RoundDigits(n, n.scale + p.fracPlaceholders);
    }
    const bool zero = n.zero();

    DigitBuf ints;
    // Zeros are forced from the first '0' up to the point: "000" shows 5 as 005, while "#,##0"
    // forces a single digit.
    const int forcedInt = p.firstZeroInt >= 0 ? p.intPlaceholders - p.firstZeroInt : 0;
    for (int pad = forcedInt - std::max(n.scale, 0); pad > 0; --pad) ints.push_back('0');
    for (int j = 0; j < n.scale; ++j) ints.push_back(DigitAt(n, j));
    const int total = static_cast<int>(ints.size());
    // '#' places show only while digits remain, but places up to the last '0' are filled: "0.0##"
    // shows 1.25 as it is and 1 as 1.0.
    const int fracLen = std::max(std::min(p.fracPlaceholders, n.size() - n.scale), p.lastZeroFrac + 1);

    if (withSign && !zero) out += nfi.negativeSign;
    auto emitInt = [&](int j) {
        out += ints[static_cast<std::size_t>(j)];
        if (p.grouping && IsGroupBoundary(total - 1 - j, nfi.numberGroupSizes)) out += nfi.numberGroupSeparator;
    };
    // 12345 under "#,##0" has offset 1, so the first placeholder writes two digits. For 5 the
    // offset is -3, and the first three placeholders write nothing.
    const int offset = total - p.intPlaceholders;  // digits beyond the placeholders go first
    int intIndex = 0;
    int fracIndex = 0;
    bool point = false;
    bool exponentDone = false;
    ForEachToken(s, [&](const Token& t) {
        switch (t.type) {
            case Token::Zero:
            case Token::Hash:
                if (!point) {
                    if (intIndex == 0)
                        for (int j = 0; j < offset; ++j) emitInt(j);
                    if (const int j = intIndex + offset; j >= 0) emitInt(j);
                    ++intIndex;
                } else {
                    if (fracIndex < fracLen) out += DigitAt(n, n.scale + fracIndex);
                    ++fracIndex;
                }
                break;
            case Token::Point:
                if (!point) {
                    point = true;
                    // With no integer placeholder to carry them, the integer digits go out at the
                    // point: 12.5 under ".00" gives 12.50.
                    if (p.intPlaceholders == 0)
                        for (int j = 0; j < total; ++j) emitInt(j);
                    // If no fraction digit will follow, the point vanishes too: 5 under "0.##" is
                    // just 5.
                    if (fracLen > 0) out += nfi.numberDecimalSeparator;
                }
                break;
            case Token::Comma: break;
            case Token::Percent: out += nfi.percentSymbol; break;
            case Token::PerMille: out += nfi.perMilleSymbol; break;
            case Token::Exponent:
                // The exponent is written once; a second exponent token appears as its own text.
                if (!exponentDone) {
                    exponentDone = true;
                    AppendExponent(out, exponent, t.expChar, t.expDigits, t.expPlus, nfi);
                } else {
                    out += t.text;
                }
                break;
            case Token::Literal: out += t.text; break;
        }
    });
    return zero;
}

// Up to three sections split at ';' outside quotes and escapes.
int SplitSections(std::string_view f, std::string_view (&sections)[3]) {
    int count = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < f.size(); ++i) {
        const char c = f[i];
        if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            const std::size_t end = f.find(c, i + 1);
            i = end == std::string_view::npos ? f.size() : end;
        } else if (c == ';' && count < 2) {
            sections[count++] = f.substr(start, i - start);
            start = i + 1;
        }
    }
    sections[count++] = f.substr(std::min(start, f.size()));
    return count;
}

void AppendCustom(std::string& out, const Digits& n, std::string_view format, const NumberFormatInfo& nfi) {
    std::string_view sections[3];
    const int count = SplitSections(format, sections);
    const bool negative = n.negative && !n.zero();
    int pick = 0;
    // A negative section stands in for the sign, so -5 under "0;(0)" is (5). If that section is
    // empty, the first one is used and a minus is added.
    if (n.zero() && count >= 3)
        pick = 2;
    else if (negative && count >= 2 && !sections[1].empty())
        pick = 1;
    const std::size_t mark = out.size();
    const bool shownZero = AppendSection(out, n, sections[pick], negative && pick == 0, nfi);
    if (!shownZero || n.zero()) return;
    // A value that rounds to zero shows as zero: the zero section, else the first.
    Digits zero;
    // -0.3 under "0;(0)" first gives (0); that text is cut back to `mark` and written again as 0.
    // With a single section the first text can stay, since AppendSection leaves the sign off a
    // zero.
    if (count >= 3 && pick != 2) {
        out.resize(mark);
        AppendSection(out, zero, sections[2], false, nfi);
    } else if (pick == 1) {
        out.resize(mark);
        AppendSection(out, zero, sections[0], false, nfi);
    }
}

// Takes the two's complement bits, so there is no sign to write. 64 bits need at most 16 digits,
// and precision pads with zeros: 255 under "X4" is 00FF.
void AppendHex(std::string& out, std::uint64_t bits, bool lower, int precision) {
    char buf[17];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, bits, 16);
    for (int pad = precision - static_cast<int>(end - buf); pad > 0; --pad) out += '0';
    for (char* c = buf; c != end; ++c) out += lower ? *c : Upper(*c);
}

// "" and "D[n]": the plain digits, the common case of every log line and text.
bool AppendPlainInteger(std::string& out, bool negative, std::uint64_t magnitude, std::string_view format,
                        const NumberFormatInfo& nfi) {
    int precision = 0;
    if (!format.empty()) {
        if (format[0] != 'D' && format[0] != 'd') return false;
        for (std::size_t i = 1; i < format.size(); ++i) {
            if (format[i] < '0' || format[i] > '9') return false;
            precision = precision * 10 + (format[i] - '0');
            // Leaves the range error to ParseStandard, which throws it. Each false return comes
            // before anything is appended, because AppendInteger then writes the number itself.
            if (precision > 999) return false;
        }
    }
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, magnitude);
    // The sign goes before the padding and does not count towards it: -5 under "D3" is -005.
    if (negative && magnitude != 0) out += nfi.negativeSign;
    for (int pad = precision - static_cast<int>(end - buf); pad > 0; --pad) out += '0';
    out.append(buf, end);
    return true;
}

void AppendInteger(std::string& out, bool negative, std::uint64_t magnitude, std::uint64_t bits, std::string_view format,
                   const NumberFormatInfo& nfi) {
    if (AppendPlainInteger(out, negative, magnitude, format, nfi)) return;
    Digits n;
    FromInteger(n, negative, magnitude);
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) {
        AppendCustom(out, n, format, nfi);
        return;
    }
    const char upper = Upper(letter);
    switch (upper) {
        case 'D': {
            if (negative && magnitude != 0) out += nfi.negativeSign;
            for (int pad = precision - std::max(n.scale, 1); pad > 0; --pad) out += '0';
            AppendFixed(out, n, 0, {}, nullptr, {});
            return;
        }
        case 'X': AppendHex(out, bits, letter == 'x', precision); return;
        case 'R': BadSpecifier();
        case 'G': {
            // Without a precision the limit is the integer's full length, so nothing is rounded
            // and no exponent appears: 1500 has two digits but scale 4. "G2" lowers the limit to 2
            // and gives 1.5E+03.
            const int digits = precision > 0 ? precision : std::max(n.size(), n.scale);
            RoundDigits(n, digits);
            AppendStandard(out, letter, precision, n, digits, nfi);
            return;
        }
        case 'E':
            if (precision < 0) precision = 6;
            RoundDigits(n, precision + 1);
            AppendStandard(out, letter, precision, n, 0, nfi);
            return;
        default:
            if (precision < 0) precision = DefaultPrecision(upper, nfi);
            // A percentage is 100 times the value, done by moving the point: 5 under "P0" goes
            // from scale 1 to 3 and shows the digits 500.
            if (upper == 'P' && !n.zero()) n.scale += 2;
            RoundDigits(n, n.scale + precision);
            AppendStandard(out, letter, precision, n, 0, nfi);
    }
}

}  // namespace

void AppendSigned(std::string& out, std::int64_t value, int bytes, std::string_view format, const NumberFormatInfo& nfi) {
    // Negated as unsigned, because the smallest 64-bit integer has no positive counterpart in the
    // signed type.
    const std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::uint64_t bits = static_cast<std::uint64_t>(value);
    // Cuts the sign extension down to the integer's own width, so -1 with one byte shows FF in
    // hexadecimal. Eight bytes are left out because a shift by 64 is undefined.
    if (bytes < 8) bits &= (std::uint64_t{1} << (bytes * 8)) - 1;
    AppendInteger(out, value < 0, magnitude, bits, format, nfi);
}

void AppendUnsigned(std::string& out, std::uint64_t value, int, std::string_view format, const NumberFormatInfo& nfi) {
    AppendInteger(out, false, value, value, format, nfi);
}

void AppendDouble(std::string& out, double value, bool isFloat, std::string_view format, const NumberFormatInfo& nfi) {
    // NaN and infinities return before the format is looked at, so a bad format raises no error
    // for them. Parse could not read their text.
    if (std::isnan(value)) {
        out += nfi.nanSymbol;
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? nfi.positiveInfinitySymbol : nfi.negativeInfinitySymbol;
        return;
    }
    const double magnitude = std::fabs(value);
    Digits n;
    char letter;
    int precision;
    if (!ParseStandard(format, letter, precision)) {
        // Rounds to 7 or 15 significant digits here, and AppendSection then rounds those decimal
        // digits again. 1.005 is stored slightly low, so "F2" gives 1.00, but under "0.00" it is
        // first restored to 1.005 and shows 1.01.
        if (isFloat)
            FromFmt(n, "{:.6e}", magnitude);
        else
            FromFmt(n, "{:.14e}", magnitude);
        n.negative = std::signbit(value);
        AppendCustom(out, n, format, nfi);
        return;
    }
    const char upper = Upper(letter);
    int generalDigits = 0;
    switch (upper) {
        case 'R':
        case 'G':
            // `e` notation counts the digits after the first, hence precision - 1. "G3" turns
            // 1234.5 into 123 with scale 4, which exceeds 3 and shows 1.23E+03.
            if (precision > 0 && upper == 'G') {
                FromFmt(n, "{:.{}e}", magnitude, precision - 1);
                generalDigits = precision;
            } else {
                // The shortest text that reads back as the same value.
                if (isFloat)
                    FromFmt(n, "{}", static_cast<float>(magnitude));
                else
                    FromFmt(n, "{}", magnitude);
                // The floor of 7 or 15 keeps round numbers in fixed notation: the float 100000 has
                // one digit and scale 6 and stays as it is, while 10000000 has scale 8 and becomes
                // 1E+07.
                generalDigits = std::max(n.size(), isFloat ? 7 : 15);
            }
            break;
        case 'E':
            if (precision < 0) precision = 6;
            FromFmt(n, "{:.{}e}", magnitude, precision);
            break;
        case 'F':
        case 'N':
        case 'C':
            if (precision < 0) precision = DefaultPrecision(upper, nfi);
            FromFmt(n, "{:.{}f}", magnitude, precision);
            break;
        case 'P':
            if (precision < 0) precision = DefaultPrecision(upper, nfi);
            // Two more places are requested because moving the point uses them up: 0.1234 under
            // "P1" is rounded to 0.123 and then shown as 12.3. Multiplying by 100 beforehand could
            // add a binary rounding error.
            FromFmt(n, "{:.{}f}", magnitude, precision + 2);
            if (!n.zero()) n.scale += 2;
            break;
        default: BadSpecifier();
    }
    n.negative = std::signbit(value);
    AppendStandard(out, letter, precision, n, generalDigits, nfi);
}

}  // namespace game::number
