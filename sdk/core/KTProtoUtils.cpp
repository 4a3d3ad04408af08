/*
 * Turns protobuf messages into body bytes, and messages and URLs into text for log lines.
 * ToLogText copies the message, lets Mask overwrite the credential strings in the copy, and only
 * then renders JSON, so the caller's message keeps its real values. No state is kept between
 * calls.
 */
#include "sdk/core/KTProtoUtils.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <array>
#include <memory>

#include "sdk/core/PivotraCoreConfig.h"

namespace pivotra {

namespace {

// The device id is the player's identity to the log server: a line may say it was verified, never what it is.
constexpr std::array<std::string_view, 3> kCredentialFields = {"AppSecret", "AccessToken", "DeviceID"};

// Masks credentials in place, walking nested messages.
void Mask(google::protobuf::Message& message) {
    const auto* reflection = message.GetReflection();
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields reports only fields that are set, so the MutableMessage call below never creates
    // a submessage that was absent.
    reflection->ListFields(message, &fields);
    for (const auto* field : fields) {
        using FD = google::protobuf::FieldDescriptor;
        if (field->cpp_type() == FD::CPPTYPE_STRING && !field->is_repeated()) {
            for (auto name : kCredentialFields)
                if (field->name() == name) reflection->SetString(&message, field, std::string(PivotraCoreConfig::SECRET_MASK));
        } else if (field->cpp_type() == FD::CPPTYPE_MESSAGE) {
            if (field->is_repeated()) {
                for (int i = 0; i < reflection->FieldSize(message, field); ++i)
                    Mask(*reflection->MutableRepeatedMessage(&message, field, i));
            } else {
                Mask(*reflection->MutableMessage(&message, field));
            }
        }
    }
}

}  // namespace

std::string KTProtoUtils::Encode(const google::protobuf::MessageLite& message) {
    std::string bytes;
    message.SerializeToString(&bytes);
    return bytes;
}

std::string KTProtoUtils::ToLogText(const google::protobuf::Message& message) {
    std::unique_ptr<google::protobuf::Message> copy(message.New());
    copy->CopyFrom(message);
    Mask(*copy);
    std::string text;
    // If the JSON conversion fails, the text is just the type in angle brackets, such as
    // "<LogSrvLoginReq>".
    if (!google::protobuf::util::MessageToJsonString(*copy, &text).ok()) return "<" + TypeName(message) + ">";
    return text;
}

std::string KTProtoUtils::TypeName(const google::protobuf::Message& message) { return message.GetDescriptor()->name(); }

std::string KTProtoUtils::MaskUrl(std::string_view url) {
    std::string out(url);
    static constexpr std::string_view key = "AccessToken=";
    std::size_t query = out.find('?');
    for (std::size_t at = query; at != std::string::npos && at < out.size();) {
        std::size_t start = at + 1;
        // Matching starts right after '?' or '&', so "xAccessToken=" is left alone. For a URL
        // ending in '?', start equals out.size(), which compare still accepts.
        if (out.compare(start, key.size(), key) == 0) {
            std::size_t value = start + key.size();
            std::size_t end = out.find('&', value);
            out.replace(value, end == std::string::npos ? std::string::npos : end - value, PivotraCoreConfig::SECRET_MASK);
            // The mask may differ in length from the value, so the old end is stale. In
            // "u?AccessToken=abc&x=1" value is 14, and the '&' at 17 may move once "abc" is
            // replaced.
            end = out.find('&', value);
            at = end;
        } else {
            at = out.find('&', start);
        }
    }
    return out;
}

}  // namespace pivotra
