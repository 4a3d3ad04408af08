#pragma once
// What the host choice reads of the build settings (GameSettings: the platform variant's
// server record, the pack type or a custom host, the base address), which live above this
// layer. Unprovided: the product's record, no host in use, nothing to rebuild.

#include <memory>
#include <string>
#include <string_view>

namespace game {

class PlatformServerConfig;

class IHostSettings {
public:
    static constexpr std::string_view ServiceName = "IHostSettings";
    static IHostSettings& Null();
    virtual ~IHostSettings() = default;

    // The build platform variant's server record; null: the product's record.
    virtual std::unique_ptr<PlatformServerConfig> ServerHostConfig() = 0;
    // The custom host when one is set, else the host of the build's pack type.
    virtual std::string GetInUseServerHost() = 0;
    // Rebuilds the game-server base address from the host in use.
    virtual void SetupCgi() = 0;
};

}  // namespace game
