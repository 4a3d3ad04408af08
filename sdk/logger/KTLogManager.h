#pragma once
// Turns the console messages captured by the log receiver into log files, and uploads
// them when the log server asks.
//
// Layout below the log folder (KTLoggerConfig::LOG_STORAGE_DIR): files written while no
// player is known lie in the folder itself, a player's files in a sub-folder named by
// the player's id (decimal digits only; any other id never names a folder). A file is
// named by its UTC hour and index, "2024030115_01.kx"; at most 100 are opened per hour,
// each closed once it holds 1 MiB. Byte q of a file is byte q of its text exclusive-or
// key byte q mod key length (KTLoggerConfig::LOG_FILE_KEY), so the same operation
// restores the text. At writer start, empty files and files of hours more than seven
// days ago are deleted, and files without owner move into the owner's folder.
//
// Threads: the writer and the upload loop are pool tasks; file work happens there, and
// every preference read or write on the engine thread. Identity and window fields are
// whole values, safe to set from any thread.
//
// A file error closes that file and the writer goes on with the next name a second
// later, saying so; a reused name is truncated when opened, so no old tail survives;
// Destroy ends the upload loop even when no writer was started.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Delegate.h"
#include "sdk/core/Task.h"
#include "sdk/logger/IKTLogReceiver.h"
#include "sdk/logger/KTSignal.h"

namespace pivotra {

class PivotraContext;

class KTLogManager : public std::enable_shared_from_this<KTLogManager> {
public:
    static constexpr std::int64_t MAX_FILE_SIZE = 1024 * 1024;
    static constexpr int MAX_FILES_PER_HOUR = 100;
    // The writer writes when this many entries wait (or a flush or the size asks).
    static constexpr int FLUSH_ENTRY_COUNT = 50;
    static constexpr std::int64_t KEEP_MS = 604'800'000;
    static constexpr std::int64_t FILE_LIMIT_RETRY_MS = 10000;
    static constexpr std::int64_t FORCED_UPLOAD_INTERVAL_MS = 15000;

    static constexpr std::string_view PERSIST_KEY_LOG_TIME_SPAN = "PERSIST_KEY_LOG_TIME_SPAN";
    static constexpr std::string_view PERSIST_KEY_LOG_TIME_SPAN_INDEX = "PERSIST_KEY_LOG_TIME_SPAN_INDEX";
    static constexpr std::string_view PERSIST_KEY_LAST_LOGIN_PLAYER_UID = "PERSIST_KEY_LAST_LOGIN_PLAYER_UID";
    static constexpr std::string_view PERSIST_KEY_LAST_LOGIN_PLATFORM = "PERSIST_KEY_LAST_LOGIN_PLATFORM";
    static constexpr std::string_view PERSIST_KEY_LAST_LOGIN_ENV = "PERSIST_KEY_LAST_LOGIN_ENV";
    static constexpr std::string_view PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_ = "PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_";

    // On the engine thread: starts the receiver and the upload loop (which makes one
    // pass at once) and listens to the context's pause and quit events. No file is
    // written before StartWorker.
    static std::shared_ptr<KTLogManager> Create(PivotraContext* ctx);
    ~KTLogManager();
    KTLogManager(const KTLogManager&) = delete;
    KTLogManager& operator=(const KTLogManager&) = delete;

    // Engine thread. The ids are kept and saved as the last login; a new id makes the
    // writer's next file go to that player's folder.
    void OnGamePlayerLogin(const std::string& gamePlayerUID, const std::string& gamePlatform,
                           const std::string& gameEnvironment);
    // Forgets the player; the writer keeps its owner and its file.
    void OnGamePlayerLogout();

    void StartWorker();
    // Ends the writer (which first writes what waits, then needs no further frame) and
    // the upload loop.
    void StopWorker();
    void StartReceiving();
    void StopReceiveing();
    // Asks the writer to put every line queued before this call on disk (into the open
    // file, or the next one when none is open). Any thread.
    void FlushToFile();
    // Engine thread: stops receiving and every task, and leaves the context's events.
    void Destroy();

    std::optional<std::string> gamePlayerUID() const;
    std::optional<std::string> gamePlatform() const;
    std::optional<std::string> gameEnvironment() const;
    // The name of the file being (or last) written; none before the first.
    std::optional<std::string> writingFileName() const;
    bool isWorkerRunning() const { return isWorkerRunning_.load(); }

    // The upload window, UTC ms; 0 when not set.
    std::int64_t uploadTimeStart() const { return uploadTimeStart_.load(); }
    void set_uploadTimeStart(std::int64_t ms) { uploadTimeStart_.store(ms); }
    std::int64_t uploadTimeEnd() const { return uploadTimeEnd_.load(); }
    void set_uploadTimeEnd(std::int64_t ms) { uploadTimeEnd_.store(ms); }

    KTSignal& uploadFilesTrigger() { return uploadFilesTrigger_; }
    KTSignal& forceUploadAllLogsTrigger() { return forceUploadAllLogsTrigger_; }
    KTSignal& forceWriteToNewFileTrigger() { return forceWriteToNewFileTrigger_; }
    IKTLogReceiver& logReceiver() { return *logReceiver_; }

