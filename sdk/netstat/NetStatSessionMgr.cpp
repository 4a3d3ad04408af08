#include "sdk/netstat/NetStatSessionMgr.h"

#include <fstream>
#include <iterator>

#include "pivotra/error.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/KTCryptoUtils.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/PivotraSessionMgr.h"
#include "sdk/netstat/NetStatTasks.h"

namespace pivotra {

namespace pb = kestrune::pivotra::proto;

namespace {

IKTLogger& NetStatSessionMgrLog() { return ClassLogger<"NetStatSessionMgr">(); }

struct Credentials {
    std::string appId, appSecret, accessToken;
};

// Nothing without an SDK context or before its configuration is loaded.
std::optional<Credentials> CurrentCredentials() {
    if (!PivotraContext::HasInstance()) return std::nullopt;
    auto& ctx = PivotraContext::Instance();
    auto config = ctx.config();
    auto session = ctx.sessionMgr();
    if (!config || !session) return std::nullopt;
    return Credentials{config->appId, config->appSecret, session->accessToken()};
}

bool LoggedIn() {
    if (!PivotraContext::HasInstance()) return false;
    auto session = PivotraContext::Instance().sessionMgr();
    return session && session->isLoggedIn();
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::ios_base::failure("cannot open the statistics file " + path);
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw std::ios_base::failure("cannot read the statistics file " + path);
    return bytes;
}

}  // namespace

std::shared_ptr<NetStatSessionMgr> NetStatSessionMgr::Instance() { return KTSingleton::GetInstance<NetStatSessionMgr>(); }

void NetStatSessionMgr::RaiseUploadedMaxSeq(std::int64_t seq) {
    std::int64_t current = uploadedMaxSeq.load();
    while (seq > current && !uploadedMaxSeq.compare_exchange_weak(current, seq)) {
    }
}

bool NetStatSessionMgr::IsRefusalCode(int code) {
    // The server read the request and found it wanting; its own failures, an unknown
    // session and the like are not the file's fault.
    return code == pb::ERR_CODE_SERVER_DECODE || code == pb::ERR_CODE_SERVER_BAD_PARAM ||
           code == pb::ERR_CODE_LOG_ALREADY_REPORTED;
}

bool NetStatSessionMgr::IsRefusalStatus(int status) {
    // 4xx says the request was wrong, except the statuses that ask to come back later or
    // with other credentials.
    return status >= 400 && status < 500 && status != 401 && status != 403 && status != 408 && status != 429;
}

template <class Rsp>
bool NetStatSessionMgr::OnFinished(const char* prefix, const KTHttpResponse* response, bool* refused) {
    const std::string p = prefix;
    if (!response) {
        NetStatSessionMgrLog().Warn(p + " response is null");
        return false;
    }
    if (!response->IsSuccess() || !response->HasBody()) {
        NetStatSessionMgrLog().Warn(p + " failed. status code: " + std::to_string(response->statusCode) +
                      ", msg: " + response->statusMessage);
        if (refused) *refused = IsRefusalStatus(response->statusCode);
        return false;
    }
    NetStatSessionMgrLog().Debug([&] { return p + " response length: " + std::to_string(response->body.size()); });
    Rsp rsp;
    if (!rsp.ParseFromString(response->body)) {
        NetStatSessionMgrLog().Warn(p + " reply does not parse as " + Rsp::descriptor()->name());
        return false;
    }
    NetStatSessionMgrLog().Debug([&] { return p + " response:" + KTProtoUtils::ToLogText(rsp); });
    if (rsp.head().code() != 0) {
        if (refused) *refused = IsRefusalCode(rsp.head().code());
        return false;
    }
    RaiseUploadedMaxSeq(rsp.seq());
    return true;
}

Task<bool> NetStatSessionMgr::UploadLogFile(std::string logFilePath) {
    if (!LoggedIn()) {
        NetStatSessionMgrLog().Debug("[UploadLogFile] not logged in");
        _lastUploadRefused = false;
        co_return false;
    }
    std::optional<TaskCompletionSource<bool>> shared, created;
    {
        std::lock_guard lock(mutex_);
        if (_uploadCompletionSource) {
            if (_uploadingFilePath != logFilePath) {
                NetStatSessionMgrLog().Debug("[UploadLogFile] busy uploading another file");
                _lastUploadRefused = false;
                co_return false;
            }
            NetStatSessionMgrLog().Debug("[UploadLogFile] reuse upload completion source");
            shared = _uploadCompletionSource;
        } else {
            NetStatSessionMgrLog().Debug("[UploadLogFile] create upload completion source");
            _uploadCompletionSource.emplace();
            _uploadingFilePath = logFilePath;
            _lastUploadRefused = false;
            created = _uploadCompletionSource;
        }
    }
    if (shared) co_return co_await NetStatTasks::Idle(shared->GetTask());
    co_return co_await Settle(&_uploadCompletionSource, *created, SendUpload(logFilePath, *created),
                              "[UploadLogFile] async upload return: ");
}

Task<bool> NetStatSessionMgr::Settle(std::optional<TaskCompletionSource<bool>>* slot, TaskCompletionSource<bool> source,
                                     Task<bool> sending, std::string doneLine) {
    bool result = false;
    std::exception_ptr error;
    try {
        result = co_await sending;
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        slot->reset();
    }
    // Sharers of a failed request get false rather than waiting for ever.
    source.TrySetResult(false);
    if (error) std::rethrow_exception(error);
    NetStatSessionMgrLog().Debug(doneLine + (result ? "True" : "False"));
    co_return result;
}

Task<bool> NetStatSessionMgr::SendUpload(std::string path, TaskCompletionSource<bool> source) {
    NetStatSessionMgrLog().Debug("[UploadLogFile] send upload request...");
    std::string body = ReadFile(path);
    const std::string deviceId = co_await NetStatTasks::Idle(KTDeviceInfo::DeviceID());
    auto credentials = CurrentCredentials();
    if (!credentials) throw std::runtime_error("no SDK configuration for the statistics upload");
    const std::string seq = std::to_string(nextUploadSeq());
    const std::string checksum = KTCryptoUtils::MD5EncodeString32(credentials->appId + credentials->appSecret +
                                                                  credentials->accessToken + deviceId + seq);
    std::string url = PivotraCoreConfig::CGI_ROOT() + "/log_report?AccessToken=" + credentials->accessToken +
                      "&DeviceID=" + deviceId + "&UploadSeq=" + seq + "&CheckSum=" + checksum;
    auto self = Instance();
    KTHttpClient::Post(
        std::move(url), std::move(body),
        [self, source](const KTHttpResponse* response) {
            bool refused = false;
            const bool accepted = self->OnFinished<pb::LogSrvUploadFileRsp>("[UploadLogFile]", response, &refused);
            self->_lastUploadRefused = refused;
            source.TrySetResult(accepted);
        },
        "application/octet-stream", UPLOAD_TIMEOUT_SECONDS);
    co_return co_await NetStatTasks::Idle(source.GetTask());
}

Task<bool> NetStatSessionMgr::ReportByHTTP(std::string data, std::string endPoint, CancellationToken) {
    std::optional<TaskCompletionSource<bool>> shared, created;
    {
        std::lock_guard lock(mutex_);
        if (_evtReportCompletionSource) {
            shared = _evtReportCompletionSource;
        } else {
            _evtReportCompletionSource.emplace();
            created = _evtReportCompletionSource;
        }
    }
    if (shared) co_return co_await NetStatTasks::Idle(shared->GetTask());
    co_return co_await Settle(&_evtReportCompletionSource, *created,
                              SendReport(std::move(data), std::move(endPoint), *created),
                              "[ReportEventByHTTP] async return: ");
}

Task<bool> NetStatSessionMgr::SendReport(std::string data, std::string endPoint, TaskCompletionSource<bool> source) {
    const std::string deviceId = co_await NetStatTasks::Idle(KTDeviceInfo::DeviceID());
    auto credentials = CurrentCredentials();
    if (!credentials) throw std::runtime_error("no SDK configuration for the realtime report");
    const std::string checksum = KTCryptoUtils::MD5EncodeString32(credentials->appId + credentials->appSecret +
                                                                  credentials->accessToken + deviceId);
    std::string url = endPoint + "?AccessToken=" + credentials->accessToken + "&DeviceID=" + deviceId +
                      "&CheckSum=" + checksum;
    auto self = Instance();
    // No content type: the batch goes as the raw body.
    KTHttpClient::Post(
        std::move(url), std::move(data),
        [self, source](const KTHttpResponse* response) {
            source.TrySetResult(self->OnFinished<pb::LogSrvEventReportRsp>("[ReportEventByHTTP]", response));
        },
        "");
    co_return co_await NetStatTasks::Idle(source.GetTask());
}

}  // namespace pivotra
