#pragma once
// The game's one bridge to the platform SDK: puts the SDK's plugins in place, starts
// it, tells it of player logins and logouts, and forwards every network statistic of
// the game (requests and CDN downloads as short connections, the push socket as a long
// connection). Beyond choosing the environment text, turning seconds into whole
// milliseconds and composing error texts it adds nothing: each report is one call into
// the SDK's statistics. Engine thread only.
//
// The reporter talks to the SDK's network-statistics plugin through the two interfaces
// below, the calls it makes and nothing more; AddPivotraNetStatPlugin puts the plugin's
// reporters behind them. Reported addresses have their credentials masked first: the
// log server must never receive a key that travelled in a query.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/PlainSingleton.h"

namespace game {

class WebRequest;

// The SDK's statistics of short connections (NetStat4ShortConn). Times in whole ms.
class INetStat4ShortConn {
public:
    virtual ~INetStat4ShortConn() = default;
    virtual void ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime,
                                          std::int64_t connSid, std::int32_t retriedTimes) = 0;
    virtual void ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes,
                                       std::int64_t errorCode, const std::string& errorString) = 0;
    virtual void ReportAPICallSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime,
                                      std::int64_t connSid, std::int32_t retriedTimes) = 0;
    virtual void ReportAPICallFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes,
                                   std::int64_t errorCode, const std::string& errorString) = 0;
};

// The SDK's statistics of long connections (NetStat4LongConn), by connection id.
class INetStat4LongConn {
public:
    virtual ~INetStat4LongConn() = default;
    virtual void SetDestination(std::int32_t id, const std::string& domain, std::int32_t port) = 0;
    virtual void SetDestination(std::int32_t id, const std::string& domain, const std::string& ip, std::int32_t port,
                                std::int32_t dnsTime) = 0;
    virtual void OnStartConnect(std::int32_t id) = 0;
    virtual void OnConnected(std::int32_t id) = 0;
    virtual void OnConnectError(std::int32_t id) = 0;
    virtual void OnDisconnected(std::int32_t id) = 0;
    virtual void ReportHeartBeatSuccess(std::int32_t id, std::int32_t ms) = 0;
    virtual void ReportHeartBeatTimeOut(std::int32_t id) = 0;
    virtual void ReportAPISuccess(std::int32_t id, std::int32_t ms) = 0;
    virtual void ReportAPITimeOut(std::int32_t id) = 0;
    virtual void ReportSinglePacketSent(std::int32_t id) = 0;
};

class PivotraNetworkReporter : public PlainSingleton<PivotraNetworkReporter, Handout::Reference> {
public:
    static constexpr const char* LogTag = "PivotraNetworkReporter";
    static constexpr const char* PlatformText = "vendrel_global";

    enum class LCConnectStatus : std::int32_t { StartConnect = 0, Connected = 1, ConnectError = 2, DisConnected = 3 };

    // Adds the SDK's log plugin, then its network-statistics plugin, to the SDK context.
    void AddPivotraNetStatPlugin();
    void StartPivotraNetReport();
    // {"Platform": "vendrel_global", "Environment": "test" | "pre" | "release"} with the
    // signed-in player's uid (ISessionState::userData), to every SDK plugin; then the
    // player record to the support desk (ISupportDesk), which the logout also reaches.
    void ReportLogin();
    void ReportLogout();

    // What the statistics plugin supplies; null: none.
    void SetNetStat(std::shared_ptr<INetStat4ShortConn> shortConn, std::shared_ptr<INetStat4LongConn> longConn);
    INetStat4ShortConn* ShortConnStat() const { return shortConn_.get(); }
    INetStat4LongConn* LongConnStat() const { return longConn_.get(); }

    // Short connections; costs in seconds.
    void ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, float costTime, std::int64_t connSid,
                                  std::int32_t retriedTimes = 0);
    void ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, const WebRequest& request,
                               std::int32_t retriedTimes = 0);
    void ReportSCAPICallSuccess(const std::string& url, std::int64_t fileSize, float costTime, std::int64_t connSid,
                                std::int32_t retriedTimes);
    void ReportSCAPICallFail(const WebRequest* request, std::int64_t connSid, std::int32_t retriedTimes);

    // Long connections.
    void ReportSetLCDestination(std::int32_t id, const std::string& domain, std::int32_t port);
    void ReportSetLCDestination(std::int32_t id, const std::string& domain, const std::string& ip, std::int32_t port,
                                std::int32_t dnsTime);
    // A value outside the enumeration does nothing.
    void ReportLCConnectStatus(std::int32_t connectionID, LCConnectStatus connectStatus);
    void ReportHeartBeatSuccess(std::int32_t connectionID, std::int32_t time);
    void ReportHeartBeatTimeOut(std::int32_t connectionID);
    void ReportLCAPISuccess(std::int32_t connectionID, std::int32_t delayTime);
    void ReportLCAPITimeOut(std::int32_t connectionID);
    void ReportSinglePacketSent(std::int32_t connectionID);

    // Seconds as whole milliseconds, truncated toward zero (clamped to 32 bits).
    static std::int32_t CostMs(float seconds);
    // "test", "pre" or "release": the environment of the server host in use.
    static std::string EnvironmentText();
    // The error code (the HTTP status, 0 without a response) and text (the request's
    // own, else the code in decimal) of a finished web request.
    static std::int64_t ErrorCode(const WebRequest& request);
    static std::string ErrorText(const WebRequest& request);

private:
    std::shared_ptr<INetStat4ShortConn> shortConn_;
    std::shared_ptr<INetStat4LongConn> longConn_;
};

}  // namespace game
