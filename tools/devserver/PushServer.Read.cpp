// A push session's frames in: the login check and heartbeats.

#include <boost/beast/core/buffers_to_string.hpp>
#include <nlohmann/json.hpp>

#include "tools/devserver/PushServer.Conn.h"

namespace devserver::push {

using Json = nlohmann::json;

void Conn::ReadLoop() {
    ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            bool serverClosed;
            {
                std::lock_guard lock(self->server->mutex);
                serverClosed = self->phase == Phase::Closing;
            }
            return self->Finish(serverClosed                     ? "server close"
                                : ec == websocket::error::closed ? "client close"
                                                                 : "lost");
        }
        std::string data = beast::buffers_to_string(self->buffer.data());
        self->buffer.consume(self->buffer.size());
        self->OnFrame(std::move(data), !self->ws.got_text());
        if (!self->done) self->ReadLoop();
    });
}

void Conn::OnFrame(std::string data, bool binary) {
    bool refuse = false;
    bool echoNow = false;
    bool echoLater = false;
    {
        auto* s = server;
        std::lock_guard lock(s->mutex);
        PushServer::Session& rec = *RecordLocked();
        const double now = s->clock().MonotonicSeconds();
        rec.frames.push_back({data, binary, now});
        Json frame = binary ? Json() : Json::parse(data, nullptr, false);
        std::string type =
            frame.is_object() && frame.value("msgType", Json()).is_string() ? frame["msgType"].get<std::string>() : "";
        if (!rec.loggedIn) {
            bool ok = type == "login" && frame.contains("uid") && frame["uid"].is_number_integer() &&
                      frame.contains("mtkey") && frame["mtkey"].is_string();
            if (ok && !s->expectedLogins.empty()) {
                const auto expected = s->expectedLogins.find(frame["uid"].get<std::int64_t>());
                ok = expected != s->expectedLogins.end() && frame["mtkey"].get<std::string>() == expected->second;
            }
            if (ok) {
                rec.loggedIn = true;
                rec.uid = frame["uid"].get<std::int64_t>();
                rec.mtkey = frame["mtkey"].get<std::string>();
            } else if (phase == Phase::Open) {
                refuse = true;
                phase = Phase::Closing;
                rec.endedBy = "login refused";
            }
        } else if (type == "hb") {
            rec.heartbeats.push_back(
                frame.contains("time") && frame["time"].is_number_integer() ? frame["time"].get<std::int64_t>() : -1);
            if (s->echo) {
                if (s->echoDelay <= 0) {
                    echoNow = true;
                    ++writesPending;
                } else {
                    s->delayed.push_back({weak_from_this(), now + s->echoDelay, R"({"msgType":"hb"})"});
                    echoLater = true;
                }
            }
        }
        s->changed.notify_all();
    }
    if (echoLater) server->ArmTimer();
    if (echoNow) Enqueue({Outgoing::Kind::Text, R"({"msgType":"hb"})"});
    if (refuse) Enqueue({Outgoing::Kind::Close, "login refused"});
}

}  // namespace devserver::push
