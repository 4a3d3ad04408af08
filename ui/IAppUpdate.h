#pragma once
// What the upgrade window asks of the client's update check: whether an in-app update
// service is in use, and the start of the new version's download. Without a provider no
// service is in use and nothing downloads.

#include <string_view>

namespace game {

class IAppUpdate {
public:
    static constexpr std::string_view ServiceName = "IAppUpdate";
    static IAppUpdate& Null();
    virtual ~IAppUpdate() = default;

    virtual bool IsUsingUpdateService() = 0;
    virtual void StartDownloadNewVersion() = 0;
};

}  // namespace game
