#include "proto/MessageUtil.h"

#include <cctype>
#include <functional>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include "cmd.pb.h"
#include "error.pb.h"

namespace pb {
namespace {

using google::protobuf::EnumDescriptor;
using google::protobuf::EnumValueDescriptor;
using google::protobuf::Message;

// The bytes are the value: they hold floats by bit pattern, keep an empty sub-message
// apart from an absent one and carry the unknown fields. Deterministic output orders
// map entries by key, so equal maps give equal bytes.
std::string CanonicalBytes(const Message& m) {
  std::string out;
  {
    google::protobuf::io::StringOutputStream raw(&out);
    google::protobuf::io::CodedOutputStream coded(&raw);
    coded.SetSerializationDeterministic(true);
    m.SerializePartialToCodedStream(&coded);
  }
  return out;
}

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
bool IsAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool IsLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }

// Drops a leading part of `value` that spells `prefix` when both are compared without
// underscores and case, with the underscores behind it; keeps `value` whole when it
// does not start so or when nothing would remain.
std::string_view StripEnumPrefix(std::string_view prefix, std::string_view value) {
  std::size_t v = 0;
  for (char p : prefix) {
    if (p == '_') continue;
    while (v < value.size() && value[v] == '_') ++v;
    if (v == value.size() || Lower(value[v]) != Lower(p)) return value;
    ++v;
  }
  while (v < value.size() && value[v] == '_') ++v;
  return v == value.size() ? value : value.substr(v);
}

std::string PascalCase(std::string_view name) {
  std::string out;
  char previous = '_';
  for (char c : name) {
    if (!IsAlnum(c)) {
      previous = c;
      continue;
    }
    if (!IsAlnum(previous) || IsDigit(previous)) out += Upper(c);
    else if (IsLower(previous)) out += c;
    else out += Lower(c);
    previous = c;
  }
  if (!out.empty() && IsDigit(out.front())) out.insert(out.begin(), '_');
  return out;
}

}  // namespace

bool MessageEquals(const Message& a, const Message& b) {
  if (&a == &b) return true;
  return a.GetDescriptor() == b.GetDescriptor() && CanonicalBytes(a) == CanonicalBytes(b);
}

std::size_t MessageHash(const Message& m) {
  std::size_t type = std::hash<std::string_view>{}(m.GetDescriptor()->full_name());
  return std::hash<std::string>{}(CanonicalBytes(m)) * 31 + type;
}

std::string ToJsonText(const Message& m) {
  google::protobuf::util::JsonPrintOptions options;
  options.preserve_proto_field_names = true;
  std::string out;
  if (google::protobuf::util::MessageToJsonString(m, &out, options).ok()) return out;
  return m.ShortDebugString();  // a log line should never come out empty
}

std::string EnumDisplayName(const EnumValueDescriptor& value) {
  return PascalCase(StripEnumPrefix(value.type()->name(), value.name()));
}

std::string EnumDisplayName(const EnumDescriptor& type, int number) {
  if (const EnumValueDescriptor* value = type.FindValueByNumber(number)) return EnumDisplayName(*value);
  return std::to_string(number);
}

std::string CommandDisplayName(int cmd) { return EnumDisplayName(*CMD_descriptor(), cmd); }

std::string ErrorMessageKey(const EnumDescriptor& errors, int code) {
  return "E." + EnumDisplayName(errors, code);
}

std::string ErrorMessageKey(int code) { return ErrorMessageKey(*VUSK_ERR_descriptor(), code); }

std::string ErrorMessageDecimalKey(int code) { return "E." + std::to_string(code); }

namespace {

// A generated file's reflection is set up for all its messages at once, on the first
// prototype or reflection asked of any of them.
void SetUpReflection(const google::protobuf::FileDescriptor& file) {
    if (file.message_type_count() > 0)
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(file.message_type(0));
}

// Reading a field's message or enum type builds it (and its file) when it was left lazy.
class DescriptorWalk {
public:
    void File(const google::protobuf::FileDescriptor* file) {
        if (!file || !files_.insert(file).second) return;
        for (int i = 0; i < file->dependency_count(); ++i) File(file->dependency(i));
        SetUpReflection(*file);
        for (int i = 0; i < file->message_type_count(); ++i) Message(file->message_type(i));
    }

private:
    void Message(const google::protobuf::Descriptor* type) {
        if (!type || !messages_.insert(type).second) return;
        for (int i = 0; i < type->nested_type_count(); ++i) Message(type->nested_type(i));
        for (int i = 0; i < type->field_count(); ++i) {
            const google::protobuf::FieldDescriptor* field = type->field(i);
            if (field->enum_type()) File(field->enum_type()->file());
            if (const google::protobuf::Descriptor* inner = field->message_type()) {
                File(inner->file());
                Message(inner);
            }
        }
    }

    std::unordered_set<const google::protobuf::FileDescriptor*> files_;
    std::unordered_set<const google::protobuf::Descriptor*> messages_;
};

}  // namespace

void BuildDescriptors(std::initializer_list<std::string_view> files) {
    // The pool builds under one lock. The named files go first, each without what it
    // imports, so a thread printing one of their messages meanwhile waits for little
    // more than its own file rather than for the whole walk.
    std::vector<const google::protobuf::FileDescriptor*> named;
    for (std::string_view name : files) {
        const google::protobuf::FileDescriptor* file =
            google::protobuf::DescriptorPool::generated_pool()->FindFileByName(std::string(name));
        if (!file) continue;
        SetUpReflection(*file);
        named.push_back(file);
    }
    DescriptorWalk walk;
    for (const google::protobuf::FileDescriptor* file : named) walk.File(file);
}

}  // namespace pb
