#include "net/HTTPCallbackDecoder.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/AESUtils.h"
#include "core/JsonPrettyPrinter.h"
#include "core/KTDebug.h"
#include "core/ReplyFields.h"
#include "core/Utf16.h"
#include "core/Utils.h"
#include "net/Base64.h"
#include "net/ErrorCodeHelper.h"
#include "net/LogRedactor.h"
#include "net/ProtocolHelper.h"
#include "net/ProtocolModeDefine.h"
#include "proto/MessageUtil.h"
#include "proto/ReplyUtil.h"
#include "cmd.pb.h"
#include "rpc.pb.h"
#include "engine/JsonParse.h"
#include "core/URLs.h"

namespace game {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr std::string_view kGateway = URLs::CommonPbProtocol;

std::shared_ptr<Message> Parse(MessageParser parser, std::string_view bytes) {
    std::shared_ptr<Message> message(parser->New());
    if (!message->ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
        throw std::runtime_error("the bytes are not a " + parser->GetDescriptor()->name());
    return message;
}

// The RpcRspHead that a reply message carries as `Head`: null when unset, or when the
// caller does not read the code. Throws when the type has no such field. `parser` is the
// prototype the reply was made from.
const Message* HeadOf(const Message& reply, MessageParser parser, bool wanted) {
    // A reply type's fields never change, and replies of one type follow each other: the
    // last type's field, once found fit (null: none is), is kept, by its prototype, so
    // that a reply of the same type does not ask for its type again.
    thread_local MessageParser lastParser = nullptr;
    thread_local const FieldDescriptor* lastHead = nullptr;
    if (parser != lastParser) {
        const google::protobuf::Descriptor* type = reply.GetDescriptor();
        const FieldDescriptor* head = pb::FindFieldByAccessor(*type, "Head");
        if (head && (head->is_repeated() || head->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE ||
                     head->message_type() != pb::RpcRspHead::descriptor()))
            head = nullptr;
        lastHead = head;
        lastParser = parser;
    }
    if (!lastHead) throw std::runtime_error(reply.GetDescriptor()->name() + " has no Head");
    if (!wanted) return nullptr;
    const auto* reflection = reply.GetReflection();
    ReplyFields::Read(*lastHead);  // read by reflection, not by its getter
    return reflection->HasField(reply, lastHead) ? &reflection->GetMessage(reply, lastHead) : nullptr;
}

// Reads a varint at `at`; false when the bytes end first or it runs past ten bytes.
bool ReadVarint(std::string_view bytes, std::size_t& at, std::uint64_t& value) {
    value = 0;
    for (int shift = 0; shift < 64 && at < bytes.size(); shift += 7) {
        const auto byte = static_cast<std::uint8_t>(bytes[at++]);
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte < 0x80) return true;
    }
    return false;
}

// An envelope of a head and a body, each at most once and nothing else: the head parsed
// (null when absent) and the body's bytes. False for any other envelope (a field again,
// an unknown field, bytes that do not parse), which the envelope message then reads as
// it reads every other.
bool SplitEnvelope(std::string_view bytes, std::shared_ptr<pb::RpcHead>& head, std::string_view& body) {
    std::optional<std::string_view> headBytes, bodyBytes;
    for (std::size_t at = 0; at < bytes.size();) {
        std::uint64_t tag = 0, size = 0;
        if (!ReadVarint(bytes, at, tag) || (tag != (1 << 3 | 2) && tag != (2 << 3 | 2)) ||
            !ReadVarint(bytes, at, size) || size > bytes.size() - at)
            return false;
        auto& field = tag == (1 << 3 | 2) ? headBytes : bodyBytes;
        if (field) return false;
        field = bytes.substr(at, static_cast<std::size_t>(size));
        at += static_cast<std::size_t>(size);
    }
    std::shared_ptr<pb::RpcHead> parsed;
    if (headBytes) {
        parsed = std::make_shared<pb::RpcHead>();
        if (!parsed->ParseFromArray(headBytes->data(), static_cast<int>(headBytes->size()))) return false;
    }
    head = std::move(parsed);
    body = bodyBytes.value_or(std::string_view());
    return true;
}

std::string CommandName(std::int32_t cmd) {
    const auto* value = pb::CMD_descriptor()->FindValueByNumber(cmd);
    return value ? value->name() : std::to_string(cmd);
}

}  // namespace

std::string HTTPCallbackDecoder::SymCryptDecode(std::string_view text, std::string_view symCryptKey) {
    if (text.empty()) return std::string(text);
    std::string cipher = Base64::Decode(text);
    auto plain = AESUtils::DeCryptText(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(cipher.data()), cipher.size()),
        AESUtils::GetAES128CryptKey(symCryptKey));
    if (!plain) throw std::runtime_error("the reply does not decrypt");
    return std::move(*plain);
}

