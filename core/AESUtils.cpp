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

// Encryption streams CBC without padding, the padding added by hand, so that a kept
// context is never set up again between calls: the context chains each call's first block
// to the last cipher block it wrote, so that block and the IV are XORed into the first
// plain block and the call's chain starts from its own IV. Decryption runs ECB over the
// whole ciphertext and chains the blocks itself (each plain block is the AES inverse of
// its cipher block XOR the block before, the IV for the first).
const EVP_CIPHER* CipherFor(bool encrypt, std::size_t keySize) {
    switch (keySize) {
        case 16: {
            static const EVP_CIPHER* const cbc = Fetched("AES-128-CBC", EVP_aes_128_cbc());
            static const EVP_CIPHER* const ecb = Fetched("AES-128-ECB", EVP_aes_128_ecb());
            return encrypt ? cbc : ecb;
        }
        case 24: {
            static const EVP_CIPHER* const cbc = Fetched("AES-192-CBC", EVP_aes_192_cbc());
            static const EVP_CIPHER* const ecb = Fetched("AES-192-ECB", EVP_aes_192_ecb());
            return encrypt ? cbc : ecb;
        }
        case 32: {
            static const EVP_CIPHER* const cbc = Fetched("AES-256-CBC", EVP_aes_256_cbc());
            static const EVP_CIPHER* const ecb = Fetched("AES-256-ECB", EVP_aes_256_ecb());
            return encrypt ? cbc : ecb;
        }
        default: throw std::invalid_argument("Key: " + std::to_string(keySize) + " bytes; AES takes 16, 24 or 32");
    }
}

// One context a key size, direction and thread: making one, expanding a key and setting
// an IV each cost more than the AES of a game request, and a session uses one key
// throughout.
struct Context {
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx{nullptr, EVP_CIPHER_CTX_free};
    std::array<std::uint8_t, 32> key{};  // the key its schedule holds
    std::size_t keySize = 0;             // 0: none
    std::array<std::uint8_t, kBlock> chain{};  // encryption: the block the next one is chained to

    void Drop() {
        ctx.reset();
        keySize = 0;
    }
};

