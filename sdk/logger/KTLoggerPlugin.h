#pragma once
// The SDK plugin of the log files: makes the log manager when the plugins are
// initialised, starts its writer at SDK start-up, passes the game player's login and
// logout on, puts the player into every pull request and takes the upload window from
// every pull reply. The game adds it first, before the statistics plugin.

#include <map>
#include <memory>
#include <string>

#include "sdk/core/KTPlugin.h"
#include "sdk/logger/KTLogManager.h"

namespace pivotra {

class KTLoggerPlugin : public KTPlugin {
public:
    void Initialize() override;
    void Destroy() override;
    void OnStartUp() override;
    // May run off the engine thread: they only touch whole values of the manager.
    Task<> OnPivotraPullParam(pb::LogSrvPullReq& req) override;
    Task<> OnPivotraPullRsp(const pb::LogSrvPullRsp& rsp) override;
    // "Platform" and "Environment" of the map; missing ones are empty.
    void OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extraParams) override;
    void OnGamePlayerLogout() override;

    // Sends every log file but the one being written, from now on every 15 s.
    void ForceUploadAllLogs();

    // Null before Initialize.
    std::shared_ptr<KTLogManager> logManager() const { return logManager_; }

private:
    std::shared_ptr<KTLogManager> logManager_;
};

}  // namespace pivotra
