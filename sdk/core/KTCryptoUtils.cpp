#include "sdk/core/KTCryptoUtils.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include <openssl/evp.h>

namespace pivotra {

namespace {

std::string Hex(const unsigned char* bytes, std::size_t n) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(n * 2, '0');
    for (std::size_t i = 0; i < n; ++i) {
        out[2 * i] = kDigits[bytes[i] >> 4];
        out[2 * i + 1] = kDigits[bytes[i] & 0xF];
    }
    return out;
}

class Md5 {
public:
    Md5() : ctx_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
        if (!ctx_ || EVP_DigestInit_ex(ctx_.get(), Algorithm(), nullptr) != 1)
            throw std::runtime_error("MD5 unavailable");
    }
    void Update(const void* data, std::size_t n) {
        if (EVP_DigestUpdate(ctx_.get(), data, n) != 1) throw std::runtime_error("MD5 update failed");
    }
    std::string HexDigest() {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (EVP_DigestFinal_ex(ctx_.get(), digest, &n) != 1) throw std::runtime_error("MD5 final failed");
        return Hex(digest, n);
    }

private:
    // Fetched from its provider once: naming it by EVP_md5() looks it up again for each
    // digest, and the cache's file names take one per address. Never freed, as the
    // library's own clean-up at exit may run first.
    static const EVP_MD* Algorithm() {
        static const EVP_MD* const md5 = [] {
            const EVP_MD* fetched = EVP_MD_fetch(nullptr, "MD5", nullptr);
            return fetched ? fetched : EVP_md5();
        }();
        return md5;
    }

    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx_;
};

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string KTCryptoUtils::MD5EncodeString32(std::string_view text) {
    // One "?" per character beyond ASCII: skip the continuation bytes of each sequence.
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            ascii += static_cast<char>(b);
            ++i;
            continue;
        }
        ascii += '?';
        const std::size_t len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
        std::size_t j = 1;
        while (j < len && i + j < text.size() && (static_cast<unsigned char>(text[i + j]) & 0xC0) == 0x80) ++j;
        i += j;
    }
    Md5 md5;
    md5.Update(ascii.data(), ascii.size());
    return md5.HexDigest();
}

std::string KTCryptoUtils::MD5EncodeString16(std::string_view text) { return MD5EncodeString32(text).substr(8, 16); }

std::string KTCryptoUtils::MD5File32(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return "";
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error(std::strerror(errno));
        Md5 md5;
        std::array<char, 64 * 1024> buffer;
        while (in) {
            in.read(buffer.data(), buffer.size());
            md5.Update(buffer.data(), static_cast<std::size_t>(in.gcount()));
        }
        if (in.bad()) throw std::runtime_error("read error");
        return md5.HexDigest();
    } catch (const std::exception& e) {
        throw std::runtime_error(std::string("md5 file fail, error:") + e.what());
    }
}

std::string KTCryptoUtils::MD5File16(const std::string& path) { return MD5File32(path).substr(8, 16); }

std::vector<std::uint8_t> KTCryptoUtils::Base64Decode(std::string_view base64String) {
    std::string text;
    text.reserve(base64String.size());
    for (char c : base64String)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') text += c;
    if (text.size() % 4 != 0) throw std::invalid_argument("invalid Base64 length");
    std::size_t pad = 0;
    while (pad < 2 && pad < text.size() && text[text.size() - 1 - pad] == '=') ++pad;
    for (std::size_t i = 0; i < text.size() - pad; ++i)
        if (!IsBase64Char(text[i])) throw std::invalid_argument("invalid Base64 character");

    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    if (!text.empty()) {
        const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
        if (n < 0) throw std::invalid_argument("invalid Base64");
    }
    out.resize(out.size() - pad);  // the block decoder counts the padding as zero bytes
    return out;
}

std::vector<std::uint8_t> KTCryptoUtils::HexStringDecode(std::string_view hexString) {
    std::vector<std::uint8_t> out(hexString.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const int hi = HexValue(hexString[2 * i]);
        const int lo = HexValue(hexString[2 * i + 1]);
        if (hi < 0 || lo < 0) throw std::invalid_argument("not a hexadecimal pair: " + std::string(hexString.substr(2 * i, 2)));
        out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    return out;
}

}  // namespace pivotra
