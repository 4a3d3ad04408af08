/*
 * Resolves host names through the system's getaddrinfo and tells address texts from names. Resolve
 * returns unique numeric addresses in the order found. The resolver in use sits behind a lock:
 * Instance creates the system one on demand, and Install swaps in another.
 */
#include "sdk/netstat/NameResolver.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

#include <mutex>
#include <stdexcept>

namespace pivotra {

namespace {

struct Installed {
    std::mutex mutex;
    std::shared_ptr<NameResolver> resolver;
};

Installed& Current() {
    static Installed installed;
    return installed;
}

}  // namespace

std::vector<std::string> NameResolver::Resolve(const std::string& host, bool ipv4Only) const {
    addrinfo hints{};
    hints.ai_family = ipv4Only ? AF_INET : AF_UNSPEC;
    // Without a socket type, getaddrinfo would list an address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    // An unknown name is an ordinary empty result; other failures, such as a temporary one, throw.
    if (rc == EAI_NONAME || rc == EAI_NODATA) return {};
    if (rc != 0) throw std::runtime_error(std::string("name lookup of ") + host + " failed: " + ::gai_strerror(rc));
    std::vector<std::string> out;
    for (auto* a = found; a; a = a->ai_next) {
        char text[INET6_ADDRSTRLEN] = {};
        const void* where = a->ai_family == AF_INET ? static_cast<const void*>(&reinterpret_cast<sockaddr_in*>(a->ai_addr)->sin_addr)
                                                    : static_cast<const void*>(&reinterpret_cast<sockaddr_in6*>(a->ai_addr)->sin6_addr);
        if ((a->ai_family == AF_INET || a->ai_family == AF_INET6) && ::inet_ntop(a->ai_family, where, text, sizeof text)) {
            std::string address(text);
            bool seen = false;
            // A linear search keeps the order of the list, which a set would lose.
            for (const auto& o : out) seen = seen || o == address;
            if (!seen) out.push_back(std::move(address));
        }
    }
    ::freeaddrinfo(found);
    return out;
}

std::shared_ptr<NameResolver> NameResolver::Instance() {
    std::lock_guard lock(Current().mutex);
    if (!Current().resolver) Current().resolver = std::make_shared<NameResolver>();
    // The caller gets its own reference, so a resolver replaced during a lookup lives until that
    // lookup is done.
    return Current().resolver;
}

void NameResolver::Install(std::shared_ptr<NameResolver> resolver) {
    std::lock_guard lock(Current().mutex);
    Current().resolver = std::move(resolver);
}

bool NameResolver::IsIPv4Address(std::string_view host) {
    // Accepts the full dotted form alone, so "10.1" is not an address.
    in_addr v4{};
    return ::inet_pton(AF_INET, std::string(host).c_str(), &v4) == 1;
}

bool NameResolver::IsIPAddress(std::string_view host) {
    if (IsIPv4Address(host)) return true;
    std::string text(host);
    if (text.size() > 2 && text.front() == '[' && text.back() == ']') text = text.substr(1, text.size() - 2);
    in6_addr v6{};
    return ::inet_pton(AF_INET6, text.c_str(), &v6) == 1;
}

}  // namespace pivotra
