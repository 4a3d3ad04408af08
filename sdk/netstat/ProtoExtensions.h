#pragma once
// The URL fields of a network event.

#include <optional>
#include <string>
#include <string_view>

namespace pivotra {

struct NetworkEventHolder;

struct UrlParts {
    std::string scheme;
    // Without brackets, user part or port.
    std::string host;
};

class ProtoExtensions {
public:
    // URL, ProtoType and SrvDomain; an address host is SrvIP at once, a name is looked
    // up on the pool and SrvIP and DNSResolveTime written under the event's lock.
    // Throws std::invalid_argument for a URL that is not absolute.
    static void SetUrlInfo(const NetworkEventHolder& evt, const std::string& url);

    // "<scheme>://<authority>..." with a host; none otherwise.
    static std::optional<UrlParts> ParseUrl(std::string_view url);
};

}  // namespace pivotra
