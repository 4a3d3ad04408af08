#pragma once
// Turns the bytes of a good transfer into what the caller reads: the reply object of a
// JSON form reply, or the reply message of a remote call, an envelope path or a listed
// form path. Decrypts first when the request was encrypted, finds the result code, lets
// the error-code helper show it when the request asked for default error handling, and
// logs the reply (credentials masked). A reply that does not decode is logged by its
// size and digest, never by its bytes; decoding never throws.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/JsonUtils.h"
#include "core/PlainSingleton.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class RpcHead;
}

namespace game {

// The reply object (with the server time under "_t") or null, and the reply message or
// null. Both are null after a failed transfer.
using HTTPCallback = std::function<void(const std::shared_ptr<Json>& json,
                                        const std::shared_ptr<google::protobuf::Message>& resultObject)>;
// A result code and the reply's "data" (null unless ret is 0).
using HTTPJsonResponseCallback = std::function<void(std::int32_t ret, const std::shared_ptr<Json>& data)>;

class HTTPCallbackDecoder : public PlainSingleton<HTTPCallbackDecoder> {
public:
    static constexpr const char* DataKey = "_d";
    static constexpr const char* TsKey = "_t";
    static constexpr const char* LogTag = "HTTPCallbackDecoder";

    // What a decoder reads of a finished request.
    struct Reply {
        std::string_view gameUrl;  // the path, which picks the reply type
        std::string_view url;      // the full address, for logs
        // The request as logged (HTTPOperation::SendParam), asked only for a line that
        // shows it; null: none.
        std::function<std::string_view()> sendParam;
        std::string_view body;
        bool useSymCrypt = false;
        std::string_view symCryptKey;
        bool processErrorCodeByDefault = false;
        // The caller tips a reply that does not decode itself (a lost reply it reads back).
        bool unreadTipElsewhere = false;
        // An empty body does not decode, even where it would parse as an empty message.
        bool emptyIsNoReply = false;

        std::string_view SendParam() const { return sendParam ? sendParam() : std::string_view(); }
    };
    struct Decoded {
        std::int32_t code = 0;
        std::shared_ptr<Json> json;
        std::shared_ptr<google::protobuf::Message> proto;
        std::shared_ptr<pb::RpcHead> rpcHead;
    };

    // The request operation stores the result on itself (its ErrorCode is `code`).
    Decoded JsonDecode(const Reply& reply);
    Decoded ProtoDecode(const Reply& reply);

    // The raw bytes when the text is empty, else the Base64 text decrypted with the
    // first 16 characters of the key. Throws std::runtime_error when it does not decrypt.
    static std::string SymCryptDecode(std::string_view text, std::string_view symCryptKey);
    // The int32 or enum field of that accessor name; UnknowErrorCode without an object,
    // or (logged) without such a field.
    std::int32_t GetRetCode(const google::protobuf::Message* pbObject, std::string_view retFieldName);
    void HandleException(bool useProto, std::string_view url, std::string_view reply, std::string_view message,
                         std::string_view sendParam);
    // A readable dump of a remote call's request and its command (0 when unreadable);
    // empty when the request type is not registered.
    std::string GetRpcReqDecode(std::string_view gameUrl, std::string_view envelope, std::int32_t& cmd);
};

}  // namespace game