    // Steps of the writer and the upload loop that run on a pool thread or are handed to
    // it; 0 while both wait for the engine thread, a delay, a reply or a signal, or have
    // ended (their tasks completed). A virtual clock's settle waits for 0, so background
    // work never lags behind it.
    int RunningTaskCount() const { return running_->load(); }

    // The writer and the upload loop (empty before they start); both end once stopped.
    Task<> workerTask() const;
    Task<> uploadTask() const { return uploadTask_; }

    // The UTC hour of a time as yyyyMMddHH, and that text read as a number.
    static std::string HourText(std::int64_t timeUtcMs);
    static std::int64_t ToCompareNumber(std::int64_t timeStampMs);
    static bool IsLogInHourTime(std::int64_t timeUtcMs, std::string_view timeSpan);
    // "{hour}_{index:D2}.kx".
    static std::string LogFileName(std::string_view hour, int index);
    // Finds "(\d{10})_(\d+)" in the name without its extension.
    static bool ParseLoggerFileName(const std::filesystem::path& file, std::int64_t& time, std::int32_t& index);
    // Scrambles (or restores) bytes that lie at file offset `curPos`.
    static void EncryptText(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> key, std::int64_t curPos);
    // Decimal digits, 1 to 64 of them: the only ids that name a player folder.
    static bool IsValidPlayerUID(std::string_view uid);

    // Returns the folder, creating it first when missing.
    static std::filesystem::path GetOrCreateDirectory(const std::filesystem::path& dirPath);
    static void MoveAllNoOwnerLogFilesToDirectory(const std::filesystem::path& logDir, const std::filesystem::path& uidDir);

private:
    struct Writer;

    explicit KTLogManager(PivotraContext* ctx);
    void Init();
    void CancelWork();
    void WakeWriter();

    // The writer and the upload loop are counted in running_ from their start until
    // their task has ended, so a settle that sees no step running finds them ended or
    // waiting, never about to end.
    void CountUntilEnded(const Task<>& task);
    // The only ways the background steps leave the pool: each is counted out of
    // running_ only while it is suspended and back in before it returns to a pool thread.
    Task<> OnEngineThread(std::function<void()> action);
    Task<> NextFrame() { return OnEngineThread({}); }
    Task<> Idle(Task<> wait);
    Task<bool> Idle(Task<bool> wait);

    Task<> WorkerLoop(CancellationToken token);
    Task<> WriteOneFile(Writer& w, std::string hour, int index, CancellationToken token);
    void CloseFile(Writer& w);
    // Resumes on a pool thread once a signal of the writer is raised or a second passed.
    Task<> WaitForWriterWake(CancellationToken token);
    // Scrambles the writer's batch in place and appends it to the file.
    void WriteLogMessages(Writer& w);
    void GenerateNextFileName(std::string& hour, int& index);
    Task<std::optional<std::string>> EvalOwnerPlayerUID();
    // The logged-in player when its id may name a folder.
    std::optional<std::string> OwnerCandidate() const;

    Task<> DeleteExpiredAndEmptyLogFilesAsync(std::filesystem::path logDir);
    void DeleteIfExpiredOrEmpty(const std::filesystem::path& file, std::int64_t keepAfterTimeNumValue);
    void DeleteLogFileForReason(const std::filesystem::path& file, std::string_view reason);

    Task<> CheckUploadWorkerLoop();
    Task<> UploadPass(bool forced, CancellationToken token);
    Task<bool> UploadSingleLogFileAsync(std::string uid, std::filesystem::path file, CancellationToken token);

    std::weak_ptr<PivotraContext> ctx_;
    std::unique_ptr<IKTLogReceiver> logReceiver_;
    CancellationTokenSource cts_;
    std::atomic<bool> isWorkerRunning_{false};
    // Shared with hops that may outlast the coroutine that made them.
    const std::shared_ptr<std::atomic<int>> running_ = std::make_shared<std::atomic<int>>(0);

    mutable std::mutex mutex_;  // guards the fields up to the window
    std::optional<std::string> writingFileName_;
    std::optional<std::string> gamePlayerUID_;
    std::optional<std::string> gamePlatform_;
    std::optional<std::string> gameEnvironment_;
    std::shared_ptr<TaskCompletionSource<>> writerWake_;
    Task<> workerTask_;

    KTSignal loginStatuesChangeTrigger_;
    // Flush requests are counted rather than signalled: one raised while the writer
    // serves an earlier one stays pending instead of being cleared with it.
    std::atomic<std::uint64_t> flushAsked_{0};
    std::uint64_t flushServed_ = 0;  // the writer's own
    KTSignal uploadFilesTrigger_;
    KTSignal forceUploadAllLogsTrigger_;
    KTSignal forceWriteToNewFileTrigger_;
    std::atomic<std::int64_t> uploadTimeStart_{0};
    std::atomic<std::int64_t> uploadTimeEnd_{0};

    Task<> uploadTask_;
    engine::Delegate<void(bool)> pauseHandler_;
    engine::Delegate<void()> quitHandler_;
    bool destroyed_ = false;
};

}  // namespace pivotra
