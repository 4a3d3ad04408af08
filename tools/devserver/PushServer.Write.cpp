// A push session's frames and closes out, one at a time.

#include "tools/devserver/PushServer.Conn.h"

namespace devserver::push {

void Conn::WriteNext() {
    std::shared_ptr<Outgoing> out = TakeNext();
    if (!out) return;
    if (out->kind == Outgoing::Kind::Close) {
        websocket::close_reason reason(out->data == "login refused" ? websocket::close_code::policy_error
                                                                    : websocket::close_code::normal);
        reason.reason = out->data;
        // The read loop sees the close handshake end and finishes the connection.
        ws.async_close(reason, [self = shared_from_this()](beast::error_code ec) {
            if (ec) self->Finish("server close");
        });
        return;
    }
    ws.text(out->kind == Outgoing::Kind::Text);
    WriteMessage(out, asio::buffer(out->data));
}

}  // namespace devserver::push
