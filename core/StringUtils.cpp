/*
 * Formats texts with numbered items such as "{0,5:N2}", and splits and permutes strings. An
 * outermost call looks its format text up in a table of parsed plans; AppendPlanned then writes
 * literals and arguments through a stack buffer, with a short road for common argument kinds and
 * FormatArg::AppendTo for the rest. Long, malformed and nested formats go through AppendStreaming,
 * which parses while it writes. Both parsers must accept the same grammar, or a text would format
 * differently depending on its road. Plans, buffer and depth count are thread-local, so threads
 * share none of them.
 */
#include "core/StringUtils.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>

#include "core/NumberFormatter.h"
#include "sdk/core/BuilderLease.h"
#include "sdk/core/Utf16.h"

namespace game {

namespace {

// Both limits are exclusive: 999999 is the largest index or width accepted. They also keep the
// digit loops within int, as a value below the limit grows to 9999999 at most before it is checked
// again.
constexpr int kMaxIndex = 1'000'000;
constexpr int kMaxWidth = 1'000'000;

[[noreturn]] void BadFormat() { throw FormatException("Input string was not in a correct format."); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Needs a digit at `i` and leaves `i` on the first character after the number. Leading zeros are
// allowed: "007" reads as 7.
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

// Puts each remaining piece at position p in turn, recurses for the rest and swaps back, so the
// next round starts from the same order: a, b, c gives abc, acb, bac, bca, cba, cab. Equal pieces
// are not merged, so n pieces give n! texts, and no pieces give one empty text.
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

// Parses and formats in one pass: the road of texts the plans do not take (malformed
// ones, which must throw where they always did, long ones, nested calls).
// Pads the text written from `start` to `width` UTF-16 units, on the left unless
// `leftAlign`.
void Pad(std::string& out, std::size_t start, int width, bool leftAlign) {
    // Units, not bytes: "é" takes two bytes in UTF-8 but one unit, so a width of 5 adds four
    // spaces. A text already as wide as asked is left whole, never cut.
    const std::size_t units = pivotra::Utf16::Length(std::string_view(out).substr(start));
    if (units < static_cast<std::size_t>(width)) {
        const std::size_t pad = static_cast<std::size_t>(width) - units;
        if (leftAlign)
            out.append(pad, ' ');
        else
            out.insert(start, pad, ' ');
    }
}

void AppendStreaming(std::string& out, const CultureInfo& culture, std::string_view f,
                     std::span<const FormatArg> args) {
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
        // Outside an item a doubled brace writes one: "a}}b" gives "a}b". A single "}" is
        // malformed, and the text before it is already in `out` when the exception leaves.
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
        // The index must follow the brace at once; spaces are skipped only after it and around the
        // comma. "{0 , -5}" is accepted, "{ 0}" and "{0,- 5}" are refused.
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
        // Reset for each item: the previous view may point into that item's `unescaped`, which is
        // gone by now. For the same reason `unescaped` has to live until AppendTo has run.
        itemFormat = {};
        std::string unescaped;  // only for a format text holding "{{" or "}}"
        if (i < f.size() && f[i] == ':') {
            const std::size_t start = ++i;
            bool escaped = false;
            while (i < f.size()) {
                const char c = f[i];
                // Pairs are tested before the closing brace, so in "{0:D2}}}" the first two braces
                // are an escaped one and the third ends the item: its format is "D2}".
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
                // Keeps the first brace of each pair and steps over its twin, so "a}}b" becomes
                // "a}b".
                for (std::size_t k = 0; k < itemFormat.size(); ++k) {
                    unescaped += itemFormat[k];
                    if ((itemFormat[k] == '{' || itemFormat[k] == '}') && k + 1 < itemFormat.size() && itemFormat[k + 1] == itemFormat[k]) ++k;
                }
                itemFormat = unescaped;
            }
        }
        if (i >= f.size() || f[i] != '}') BadFormat();
        ++i;
        // Checked only once the item has parsed up to its closing brace, so a malformed item is
        // reported as such even when its index is too large as well.
        if (static_cast<std::size_t>(index) >= args.size())
            throw FormatException("Index (zero based) must be greater than or equal to zero and less than the size of the argument list.");

        // Marks where this item's text begins, so that padding measures and shifts the item alone
        // and not what was written before it.
        const std::size_t start = out.size();
        args[static_cast<std::size_t>(index)].AppendTo(out, itemFormat, culture);
        if (width > 0) Pad(out, start, width, leftAlign);
    }
}

// A format text parsed once: its items in order, each after the literal text before it,
// literals and item formats unescaped into one pool.
struct Item {
    // Offsets into the pool, not pointers, because the pool may move while it grows. "a{0:D2}b"
    // gives the pool "aD2b": literal at 0 size 1, format at 1 size 2, and the plan's tail at 3
    // size 1.
    std::uint32_t literal, literalSize;
    std::uint32_t format, formatSize;
    int index;
    int width;
    bool leftAlign;
};

struct Plan {
    // False until a text has parsed into this slot, and again when a later text was refused; the
    // other fields mean nothing then.
    bool valid = false;
    std::string text;  // the format text itself: a hit is decided by content, not address
    std::string pool;
    std::vector<Item> items;
    std::uint32_t tail = 0, tailSize = 0;  // the literal after the last item
};

// ReadNumber with false in place of the exception: a refusal here only sends the text on to
// AppendStreaming, which does the throwing.
bool ReadNumberTo(std::string_view f, std::size_t& i, int limit, int& value) {
    if (i >= f.size() || !IsDigit(f[i])) return false;
    value = 0;
    while (i < f.size() && IsDigit(f[i])) {
        value = value * 10 + (f[i] - '0');
        if (value >= limit) return false;
        ++i;
    }
    return true;
}

// The rules of AppendStreaming without the arguments; false for a text it would refuse.
bool Parse(std::string_view f, Plan& plan) {
    plan.pool.clear();
    plan.items.clear();
    std::size_t literal = 0;
    std::size_t i = 0;
    while (i < f.size()) {
        std::size_t brace = i;
        while (brace < f.size() && f[brace] != '{' && f[brace] != '}') ++brace;
        plan.pool.append(f.data() + i, brace - i);
        if (brace == f.size()) break;
        i = brace;
        if (f[i] == '}') {
            if (i + 1 < f.size() && f[i + 1] == '}') {
                plan.pool += '}';
                i += 2;
                continue;
            }
            return false;
        }
        if (i + 1 < f.size() && f[i + 1] == '{') {
            plan.pool += '{';
            i += 2;
            continue;
        }

        Item item{};
        item.literal = static_cast<std::uint32_t>(literal);
        item.literalSize = static_cast<std::uint32_t>(plan.pool.size() - literal);
        ++i;
        if (!ReadNumberTo(f, i, kMaxIndex, item.index)) return false;
        SkipSpaces(f, i);
        if (i < f.size() && f[i] == ',') {
            ++i;
            SkipSpaces(f, i);
            if (i < f.size() && f[i] == '-') {
                item.leftAlign = true;
                ++i;
            }
            if (!ReadNumberTo(f, i, kMaxWidth, item.width)) return false;
            SkipSpaces(f, i);
        }
        // The format's characters go into the pool right behind the literal, so it starts where
        // the literal ended. Without a ":" its size stays 0.
        item.format = static_cast<std::uint32_t>(plan.pool.size());
        if (i < f.size() && f[i] == ':') {
            ++i;
            while (i < f.size()) {
                const char c = f[i];
                // One test covers both doubled braces and stores a single one, so a plan's format
                // needs no unescaping when it is used.
                if ((c == '}' || c == '{') && i + 1 < f.size() && f[i + 1] == c) {
                    plan.pool += c;
                    i += 2;
                } else if (c == '{') {
                    return false;
                } else if (c == '}') {
                    break;
                } else {
                    plan.pool += c;
                    ++i;
                }
            }
        }
        item.formatSize = static_cast<std::uint32_t>(plan.pool.size() - item.format);
        if (i >= f.size() || f[i] != '}') return false;
        ++i;
        plan.items.push_back(item);
        // The next literal starts behind this item's format. After the last item the same offset
        // becomes the start of the tail.
        literal = plan.pool.size();
    }
    plan.tail = static_cast<std::uint32_t>(literal);
    plan.tailSize = static_cast<std::uint32_t>(plan.pool.size() - literal);
    return true;
}

// Longer texts are rare (whole messages) and parse as they format.
constexpr std::size_t kMaxPlannedText = 512;
constexpr std::size_t kPlanSlots = 64;

// A pointer from FindPlan stays good only until a later FindPlan on the same thread parses another
// text into that slot.
thread_local std::array<Plan, kPlanSlots> t_plans;
// Formats in progress on this thread: a nested one must not replace a plan in use.
thread_local int t_depth = 0;
// The outermost Format's buffer (cheaper to reach than a BuilderLease); let go of past
// kKeepCapacity, as the leases do, so one huge text does not pin its memory.
thread_local std::string t_text;
constexpr std::size_t kKeepCapacity = 64 * 1024;

template <class Word>
bool SameWord(const char* a, const char* b) {
    // Copied out with memcpy because the addresses need not be aligned for Word; reading through a
    // cast pointer would be undefined.
    Word x, y;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x == y;
}

// memcmp for the few bytes of a typical text, without the call: whole words, the last
// one overlapping the one before.
bool SameBytes(const char* a, const char* b, std::size_t n) {
    // For 13 bytes the loop compares bytes 0 to 7 and the return compares 5 to 12. For exactly 8
    // the loop does not run, and for 16 the two words meet without overlapping.
    if (n >= 8) {
        for (std::size_t k = 0; k + 8 < n; k += 8)
            if (!SameWord<std::uint64_t>(a + k, b + k)) return false;
        return SameWord<std::uint64_t>(a + n - 8, b + n - 8);
    }
    if (n >= 4) return SameWord<std::uint32_t>(a, b) && SameWord<std::uint32_t>(a + n - 4, b + n - 4);
    if (n >= 2) return SameWord<std::uint16_t>(a, b) && SameWord<std::uint16_t>(a + n - 2, b + n - 2);
    return n == 0 || *a == *b;
}

// The thread's plan for `f`, or null when `f` is not to be planned or is malformed.
const Plan* FindPlan(std::string_view f) {
    if (f.size() > kMaxPlannedText) return nullptr;
    const auto address = reinterpret_cast<std::uintptr_t>(f.data());
    // A literal formatted again and again has the same address and length, so it finds its slot
    // each time. The same text at another address may get a second plan. Two texts that fall on
    // one slot cost a new parse, never a wrong result, as the content is compared next.
    Plan& plan = t_plans[((address >> 3) ^ (address >> 11) ^ f.size()) % kPlanSlots];
    if (plan.valid && plan.text.size() == f.size() && SameBytes(plan.text.data(), f.data(), f.size())) return &plan;
    // Must come before Parse, which overwrites the pool and items: if it fails halfway, the old
    // text must not match the half-written plan.
    plan.valid = false;
    // With one argument, "{3} {" is refused here as a whole; AppendStreaming then reports the
    // index of "{3}" before it reaches the stray brace.
    if (!Parse(f, plan)) return nullptr;
    plan.text.assign(f);
    plan.valid = true;
    return &plan;
}

// Restores the count when an exception leaves the call too. A count left above zero would keep the
// thread off its plans from then on.
class DepthGuard {
public:
    DepthGuard() { ++t_depth; }
    ~DepthGuard() { --t_depth; }
    DepthGuard(const DepthGuard&) = delete;
    DepthGuard& operator=(const DepthGuard&) = delete;
};

// Gathers a call's output in a stack buffer and hands it on in one piece: most pieces are
// a few bytes (":", "key", "42"), cheaper copied here than appended one library call each.
class Stage {
public:
    explicit Stage(std::string& out) : out_(out) {}
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    void append(const char* text, std::size_t size) {
        // size_ never exceeds kSize, so the subtraction cannot wrap.
        if (size > kSize - size_) return Spill(text, size);
        Copy(buf_ + size_, text, size);
        size_ += size;
    }
    void append(const char* begin, const char* end) { append(begin, static_cast<std::size_t>(end - begin)); }
    void append(std::size_t count, char c) {
        // Flushing before the run keeps the output in order; a run longer than the whole buffer
        // then goes straight to `out_`.
        if (count > kSize - size_) {
            Flush();
            if (count > kSize) {
                out_.append(count, c);
                return;
            }
        }
        std::memset(buf_ + size_, c, count);
        size_ += count;
    }
    Stage& operator+=(char c) {
        if (size_ == kSize) Flush();
        buf_[size_++] = c;
        return *this;
    }
    Stage& operator+=(const std::string& text) {
        append(text.data(), text.size());
        return *this;
    }

