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
    // Whether a field of this message holds what only its owner may see: the cash-out
    // withdrawals' account numbers and names, and their top-up cards' serials and PINs.
    static bool IsSecretField(std::string_view messageName, std::string_view fieldName);
    // Whether a form field of this name carries a whole encoded message ("rpcData").
    static bool IsEnvelopeName(std::string_view name);
    // What a log line shows of such a value: its size and MD5, never its text.
    static std::string Digest(std::string_view value);
    // Whether a form field of this name carries what a player wrote ("context" of a chat
    // report): a log line shows its size only.
    static bool IsPlayerTextName(std::string_view name);
    // An encoded form or query ("a=1&_skey=x") with the values of secret names masked,
    // envelopes shown by their digest and a player's text by its size.
    static std::string Form(std::string_view encoded);
    // An address with the values of secret query parameters masked.
    static std::string Url(std::string_view url);
    // A payment provider's address: its host is a merchant setting, so only the masked
    // host, the path and the redacted query show ("******/sms/pay?sig=******").
    static std::string ProviderUrl(std::string_view url);
    // A copy of the document with the values of secret members masked, at any depth.
    static Json JsonValue(const Json& json);
    // The document's compact text with the values of secret members masked, written
    // while walking it (no copy of the value). Nesting beyond the parse limit is
    // shown as "..." so that a value built in memory cannot exhaust the stack either.
    static std::string JsonText(const Json& json);
};

}  // namespace game
