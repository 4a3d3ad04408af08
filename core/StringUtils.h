#pragma once
// Composite formatting in the original's syntax, for every formatted text and log line
// of the client: "{index[,alignment][:format]}", "{{" and "}}" for braces.
//
//   StringUtils::Format("{0} has {1:N0} coins ({2:P1})", name, 12345, 0.125)
//   -> "Ann has 12,345 coins (12.5 %)"
//
// A negative alignment pads on the right, a positive one on the left, counting UTF-16
// units. Number formats are those of core/NumberFormatter.h. An absent format (a null
// C string) gives "". A malformed item, or an index without an argument, throws
// FormatException. Each thread formats in buffers of its own, reused across calls; an
// argument whose text form formats again (nested on the same thread) gets a fresh one.

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/CultureInfo.h"
#include "core/FormatArg.h"

namespace game {

class StringUtils {
public:
    template <class... A>
    static std::string Format(FormatText format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return Format(CultureInfo::CurrentCulture(), format, std::span<const FormatArg>(list));
    }
    template <class... A>
    static std::string Format(const CultureInfo& culture, FormatText format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        return Format(culture, format, std::span<const FormatArg>(list));
    }
    // The array forms. The text goes by reference: copying it into the call's frame costs
    // a stalled load in every call of the forms above.
    static std::string Format(const FormatText& format, std::span<const FormatArg> args);
    static std::string Format(const CultureInfo& culture, const FormatText& format, std::span<const FormatArg> args);

    // Appends to `out` instead of returning a new string (the allocation-free road of
    // log lines). An absent format appends nothing.
    static void AppendFormat(std::string& out, const CultureInfo& culture, const FormatText& format,
                             std::span<const FormatArg> args);
    template <class... A>
    static void AppendFormat(std::string& out, FormatText format, const A&... args) {
        const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
        AppendFormat(out, CultureInfo::CurrentCulture(), format, std::span<const FormatArg>(list));
    }

    // Every ordering of the text's characters (code points), by the swap recursion:
    // "abc" gives abc, acb, bac, bca, cba, cab. Repeated characters repeat orderings;
    // the empty text gives one empty ordering.
    static std::vector<std::string> GetAllSequence(std::string_view s);

    // The pieces between separators, empty ones kept: "a,,b" gives a, "", b; "" gives one
    // empty piece.
    static std::vector<std::string> Split(std::string_view text, char separator);

private:
    // Appends the kinds and formats most texts use (texts, plain and grouped integers,
    // fixed-point numbers) as FormatArg::AppendTo would; false leaves `out` as it was
    // and the argument to AppendTo.
    template <class Out>
    static bool AppendCommon(Out& out, const FormatArg& arg, std::string_view format, const NumberFormatInfo& nfi);
};

}  // namespace game
