// The upload loop of KTLogManager: sends the log files of the server's window, one per
// request, deletes what the server accepted and counts failures per file, so that a
// file that keeps failing is tried less and less.

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTCryptoUtils.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/PivotraSessionMgr.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/logger/KTLogManager.h"
#include "sdk/logger/KTLogUploadForm.h"
#include "sdk/logger/KTLoggerConfig.h"

namespace pivotra {

namespace fs = std::filesystem;
namespace pb = kestrune::pivotra::proto;

namespace {

IKTLogger& Logger() { return ClassLogger<"KTLogManager">(); }

// An upload step that ended in `error`: a cancellation is only noted, another failure is
// logged at `level`.
void LogFailure(const std::exception_ptr& error, KTLogLevel level) {
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        Logger().Debug("task cancelled");
    } catch (const std::exception& e) {
        Logger().Log(level, {}, &e);
    }
}

constexpr int kTotalRetryLimit = 10;
constexpr int kRetriesPerPass = 3;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw fs::filesystem_error("cannot read the log file", path, std::make_error_code(std::errc::io_error));
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) throw fs::filesystem_error("cannot read the log file", path, std::make_error_code(std::errc::io_error));
    return bytes;
}

std::vector<fs::path> Sorted(std::vector<fs::path> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

Task<> KTLogManager::CheckUploadWorkerLoop() {
    auto self = shared_from_this();
    const CancellationToken token = cts_.Token();
    try {
        while (!token.IsCancellationRequested()) {
            if (!forceUploadAllLogsTrigger_.IsRaised()) {
                co_await Idle(uploadFilesTrigger_.task());
            }
            if (token.IsCancellationRequested()) break;
            Logger().Debug("checking upload ..");
            if (uploadFilesTrigger_.IsRaised()) uploadFilesTrigger_.Rearm();
            const bool forced = forceUploadAllLogsTrigger_.IsRaised();
            if (!forced) {
                auto uid = gamePlayerUID();
                if (!uid || uid->empty()) {
                    Logger().Debug("player not login");
                    continue;
                }
                if (uploadTimeStart() < 1 || uploadTimeEnd() < 1) {
                    Logger().Debug("upload time not set");
                    continue;
                }
            }
            co_await UploadPass(forced, token);
            if (forced) {
                co_await Idle(TaskDelay::Delay(FORCED_UPLOAD_INTERVAL_MS, token));
            }
        }
    } catch (const OperationCanceledException&) {
        Logger().Debug("task cancelled");
    }
}

Task<> KTLogManager::UploadPass(bool forced, CancellationToken token) {
    const std::int64_t start = uploadTimeStart(), end = uploadTimeEnd();
    const std::int64_t lower = ToCompareNumber(std::min(start, end));
    const std::int64_t upper = ToCompareNumber(std::max(start, end));
    std::exception_ptr error;
    try {
        const fs::path logDir = KTLoggerConfig::LOG_STORAGE_DIR();
        std::vector<fs::path> folders;
        for (const auto& entry : fs::directory_iterator(logDir))
            if (entry.is_directory()) folders.push_back(entry.path());
        for (const fs::path& folder : Sorted(std::move(folders))) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(folder))
                if (entry.is_regular_file() && entry.path().extension() == ".kx") files.push_back(entry.path());
            for (const fs::path& file : Sorted(std::move(files))) {
                if (file.filename().string() == writingFileName()) continue;
                co_await NextFrame();
                if (!fs::exists(file)) continue;  // uploaded or cleaned up meanwhile
                if (fs::file_size(file) == 0) {
                    DeleteLogFileForReason(file, "empty");
                    continue;
                }
                std::int64_t hour;
                std::int32_t index;
                if (!ParseLoggerFileName(file, hour, index)) continue;
                if (!forced && (hour < lower || hour > upper)) continue;
                Logger().Info("Upload log file -> " + fs::absolute(file).string());

                const std::string countKey = std::string(PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_) + file.filename().string();
                int count = 0;
                co_await OnEngineThread([&] { count = engine::PlayerPrefs::GetInt(countKey, 0); });
                while (!token.IsCancellationRequested()) {
                    if (co_await UploadSingleLogFileAsync(folder.filename().string(), file, token)) {
                        DeleteLogFileForReason(file, "uploaded");
                        break;
                    }
                    co_await OnEngineThread([&] {
                        count = engine::PlayerPrefs::GetInt(countKey, 0) + 1;
                        engine::PlayerPrefs::SetInt(countKey, count);
                        engine::PlayerPrefs::Save();
                    });
                    if (count >= kTotalRetryLimit) {
                        Logger().Info("total retried " + std::to_string(count) + ", skip..");
                        break;
                    }
                    const int r = count % kRetriesPerPass;
                    if (r == 0) {
                        Logger().Info("out of session retry times, skip..");
                        break;
                    }
                    Logger().Info("session retried " + std::to_string(r) + ", waitting " + std::to_string(r + 2) + "s");
                    co_await Idle(TaskDelay::Delay((r + 2) * 1000, token));
                    co_await Idle(TaskDelay::Delay(1000, token));
                }
            }
        }
    } catch (...) {
        error = std::current_exception();
    }
    if (error) LogFailure(error, KTLogLevel::WARN);
}

