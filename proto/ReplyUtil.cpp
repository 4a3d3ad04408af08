/*
 * Looks up fields on a message's descriptor and reads them through reflection, so the code needs
 * no generated reply type. ReplyCode picks the field to read, Int32ByAccessor reads it, and both
 * find it with FindFieldByAccessor; a code that cannot be read comes out as kUnknownReplyCode
 * instead of an error.
 */
#include "proto/ReplyUtil.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace pb {
namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

constexpr std::string_view kHeadType = "pb.RpcRspHead";

}  // namespace

std::string AccessorName(std::string_view fieldName) {
  std::string name(fieldName);
  if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
  return name;
}

const FieldDescriptor* FindFieldByAccessor(const Descriptor& type, std::string_view accessor) {
  for (int i = 0; i < type.field_count(); ++i) {
    const FieldDescriptor* field = type.field(i);
    if (AccessorName(field->name()) == accessor) return field;
  }
  return nullptr;
}

std::optional<std::int32_t> Int32ByAccessor(const Message& message, std::string_view accessor) {
  const FieldDescriptor* field = FindFieldByAccessor(*message.GetDescriptor(), accessor);
  // Reflection's singular getters abort on a repeated field, so one is turned away before the type
  // switch.
  if (field == nullptr || field->is_repeated()) return std::nullopt;
  const auto* reflection = message.GetReflection();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return reflection->GetInt32(message, field);
    case FieldDescriptor::CPPTYPE_ENUM: return reflection->GetEnumValue(message, field);
    default: return std::nullopt;
  }
}

std::int32_t ReplyCode(const Message& reply) {
  const FieldDescriptor* head = FindFieldByAccessor(*reply.GetDescriptor(), "Head");
  if (head != nullptr && !head->is_repeated() && head->message_type() != nullptr &&
      head->message_type()->full_name() == kHeadType) {
    const auto* reflection = reply.GetReflection();
    // GetMessage on an unset head hands back the default instance, whose Code would read as 0; the
    // check keeps a missing head apart from a real 0.
    if (!reflection->HasField(reply, head)) return kUnknownReplyCode;
    return Int32ByAccessor(reflection->GetMessage(reply, head), "Code").value_or(kUnknownReplyCode);
  }
  return Int32ByAccessor(reply, "Ret").value_or(kUnknownReplyCode);
}

}  // namespace pb