namespace {
// Replies are logged at the level that stays on with debug off: there only small ones
// whole, so a large reply costs neither the start's time nor the disk.
constexpr std::size_t kLoggedBodyLimit = 16 * 1024;
bool LogsWholeBody(std::size_t size) { return KTDebug::Enabled.load() || size <= kLoggedBodyLimit; }
}  // namespace

HTTPCallbackDecoder::Decoded HTTPCallbackDecoder::JsonDecode(const Reply& reply) {
    Decoded out;
    std::string text;
    Json document;
    bool parsed = false;
    try {
        text = reply.useSymCrypt ? SymCryptDecode(reply.body, reply.symCryptKey) : std::string(reply.body);
        document = engine::ParseJson<Json>(text);
        parsed = true;
        if (KTDebug::CanLogEvent()) {
            if (LogsWholeBody(text.size())) {
                std::string shown = JsonPrettyPrinter::FormatJson(LogRedactor::JsonText(document));
                KTDebug::LogEventFormat(LogTag, "{0}:\n{1}\n\nSendParam:\n{2}", reply.url, shown, reply.SendParam());
            } else {
                KTDebug::LogEventFormat(LogTag, "{0}: {1} bytes (the whole body with debug on)\n\nSendParam:\n{2}",
                                        reply.url, text.size(), reply.SendParam());
            }
        }
        if (KTDebug::Enabled && text.size() > 500 && KTDebug::CanLogInfo())
            KTDebug::LogInfoFormat(LogTag, false, "Overlength JsonDecode url = {0}, Length = {1}\nSendParam:\n{2}",
                                   reply.gameUrl, Utf16::Length(text), reply.SendParam());
    } catch (const Json::parse_error& e) {
        // The library's message quotes the text it read; the position is enough.
        HandleException(false, reply.url, reply.body, "not JSON (at byte " + std::to_string(e.byte) + ")",
                        reply.SendParam());
    } catch (const std::exception& e) {
        HandleException(false, reply.url, reply.body, e.what(), reply.SendParam());
    }
    if (parsed && document.is_object()) {
        auto data = document.find(DataKey);
        if (data != document.end() && !data->is_null()) {
            out.json = std::make_shared<Json>(std::move(*data));
            if (out.json->is_object()) {
                auto ts = document.find(TsKey);
                (*out.json)[TsKey] = ts != document.end() ? *ts : Json();
            }
            ReplyFields::Sent(reply.gameUrl, out.json);
        }
    }
    out.code = out.json ? JsonUtils::GetRequestRet(*out.json) : JsonUtils::GetRequestRet(Json());
    if (out.code != 0 && reply.processErrorCodeByDefault && (out.json || !reply.unreadTipElsewhere))
        ErrorCodeHelper::ProcessErrorCodeGenerally(out.code, reply.gameUrl);
    return out;
}

