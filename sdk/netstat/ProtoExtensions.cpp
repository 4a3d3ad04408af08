#include "sdk/netstat/ProtoExtensions.h"

#include <cctype>
#include <stdexcept>

#include "pivotra/struct.pb.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NameResolver.h"
#include "sdk/netstat/NetStatTasks.h"

namespace pivotra {

namespace {

Task<> LookUpHost(NetworkEventHolder holder, std::string host) {
    NetStatTasks::Counted counted;
    const auto started = KTTimeUtils::GetUptime();
    const auto addresses = NameResolver::Instance()->Resolve(host, true);
    if (addresses.empty()) co_return;
    std::lock_guard lock(*holder.mutex);
    holder.event->set_srvip(addresses.front());
    holder.event->set_dnsresolvetime(KTTimeUtils::GetUptime() - started);
}

}  // namespace

std::optional<UrlParts> ProtoExtensions::ParseUrl(std::string_view url) {
    const auto sep = url.find("://");
    if (sep == std::string_view::npos || sep == 0 || !std::isalpha(static_cast<unsigned char>(url[0]))) return std::nullopt;
    for (char c : url.substr(0, sep))
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
    UrlParts parts;
    parts.scheme = std::string(url.substr(0, sep));
    auto authority = url.substr(sep + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        parts.host = std::string(authority.substr(1, close - 1));
    } else {
        parts.host = std::string(authority.substr(0, authority.find(':')));
    }
    if (parts.host.empty()) return std::nullopt;
    for (char c : parts.host)
        if (std::isspace(static_cast<unsigned char>(c))) return std::nullopt;
    return parts;
}

void ProtoExtensions::SetUrlInfo(const NetworkEventHolder& evt, const std::string& url) {
    const auto parts = ParseUrl(url);
    if (!parts) throw std::invalid_argument("not an absolute URL: " + url);
    std::lock_guard lock(*evt.mutex);
    evt.event->set_url(url);
    evt.event->set_prototype(parts->scheme);
    if (NameResolver::IsIPAddress(parts->host)) {
        evt.event->set_srvdomain(parts->host);
        evt.event->set_srvip(parts->host);
        return;
    }
    evt.event->set_srvdomain(parts->host);
    NetStatTasks::Start([evt, host = parts->host] { return LookUpHost(evt, host); });
}

}  // namespace pivotra
