#pragma once
// Replies a test posts for a feature's paths, kept per kind and answered in order (the
// last one repeating); without any, the kind's member of the feature's fixture file.

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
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

// "POST <path>": the posted reply, or each of a posted array, in place of the queue
// `select(state)` names (`take(body, queue)` fills it), under the state's mutex; answered
// with how many the queue holds, or refused with `want`.
template <class State, class Select, class Take = bool (*)(const std::string&, ReplyQueue&)>
void HandleRepliesPost(Server& server, const std::string& path, std::shared_ptr<State> state, std::string want,
                       Select select, Take take = &TakeReplies) {
    auto post = [state = std::move(state), want = std::move(want), select, take](const Request& request) {
        std::lock_guard lock(state->mutex);
        auto& queue = select(*state);
        if (!take(request.body, queue)) return Response::Text(400, want);
        return Response::Text(200, std::to_string(queue.size()));
    };
    server.Handle("POST", path, std::move(post));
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

// Codes a test scripts for the next calls of a path (or another key): each call takes the
// next one; 0 once none is left.
class ScriptedCodes {
public:
    // `times` more calls of `key` answer `code`; returns how many the key holds now.
    std::size_t Add(const std::string& key, int code, int times = 1) {
        auto& queue = codes_[key];
        for (int i = 0; i < times; ++i) queue.push_back(code);
        return queue.size();
    }
    int Take(std::string_view key) {
        auto it = codes_.find(key);
        if (it == codes_.end() || it->second.empty()) return 0;
        const int code = it->second.front();
        it->second.pop_front();
        return code;
    }

private:
    std::map<std::string, std::deque<int>, std::less<>> codes_;
};

// Codes scripted for the next calls of a path, as ScriptedCodes, where a call may also be
// scripted to answer without any "ret" (nullopt).
class ScriptedRets {
public:
    // `times` more calls of `path` answer `code`; returns how many the path holds now.
    std::size_t Add(const std::string& path, std::optional<int> code, int times = 1) {
        auto& queue = codes_[path];
        for (int i = 0; i < times; ++i) queue.push_back(code);
        return queue.size();
    }
    // The path's next scripted code, if one is queued.
    std::optional<std::optional<int>> Take(std::string_view path) {
        auto it = codes_.find(path);
        if (it == codes_.end() || it->second.empty()) return std::nullopt;
        auto code = it->second.front();
        it->second.pop_front();
        return code;
    }
    // The path's next scripted reply, if one is queued: {"ret": code}, or one without "ret".
    std::optional<nlohmann::ordered_json> Reply(std::string_view path) {
        auto code = Take(path);
        if (!code) return std::nullopt;
        if (!*code) return nlohmann::ordered_json{{"msg", "no code"}};
        return nlohmann::ordered_json{{"ret", **code}};
    }
    void Clear() { codes_.clear(); }

private:
    std::map<std::string, std::deque<std::optional<int>>, std::less<>> codes_;
};

// "POST /dev/<name>/ret" {"path", "ret", "times"} or {"path", "omit": true}: the path's
// next calls answer "ret" or none, in the state's `rets` under its `mutex`.
template <class State>
void HandleRetOrOmitPost(Server& server, const std::string& name, std::shared_ptr<State> state) {
    server.Handle("POST", "/dev/" + name + "/ret", [state = std::move(state)](const Request& request) {
        const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path"))
            return Response::Text(400, "want {\"path\": p, \"ret\": n, \"times\": n} or {\"path\": p, \"omit\": true}");
        std::lock_guard lock(state->mutex);
        const std::optional<int> code =
            body.value("omit", false) ? std::nullopt : std::optional<int>(body.value("ret", 0));
        return Response::Text(
            200, std::to_string(state->rets.Add(body["path"].get<std::string>(), code, body.value("times", 1))));
    });
}

// "POST /dev/<name>/ret" {"path", "ret", "times"}: the path's next calls answer "ret", in
// the state's `codes` under its `mutex`.
template <class State>
void HandleRetPost(Server& server, const std::string& name, std::shared_ptr<State> state) {
    server.Handle("POST", "/dev/" + name + "/ret", [state = std::move(state)](const Request& request) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("path")) return Response::Text(400, "want {\"path\", \"ret\", \"times\"}");
        std::lock_guard lock(state->mutex);
        const std::size_t held = state->codes.Add(body.value("path", std::string()), body.value("ret", 0), body.value("times", 1));
        return Response::Text(200, std::to_string(held));
    });
}

}  // namespace devserver