HTTPCallbackDecoder::Decoded HTTPCallbackDecoder::ProtoDecode(const Reply& reply) {
    Decoded out;
    const auto& table = *ProtocolModeDefine::Instance();
    // The command of a gateway reply, named in the logged address only when a line is written.
    std::optional<std::int32_t> replyCmd;
    const auto logUrl = [&] {
        std::string url(reply.url);
        if (replyCmd) url.append("/").append(CommandName(*replyCmd));
        return url;
    };
    std::string codeField = "Ret";
    const Message* codeObject = nullptr;
    MessageParser parser = nullptr;
    std::string decrypted;
    std::string_view bytes;
    try {
        if (reply.useSymCrypt) {
            decrypted = SymCryptDecode(reply.body, reply.symCryptKey);
            bytes = decrypted;
        } else {
            bytes = reply.body;
        }
        if (bytes.empty() && reply.emptyIsNoReply) throw std::runtime_error("the reply is empty");
        if (reply.gameUrl != kGateway && !table.IsPBReqURL(reply.gameUrl)) {
            parser = table.GetUrlResultMessageType(reply.gameUrl);
            if (!parser) throw std::runtime_error("no reply type for the path");
            out.proto = Parse(parser, bytes);
            if (table.IsUrlResultCodeInHead(reply.gameUrl)) {
                codeField = "Code";
                codeObject = HeadOf(*out.proto, parser, reply.processErrorCodeByDefault);
            } else {
                codeObject = out.proto.get();
            }
        } else {
            // The head parsed by itself and the body read where it lies, without an
            // envelope message and the body's copy in it; any envelope but the plain one
            // is parsed whole.
            std::shared_ptr<pb::RpcHead> head;
            std::string_view body;
            pb::Rpc rpc;
            if (!SplitEnvelope(bytes, head, body)) {
                if (!rpc.ParseFromArray(bytes.data(), static_cast<int>(bytes.size())))
                    throw std::runtime_error("the bytes are not an Rpc envelope");
                if (rpc.has_head()) head = std::make_shared<pb::RpcHead>(std::move(*rpc.mutable_head()));
                body = rpc.body();
            }
            codeField = "Code";
            if (reply.gameUrl == kGateway) {
                if (!head) throw std::runtime_error("the reply envelope has no head");
                replyCmd = head->cmd();
                parser = table.GetProtoType(*replyCmd);
                if (!parser) throw std::runtime_error("no reply type for the command");
            } else {
                parser = table.GetUrlResultMessageType(reply.gameUrl);
                if (!parser) throw std::runtime_error("no reply type for the path");
            }
            out.proto = Parse(parser, body);
            out.rpcHead = std::move(head);
            codeObject = HeadOf(*out.proto, parser, reply.processErrorCodeByDefault);
        }
        // A remote call's reply is named by its command: the gateway's one path carries them all.
        ReplyFields::Sent(replyCmd ? std::string(reply.gameUrl) + "/" + CommandName(*replyCmd) : std::string(reply.gameUrl),
                          *out.proto);
        if (KTDebug::CanLogEvent())
            KTDebug::LogEventFormat(LogTag, "{0}: bytes={1}\nPbDecode:({2}):{3}\nSendParam:\n{4}\n", logUrl(),
                                    bytes.size(), parser->GetDescriptor()->name(),
                                    LogsWholeBody(bytes.size()) ? ProtocolHelper::ToString(out.proto.get())
                                                                : std::string("(the whole body with debug on)"),
                                    reply.SendParam());
    } catch (const std::exception& e) {
        codeObject = nullptr;
        HandleException(true, logUrl(), reply.body, e.what(), reply.SendParam());
    }
    if (reply.processErrorCodeByDefault) {
        out.code = GetRetCode(codeObject, codeField);
        if (out.code != 0 && (out.proto || !reply.unreadTipElsewhere))
            ErrorCodeHelper::ProcessErrorCodeGenerally(out.code, reply.gameUrl);
    }
    return out;
}

std::int32_t HTTPCallbackDecoder::GetRetCode(const Message* pbObject, std::string_view retFieldName) {
    if (!pbObject) return pb::kUnknownReplyCode;
    if (ReplyFields::Active())
        if (const auto* field = pb::FindFieldByAccessor(*pbObject->GetDescriptor(), retFieldName))
            ReplyFields::Read(*field);  // read by reflection, not by its getter
    if (auto value = pb::Int32ByAccessor(*pbObject, retFieldName)) return *value;
    KTDebug::LogErrorFormat(LogTag, "[Protocol[{0}] dosn't has a '{1}(int32)' field!",
                            pbObject->GetDescriptor()->name(), retFieldName);
    return pb::kUnknownReplyCode;
}

void HTTPCallbackDecoder::HandleException(bool useProto, std::string_view url, std::string_view reply,
                                          std::string_view message, std::string_view sendParam) {
    if (!KTDebug::CanLogError()) return;
    std::string line = "Exception on parsing rspdata(useProto:";
    line += useProto ? "True" : "False";
    line += ") from ";
    line += url;
    line += ":";
    line += std::to_string(reply.size()) + " bytes, md5 " + Utils::StringToMD5(reply);
    line += "\n";
    line += message;
    line += "\n\n";
    line += sendParam;
    KTDebug::LogError(LogTag, line);
}

std::string HTTPCallbackDecoder::GetRpcReqDecode(std::string_view gameUrl, std::string_view envelope,
                                                 std::int32_t& cmd) {
    try {
        pb::Rpc rpc;
        if (!rpc.ParseFromArray(envelope.data(), static_cast<int>(envelope.size())))
            throw std::runtime_error("the bytes are not an Rpc envelope");
        cmd = rpc.head().cmd();
        const auto& table = *ProtocolModeDefine::Instance();
        MessageParser parser = table.IsPBReqURL(gameUrl) ? table.GetUrlReqPBType(gameUrl) : table.GetProtoType(cmd);
        if (!parser) return {};
        auto request = Parse(parser, rpc.body());
        return StringUtils::Format("ProtoDecode: ({0}):\n{1}\n{2}", parser->GetDescriptor()->name(),
                                   ProtocolHelper::ToString(request.get()), ProtocolHelper::ToString(&rpc.head()));
    } catch (const std::exception& e) {
        cmd = 0;
        KTDebug::LogError(LogTag, std::string("Parse rpcReq error : ") + e.what() + ", for rpcString:\n" +
                                      std::to_string(envelope.size()) + " bytes, md5 " + Utils::StringToMD5(envelope));
        return {};
    }
}

}  // namespace game
