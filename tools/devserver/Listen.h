#pragma once
// Opening a loopback listener, shared by the servers here.

#include <boost/asio/ip/tcp.hpp>
#include <cstdint>
#include <string>

namespace devserver {

// Opens, binds and listens on host:port (port 0 picks a free one); returns the bound port.
inline std::uint16_t Listen(boost::asio::ip::tcp::acceptor& acceptor, const std::string& host, std::uint16_t port) {
    boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address(host), port);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(boost::asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor.local_endpoint().port();
}

}  // namespace devserver
