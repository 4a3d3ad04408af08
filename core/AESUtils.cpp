#include "core/AESUtils.h"

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

#include <openssl/evp.h>

#include "core/KTDebug.h"
#include "core/Utf16.h"

namespace game {

namespace {

constexpr std::size_t kBlock = 16;

// Fetched once: naming a cipher by its legacy getter makes every set-up look it up again.
const EVP_CIPHER* Fetched(const char* name, const EVP_CIPHER* legacy) {
    EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, name, nullptr);
    return cipher ? cipher : legacy;
}

const EVP_CIPHER* CipherFor(std::size_t keySize) {
    switch (keySize) {
        case 16: {
            static const EVP_CIPHER* const cipher = Fetched("AES-128-CBC", EVP_aes_128_cbc());
            return cipher;
        }
        case 24: {
            static const EVP_CIPHER* const cipher = Fetched("AES-192-CBC", EVP_aes_192_cbc());
            return cipher;
        }
        case 32: {
            static const EVP_CIPHER* const cipher = Fetched("AES-256-CBC", EVP_aes_256_cbc());
            return cipher;
        }
        default: throw std::invalid_argument("Key: " + std::to_string(keySize) + " bytes; AES takes 16, 24 or 32");
    }
}

AESUtils::Bytes Run(bool encrypt, const char* dataName, std::span<const std::uint8_t> data,
                    std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (data.empty()) throw std::invalid_argument(dataName);
    if (key.empty()) throw std::invalid_argument("Key");
    if (iv.empty()) throw std::invalid_argument("IV");
    const EVP_CIPHER* cipher = CipherFor(key.size());
    if (iv.size() != kBlock) throw std::invalid_argument("IV: " + std::to_string(iv.size()) + " bytes; AES takes 16");
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlock)
        throw std::invalid_argument(std::string(dataName) + ": too large");
    if (!encrypt && data.size() % kBlock != 0)
        throw std::runtime_error("cipherText: " + std::to_string(data.size()) + " bytes is not whole blocks");

    // One context a key size, direction and thread: making one, and expanding a key, cost
    // more than the AES of a game request, and a session encrypts with one key throughout.
    struct Context {
        std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx{nullptr, EVP_CIPHER_CTX_free};
        std::vector<std::uint8_t> key;  // the key its schedule holds; empty: none
    };
    thread_local std::array<Context, 6> contexts;
    Context& c = contexts[(key.size() / 8 - 2) * 2 + (encrypt ? 1 : 0)];
    const bool fresh = !c.ctx;
    if (fresh) c.ctx.reset(EVP_CIPHER_CTX_new());
    const bool sameKey = !fresh && std::equal(key.begin(), key.end(), c.key.begin(), c.key.end());
    EVP_CIPHER_CTX* ctx = c.ctx.get();
    if (!ctx || EVP_CipherInit_ex(ctx, fresh ? cipher : nullptr, nullptr, sameKey ? nullptr : key.data(), iv.data(),
                                  encrypt ? 1 : 0) != 1) {
        c.ctx.reset();
        c.key.clear();
        throw std::runtime_error("AES set-up failed");
    }
    if (!sameKey) c.key.assign(key.begin(), key.end());
    AESUtils::Bytes out(data.size() + kBlock);
    int written = 0, tail = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &written, data.data(), static_cast<int>(data.size())) != 1)
        throw std::runtime_error("AES failed");
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &tail) != 1)
        throw std::runtime_error(encrypt ? "AES failed" : "Padding is invalid and cannot be removed.");
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::optional<AESUtils::Bytes> FromKeyText(bool encrypt, std::span<const std::uint8_t> data, std::string_view keyText) {
    try {
        auto key = BytesOf(keyText);
        if (key.size() < kBlock)
            throw std::invalid_argument("Key: the key text has " + std::to_string(key.size()) +
                                        " bytes; the IV needs 16");
        auto iv = key.first(kBlock);
        return encrypt ? AESUtils::EncryptBytes(data, key, iv) : AESUtils::DecryptBytes(data, key, iv);
    } catch (const std::exception& e) {
        // The message names sizes only: a key never reaches the log.
        KTDebug::LogError(AESUtils::LogTag, e.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<AESUtils::Bytes> AESUtils::EnCrypt(std::span<const std::uint8_t> rawData, std::string_view encryptKey) {
    return FromKeyText(true, rawData, encryptKey);
}

std::optional<AESUtils::Bytes> AESUtils::DeCrypt(std::span<const std::uint8_t> encodeData,
                                                 std::string_view decryptKey) {
    return FromKeyText(false, encodeData, decryptKey);
}

AESUtils::Bytes AESUtils::EncryptBytes(std::span<const std::uint8_t> rawData, std::span<const std::uint8_t> Key,
                                       std::span<const std::uint8_t> IV) {
    return Run(true, "plainText", rawData, Key, IV);
}

AESUtils::Bytes AESUtils::DecryptBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> Key,
                                       std::span<const std::uint8_t> IV) {
    return Run(false, "cipherText", cipherText, Key, IV);
}

std::string AESUtils::GetAES128CryptKey(std::string_view key) { return std::string(Utf16::Left(key, 16)); }

}  // namespace game
