/*
 * Turns bytes into MD5 text through OpenSSL, writing each digest byte as two hexadecimal digits,
 * high half first, so 0x3f becomes "3f".
 */
#include "tools/devserver/LogRoutes.h"

#include <openssl/evp.h>

namespace devserver {

std::string Md5Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr);
    static const char* const hex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 15];
    }
    return out;
}

}  // namespace devserver