    // The output with everything gathered so far in it.
    std::string& Flush() {
        if (size_ > 0) out_.append(buf_, size_);
        size_ = 0;
        return out_;
    }
    // A view of the buffer itself: it holds only what came after the last Flush and goes stale
    // with the stage.
    std::string_view gathered() const { return {buf_, size_}; }

private:
    static constexpr std::size_t kSize = 256;

    // After the Flush the buffer is empty, so a text of at most kSize fits and the call back to
    // append cannot spill again.
    [[gnu::noinline]] void Spill(const char* text, std::size_t size) {
        Flush();
        if (size > kSize)
            out_.append(text, size);
        else
            append(text, size);
    }

    // Fixed-size copies (two overlapping ones for sizes in between) compile to moves.
    static void Copy(char* to, const char* from, std::size_t n) {
        // For 13 bytes the copies cover 0 to 7 and 5 to 12. Neither reaches past n, so nothing
        // outside the text is read.
        if (n > 16) {
            std::memcpy(to, from, n);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n >= 2) {
            std::memcpy(to, from, 2);
            std::memcpy(to + n - 2, from + n - 2, 2);
        } else if (n == 1) {
            *to = *from;
        }
    }

    // Must outlive the stage. It lags behind by whatever the buffer holds, so its size or end may
    // be used only right after Flush.
    std::string& out_;
    std::size_t size_ = 0;
    char buf_[kSize];
};

// ---- the common arguments (as core/NumberFormatter.cpp writes them) ---------------

// A standard format's letter (upper case; 0 for an empty format) and precision (-1 for
// none). False for anything else, and for precisions past 99, left to FormatArg.
bool ReadStandard(std::string_view f, char& upper, int& precision) {
    // "n2" gives 'N' and 2, "F" gives 'F' and -1, "F0" gives 'F' and 0. "0.00" and "D100" are
    // refused. After false the outputs may be half set and must not be used.
    upper = 0;
    precision = -1;
    if (f.empty()) return true;
    char c = f[0];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (c < 'A' || c > 'Z') return false;
    for (std::size_t i = 1; i < f.size(); ++i) {
        if (!IsDigit(f[i])) return false;
        precision = (precision < 0 ? 0 : precision) * 10 + (f[i] - '0');
        if (precision > 99) return false;
    }
    upper = c;
    return true;
}

// "", "D[n]" and, for numbers not below zero, "N[n]".
bool AppendInteger(Stage& out, bool negative, std::uint64_t magnitude, std::string_view format,
                   const NumberFormatInfo& nfi) {
    // Each return of false comes before anything is written, so the caller can hand the same
    // argument to FormatArg::AppendTo without doubling text. AppendFixed keeps this rule too.
    char upper;
    int precision;
    if (!ReadStandard(format, upper, precision)) return false;
    // The largest 64-bit magnitude has 20 digits, so the conversion always fits.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, magnitude).ptr;
    const int count = static_cast<int>(end - digits);
    if (upper == 0 || upper == 'D') {
        if (negative && magnitude != 0) out += nfi.negativeSign;
        // The precision counts digits and not the sign: -42 with "D5" gives the sign and then
        // 00042.
        if (precision > count) out.append(static_cast<std::size_t>(precision - count), '0');
        out.append(digits, static_cast<std::size_t>(count));
        return true;
    }
    if (upper != 'N' || negative) return false;
    if (precision < 0) precision = nfi.numberDecimalDigits;
    if (precision < 0 || precision > 99) return false;
    for (int j = 0; j < count; ++j) {
        out += digits[j];
        // Passes how many digits still stand to the right of this one: for 1234567 the first digit
        // passes 6. With groups of three, separators follow the 1 and the 4.
        if (number::IsGroupBoundary(count - 1 - j, nfi.numberGroupSizes)) out += nfi.numberGroupSeparator;
    }
    if (precision > 0) {
        out += nfi.numberDecimalSeparator;
        out.append(static_cast<std::size_t>(precision), '0');
    }
    return true;
}

// "F[n]" of a finite number: the exact binary value rounded to nearest, ties to even.
bool AppendFixed(Stage& out, double value, std::string_view format, const NumberFormatInfo& nfi) {
    char upper;
    int precision;
    // An empty format is refused here, unlike for integers, since only 'F' passes. Infinities and
    // NaN are left to FormatArg::AppendTo as well.
    if (!ReadStandard(format, upper, precision) || upper != 'F' || !std::isfinite(value)) return false;
    if (precision < 0) precision = nfi.numberDecimalDigits;
    if (precision < 0 || precision > 99) return false;
    char text[310 + 1 + 99];  // the largest double's 309 integer digits, the point, the fraction
    const char* end =
        std::to_chars(text, text + sizeof text, std::fabs(value), std::chars_format::fixed, precision).ptr;
    // Found by counting back from the end: "3.14" with precision 2 has its point three characters
    // before it. With precision 0 no point is written.
    const char* point = precision > 0 ? end - precision - 1 : end;
    bool zero = true;
    for (const char* c = text; c != end; ++c)
        if (*c != '0' && *c != '.') {
            zero = false;
            break;
        }
    // The sign depends on the rounded digits: with "F2", -0.004 gives "0.00" without a sign, while
    // -0.006 gives 0.01 with one.
    if (std::signbit(value) && !zero) out += nfi.negativeSign;
    out.append(text, point);
    if (precision > 0) {
        out += nfi.numberDecimalSeparator;
        out.append(point + 1, end);
    }
    return true;
}

// Writes the items of a planned text; `common` is StringUtils::AppendCommon (private).
template <class Common>
void AppendPlanned(Stage& stage, const Plan& plan, const CultureInfo& culture, std::span<const FormatArg> args,
                   Common&& common) {
    // Held for the whole loop, because a format started by an argument must not parse another text
    // into the slot `plan` lives in.
    const DepthGuard guard;
    const char* pool = plan.pool.data();
    const NumberFormatInfo& nfi = culture.numberFormat;
    for (const Item& item : plan.items) {
        stage.append(pool + item.literal, item.literalSize);
        if (static_cast<std::size_t>(item.index) >= args.size()) {
            // Hands over the text before the bad item, so `out` is left holding what
            // AppendStreaming would have written before it threw.
            stage.Flush();
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        }
        const FormatArg& arg = args[static_cast<std::size_t>(item.index)];
        const std::string_view itemFormat(pool + item.format, item.formatSize);
        if (item.width == 0 && common(stage, arg, itemFormat, nfi)) continue;
        // Pad needs the item alone at the end of `out`, so the stage is emptied before `start` is
        // taken and again after the item. Without a width `common` has already declined above and
        // is not asked twice.
        std::string& out = stage.Flush();
        const std::size_t start = out.size();
        if (item.width == 0 || !common(stage, arg, itemFormat, nfi)) arg.AppendTo(out, itemFormat, culture);
        stage.Flush();
        if (item.width > 0) Pad(out, start, item.width, item.leftAlign);
    }
    stage.append(pool + plan.tail, plan.tailSize);
}

}  // namespace

template <class Out>
bool StringUtils::AppendCommon(Out& out, const FormatArg& arg, std::string_view format, const NumberFormatInfo& nfi) {
    switch (arg.kind_) {
        // Writes nothing and counts as done, so AppendTo is not called; with a width, Pad still
        // fills the whole column with spaces.
        case FormatArg::Kind::None:
            return true;
        // Bool, Char and Text ignore the item format: "{0:D5}" with a text argument writes the
        // text unchanged.
        case FormatArg::Kind::Bool:
            if (arg.u_.b)
                out.append("True", 4);
            else
                out.append("False", 5);
            return true;
        case FormatArg::Kind::Char:
            out += arg.u_.c;
            return true;
        case FormatArg::Kind::Text:
            out.append(arg.u_.s.data(), arg.u_.s.size());
            return true;
        case FormatArg::Kind::Signed: {
            // The magnitude is negated as unsigned, because negating the smallest 64-bit value as
            // signed would overflow.
            const std::int64_t v = arg.u_.i;
            return AppendInteger(out, v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v),
                                 format, nfi);
        }
        case FormatArg::Kind::Unsigned:
            return AppendInteger(out, false, arg.u_.u, format, nfi);
        case FormatArg::Kind::Float:
            return AppendFixed(out, arg.u_.f, format, nfi);
        case FormatArg::Kind::Double:
            return AppendFixed(out, arg.u_.d, format, nfi);
        default:
            return false;
    }
}

