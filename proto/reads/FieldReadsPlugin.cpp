// protoc-gen-fieldreads: a protoc plugin, run after --cpp_out in the same protoc call,
// that puts a note of the field read (proto/FieldReads.h) at the top of every getter
// of the generated headers, at the insertion points protoc's C++ generator leaves there
// ("field_get", and "field_list" / "field_map" for a whole list or map). Test builds use
// it so a run can tell which fields of the replies the client read. A note names the
// field and what a reply that left it unset carries of it (Kind).
//
// The plugin protocol is two messages of protoc's plugin schema; only the fields used
// here are read and written, straight from the wire.

#include <cstdint>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl_lite.h>
#include <google/protobuf/wire_format_lite.h>

namespace gp = google::protobuf;
using gp::internal::WireFormatLite;

namespace {

struct Request {
    std::vector<std::string> toGenerate;
    std::vector<gp::FileDescriptorProto> files;
};

// CodeGeneratorRequest: file_to_generate = 1, proto_file = 15.
bool ParseRequest(const std::string& bytes, Request& out) {
    gp::io::CodedInputStream in(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    while (const std::uint32_t tag = in.ReadTag()) {
        const int number = WireFormatLite::GetTagFieldNumber(tag);
        const bool delimited = WireFormatLite::GetTagWireType(tag) == WireFormatLite::WIRETYPE_LENGTH_DELIMITED;
        if (number == 1 && delimited) {
            std::string name;
            if (!WireFormatLite::ReadString(&in, &name)) return false;
            out.toGenerate.push_back(std::move(name));
        } else if (number == 15 && delimited) {
            std::string file;
            if (!WireFormatLite::ReadBytes(&in, &file)) return false;
            if (!out.files.emplace_back().ParseFromString(file)) return false;
        } else if (!WireFormatLite::SkipField(&in, tag)) {
            return false;
        }
    }
    return in.ConsumedEntireMessage();
}

struct Insertion {
    std::string file, point, content;
};

std::string Note(const std::string& field) {
    return "if (const unsigned record_ = ::pb::FieldReads::on.load(std::memory_order_relaxed)) {\n"
           "  static std::atomic<unsigned> told_{0};\n"
           "  if (told_.load(std::memory_order_relaxed) != record_) ::pb::FieldReads::Note(told_, record_, \"" +
           field + "\");\n"
           "}\n";
}

bool IsMapEntry(const gp::DescriptorProto& message, const std::string& fullName, const std::string& typeName) {
    for (const auto& nested : message.nested_type())
        if (nested.options().map_entry() && typeName == "." + fullName + "." + nested.name()) return true;
    return false;
}

// What a reply that left the field at its default carries of it: "list" (a repeated
// field or a map: no entries), "present" (a field with presence: a message, an optional
// or oneof member, any proto2 field: nothing), "value" (a proto3 scalar: its default,
// which the wire cannot tell from a value left unset).
const char* Kind(const gp::FieldDescriptorProto& field, bool proto3) {
    if (field.label() == gp::FieldDescriptorProto::LABEL_REPEATED) return "list";
    if (!proto3 || field.type() == gp::FieldDescriptorProto::TYPE_MESSAGE ||
        field.type() == gp::FieldDescriptorProto::TYPE_GROUP || field.has_oneof_index() || field.proto3_optional())
        return "present";
    return "value";
}

void AddMessage(const gp::DescriptorProto& message, const std::string& scope, bool proto3, const std::string& header,
                std::vector<Insertion>& out) {
    if (message.options().map_entry()) return;  // a map's entries have no getters of their own
    const std::string fullName = scope.empty() ? message.name() : scope + "." + message.name();
    for (const auto& field : message.field()) {
        const std::string name = fullName + "." + field.name();
        const std::string note = Note(name + "\\t" + Kind(field, proto3));
        const bool repeated = field.label() == gp::FieldDescriptorProto::LABEL_REPEATED;
        if (repeated && field.type() == gp::FieldDescriptorProto::TYPE_MESSAGE &&
            IsMapEntry(message, fullName, field.type_name())) {
            out.push_back({header, "field_map:" + name, note});
            continue;
        }
        out.push_back({header, "field_get:" + name, note});
        if (repeated) out.push_back({header, "field_list:" + name, note});
    }
    for (const auto& nested : message.nested_type()) AddMessage(nested, fullName, proto3, header, out);
}

void WriteString(gp::io::CodedOutputStream& out, int number, const std::string& value) {
    WireFormatLite::WriteString(number, value, &out);
}

// CodeGeneratorResponse: error = 1, supported_features = 2, file = 15 {name = 1,
// insertion_point = 2, content = 15}.
std::string Response(const std::vector<Insertion>& insertions, const std::string& error) {
    std::string bytes;
    {
        gp::io::StringOutputStream stream(&bytes);
        gp::io::CodedOutputStream out(&stream);
        if (!error.empty()) WriteString(out, 1, error);
        WireFormatLite::WriteUInt64(2, 1, &out);  // FEATURE_PROTO3_OPTIONAL
        for (const auto& insertion : insertions) {
            std::string file;
            {
                gp::io::StringOutputStream fileStream(&file);
                gp::io::CodedOutputStream fileOut(&fileStream);
                WriteString(fileOut, 1, insertion.file);
                WriteString(fileOut, 2, insertion.point);
                WriteString(fileOut, 15, insertion.content);
            }
            WireFormatLite::WriteBytes(15, file, &out);
        }
    }
    return bytes;
}

}  // namespace

int main() {
    std::ios::sync_with_stdio(false);
    const std::string input{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    Request request;
    if (!ParseRequest(input, request)) {
        std::cerr << "protoc-gen-fieldreads: the request does not decode\n";
        return 1;
    }
    std::vector<Insertion> insertions;
    for (const auto& wanted : request.toGenerate) {
        for (const auto& file : request.files) {
            if (file.name() != wanted) continue;
            std::string base = file.name();
            if (base.size() > 6 && base.compare(base.size() - 6, 6, ".proto") == 0) base.resize(base.size() - 6);
            const std::string header = base + ".pb.h";
            insertions.push_back({header, "includes", "#include <atomic>\n#include \"proto/FieldReads.h\"\n"});
            for (const auto& message : file.message_type())
                AddMessage(message, file.package(), file.syntax() == "proto3", header, insertions);
        }
    }
    std::cout << Response(insertions, {});
    std::cout.flush();
    return std::cout ? 0 : 1;
}
