/*
 * Turns ICU locale data into CultureInfo number formats and writes dates by letter patterns. Get
 * resolves a name through LocaleOf, and Build then copies the symbols, group sizes and sign
 * patterns, keeping the NumberFormatInfo defaults wherever ICU gives no answer. FormatDateTime
 * walks its pattern run by run and asks NamesOf for month, weekday and AM/PM texts only when a
 * letter needs them. Get and NamesOf each own a mutex and a cache keyed by culture name; entries
 * are never removed.
 */
#include "core/Cultures.h"

#include <unicode/dcfmtsym.h>
#include <unicode/decimfmt.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace game {

namespace {

std::string Utf8(const icu::UnicodeString& s) {
    std::string out;
    s.toUTF8String(out);
    return out;
}

// Accepts both "pt_BR" and "pt-BR". The result is the requested locale with its region, not the
// entry it matched in ICU's list.
std::optional<icu::Locale> LocaleOf(std::string_view name) {
    std::string tag(name);
    for (char& c : tag)
        if (c == '_') c = '-';
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(tag, status);
    // A tag can be well formed and still name a language ICU has no data for; ICU would then
    // quietly answer with fallback data. Hence the search below, which compares the language
    // alone, so a known language with an unusual region passes.
    if (U_FAILURE(status) || locale.isBogus() || std::strlen(locale.getLanguage()) == 0) return std::nullopt;
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i)
        if (std::strcmp(available[i].getLanguage(), locale.getLanguage()) == 0) return locale;
    return std::nullopt;
}

// The positive part of a number pattern, as the UTF-8 text around the digits.
struct Affixes {
    std::string prefix, suffix;
};
// Cuts off the negative part after ';' and splits the rest around its first and last digit
// characters: "#,##0.00 ¤" gives an empty prefix and the suffix " ¤". A pattern without digit
// characters gives two empty texts.
Affixes AffixesOf(const icu::UnicodeString& pattern) {
    std::string text = Utf8(pattern);
    text = text.substr(0, text.find(';'));
    const std::size_t first = text.find_first_of("#0,.");
    const std::size_t last = text.find_last_of("#0,.");
    if (first == std::string::npos) return {};
    return {text.substr(0, first), text.substr(last + 1)};
}

// Locale data often separates the symbol with a no-break space (U+00A0) or a narrow one (U+202F),
// so a test for the plain space alone would miss those.
bool HasBlank(std::string_view s) {
    return s.find(' ') != std::string_view::npos || s.find("\xC2\xA0") != std::string_view::npos ||
           s.find("\xE2\x80\xAF") != std::string_view::npos;
}

// The original's pattern numbers: symbol before (2, 3 with a blank) or after (1, 0
// with a blank) the number for percents; before (0, 2) or after (1, 3) for currencies.
void ReadPercentPattern(const icu::Locale& locale, NumberFormatInfo& nfi) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, UNUM_PERCENT, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || !decimal) return;
    icu::UnicodeString pattern;
    // For "#,##0%" the prefix is empty and the suffix has no blank, so both numbers become 1: "n%"
    // and "-n%".
    const Affixes a = AffixesOf(decimal->toPattern(pattern));
    if (a.prefix.find('%') != std::string::npos) {
        nfi.percentPositivePattern = HasBlank(a.prefix) ? 3 : 2;
        nfi.percentNegativePattern = HasBlank(a.prefix) ? 7 : 2;  // "-% n", "-%n"
    } else {
        nfi.percentPositivePattern = HasBlank(a.suffix) ? 0 : 1;
        nfi.percentNegativePattern = HasBlank(a.suffix) ? 0 : 1;  // "-n %", "-n%"
    }
}

