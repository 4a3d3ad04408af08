#pragma once
// The SDK plugin that owns network statistics. It takes the statistics settings from
// each SDK login reply, adds the runtime record and the statistics version to the login
// request, starts the upload worker after every login reply (which starts the record
// file or the realtime reporter), and queues a runtime record when the game player
// changes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/KTPlugin.h"
#include "sdk/core/Task.h"

namespace pivotra {

class NetStat4LongConn;
class NetStat4ShortConn;

class NetStatPlugin : public KTPlugin {
public:
    // The statistics SDK version: its name goes into AppInfo.SDKVersion, its code is
    // the first word of every record head.
    static constexpr std::string_view VERSION_NAME = "0.0.4";
    static constexpr std::int32_t VERSION_CODE = 4;

    // The current game player; none before a login with statistics on and after a logout.
    static std::optional<std::string> PlayerID();

    void Initialize() override;
    void Destroy() override;
    void OnStartUp() override;
    Task<> OnPivotraLoginParam(pb::LogSrvLoginReq& req) override;
    Task<> OnPivotraLoginRsp(const pb::LogSrvLoginRsp& loginRsp) override;
    // The highest finished detection task goes with every pull; tasks of a pull reply
    // are queued and run, the hook ending with the run.
    Task<> OnPivotraPullParam(pb::LogSrvPullReq& req) override;
    Task<> OnPivotraPullRsp(const pb::LogSrvPullRsp& rsp) override;
    void OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extraParams) override;
    void OnGamePlayerLogout() override;
    // While statistics are on: the connection reporters' interval check every frame,
    // a fresh interval on a focus change, everything flushed on pause and resume.
    void OnUpdate() override;
    // The earliest end of a session's interval: nothing to check before it.
    UpdateDue NextUpdateDue() const override;
    void OnAppFocus(bool focusState) override;
    void OnAppPause(bool pauseStatus) override;

    static std::shared_ptr<NetStat4ShortConn> GetShortConnectionStat();
    static std::shared_ptr<NetStat4LongConn> GetLongConnectionStat();

    // The player back at none (tests).
    static void Reset();

private:
    CancellationTokenSource _cancellationTokenSource;
};

}  // namespace pivotra
