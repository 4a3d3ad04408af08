#pragma once
// Reading a reply's return code and finding fields by accessor name, the way the
// request layer and the configuration centre reach into messages they only know by
// descriptor.

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace google::protobuf {
class Descriptor;
class FieldDescriptor;
class Message;
}  // namespace google::protobuf

namespace pb {

// The code that stands for one that cannot be read: no reply head, no "ret" field.
inline constexpr std::int32_t kUnknownReplyCode = std::numeric_limits<std::int32_t>::min();

// A field's accessor name: its schema name with the first letter upper-cased, so
// "head" and "Head" both give "Head" and "maxPlanet" gives "MaxPlanet".
std::string AccessorName(std::string_view fieldName);

// The field of `type` whose accessor name is `accessor` (compared exactly), or nullptr.
const google::protobuf::FieldDescriptor* FindFieldByAccessor(const google::protobuf::Descriptor& type,
                                                             std::string_view accessor);

// The value of the singular int32 or enum field named by `accessor` (an enum value as
// its number); nullopt when the message has no such field.
std::optional<std::int32_t> Int32ByAccessor(const google::protobuf::Message& message, std::string_view accessor);

// A reply's return code. A reply with a `Head` (RpcRspHead) answers the head's `Code`,
// or kUnknownReplyCode when the head is absent; a form reply answers its `Ret` (int32 or
// VUSK_ERR); a message with neither answers kUnknownReplyCode.
std::int32_t ReplyCode(const google::protobuf::Message& reply);

}  // namespace pb
