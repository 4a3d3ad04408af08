#pragma once
// Which game-server hosts exist for the product and which of them is in use. One server
// record per product names a test host, a pre-release host, an ordered list of
// production hosts, the platform text and the path of the game interface on every
// host; ServerHostConfig is the static front door to it. Engine thread only.
//
// The build settings (GameSettings: the pack type, a custom host, the base address)
// live above this layer; the host choice reads them through IHostSettings.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace game {

enum class HostEnvironment : std::int32_t { Wg = 0, Pre = 1, Production = 2 };

class PlatformServerConfig {
public:
    virtual ~PlatformServerConfig() = default;
    virtual std::string PlatformText() const { return {}; }
    virtual std::string WgHost() const { return {}; }
    virtual std::string PreHost() const { return {}; }
    virtual std::string ProductionHost() const { return {}; }
    virtual std::string CgiPath() const { return {}; }
    virtual std::int32_t OptionalHostCount() const { return 1; }
    virtual bool IsProductionHost(std::string_view host) const { return ProductionHost() == host; }

    // The next production host, wrapping at the end of the list.
    void MoveHostIndex();
    std::int32_t currentHostIndex() const { return _currentHostIndex; }

protected:
    std::int32_t _currentHostIndex = 0;
};

// The product's record, used by every build platform variant.
class PlatformServerConfig_Corsabel : public PlatformServerConfig {
public:
    PlatformServerConfig_Corsabel();
    // A record with these production hosts (at least one).
    explicit PlatformServerConfig_Corsabel(std::vector<std::string> productionHosts);

    std::string PlatformText() const override { return "vendrel_global"; }
    std::string WgHost() const override;
    std::string PreHost() const override;
    std::string ProductionHost() const override;
    std::string CgiPath() const override { return "vendrel_global/m/"; }
    std::int32_t OptionalHostCount() const override { return static_cast<std::int32_t>(_productionHostList.size()); }
    bool IsProductionHost(std::string_view host) const override;

private:
    std::vector<std::string> _productionHostList;
};

class ServerHostConfig {
public:
    // The record, taken once from the build settings and kept for the process.
    static PlatformServerConfig& PlatformServer();
    static std::string GetWgHost() { return PlatformServer().WgHost(); }
    static std::string GetPreHost() { return PlatformServer().PreHost(); }
    static std::string GetProductionHost() { return PlatformServer().ProductionHost(); }
    static std::string GetCGIBasePath() { return PlatformServer().CgiPath(); }
    static std::string GetPlatformText() { return PlatformServer().PlatformText(); }
    static std::int32_t GetOptionalHostCount() { return PlatformServer().OptionalHostCount(); }
    // Production for any production host, Pre for the pre-release host, else Wg (a
    // custom host that is none of them counts as the test environment).
    static HostEnvironment GetHostEnvironment();
    static HostEnvironment GetHostEnvironment(std::string_view host);
    // The next production host, then the base address again.
    static void MoveToNextHost();

    // Forgets the record (tests).
    static void Reset();

private:
    static inline std::unique_ptr<PlatformServerConfig> s_platformServer;
};

}  // namespace game
