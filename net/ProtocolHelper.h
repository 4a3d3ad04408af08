#pragma once
// Serialising and parsing messages for every part of the client that stores or sends
// protobuf bytes, and the indented text dump of a message for log lines. Credentials in
// a dump are masked (LogRedactor).

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace google::protobuf {
class Message;
}

namespace game {

class ProtocolHelper {
public:
    // The standard encoding; none when there is no message.
    static std::optional<std::string> Serialize(const google::protobuf::Message* message);

    // A new T: empty when there are no bytes (none or zero-length), else parsed from
    // them. Malformed bytes throw std::runtime_error.
    template <class T>
    static T Deserialize(const std::optional<std::string>& bytes) {
        T message;
        if (bytes && !message.ParseFromString(*bytes))
            throw std::runtime_error("Failed to parse " + message.GetTypeName() + " from its bytes");
        return message;
    }
    template <class T>
    static T Copy(const T* source) {
        return Deserialize<T>(Serialize(source));
    }

    // The dump: "null" for no message; otherwise "{", one line per field in schema order
    // ("Name:value", two more spaces per level), "}". Lists print "[" and "[i]:value"
    // lines; unset message fields print nothing after the ":". rootIndentLevel indents
    // the whole dump by two spaces per level.
    static std::string ToString(const google::protobuf::Message* instance, int rootIndentLevel = 0);
    static std::string& PrintIndent(std::string& builder, int indentLevel);
    static void PrintObject(const google::protobuf::Message& instance, std::string& builder, int indentLevel);

    // The dump's name of a schema field: first letter upper case, underscores dropped,
    // a letter after an underscore or a digit upper case ("cur_pic" gives "CurPic").
    static std::string PropertyName(std::string_view fieldName);
};

}  // namespace game