Task<bool> KTLogManager::UploadSingleLogFileAsync(std::string uid, fs::path file, CancellationToken token) {
    auto self = shared_from_this();
    std::exception_ptr error;
    bool accepted = false;
    try {
        token.ThrowIfCancellationRequested();
        const std::string checksum = KTCryptoUtils::MD5File16(file.string());
        std::string bytes = ReadBytes(file);
        std::string accessToken;
        if (auto ctx = ctx_.lock())
            if (auto session = ctx->sessionMgr()) accessToken = session->accessToken();
        const std::string url = PivotraCoreConfig::CGI_ROOT() + "/client_log_report?AccessToken=" + accessToken;

        KTLogUploadForm form;
        co_await OnEngineThread([&] {
            const std::string lastUid = engine::PlayerPrefs::GetString(PERSIST_KEY_LAST_LOGIN_PLAYER_UID);
            const auto platform = gamePlatform();
            const auto environment = gameEnvironment();
            form.AddText("UID", uid.empty() ? lastUid : uid);
            form.AddText("Platform", platform ? *platform : engine::PlayerPrefs::GetString(PERSIST_KEY_LAST_LOGIN_PLATFORM, "unknown"));
            form.AddText("Env", environment ? *environment : engine::PlayerPrefs::GetString(PERSIST_KEY_LAST_LOGIN_ENV, "unknown"));
            form.AddText("FileCheckSum", checksum);
            form.AddFile("LogFile", file.filename().string(), std::move(bytes));
        });

        TaskCompletionSource<bool> done;
        std::string body = form.Encode();
        // A log file may take a while on a slow link: uploads wait five minutes.
        constexpr double kUploadTimeoutSeconds = 5 * 60;
        KTHttpClient::Post(url, std::move(body), [done](const KTHttpResponse* response) {
            bool ok = false;
            if (response && response->IsSuccess() && response->HasBody()) {
                try {
                    pb::LogSrvClientLogReportRsp rsp;
                    if (!rsp.ParseFromString(response->body)) throw std::runtime_error("upload response does not decode");
                    Logger().Debug([&] { return "upload response: " + KTProtoUtils::ToLogText(rsp); });
                    ok = rsp.has_head() && rsp.head().code() == 0;
                } catch (const std::exception& e) {
                    Logger().Debug(e);
                }
            }
            done.TrySetResult(ok);
        }, form.ContentType(), kUploadTimeoutSeconds);
        accepted = co_await Idle(done.GetTask());
    } catch (...) {
        error = std::current_exception();
    }
    if (error) {
        LogFailure(error, KTLogLevel::DEBUG);
        co_return false;
    }
    co_return accepted;
}

}  // namespace pivotra
