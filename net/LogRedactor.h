#pragma once
// The one place that keeps credentials out of log lines: session keys, the session
// secret, device and sign-in tokens, signatures, storage credentials and the payment
// providers' merchant keys. Every logged form, address, JSON reply and message dump
// passes through it; the data handed to callers is never changed.

#include <string>
#include <string_view>

#include "core/JsonUtils.h"

namespace game {

class LogRedactor {
public:
    static constexpr std::string_view Mask = "******";

    // Whether a form field, query parameter, JSON member or message field of this name
    // holds a credential (compared without case).
    static bool IsSecretName(std::string_view name);
    // An encoded form or query ("a=1&_skey=x") with the values of secret names masked.
    static std::string Form(std::string_view encoded);
    // An address with the values of secret query parameters masked.
    static std::string Url(std::string_view url);
    // A copy of the document with the values of secret members masked, at any depth.
    static Json JsonValue(const Json& json);
};

}  // namespace game
