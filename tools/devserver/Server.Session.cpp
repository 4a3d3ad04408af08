// An HTTP connection's reading and answering over Beast.

#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <sstream>

#include "tools/devserver/Server.Impl.h"

namespace devserver::detail {

void Session::Read() {
    parser_.emplace();
    parser_->body_limit(kBodyLimit);
    http::async_read(socket_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
        if (ec) {
            self->Close();
            return;
        }
        self->Dispatch();
    });
}

void Session::Write(Response response) {
    if (closedByPeer_) {
        Answered();
        return;
    }
    auto res = std::make_shared<http::response<http::string_body>>();
    res->version(11);
    res->result(static_cast<unsigned>(response.status));
    for (auto& [k, v] : response.headers) res->set(k, v);
    res->body() = std::move(response.body);
    // A connection stays open for the client's next request, as a real server keeps it,
    // unless the client asked to close it or a held reply's watcher owns its reading side.
    const bool keep = keepAlive_ && !held_;
    res->keep_alive(keep);
    res->prepare_payload();
    if (head_) {
        const auto length = res->body().size();
        res->body().clear();
        res->content_length(length);
    }
    http::async_write(socket_, *res, [self = shared_from_this(), res, keep](beast::error_code ec, std::size_t) {
        if (!keep || ec) self->Close();
        self->Answered();
        if (keep && !ec) self->Read();
    });
}

// The reply's head as it would go out, then half its body, then the connection ends.
void Session::WriteCut(Response response) {
    http::response<http::string_body> res;
    res.version(11);
    res.result(static_cast<unsigned>(response.status));
    for (auto& [k, v] : response.headers) res.set(k, v);
    res.body() = std::move(response.body);
    res.keep_alive(false);
    res.prepare_payload();
    std::ostringstream head;
    head << res.base();
    auto wire = std::make_shared<std::string>(head.str() + res.body().substr(0, res.body().size() / 2));
    asio::async_write(socket_, asio::buffer(*wire), [self = shared_from_this(), wire](beast::error_code, std::size_t) {
        self->Close();
        self->Answered();
    });
}

}  // namespace devserver::detail
