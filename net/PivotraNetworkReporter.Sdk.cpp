// The reporter's calls into the SDK context: plugins, start-up, player login and logout.

#include <map>
#include <string>

#include "core/ISessionState.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "core/UserData.h"
#include "net/ISupportDesk.h"
#include "net/PivotraNetworkReporter.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/logger/KTLoggerConfig.h"
#include "sdk/logger/KTLoggerPlugin.h"
#include "sdk/netstat/NetStat4LongConn.h"
#include "sdk/netstat/NetStat4ShortConn.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatPlugin.h"

namespace game {

namespace {

class ShortConnAdapter final : public INetStat4ShortConn {
public:
    explicit ShortConnAdapter(std::shared_ptr<pivotra::NetStat4ShortConn> stat) : stat_(std::move(stat)) {}
    void ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                                  std::int32_t retriedTimes) override {
        stat_->ReportCNDDownloadSuccess(url, fileSize, costTime, connSid, retriedTimes);
    }
    void ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes, std::int64_t errorCode,
                               const std::string& errorString) override {
        stat_->ReportCNDDownloadFail(url, connSid, retriedTimes, errorCode, errorString);
    }
    void ReportAPICallSuccess(const std::string& url, std::int64_t fileSize, std::int32_t costTime, std::int64_t connSid,
                              std::int32_t retriedTimes) override {
        stat_->ReportAPICallSuccess(url, fileSize, costTime, connSid, retriedTimes);
    }
    void ReportAPICallFail(const std::string& url, std::int64_t connSid, std::int32_t retriedTimes, std::int64_t errorCode,
                           const std::string& errorString) override {
        stat_->ReportAPICallFail(url, connSid, retriedTimes, errorCode, errorString);
    }

private:
    std::shared_ptr<pivotra::NetStat4ShortConn> stat_;
};

class LongConnAdapter final : public INetStat4LongConn {
public:
    explicit LongConnAdapter(std::shared_ptr<pivotra::NetStat4LongConn> stat) : stat_(std::move(stat)) {}
    void SetDestination(std::int32_t id, const std::string& domain, std::int32_t port) override {
        stat_->SetDestination(id, domain, port);
    }
    void SetDestination(std::int32_t id, const std::string& domain, const std::string& ip, std::int32_t port,
                        std::int32_t dnsTime) override {
        stat_->SetDestination(id, domain, ip, port, dnsTime);
    }
    void OnStartConnect(std::int32_t id) override { stat_->OnStartConnect(id); }
    void OnConnected(std::int32_t id) override { stat_->OnConnected(id); }
    void OnConnectError(std::int32_t id) override { stat_->OnConnectError(id); }
    void OnDisconnected(std::int32_t id) override { stat_->OnDisconnected(id); }
    void ReportHeartBeatSuccess(std::int32_t id, std::int32_t ms) override { stat_->ReportHeartBeatSuccess(id, ms); }
    void ReportHeartBeatTimeOut(std::int32_t id) override { stat_->ReportHeartBeatTimeOut(id); }
    void ReportAPISuccess(std::int32_t id, std::int32_t ms) override { stat_->ReportAPISuccess(id, ms); }
    void ReportAPITimeOut(std::int32_t id) override { stat_->ReportAPITimeOut(id); }
    void ReportSinglePacketSent(std::int32_t id) override { stat_->ReportSinglePacketSent(id); }

private:
    std::shared_ptr<pivotra::NetStat4LongConn> stat_;
};

}  // namespace

// The statistics' and the log files' settings (the SDK's, which cannot see the registry)
// join from here, the one place the game links them.
ISLAND_PROCESS_STATE("pivotra::NetStatConfig", &pivotra::NetStatConfig::Reset);
ISLAND_PROCESS_STATE("pivotra::KTLoggerConfig", &pivotra::KTLoggerConfig::Reset);

void PivotraNetworkReporter::AddPivotraNetStatPlugin() {
    auto& context = pivotra::PivotraContext::Instance();
    context.AddPlugin<pivotra::KTLoggerPlugin>();
    context.AddPlugin<pivotra::NetStatPlugin>();
    SetNetStat(std::make_shared<ShortConnAdapter>(pivotra::NetStatPlugin::GetShortConnectionStat()),
               std::make_shared<LongConnAdapter>(pivotra::NetStatPlugin::GetLongConnectionStat()));
}

void PivotraNetworkReporter::StartPivotraNetReport() { pivotra::PivotraContext::Instance().StartUp(); }

void PivotraNetworkReporter::ReportLogin() {
    const std::map<std::string, std::string> parameters{{"Platform", PlatformText}, {"Environment", EnvironmentText()}};
    const auto user = Services::Get<ISessionState>().userData();
    pivotra::PivotraContext::Instance().OnGamePlayerLogin(std::to_string(user ? user->uid : 0), parameters);
    Services::Get<ISupportDesk>().OnGamePlayerLogin(user);
}

void PivotraNetworkReporter::ReportLogout() {
    pivotra::PivotraContext::Instance().OnGamePlayerLogout();
    Services::Get<ISupportDesk>().OnGamePlayerLogout();
}

}  // namespace game
