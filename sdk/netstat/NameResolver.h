#pragma once
// Host name lookups of the statistics. The process-wide resolver is the system's;
// tests put a table in its place (Install) so lookups never leave the machine.
// Lookups block: call them on the pool, never on the engine thread.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pivotra {

class NameResolver {
public:
    virtual ~NameResolver() = default;

    // The host's addresses as text, in the resolver's order (IPv4 ones only with
    // `ipv4Only`); none for an unknown host. Throws when the lookup itself fails.
    virtual std::vector<std::string> Resolve(const std::string& host, bool ipv4Only) const;

    static std::shared_ptr<NameResolver> Instance();
    // Replaces the process-wide resolver (null: the system's again).
    static void Install(std::shared_ptr<NameResolver> resolver);

    // True when the whole text is one IPv4 or IPv6 address.
    static bool IsIPAddress(std::string_view host);
    static bool IsIPv4Address(std::string_view host);
};

}  // namespace pivotra
