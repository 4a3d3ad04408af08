#pragma once
// Remote-call replies written as protobuf's JSON form: a handler builds the reply as JSON
// and encodes it; a reply that does not fit its message goes out as code 1.

#include <cstdint>
#include <string>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

namespace devserver {

// `ignoreUnknown`: members the message lacks are dropped (replies copied from fixtures).
template <class Rsp>
std::string EncodeJsonReply(const nlohmann::json& reply, bool ignoreUnknown = false) {
    Rsp rsp;
    google::protobuf::util::JsonParseOptions options;
    options.ignore_unknown_fields = ignoreUnknown;
    if (!google::protobuf::util::JsonStringToMessage(reply.dump(), &rsp, options).ok()) {
        rsp.Clear();
        rsp.mutable_head()->set_code(1);
    }
    return rsp.SerializeAsString();
}

// A reply of only its head's code.
template <class Rsp>
std::string RefuseReply(std::int32_t code) {
    Rsp rsp;
    rsp.mutable_head()->set_code(code);
    return rsp.SerializeAsString();
}

}  // namespace devserver
