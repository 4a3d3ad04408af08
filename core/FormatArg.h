#pragma once
// One argument of a composite format: a view of a value that keeps its kind, so that
// numbers format by the number rules and anything else by its text form. Arguments are
// viewed, not copied: a FormatArg lives only as long as the call it is passed to.
//
// Kinds: none (nullptr, a null C string: formats as ""), bool ("True"/"False"),
// integers (char is a character; signed/unsigned char are numbers), float and double,
// texts, enumerations (their member name where pivotra::EnumInfo describes them, else
// their number), and any type with a `std::string ToString() const` member.

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/CultureInfo.h"
#include "sdk/core/EnumExtensions.h"

namespace game {

// A malformed composite format or number format, or an argument index without an
// argument. Patterns come from language packs and tables, so callers may catch it.
class FormatException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.ToString() } -> std::convertible_to<std::string>;
};

class StringUtils;

class FormatArg {
    friend class StringUtils;  // writes the common kinds straight into its output

public:
    enum class Kind : std::uint8_t { None, Bool, Signed, Unsigned, Float, Double, Char, Text, Enum, Custom };

    FormatArg() = default;
    FormatArg(std::nullptr_t) {}  // NOLINT
    FormatArg(bool b) : kind_(Kind::Bool) { u_.b = b; }  // NOLINT
    FormatArg(char c) : kind_(Kind::Char) { u_.c = c; }  // NOLINT
    template <std::integral I>
        requires(!std::is_same_v<I, bool> && !std::is_same_v<I, char>)
    FormatArg(I i) : bytes_(sizeof(I)) {  // NOLINT
        if constexpr (std::is_signed_v<I>) {
            kind_ = Kind::Signed;
            u_.i = i;
        } else {
            kind_ = Kind::Unsigned;
            u_.u = i;
        }
    }
    FormatArg(float f) : kind_(Kind::Float) { u_.f = f; }         // NOLINT
    FormatArg(double d) : kind_(Kind::Double) { u_.d = d; }       // NOLINT
    FormatArg(long double d) : kind_(Kind::Double) { u_.d = static_cast<double>(d); }  // NOLINT
    FormatArg(const char* s) : kind_(s ? Kind::Text : Kind::None) {  // NOLINT
        if (s) u_.s = std::string_view(s);
    }
    FormatArg(std::string_view s) : kind_(Kind::Text) { u_.s = s; }    // NOLINT
    FormatArg(const std::string& s) : kind_(Kind::Text) { u_.s = s; }  // NOLINT
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E e) : kind_(Kind::Enum), bytes_(sizeof(E)) {  // NOLINT
        u_.e.value = static_cast<std::int64_t>(e);
        u_.e.name = [](std::int64_t v) -> const char* {
            const auto* m = pivotra::EnumExtensions::FindMember(static_cast<E>(v));
            return m ? m->name : nullptr;
        };
    }
    template <HasToString T>
        requires(!std::is_enum_v<T>)
    FormatArg(const T& t) : kind_(Kind::Custom) {  // NOLINT
        u_.custom.object = &t;
        u_.custom.append = [](std::string& out, const void* object) { out += static_cast<const T*>(object)->ToString(); };
    }

    Kind kind() const { return kind_; }

    // Appends the argument formatted with `format` (the text after ":" in a format
    // item; empty for none). Throws FormatException for a format the kind refuses.
    void AppendTo(std::string& out, std::string_view format, const CultureInfo& culture) const;

private:
    Kind kind_ = Kind::None;
    std::uint8_t bytes_ = 8;  // integer width, for hexadecimal two's complement
    union {
        bool b;
        char c;
        std::int64_t i;
        std::uint64_t u;
        float f;
        double d;
        std::string_view s;
        struct {
            std::int64_t value;
            const char* (*name)(std::int64_t);
        } e;
        struct {
            const void* object;
            void (*append)(std::string&, const void*);
        } custom;
    } u_{.i = 0};
};

// A format text that may be absent (a null C string): an absent format formats as "".
class FormatText {
public:
    FormatText(std::nullptr_t) {}  // NOLINT
    FormatText(const char* s) : absent_(s == nullptr), text_(s ? std::string_view(s) : std::string_view()) {}  // NOLINT
    FormatText(std::string_view s) : absent_(false), text_(s) {}    // NOLINT
    FormatText(const std::string& s) : absent_(false), text_(s) {}  // NOLINT

    bool absent() const { return absent_; }
    std::string_view text() const { return text_; }

private:
    bool absent_ = true;
    std::string_view text_;
};

}  // namespace game
