#pragma once
// A message filled from its JSON form (protobuf's JSON mapping) straight from a parsed
// nlohmann value: the replies the handlers build as JSON no longer go through text and
// protobuf's own parser, which resolves every message type again on each call and took
// most of a JSON reply's time.
//
// The common forms are read here: objects by field name or JSON name, numbers (and
// integers written as decimal text), booleans, strings, enums by name or number, arrays,
// maps and null for a field left unset. Anything else, and anything that does not fit,
// is handed to protobuf's parser on the value's text, so what is accepted or refused,
// and why, stays protobuf's.

#include <string>

#include <google/protobuf/message.h>
#include <nlohmann/json.hpp>

namespace devserver {

// True when `message` was filled; false (with protobuf's message in `error`, when asked)
// when the value does not fit it. `ignoreUnknown`: members the message lacks are dropped.
bool ProtoFromJson(const nlohmann::json& value, google::protobuf::Message& message, bool ignoreUnknown = false,
                   std::string* error = nullptr);
bool ProtoFromJson(const nlohmann::ordered_json& value, google::protobuf::Message& message, bool ignoreUnknown = false,
                   std::string* error = nullptr);

}  // namespace devserver
