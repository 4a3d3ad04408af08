#pragma once
// Protobuf helpers of the SDK: the body bytes of a message, and its text for log lines
// with every credential masked.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace google::protobuf {
class Message;
class MessageLite;
}  // namespace google::protobuf

namespace pivotra {

class KTProtoUtils {
public:
    // The standard binary encoding of a protobuf message (empty for an empty message);
    // nothing for a value that is not a message.
    template <class T>
    static std::optional<std::string> EncodeMessage(const T& pbInstance) {
        if constexpr (std::is_base_of_v<google::protobuf::MessageLite, T>)
            return Encode(pbInstance);
        else
            return std::nullopt;
    }

    // The message in protobuf's JSON form, with the values of the credential fields
    // ("AppSecret", "AccessToken", at any depth) replaced by the mask.
    static std::string ToLogText(const google::protobuf::Message& message);
    // The message type's short name ("LogSrvLoginReq").
    static std::string TypeName(const google::protobuf::Message& message);
    // A URL with the value of its "AccessToken" query parameter masked.
    static std::string MaskUrl(std::string_view url);

private:
    static std::string Encode(const google::protobuf::MessageLite& message);
};

}  // namespace pivotra