void ReadCurrencyPattern(const icu::Locale& locale, NumberFormatInfo& nfi) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, UNUM_CURRENCY, status));
    auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
    if (U_FAILURE(status) || !decimal) return;
    icu::UnicodeString pattern;
    const Affixes a = AffixesOf(decimal->toPattern(pattern));
    // The two bytes are the UTF-8 form of "¤", the placeholder ICU patterns use for the currency
    // symbol. With "#,##0.00 ¤" it isn't in the prefix and the suffix has a blank, which selects 3
    // ("n $") and 8 ("-n $").
    const bool before = a.prefix.find("\xC2\xA4") != std::string::npos;
    const bool blank = HasBlank(before ? a.prefix : a.suffix);
    nfi.currencyPositivePattern = before ? (blank ? 2 : 0) : (blank ? 3 : 1);
    nfi.currencyNegativePattern = before ? (blank ? 9 : 1) : (blank ? 8 : 5);  // "-$ n" "-$n" "-n $" "-n$"
    // The digits follow the locale's currency, so a yen locale gets 0 instead of the default 2.
    nfi.currencyDecimalDigits = decimal->getMaximumFractionDigits();
}

CultureInfo Build(std::string name, icu::Locale locale) {
    UErrorCode status = U_ZERO_ERROR;
    // Asks for Latin digits, so that a locale whose own digits differ still supplies the
    // separators and signs that go with 0-9.
    locale.setKeywordValue("numbers", "latn", status);
    NumberFormatInfo nfi;
    // ICU functions do nothing when handed a failed status, so it is cleared before each
    // independent step; otherwise one failure would disable the rest.
    status = U_ZERO_ERROR;
    icu::DecimalFormatSymbols symbols(locale, status);
    if (U_SUCCESS(status)) {
        using S = icu::DecimalFormatSymbols;
        auto symbol = [&](S::ENumberFormatSymbol s) { return Utf8(symbols.getConstSymbol(s)); };
        nfi.negativeSign = symbol(S::kMinusSignSymbol);
        nfi.positiveSign = symbol(S::kPlusSignSymbol);
        nfi.nanSymbol = symbol(S::kNaNSymbol);
        nfi.positiveInfinitySymbol = symbol(S::kInfinitySymbol);
        // Composed from two fields set just above, so it must stay after them.
        nfi.negativeInfinitySymbol = nfi.negativeSign + nfi.positiveInfinitySymbol;
        nfi.numberDecimalSeparator = nfi.percentDecimalSeparator = symbol(S::kDecimalSeparatorSymbol);
        nfi.numberGroupSeparator = nfi.percentGroupSeparator = symbol(S::kGroupingSeparatorSymbol);
        nfi.percentSymbol = symbol(S::kPercentSymbol);
        nfi.perMilleSymbol = symbol(S::kPerMillSymbol);
        nfi.currencySymbol = symbol(S::kCurrencySymbol);
        nfi.currencyDecimalSeparator = symbol(S::kMonetarySeparatorSymbol);
        nfi.currencyGroupSeparator = symbol(S::kMonetaryGroupingSeparatorSymbol);
    }
    status = U_ZERO_ERROR;
    std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(locale, UNUM_DECIMAL, status));
    if (auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get()); U_SUCCESS(status) && decimal) {
        const int primary = decimal->getGroupingSize();
        const int secondary = decimal->getSecondaryGroupingSize();
        if (primary > 0) {
            nfi.numberGroupSizes = {primary};
            // Hindi has primary 3 and secondary 2, giving {3, 2}, as in 12,34,567. A secondary
            // size that is unset or equal to the primary adds nothing, and {3} stays when the
            // locale reports no grouping.
            if (secondary > 0 && secondary != primary) nfi.numberGroupSizes.push_back(secondary);
            nfi.percentGroupSizes = nfi.currencyGroupSizes = nfi.numberGroupSizes;
        }
    }
    ReadPercentPattern(locale, nfi);
    ReadCurrencyPattern(locale, nfi);
    return CultureInfo(std::move(name), std::move(nfi));
}

// ---- date patterns ----

