/*
 * Turns a JSON description into the protobuf bytes of a configuration table or a named message.
 * Both entry points only find the message type, by table key or by full name, and then share
 * Encode, which parses the JSON strictly and serializes the result. Every failure is a
 * std::runtime_error that starts with the key or name given.
 */
#include "tools/tablegen/TableGen.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <memory>
#include <stdexcept>

#include "proto/ConfigKeys.h"

namespace tablegen {

namespace {

std::string Encode(const google::protobuf::Message& prototype, std::string_view json, std::string_view what) {
    std::unique_ptr<google::protobuf::Message> message(prototype.New());
    google::protobuf::util::JsonParseOptions options;
    // A misspelt field must fail here, or its value would be missing from the table unnoticed.
    options.ignore_unknown_fields = false;
    const auto status = google::protobuf::util::JsonStringToMessage(
        google::protobuf::StringPiece(json.data(), json.size()), message.get(), options);
    if (!status.ok())
        throw std::runtime_error(std::string(what) + ": " + std::string(status.message()) + " (as " +
                                 prototype.GetTypeName() + ")");
    std::string bytes;
    if (!message->SerializeToString(&bytes)) throw std::runtime_error(std::string(what) + ": cannot be encoded");
    return bytes;
}

}  // namespace

std::string EncodeTable(std::string_view tableKey, std::string_view json) {
    pb::ConfigKeys keys;
    // A country's local price table ("VnLocalPayment.bytes") has a key made at login.
    constexpr std::string_view countrySuffix = "LocalPayment.bytes";
    // "VnLocalPayment.bytes" without the suffix leaves "Vn", which is registered so that the
    // lookup below finds it. A key already known is left alone.
    if (tableKey.ends_with(countrySuffix) && keys.Find(tableKey) == nullptr)
        keys.AddCountryKey(tableKey.substr(0, tableKey.size() - countrySuffix.size()));
    const google::protobuf::Message* prototype = keys.Find(tableKey);
    if (prototype == nullptr) throw std::runtime_error(std::string(tableKey) + ": no container for this table key");
    return Encode(*prototype, json, tableKey);
}

std::string EncodeMessage(std::string_view typeName, std::string_view json) {
    // The generated pool knows only the message types linked into the program.
    const auto* type = google::protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(std::string(typeName));
    if (type == nullptr) throw std::runtime_error(std::string(typeName) + ": no such message");
    const auto* prototype = google::protobuf::MessageFactory::generated_factory()->GetPrototype(type);
    return Encode(*prototype, json, typeName);
}

}  // namespace tablegen
