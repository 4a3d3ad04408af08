#pragma once
// AES in CBC mode with PKCS#7 padding, for the request layer's encrypted bodies. A key
// text gives both key and IV: the key is all its UTF-8 bytes (16, 24 or 32 bytes select
// AES-128, -192 or -256), the IV its first 16 bytes. The request layer cuts its keys to
// 16 characters first (GetAES128CryptKey), so there the key equals the IV.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class AESUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    static constexpr const char* LogTag = "AESUtils";

    // Nothing on any error (short or odd-sized key text, empty data, bad padding, a
    // ciphertext that is not whole blocks), which is logged.
    static std::optional<Bytes> EnCrypt(std::span<const std::uint8_t> rawData, std::string_view encryptKey);
    static std::optional<Bytes> DeCrypt(std::span<const std::uint8_t> encodeData, std::string_view decryptKey);
    // DeCrypt into text, for a caller that keeps the plain bytes as a string.
    static std::optional<std::string> DeCryptText(std::span<const std::uint8_t> encodeData,
                                                  std::string_view decryptKey);

    // Throw std::invalid_argument naming the empty or ill-sized argument ("plainText" or
    // "cipherText", "Key", "IV"), std::runtime_error for a ciphertext that does not
    // decrypt.
    static Bytes EncryptBytes(std::span<const std::uint8_t> rawData, std::span<const std::uint8_t> Key,
                              std::span<const std::uint8_t> IV);
    static Bytes DecryptBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> Key,
                              std::span<const std::uint8_t> IV);

    // The first 16 characters (UTF-16 units, a surrogate pair kept whole) of the text:
    // a view into it.
    static std::string_view GetAES128CryptKey(std::string_view key);
};

}  // namespace game