// The context of the direction and key size holding the key's schedule.
Context& Keyed(bool encrypt, std::span<const std::uint8_t> key) {
    const EVP_CIPHER* cipher = CipherFor(encrypt, key.size());
    thread_local std::array<Context, 6> contexts;
    Context& c = contexts[(key.size() / 8 - 2) * 2 + (encrypt ? 1 : 0)];
    if (c.ctx && std::equal(key.begin(), key.end(), c.key.begin(), c.key.begin() + c.keySize)) return c;
    const bool fresh = !c.ctx;
    if (fresh) c.ctx.reset(EVP_CIPHER_CTX_new());
    c.keySize = 0;  // until the new key is set
    // The chain starts from zeros; a call XORs in its own IV.
    c.chain.fill(0);
    if (!c.ctx ||
        EVP_CipherInit_ex(c.ctx.get(), fresh ? cipher : nullptr, nullptr, key.data(), encrypt ? c.chain.data() : nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CIPHER_CTX_set_padding(c.ctx.get(), 0) != 1) {
        c.Drop();
        throw std::runtime_error("AES set-up failed");
    }
    std::copy(key.begin(), key.end(), c.key.begin());
    c.keySize = key.size();
    return c;
}

// PKCS#7: the last byte counts the padding bytes, each of which holds that count.
std::size_t Unpadded(std::span<const std::uint8_t> plain) {
    const std::size_t pad = plain.empty() ? 0 : plain.back();
    bool good = pad >= 1 && pad <= kBlock;
    if (good)
        for (std::size_t i = plain.size() - pad; i < plain.size(); ++i) good = good && plain[i] == pad;
    if (!good) throw std::runtime_error("Padding is invalid and cannot be removed.");
    return plain.size() - pad;
}

// Out: AESUtils::Bytes or std::string, whichever the caller keeps.
template <class Out>
Out Run(bool encrypt, const char* dataName, std::span<const std::uint8_t> data, std::span<const std::uint8_t> key,
        std::span<const std::uint8_t> iv) {
    if (data.empty()) throw std::invalid_argument(dataName);
    if (key.empty()) throw std::invalid_argument("Key");
    if (iv.empty()) throw std::invalid_argument("IV");
    CipherFor(encrypt, key.size());  // names an ill-sized key before the IV
    if (iv.size() != kBlock) throw std::invalid_argument("IV: " + std::to_string(iv.size()) + " bytes; AES takes 16");
    if (data.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - kBlock)
        throw std::invalid_argument(std::string(dataName) + ": too large");
    if (!encrypt && data.size() % kBlock != 0)
        throw std::runtime_error("cipherText: " + std::to_string(data.size()) + " bytes is not whole blocks");

    Context& c = Keyed(encrypt, key);
    int written = 0;
    if (encrypt) {
        const std::size_t pad = kBlock - data.size() % kBlock;
        Out out(data.size() + pad, static_cast<typename Out::value_type>(pad));
        auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
        std::copy(data.begin(), data.end(), bytes);
        for (std::size_t i = 0; i < kBlock; ++i) bytes[i] ^= iv[i] ^ c.chain[i];
        if (EVP_CipherUpdate(c.ctx.get(), bytes, &written, bytes, static_cast<int>(out.size())) != 1 ||
            static_cast<std::size_t>(written) != out.size()) {
            c.Drop();  // where its chain stands is unknown
            throw std::runtime_error("AES failed");
        }
        std::copy(bytes + out.size() - kBlock, bytes + out.size(), c.chain.begin());
        return out;
    }
    Out out(data.size(), 0);
    auto* bytes = reinterpret_cast<std::uint8_t*>(out.data());
    if (EVP_CipherUpdate(c.ctx.get(), bytes, &written, data.data(), static_cast<int>(data.size())) != 1 ||
        static_cast<std::size_t>(written) != data.size())
        throw std::runtime_error("AES failed");
    for (std::size_t i = 0; i < kBlock; ++i) bytes[i] ^= iv[i];
    for (std::size_t i = kBlock; i < data.size(); ++i) bytes[i] ^= data[i - kBlock];
    out.resize(Unpadded({bytes, data.size()}));
    return out;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

template <class Out>
std::optional<Out> FromKeyText(bool encrypt, std::span<const std::uint8_t> data, std::string_view keyText) {
    try {
        auto key = BytesOf(keyText);
        if (key.size() < kBlock)
            throw std::invalid_argument("Key: the key text has " + std::to_string(key.size()) +
                                        " bytes; the IV needs 16");
        auto iv = key.first(kBlock);
        return Run<Out>(encrypt, encrypt ? "plainText" : "cipherText", data, key, iv);
    } catch (const std::exception& e) {
        // The message names sizes only: a key never reaches the log.
        KTDebug::LogError(AESUtils::LogTag, e.what());
        return std::nullopt;
    }
}

}  // namespace

std::optional<AESUtils::Bytes> AESUtils::EnCrypt(std::span<const std::uint8_t> rawData, std::string_view encryptKey) {
    return FromKeyText<Bytes>(true, rawData, encryptKey);
}

std::optional<AESUtils::Bytes> AESUtils::DeCrypt(std::span<const std::uint8_t> encodeData,
                                                 std::string_view decryptKey) {
    return FromKeyText<Bytes>(false, encodeData, decryptKey);
}

std::optional<std::string> AESUtils::DeCryptText(std::span<const std::uint8_t> encodeData,
                                                 std::string_view decryptKey) {
    return FromKeyText<std::string>(false, encodeData, decryptKey);
}

AESUtils::Bytes AESUtils::EncryptBytes(std::span<const std::uint8_t> rawData, std::span<const std::uint8_t> Key,
                                       std::span<const std::uint8_t> IV) {
    return Run<Bytes>(true, "plainText", rawData, Key, IV);
}

AESUtils::Bytes AESUtils::DecryptBytes(std::span<const std::uint8_t> cipherText, std::span<const std::uint8_t> Key,
                                       std::span<const std::uint8_t> IV) {
    return Run<Bytes>(false, "cipherText", cipherText, Key, IV);
}

std::string_view AESUtils::GetAES128CryptKey(std::string_view key) {
    // Keys are ASCII: there the first 16 UTF-16 units are the first 16 bytes.
    const std::string_view first = key.substr(0, 16);
    if (std::all_of(first.begin(), first.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return first;
    return Utf16::Left(key, 16);
}

}  // namespace game