struct Names {
    std::string shortMonths[12], months[12], genitiveMonths[12];
    std::string shortDays[7], days[7];  // Sunday first
    std::string am, pm;
};

// The returned reference stays valid after the lock is released because std::map doesn't move its
// nodes on insertion. Only the name is the key, so cultures of the same name share their texts
// even if their number formats differ. A name LocaleOf rejects gets English.
const Names& NamesOf(const CultureInfo& culture) {
    static std::mutex mutex;
    static std::map<std::string, Names, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(culture.name); it != cache.end()) return it->second;
    Names names;
    icu::Locale locale = icu::Locale::getEnglish();
    if (auto found = LocaleOf(culture.name)) locale = *found;
    UErrorCode status = U_ZERO_ERROR;
    icu::DateFormatSymbols symbols(locale, status);
    if (U_FAILURE(status)) {
        status = U_ZERO_ERROR;
        symbols = icu::DateFormatSymbols(icu::Locale::getEnglish(), status);
    }
    using D = icu::DateFormatSymbols;
    int32_t count = 0;
    // Reads count by reference: each getMonths or getWeekdays call sets it while the arguments are
    // evaluated, before this body runs. The bound keeps a shorter list from being read past its
    // end, leaving the remaining names empty.
    auto take = [&count](const icu::UnicodeString* list, std::string* out, int32_t first, int32_t n) {
        for (int32_t i = 0; i < n && first + i < count; ++i) out[i] = Utf8(list[first + i]);
    };
    take(symbols.getMonths(count, D::STANDALONE, D::ABBREVIATED), names.shortMonths, 0, 12);
    take(symbols.getMonths(count, D::STANDALONE, D::WIDE), names.months, 0, 12);
    // The FORMAT form is the one used beside a day number, such as Polish "maja" where the
    // standalone name is "maj".
    take(symbols.getMonths(count, D::FORMAT, D::WIDE), names.genitiveMonths, 0, 12);
    // ICU's weekday lists start with an empty entry; Sunday is 1.
    take(symbols.getWeekdays(count, D::FORMAT, D::ABBREVIATED), names.shortDays, 1, 7);
    take(symbols.getWeekdays(count, D::FORMAT, D::WIDE), names.days, 1, 7);
    const icu::UnicodeString* ampm = symbols.getAmPmStrings(count);
    if (count >= 2) {
        names.am = Utf8(ampm[0]);
        names.pm = Utf8(ampm[1]);
    }
    return cache.emplace(culture.name, std::move(names)).first->second;
}

// Width counts digits only and never shortens: -5 at width 2 gives "-05", and 2024 at width 3
// stays "2024".
void AppendPadded(std::string& out, long long value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out += '-';
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// The first code point of a UTF-8 text.
std::string FirstCharacter(const std::string& s) {
    if (s.empty()) return s;
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return s.substr(0, n);
}

}  // namespace

// Failed lookups are cached too, as an empty optional, so an unknown name is searched for only
// once. Callers get a copy and may change it without touching the cache.
std::optional<CultureInfo> Cultures::Get(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::optional<CultureInfo>, std::less<>> cache;
    std::lock_guard lock(mutex);
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<CultureInfo> culture;
    if (auto locale = LocaleOf(name)) culture = Build(std::string(name), *locale);
    return cache.emplace(std::string(name), std::move(culture)).first->second;
}