std::string StringUtils::Format(const FormatText& format, std::span<const FormatArg> args) {
    return Format(CultureInfo::CurrentCulture(), format, args);
}

std::string StringUtils::Format(const CultureInfo& culture, const FormatText& format, std::span<const FormatArg> args) {
    if (format.absent()) return {};
    // Not inside another call on this thread (an argument's text form formatting), which
    // holds t_text and may hold a plan.
    if (t_depth == 0) {
        if (const Plan* plan = FindPlan(format.text())) {
            std::string& text = t_text;
            // The text of the previous call stays in the buffer until here, also when that call
            // ended in an exception.
            text.clear();
            Stage stage(text);
            AppendPlanned(stage, *plan, culture, args,
                          [](Stage& out, const FormatArg& arg, std::string_view f, const NumberFormatInfo& nfi) {
                              return AppendCommon(out, arg, f, nfi);
                          });
            // Still empty means nothing was flushed, so the whole result is in the stage's buffer
            // and is copied once, not by way of t_text.
            if (text.empty()) return std::string(stage.gathered());  // all of it on the stack
            std::string result(stage.Flush());
            if (text.capacity() > kKeepCapacity) std::string().swap(text);
            return result;
        }
    }
    // AppendFormat finds no plan for these texts either and streams them, which is where a
    // malformed one throws.
    pivotra::BuilderLease lease(1024);
    AppendFormat(lease.text(), culture, format, args);
    return lease.text();
}

