#pragma once
// The upload position agreed with the log server and the two statistics requests: the
// upload of one record file ("/log_report") and the sending of one realtime batch.
// Both carry the SDK access token, the device id and an MD5 checksum over the
// application's id and secret, the token, the device id (and the upload's sequence);
// neither the token nor the hashed text is ever logged. One request of each kind is in
// flight at a time.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/core/Task.h"

namespace pivotra {

struct KTHttpResponse;

class NetStatSessionMgr {
public:
    static constexpr double UPLOAD_TIMEOUT_SECONDS = 300;

    static std::shared_ptr<NetStatSessionMgr> Instance();

    // The highest sequence the server acknowledged: set by each SDK login, raised by
    // accepted uploads and reports.
    std::atomic<std::int64_t> uploadedMaxSeq{0};
    std::int64_t nextUploadSeq() const { return uploadedMaxSeq.load() + 1; }

    // True when the server accepted the file. A second call for the file in flight
    // shares its result; a call for another file meanwhile gets false at once. Call it
    // from counted statistics work (NetStatTasks); it ends on a pool thread.
    Task<bool> UploadLogFile(std::string logFilePath);
    // True when the server accepted the batch; while one is in flight a call gets that
    // one's result and `data` is not sent. The token is not used.
    Task<bool> ReportByHTTP(std::string data, std::string endPoint, CancellationToken token);

    // Raises uploadedMaxSeq to `seq` when it is greater.
    void RaiseUploadedMaxSeq(std::int64_t seq);

    // Whether the last upload that ended was refused by the log server for what it sent
    // (a reply with a code that names the request, or an HTTP status that does): sending
    // the same file again will not help. Failures of the way there (no reply, a server
    // error, an expired session) are no refusal.
    bool LastUploadRefused() const { return _lastUploadRefused.load(); }
    // A reply head's code that refuses the request itself, and an HTTP status that does.
    static bool IsRefusalCode(int code);
    static bool IsRefusalStatus(int status);

private:
    Task<bool> SendUpload(std::string path, TaskCompletionSource<bool> source);
    Task<bool> SendReport(std::string data, std::string endPoint, TaskCompletionSource<bool> source);
    // Awaits the request in flight of `slot`, empties the slot and hands the result to
    // every sharer (false when it failed).
    Task<bool> Settle(std::optional<TaskCompletionSource<bool>>* slot, TaskCompletionSource<bool> source,
                      Task<bool> sending, std::string doneLine);
    template <class Rsp>
    bool OnFinished(const char* prefix, const KTHttpResponse* response, bool* refused = nullptr);

    std::mutex mutex_;  // guards the three members below
    std::optional<TaskCompletionSource<bool>> _uploadCompletionSource;
    std::optional<TaskCompletionSource<bool>> _evtReportCompletionSource;
    std::string _uploadingFilePath;
    std::atomic<bool> _lastUploadRefused{false};
};

}  // namespace pivotra
