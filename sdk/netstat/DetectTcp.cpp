#include "sdk/netstat/DetectTcp.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace pivotra {

namespace {

using boost::asio::ip::tcp;

// Runs the io context until the started operation reports, or fails at the deadline.
void Await(boost::asio::io_context& io, tcp::socket& socket, std::optional<boost::system::error_code>& result,
           std::chrono::steady_clock::time_point deadline, const char* step) {
    io.restart();
    while (!result && std::chrono::steady_clock::now() < deadline) io.run_one_until(deadline);
    if (!result) {
        boost::system::error_code ignored;
        socket.close(ignored);
        io.restart();
        io.run();
        throw std::runtime_error(std::string("TCP ") + step + " timed out");
    }
    if (*result == boost::asio::error::eof) throw std::runtime_error(std::string("TCP peer closed during ") + step);
    if (*result) throw boost::system::system_error(*result, std::string("TCP ") + step);
}

}  // namespace

std::vector<std::uint8_t> DetectTcp::Exchange(const std::string& address, std::uint16_t port,
                                              const std::vector<std::uint8_t>& send, std::size_t expect,
                                              std::int64_t limitMs) {
    boost::asio::io_context io;
    const auto ip = boost::asio::ip::make_address(address);
    tcp::socket socket(io);
    const auto bound = [limitMs] { return std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs); };

    std::optional<boost::system::error_code> result;
    socket.async_connect(tcp::endpoint(ip, port), [&](const boost::system::error_code& ec) { result = ec; });
    Await(io, socket, result, bound(), "connect");
    socket.set_option(tcp::no_delay(true));

    if (!send.empty()) {
        result.reset();
        boost::asio::async_write(socket, boost::asio::buffer(send),
                                 [&](const boost::system::error_code& ec, std::size_t) { result = ec; });
        Await(io, socket, result, bound(), "write");
    }
    std::vector<std::uint8_t> received(expect);
    if (expect > 0) {
        result.reset();
        boost::asio::async_read(socket, boost::asio::buffer(received),
                                [&](const boost::system::error_code& ec, std::size_t) { result = ec; });
        Await(io, socket, result, bound(), "read");
    }
    boost::system::error_code ignored;
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    return received;
}

}  // namespace pivotra
