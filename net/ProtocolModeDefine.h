#pragma once
// The protocol table: which message type a command number or a server path carries, so
// that the request layer can parse a reply (and, for the send log, a request), and which
// paths get a protobuf reply at all. Built once, on first use; read only afterwards.
//
// A message parser is the default instance of its type: parser->New() makes a message
// of that type to parse into.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/PlainSingleton.h"
#include "core/URLs.h"

namespace google::protobuf {
class Message;
}

namespace game {

using MessageParser = const google::protobuf::Message*;

class ProtocolModeDefine : public PlainSingleton<ProtocolModeDefine> {
public:
    static constexpr const char* LogTag = "ProtocolModeDefine";

    // The paths outside the gateway whose requests and replies travel in the envelope.
    std::vector<std::string> PBReqUrlList{URLs::AccountCheck, URLs::GameLogin};

    // The parser registered for a command; none (logged) for an unregistered one.
    MessageParser GetProtoType(std::int32_t cmd) const;
    // The request parser of an envelope path; none (logged) for another path.
    MessageParser GetUrlReqPBType(std::string_view url) const;
    // The reply parser of a path; none, without a log line, for a path with a JSON reply.
    MessageParser GetUrlResultMessageType(std::string_view url) const;
    // Whether the reply of a path carries its return code in `Head` (RpcRspHead) rather
    // than in `ret`.
    bool IsUrlResultCodeInHead(std::string_view url) const;
    bool IsPBReqURL(std::string_view url) const;

    // Every registered command and path (tests).
    static std::size_t CommandCount();
    static std::size_t UrlResultCount();
};

}  // namespace game
