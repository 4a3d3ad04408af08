#include "net/LogRedactor.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/JsonParse.h"
#include "net/FormEncoding.h"
#include "core/Utils.Text.h"

namespace game {

namespace {

// Credentials, then the device's and the sign-in's identities (the login request carries
// them; a log line may show that they were sent, never what they are).
constexpr std::array<std::string_view, 30> kSecretNames = {
    "_mtkey",   "_skey",     "mtkey",   "skey",     "secret",     "devicetoken", "accesstoken", "sign",
    "key",      "secretid",  "secretkey", "token",  "appkey",     "goodskey",    "cryptkey",    "vusk-sign",
    "openudid", "clientmac", "googldidad", "idfa",  "adjustid",   "openid",      "email",
    // A store purchase's receipt and signature prove the payment: they are never shown.
    "receipt",  "signature", "originaljson",
    // A web payment's signature, merchant service id, and the prepaid card's number and serial.
    "sig", "sid", "cardnum", "cardid"};

// Fields whose value is a whole encoded message (the remote-call envelope, in Base64):
// it holds the session's keys and the device's identity. The line beside it shows the
// decoded envelope with those masked; the field itself is shown by size and digest.
constexpr std::array<std::string_view, 1> kEnvelopeNames = {"rpcdata"};

// Fields that carry what a player wrote (a chat line sent for moderation): shown by size
// only, as the chat socket's log shows a private line.
constexpr std::array<std::string_view, 1> kPlayerTextNames = {"context"};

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

std::string Leaf(const Json& json) { return json.dump(-1, ' ', false, Json::error_handler_t::replace); }

void WriteMasked(const Json& json, std::size_t depth, std::string& out) {
    if (!json.is_structured()) {
        out += Leaf(json);
        return;
    }
    if (depth >= engine::MaxJsonDepth) {
        out += "\"...\"";
        return;
    }
    const bool object = json.is_object();
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (!first) out += ',';
        first = false;
        if (object) {
            out += Leaf(Json(it.key()));
            out += ':';
            if (LogRedactor::IsSecretName(it.key()) && !it.value().is_structured()) {
                out += '"';
                out += LogRedactor::Mask;
                out += '"';
                continue;
            }
        }
        WriteMasked(it.value(), depth + 1, out);
    }
    out += object ? '}' : ']';
}

}  // namespace

bool LogRedactor::IsSecretName(std::string_view name) {
    return std::any_of(kSecretNames.begin(), kSecretNames.end(), [&](std::string_view s) { return IEquals(s, name); });
}

bool LogRedactor::IsSecretField(std::string_view messageName, std::string_view fieldName) {
    // The withdrawal request, the application records and their top-up cards.
    static constexpr std::string_view kWithdrawalPrefix = "EarningOnlineApply";
    static constexpr std::array<std::string_view, 4> kFields = {"pin", "serial", "channelnum", "name"};
    if (messageName.substr(0, kWithdrawalPrefix.size()) != kWithdrawalPrefix) return false;
    return std::any_of(kFields.begin(), kFields.end(), [&](std::string_view s) { return IEquals(s, fieldName); });
}

std::string LogRedactor::Form(std::string_view encoded) {
    std::string out;
    out.reserve(encoded.size());
    while (true) {
        std::size_t amp = encoded.find('&');
        std::string_view pair = encoded.substr(0, amp);
        std::size_t eq = pair.find('=');
        const std::string name = eq == std::string_view::npos ? std::string() : FormEncoding::Unescape(pair.substr(0, eq));
        if (eq != std::string_view::npos && IsSecretName(name)) {
            out.append(pair.substr(0, eq + 1));
            out.append(Mask);
        } else if (eq != std::string_view::npos && IsPlayerTextName(name)) {
            out.append(pair.substr(0, eq + 1));
            out.append("<" + std::to_string(FormEncoding::Unescape(pair.substr(eq + 1)).size()) + " bytes>");
        } else if (eq != std::string_view::npos && IsEnvelopeName(name)) {
            out.append(pair.substr(0, eq + 1));
            out.append(Digest(FormEncoding::Unescape(pair.substr(eq + 1))));
        } else {
            out.append(pair);
        }
        if (amp == std::string_view::npos) break;
        out += '&';
        encoded.remove_prefix(amp + 1);
    }
    return out;
}

bool LogRedactor::IsEnvelopeName(std::string_view name) {
    return std::any_of(kEnvelopeNames.begin(), kEnvelopeNames.end(), [&](std::string_view s) { return IEquals(s, name); });
}

bool LogRedactor::IsPlayerTextName(std::string_view name) {
    return std::any_of(kPlayerTextNames.begin(), kPlayerTextNames.end(),
                       [&](std::string_view s) { return IEquals(s, name); });
}

std::string LogRedactor::Digest(std::string_view value) {
    return "<" + std::to_string(value.size()) + " bytes, md5 " + Utils::StringToMD5(value) + ">";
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

std::string LogRedactor::ProviderUrl(std::string_view url) {
    const std::size_t scheme = url.find("://");
    std::string_view rest = scheme == std::string_view::npos ? url : url.substr(scheme + 3);
    const std::size_t slash = rest.find('/');
    rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    return std::string(Mask) + Url(rest);
}

Json LogRedactor::JsonValue(const Json& json) {
    Json copy = json;
    MaskMembers(copy);
    return copy;
}

std::string LogRedactor::JsonText(const Json& json) {
    std::string out;
    WriteMasked(json, 0, out);
    return out;
}

}  // namespace game
