#pragma once
// Digests and decoders of the SDK: MD5 checksums of uploaded log files and of signed
// statistics uploads; Base64 and hexadecimal probe data from the log server.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pivotra {

class KTCryptoUtils {
public:
    // MD5 of the text taken as ASCII (each character above 0x7F counts as "?"), as 32
    // lower-case hexadecimal digits; the 16 form is digits 8 to 23 of it.
    static std::string MD5EncodeString32(std::string_view text);
    static std::string MD5EncodeString16(std::string_view text);
    // MD5 of a file's content; the empty text when no file exists there. A read
    // failure throws std::runtime_error "md5 file fail, error:" + the cause. The 16
    // form of a missing file throws std::out_of_range.
    static std::string MD5File32(const std::string& path);
    static std::string MD5File16(const std::string& path);

    // Standard Base64 (RFC 4648 alphabet, "=" padding; white space is skipped).
    // Anything else throws std::invalid_argument.
    static std::vector<std::uint8_t> Base64Decode(std::string_view base64String);
    // Pairs of hexadecimal digits, either case; a last unpaired digit is ignored. A
    // pair that is not two hexadecimal digits throws std::invalid_argument.
    static std::vector<std::uint8_t> HexStringDecode(std::string_view hexString);
};

}  // namespace pivotra
