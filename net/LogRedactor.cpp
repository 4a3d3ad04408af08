#include "net/LogRedactor.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "net/FormEncoding.h"

namespace game {

namespace {

// Credentials, then the device's and the sign-in's identities (the login request carries
// them; a log line may show that they were sent, never what they are).
constexpr std::array<std::string_view, 23> kSecretNames = {
    "_mtkey",   "_skey",     "mtkey",   "skey",     "secret",     "devicetoken", "accesstoken", "sign",
    "key",      "secretid",  "secretkey", "token",  "appkey",     "goodskey",    "cryptkey",    "vusk-sign",
    "openudid", "clientmac", "googldidad", "idfa",  "adjustid",   "openid",      "email"};

bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void MaskMembers(Json& json) {
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            if (LogRedactor::IsSecretName(it.key()) && !it.value().is_structured())
                it.value() = std::string(LogRedactor::Mask);
            else
                MaskMembers(it.value());
        }
    } else if (json.is_array()) {
        for (auto& item : json) MaskMembers(item);
    }
}

}  // namespace

bool LogRedactor::IsSecretName(std::string_view name) {
    return std::any_of(kSecretNames.begin(), kSecretNames.end(), [&](std::string_view s) { return IEquals(s, name); });
}

std::string LogRedactor::Form(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    while (true) {
        std::size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        std::size_t eq = pair.find('=');
        if (eq != std::string_view::npos && IsSecretName(FormEncoding::Unescape(pair.substr(0, eq)))) {
            out.append(pair.substr(0, eq + 1));
            out.append(Mask);
        } else {
            out.append(pair);
        }
        if (amp == std::string_view::npos) break;
        out += '&';
        encoded.remove_prefix(amp + 1);
    }
    return out;
}

std::string LogRedactor::Url(std::string_view url) {
    std::size_t q = url.find('?');
    if (q == std::string_view::npos) return std::string(url);
    std::size_t hash = url.find('#', q);
    std::string out(url.substr(0, q + 1));
    out += Form(url.substr(q + 1, hash == std::string_view::npos ? std::string_view::npos : hash - q - 1));
    if (hash != std::string_view::npos) out.append(url.substr(hash));
    return out;
}

Json LogRedactor::JsonValue(const Json& json) {
    Json copy = json;
    MaskMembers(copy);
    return copy;
}

}  // namespace game
