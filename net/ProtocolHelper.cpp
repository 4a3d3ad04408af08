#include "net/ProtocolHelper.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "net/Base64.h"
#include "net/LogRedactor.h"
#include "engine/JsonParse.h"

namespace game {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

template <class F>
void AppendFloat(std::string& out, F value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void AppendEnum(std::string& out, const google::protobuf::EnumDescriptor& type, int number) {
    if (const auto* value = type.FindValueByNumber(number))
        out += value->name();
    else
        out += std::to_string(number);
}

// One scalar element (index < 0: a singular field).
void AppendScalar(std::string& out, const Message& m, const FieldDescriptor& f, int index) {
    const Reflection& r = *m.GetReflection();
    const bool list = index >= 0;
    switch (f.cpp_type()) {
        case FieldDescriptor::CPPTYPE_INT32:
            out += std::to_string(list ? r.GetRepeatedInt32(m, &f, index) : r.GetInt32(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_INT64:
            out += std::to_string(list ? r.GetRepeatedInt64(m, &f, index) : r.GetInt64(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_UINT32:
            out += std::to_string(list ? r.GetRepeatedUInt32(m, &f, index) : r.GetUInt32(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_UINT64:
            out += std::to_string(list ? r.GetRepeatedUInt64(m, &f, index) : r.GetUInt64(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_FLOAT:
            AppendFloat(out, list ? r.GetRepeatedFloat(m, &f, index) : r.GetFloat(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_DOUBLE:
            AppendFloat(out, list ? r.GetRepeatedDouble(m, &f, index) : r.GetDouble(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_BOOL:
            out += (list ? r.GetRepeatedBool(m, &f, index) : r.GetBool(m, &f)) ? "True" : "False";
            break;
        case FieldDescriptor::CPPTYPE_ENUM:
            AppendEnum(out, *f.enum_type(), list ? r.GetRepeatedEnumValue(m, &f, index) : r.GetEnumValue(m, &f));
            break;
        case FieldDescriptor::CPPTYPE_STRING: {
            std::string scratch;
            const std::string& text =
                list ? r.GetRepeatedStringReference(m, &f, index, &scratch) : r.GetStringReference(m, &f, &scratch);
            out += f.type() == FieldDescriptor::TYPE_BYTES ? Base64::Encode(text) : text;
            break;
        }
        case FieldDescriptor::CPPTYPE_MESSAGE:
            break;
    }
}

// The library's JSON text of one map field: the message with only that field, printed.
std::string MapJson(const Message& m, const FieldDescriptor& f) {
    std::unique_ptr<Message> only(m.New());
    only->CopyFrom(m);
    const Reflection& r = *only->GetReflection();
    const auto& type = *m.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i)
        if (type.field(i) != &f) r.ClearField(only.get(), type.field(i));
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    if (!google::protobuf::util::MessageToJsonString(*only, &text, options).ok()) return "{}";
    auto doc = engine::TryParseJson<nlohmann::json>(text);
    if (!doc.is_object() || !doc.contains(f.name())) return "{}";
    return doc[f.name()].dump();
}

void PrintField(const Message& m, const FieldDescriptor& f, std::string& out, int level) {
    const Reflection& r = *m.GetReflection();
    const bool secret =
        LogRedactor::IsSecretName(f.name()) || LogRedactor::IsSecretField(m.GetDescriptor()->name(), f.name());
    if (f.is_map()) {
        out += secret && r.FieldSize(m, &f) > 0 ? std::string(LogRedactor::Mask) : MapJson(m, f);
        out += '\n';
        return;
    }
    if (f.is_repeated()) {
        out += "[\n";
        const int n = r.FieldSize(m, &f);
        for (int i = 0; i < n; ++i) {
            ProtocolHelper::PrintIndent(out, level + 1) += "[" + std::to_string(i) + "]:";
            if (f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
                ProtocolHelper::PrintObject(r.GetRepeatedMessage(m, &f, i), out, level + 1);
            } else {
                if (secret)
                    out += LogRedactor::Mask;
                else
                    AppendScalar(out, m, f, i);
                out += '\n';
            }
        }
        ProtocolHelper::PrintIndent(out, level) += "]\n";
        return;
    }
    if (f.cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
        if (r.HasField(m, &f))
            ProtocolHelper::PrintObject(r.GetMessage(m, &f), out, level);
        else
            out += '\n';
        return;
    }
    if (secret)
        out += LogRedactor::Mask;
    else
        AppendScalar(out, m, f, -1);
    out += '\n';
}

}  // namespace

std::optional<std::string> ProtocolHelper::Serialize(const Message* message) {
    if (!message) return std::nullopt;
    return message->SerializeAsString();
}

std::string& ProtocolHelper::PrintIndent(std::string& builder, int indentLevel) {
    if (indentLevel > 0) builder.append(static_cast<std::size_t>(indentLevel) * 2, ' ');
    return builder;
}

void ProtocolHelper::PrintObject(const Message& instance, std::string& builder, int indentLevel) {
    builder += "{\n";
    const auto& type = *instance.GetDescriptor();
    for (int i = 0; i < type.field_count(); ++i) {
        const FieldDescriptor& f = *type.field(i);
        PrintIndent(builder, indentLevel + 1) += PropertyName(f.name());
        builder += ':';
        PrintField(instance, f, builder, indentLevel + 1);
    }
    PrintIndent(builder, indentLevel) += "}\n";
}

std::string ProtocolHelper::ToString(const Message* instance, int rootIndentLevel) {
    if (!instance) return "null";
    // One builder reused by every dump of the thread.
    thread_local std::string s_stringBuilderCache = [] {
        std::string s;
        s.reserve(4096);
        return s;
    }();
    s_stringBuilderCache.clear();
    PrintIndent(s_stringBuilderCache, rootIndentLevel);
    PrintObject(*instance, s_stringBuilderCache, rootIndentLevel);
    return s_stringBuilderCache;
}

std::string ProtocolHelper::PropertyName(std::string_view fieldName) {
    std::string out;
    out.reserve(fieldName.size());
    bool upper = true;
    for (char c : fieldName) {
        if (c == '_') {
            upper = true;
            continue;
        }
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        out += c;
        upper = c >= '0' && c <= '9';
    }
    return out;
}

}  // namespace game
