#pragma once
// Remote-call replies written as protobuf's JSON form: a handler builds the reply as JSON
// and encodes it; a reply that does not fit its message goes out as code 1. Also the
// fixture objects those replies are built from.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include <google/protobuf/util/json_util.h>
#include <nlohmann/json.hpp>

#include "tools/devserver/ProtoFromJson.h"
#include "tools/devserver/Server.h"

namespace devserver {

// `ignoreUnknown`: members the message lacks are dropped (replies copied from fixtures).
template <class Rsp>
std::string EncodeJsonReply(const nlohmann::json& reply, bool ignoreUnknown = false) {
    Rsp rsp;
    if (!ProtoFromJson(reply, rsp, ignoreUnknown)) {
        rsp.Clear();
        rsp.mutable_head()->set_code(1);
    }
    return rsp.SerializeAsString();
}

// A reply given as JSON text (a scripted one); none or one that does not fit: code 1.
template <class Rsp>
std::string EncodeJsonText(const std::string& text) {
    Rsp rsp;
    if (text.empty() || !google::protobuf::util::JsonStringToMessage(text, &rsp).ok()) {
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

// Fills `message` from its JSON text; false when the text does not fit it.
template <class Message>
bool FromJson(const std::string& text, Message& message) {
    return google::protobuf::util::JsonStringToMessage(text, &message).ok();
}

// The fixture file's object; an empty object when the file is missing or holds none.
template <class Json = nlohmann::json>
Json FixtureObject(const Server& server, std::string_view path) {
    Json parsed;
    if (auto text = server.ReadFixture(path)) parsed = Json::parse(*text, nullptr, false);
    return parsed.is_object() ? parsed : Json::object();
}

// The next entry of a list dealt in order, the last repeating; none when it is empty.
template <class Json>
std::optional<Json> Deal(const Json& list, std::size_t& dealt) {
    if (list.empty()) return std::nullopt;
    return list[std::min(dealt++, list.size() - 1)];
}

// The push channel's broadcast frame: message `id` with its parameters.
template <class Json>
Json BroadcastFrame(int id, Json param) {
    return {{"msgType", "ServerMsg"}, {"type", "broadcast"}, {"message", {{"id", id}, {"param", std::move(param)}}}};
}

// The object's member, or `fallback` when it has none.
template <class Json>
Json MemberOr(const Json& object, const char* name, std::type_identity_t<Json> fallback = Json::array()) {
    return object.contains(name) ? object[name] : fallback;
}

}  // namespace devserver
