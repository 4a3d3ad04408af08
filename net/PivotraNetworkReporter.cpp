#include "net/PivotraNetworkReporter.h"

#include <cmath>
#include <limits>

#include "net/LogRedactor.h"
#include "net/ServerHostConfig.h"
#include "net/WebRequest.h"

namespace game {

void PivotraNetworkReporter::SetNetStat(std::shared_ptr<INetStat4ShortConn> shortConn,
                                        std::shared_ptr<INetStat4LongConn> longConn) {
    shortConn_ = std::move(shortConn);
    longConn_ = std::move(longConn);
}

std::int32_t PivotraNetworkReporter::CostMs(float seconds) {
    const double ms = std::trunc(static_cast<double>(seconds) * 1000.0);
    if (std::isnan(ms)) return 0;
    if (ms >= static_cast<double>(std::numeric_limits<std::int32_t>::max())) return std::numeric_limits<std::int32_t>::max();
    if (ms <= static_cast<double>(std::numeric_limits<std::int32_t>::min())) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(ms);
}

std::string PivotraNetworkReporter::EnvironmentText() {
    switch (ServerHostConfig::GetHostEnvironment()) {
        case HostEnvironment::Pre: return "pre";
        case HostEnvironment::Production: return "release";
        default: return "test";
    }
}

std::int64_t PivotraNetworkReporter::ErrorCode(const WebRequest& request) { return request.responseCode(); }

std::string PivotraNetworkReporter::ErrorText(const WebRequest& request) {
    return request.error().empty() ? std::to_string(request.responseCode()) : request.error();
}

void PivotraNetworkReporter::ReportCNDDownloadSuccess(const std::string& url, std::int64_t fileSize, float costTime,
                                                      std::int64_t connSid, std::int32_t retriedTimes) {
    if (shortConn_) shortConn_->ReportCNDDownloadSuccess(LogRedactor::Url(url), fileSize, CostMs(costTime), connSid, retriedTimes);
}

void PivotraNetworkReporter::ReportCNDDownloadFail(const std::string& url, std::int64_t connSid, const WebRequest& request,
                                                   std::int32_t retriedTimes) {
    if (shortConn_) shortConn_->ReportCNDDownloadFail(LogRedactor::Url(url), connSid, retriedTimes, ErrorCode(request), ErrorText(request));
}

void PivotraNetworkReporter::ReportSCAPICallSuccess(const std::string& url, std::int64_t fileSize, float costTime,
                                                    std::int64_t connSid, std::int32_t retriedTimes) {
    if (shortConn_) shortConn_->ReportAPICallSuccess(LogRedactor::Url(url), fileSize, CostMs(costTime), connSid, retriedTimes);
}

void PivotraNetworkReporter::ReportSCAPICallFail(const WebRequest* request, std::int64_t connSid, std::int32_t retriedTimes) {
    if (!shortConn_) return;
    if (!request) {
        // The operation lost its web request: no address, no response.
        shortConn_->ReportAPICallFail({}, connSid, retriedTimes, 0, "_webRequest is null");
        return;
    }
    shortConn_->ReportAPICallFail(LogRedactor::Url(request->url()), connSid, retriedTimes, ErrorCode(*request), ErrorText(*request));
}

void PivotraNetworkReporter::ReportSetLCDestination(std::int32_t id, const std::string& domain, std::int32_t port) {
    if (longConn_) longConn_->SetDestination(id, domain, port);
}

void PivotraNetworkReporter::ReportSetLCDestination(std::int32_t id, const std::string& domain, const std::string& ip,
                                                    std::int32_t port, std::int32_t dnsTime) {
    if (longConn_) longConn_->SetDestination(id, domain, ip, port, dnsTime);
}

void PivotraNetworkReporter::ReportLCConnectStatus(std::int32_t connectionID, LCConnectStatus connectStatus) {
    if (!longConn_) return;
    switch (connectStatus) {
        case LCConnectStatus::StartConnect: longConn_->OnStartConnect(connectionID); break;
        case LCConnectStatus::Connected: longConn_->OnConnected(connectionID); break;
        case LCConnectStatus::ConnectError: longConn_->OnConnectError(connectionID); break;
        case LCConnectStatus::DisConnected: longConn_->OnDisconnected(connectionID); break;
    }
}

void PivotraNetworkReporter::ReportHeartBeatSuccess(std::int32_t connectionID, std::int32_t time) {
    if (longConn_) longConn_->ReportHeartBeatSuccess(connectionID, time);
}

void PivotraNetworkReporter::ReportHeartBeatTimeOut(std::int32_t connectionID) {
    if (longConn_) longConn_->ReportHeartBeatTimeOut(connectionID);
}

void PivotraNetworkReporter::ReportLCAPISuccess(std::int32_t connectionID, std::int32_t delayTime) {
    if (longConn_) longConn_->ReportAPISuccess(connectionID, delayTime);
}

void PivotraNetworkReporter::ReportLCAPITimeOut(std::int32_t connectionID) {
    if (longConn_) longConn_->ReportAPITimeOut(connectionID);
}

void PivotraNetworkReporter::ReportSinglePacketSent(std::int32_t connectionID) {
    if (longConn_) longConn_->ReportSinglePacketSent(connectionID);
}

}  // namespace game