std::string Cultures::FormatDateTime(DateTime dateTime, std::string_view pattern, const CultureInfo& culture) {
    using namespace std::chrono;
    // A numeric pattern, as the log's time stamps are, never loads the culture's names.
    const Names* loaded = nullptr;
    const auto names = [&]() -> const Names& { return loaded ? *loaded : *(loaded = &NamesOf(culture)); };
    // floor rounds towards earlier days, so a moment before the epoch still gets a time of day
    // from 0 up; truncation would make it negative.
    const auto day = floor<days>(dateTime);
    const year_month_day ymd{day};
    const hh_mm_ss<pivotra::KTTimeUtils::Ticks> time{dateTime - day};
    const int year = static_cast<int>(ymd.year());
    const unsigned month = static_cast<unsigned>(ymd.month());
    const unsigned dayOfMonth = static_cast<unsigned>(ymd.day());
    const unsigned weekday = year_month_weekday{day}.weekday().c_encoding();
    const long long hour = time.hours().count();
    const long long ticks = time.subseconds().count();
    // Genitive month names when the pattern shows the day of the month.
    bool withDay = false;
    // This has to be a separate pass because the day may come after the month, as in "MMMM d".
    // Three or more d's name the weekday and don't count.
    for (std::size_t i = 0; i < pattern.size();) {
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == pattern[i]) ++n;
        if (pattern[i] == 'd' && n <= 2) withDay = true;
        i += n;
    }

    std::string out;
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        std::size_t n = 1;
        while (i + n < pattern.size() && pattern[i + n] == c) ++n;
        const int count = static_cast<int>(n);
        switch (c) {
            case 'y':
                // For 2005, "y" gives "5", "yy" gives "05" and "yyyy" gives "2005".
                if (count <= 2) AppendPadded(out, year % 100, count);
                else AppendPadded(out, year, count);
                break;
            case 'M':
                if (count <= 2) AppendPadded(out, month, count);
                else if (count == 3) out += names().shortMonths[month - 1];
                else out += (withDay ? names().genitiveMonths : names().months)[month - 1];
                break;
            case 'd':
                if (count <= 2) AppendPadded(out, dayOfMonth, count);
                else out += (count == 3 ? names().shortDays : names().days)[weekday];
                break;
            // Hours 0 and 12 both show as 12, and 13 shows as 1. Runs longer than two act like
            // two.
            case 'h': AppendPadded(out, hour % 12 == 0 ? 12 : hour % 12, std::min(count, 2)); break;
            case 'H': AppendPadded(out, hour, std::min(count, 2)); break;
            case 'm': AppendPadded(out, time.minutes().count(), std::min(count, 2)); break;
            case 's': AppendPadded(out, time.seconds().count(), std::min(count, 2)); break;
            case 'f':
            case 'F': {
                std::string digits;
                // Padding to seven digits comes first so the leading zeros of a small fraction
                // survive the cut. The cut truncates: half a second is "5000000", so "fff" gives
                // "500" and "FFF" gives "5".
                AppendPadded(digits, ticks, 7);
                digits.resize(std::min<std::size_t>(n, 7));
                if (c == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // On a whole second "ss.FFF" leaves no digits, so the point already written is
                    // taken back: "07", not "07.".
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& designator = hour < 12 ? names().am : names().pm;
                out += count == 1 ? FirstCharacter(designator) : designator;
                break;
            }
            case 'g': out += "A.D."; break;
            case 'z':
            case 'K': break;
            case '\'':
            case '"': {
                // A quoted literal, to the matching quote or the end.
                std::size_t j = i + 1;
                while (j < pattern.size() && pattern[j] != c) {
                    if (pattern[j] == '\\' && j + 1 < pattern.size()) ++j;
                    out += pattern[j++];
                }
                // Steps past the closing quote and skips the shared i += n, which would count the
                // run of quotes instead of the literal. "HH'h'mm" at 9:05 gives "09h05".
                i = std::min(j + 1, pattern.size());
                continue;
            }
            // Handles one backslash at a time, whatever the run's length, so a doubled backslash
            // yields one.
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            // Only the sign is dropped; in "%d" the d is then read as usual.
            case '%':
                i += 1;
                continue;
            // Other characters, '/' and ':' among them, are copied as they stand, without asking
            // the culture for a separator.
            default: out.append(pattern.substr(i, n)); break;
        }
        i += n;
    }
    return out;
}

}  // namespace game
