#pragma once
// Percent-encoded texts ("%XX" per byte) of addresses, form fields and report values.

#include <string>
#include <string_view>

namespace game::PercentEncoding {

// The unreserved marks of an address, kept besides ASCII letters and digits.
inline constexpr std::string_view Unreserved = "-._~";

struct EncodeOptions {
    // Bytes kept as they are besides ASCII letters and digits.
    std::string_view keep = Unreserved;
    // A blank becomes "+" (form fields) rather than "%20".
    bool spaceAsPlus = false;
};

// Every byte not kept becomes "%XX" in upper-case digits, each byte of a UTF-8 sequence alone.
std::string Encode(std::string_view text, const EncodeOptions& options = {});

// The inverse; a "%" not followed by two hexadecimal digits stays as it is. With
// `plusAsSpace` (form fields), "+" is a blank.
std::string Decode(std::string_view text, bool plusAsSpace = false);

}  // namespace game::PercentEncoding