void StringUtils::AppendFormat(std::string& out, const CultureInfo& culture, const FormatText& format,
                               std::span<const FormatArg> args) {
    if (format.absent()) return;
    const std::string_view f = format.text();
    if (const Plan* plan = t_depth == 0 ? FindPlan(f) : nullptr) {
        Stage stage(out);
        AppendPlanned(stage, *plan, culture, args,
                      [](Stage& to, const FormatArg& arg, std::string_view itemFormat, const NumberFormatInfo& nfi) {
                          return AppendCommon(to, arg, itemFormat, nfi);
                      });
        // The stage has no destructor to do this: without it the tail and any other gathered text
        // would be lost.
        stage.Flush();
        return;
    }
    // Counted here as well, so formats started by an argument take the streaming road too.
    const DepthGuard guard;
    AppendStreaming(out, culture, f, args);
}

std::vector<std::string> StringUtils::Split(std::string_view text, char separator) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // Empty pieces are kept: "a,,b" gives "a", "", "b", "a," gives "a" and "", and an empty
        // text gives one empty piece.
        out.emplace_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return out;
        start = at + 1;
    }
}

std::vector<std::string> StringUtils::GetAllSequence(std::string_view s) {
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < s.size();) {
        // Zero bytes for one UTF-16 unit means the character needs a surrogate pair; asking for
        // two units keeps it in one piece, so the permutations never split it.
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
