#pragma once
// Replies a test posts for a feature's paths, kept per kind and answered in order (the
// last one repeating); without any, the kind's member of the feature's fixture file.

#include <deque>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "tools/devserver/Server.h"

namespace devserver {

using ReplyQueue = std::deque<std::string>;  // JSON texts

// Replaces the queue with the posted reply, or each reply of a posted array; false when
// the body is not JSON or holds none.
inline bool TakeReplies(const std::string& body, ReplyQueue& queue) {
    const nlohmann::json parsed = nlohmann::json::parse(body, nullptr, false);
    if (parsed.is_discarded()) return false;
    queue.clear();
    if (parsed.is_array())
        for (const nlohmann::json& one : parsed) queue.push_back(one.dump());
    else
        queue.push_back(parsed.dump());
    return !queue.empty();
}

inline std::string NextReply(ReplyQueue& queue, const Server& server, std::string_view fixture, const std::string& kind) {
    if (!queue.empty()) {
        std::string text = queue.front();
        if (queue.size() > 1) queue.pop_front();
        return text;
    }
    if (auto text = server.ReadFixture(fixture)) {
        const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
        if (parsed.is_object() && parsed.contains(kind)) return parsed[kind].dump();
    }
    return {};
}

}  // namespace devserver
