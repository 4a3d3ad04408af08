/*
 * Turns one argument into text by its stored kind: numbers go to the number formatter with the
 * culture's rules, enumerations choose between name and number here, and the other kinds append
 * their text without looking at the format.
 */
#include "core/FormatArg.h"

#include "core/NumberFormatter.h"

namespace game {

namespace {
// Formats that texts, booleans and characters accept: any (they have no number form).
// Enumerations take names ("G", "F"), numbers ("D") or hexadecimal ("X").
void AppendEnum(std::string& out, std::int64_t value, const char* name, int bytes, std::string_view format,
                const NumberFormatInfo& nfi) {
    // An empty format counts as 'G'. Anything longer than one character becomes '?' and throws
    // below, so "D3" is refused for an enumeration.
    const char f = format.size() == 1 ? format[0] : format.empty() ? 'G' : '?';
    switch (f) {
        case 'G': case 'g': case 'F': case 'f':
            if (name) {
                out += name;
                return;
            }
            // A value without a member name is written as its decimal number.
            [[fallthrough]];
        case 'D': case 'd': number::AppendSigned(out, value, bytes, "D", nfi); return;
        // Asks for at least eight digits whatever the enumeration's width, so 10 gives "0000000A"
        // with 'X'.
        case 'X': case 'x': number::AppendSigned(out, value, bytes, f == 'X' ? "X8" : "x8", nfi); return;
        default: throw FormatException("Format String can be only 'G', 'g', 'X', 'x', 'F', 'f', 'D' or 'd'.");
    }
}
}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const {
    const NumberFormatInfo& nfi = culture.numberFormat;
    // kind_ tells which union member was set; each case must read only that one.
    switch (kind_) {
        case Kind::None: return;
        case Kind::Bool: out += u_.b ? "True" : "False"; return;
        case Kind::Char: out += u_.c; return;
        case Kind::Text: out += u_.s; return;
        case Kind::Signed: number::AppendSigned(out, u_.i, bytes_, format, nfi); return;
        case Kind::Unsigned: number::AppendUnsigned(out, u_.u, bytes_, format, nfi); return;
        case Kind::Float: number::AppendDouble(out, u_.f, true, format, nfi); return;
        case Kind::Double: number::AppendDouble(out, u_.d, false, format, nfi); return;
        case Kind::Enum: AppendEnum(out, u_.e.value, u_.e.name(u_.e.value), bytes_, format, nfi); return;
        case Kind::Custom: u_.custom.append(out, u_.custom.object); return;
    }
}

}  // namespace game
