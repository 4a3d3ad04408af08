#include "sdk/logger/KTLogManager.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>
#include <system_error>
#include <vector>

#include "engine/PlayerPrefs.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/Locked.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/logger/KTLogReceiver.h"
#include "sdk/logger/KTLoggerConfig.h"

namespace pivotra {

namespace fs = std::filesystem;

namespace {

IKTLogger& Logger() { return ClassLogger<"KTLogManager">(); }

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void ThrowFileError(const char* what, const fs::path& path) {
    throw fs::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

bool IsBlank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::vector<fs::path> LogFilesIn(const fs::path& dir) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ".kx") files.push_back(entry.path());
    return files;
}

std::vector<fs::path> SubFolders(const fs::path& dir) {
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_directory()) folders.push_back(entry.path());
    return folders;
}

}  // namespace

// What the writer holds while it runs.
struct KTLogManager::Writer {
    fs::path logDir;
    std::optional<std::string> owner;
    // Entries taken from the receiver, scrambled in place and written as one block.
    KTLogBatch batch;
    std::vector<std::uint8_t> key;
    // The open file.
    fs::path path;
    File file;
    std::string hour;
    std::int64_t length = 0;
    bool moveMark = false;
    // The last UTC hour (hours since the epoch) an entry's time was checked against
    // `hour`, and the answer: entries come in runs of the same hour.
    std::int64_t checkedHour = std::numeric_limits<std::int64_t>::min();
    bool checkedInHour = false;

    bool InHour(std::int64_t timeUtcMs) {
        constexpr std::int64_t kHourMs = 3'600'000;
        const std::int64_t h = timeUtcMs / kHourMs - (timeUtcMs % kHourMs < 0 ? 1 : 0);
        if (h != checkedHour) {
            checkedHour = h;
            checkedInHour = IsLogInHourTime(timeUtcMs, hour);
        }
        return checkedInHour;
    }
};

// ---- construction and control ----

KTLogManager::KTLogManager(PivotraContext* ctx)
    : ctx_(ctx ? ctx->weak_from_this() : std::weak_ptr<PivotraContext>()),
      loginStatuesChangeTrigger_(true, [this] { WakeWriter(); }),
      forceWriteToNewFileTrigger_(true, [this] { WakeWriter(); }) {}

std::shared_ptr<KTLogManager> KTLogManager::Create(PivotraContext* ctx) {
    std::shared_ptr<KTLogManager> manager(new KTLogManager(ctx));
    manager->Init();
    return manager;
}

void KTLogManager::Init() {
    logReceiver_ = std::make_unique<KTLogReceiver>();
    logReceiver_->StartReceiving();
    uploadFilesTrigger_.Raise();
    ++*running_;
    uploadTask_ = AsyncUtils::RunAsync([self = shared_from_this()] { return self->CheckUploadWorkerLoop(); });
    CountUntilEnded(uploadTask_);

    std::weak_ptr<KTLogManager> weak = weak_from_this();
    pauseHandler_ = [weak](bool paused) {
        if (auto self = weak.lock(); self && paused) self->FlushToFile();
    };
    quitHandler_ = [weak] {
        if (auto self = weak.lock()) self->FlushToFile();
    };
    if (auto ctx = ctx_.lock()) {
        if (auto* observer = ctx->lifecycleObserver()) {
            observer->OnAppPauseEvent += pauseHandler_;
            observer->OnAppQuitEvent += quitHandler_;
        }
    }
}

KTLogManager::~KTLogManager() = default;

void KTLogManager::OnGamePlayerLogin(const std::string& uid, const std::string& platform, const std::string& environment) {
    bool changed;
    {
        std::lock_guard lock(mutex_);
        changed = gamePlayerUID_ != uid;
        gamePlayerUID_ = uid;
        gamePlatform_ = platform;
        gameEnvironment_ = environment;
    }
    if (!IsValidPlayerUID(uid)) Logger().Warn("player id is not decimal digits, its log lines get no folder: " + uid);
    if (changed) loginStatuesChangeTrigger_.Raise();
    PivotraContext::RunOnMainThreadLimited([uid, platform, environment] {
        engine::PlayerPrefs::SetString(PERSIST_KEY_LAST_LOGIN_PLAYER_UID, uid);
        engine::PlayerPrefs::SetString(PERSIST_KEY_LAST_LOGIN_PLATFORM, platform);
        engine::PlayerPrefs::SetString(PERSIST_KEY_LAST_LOGIN_ENV, environment);
    });
}

void KTLogManager::OnGamePlayerLogout() {
    std::lock_guard lock(mutex_);
    gamePlatform_.reset();
    gameEnvironment_.reset();
    gamePlayerUID_.reset();
}

void KTLogManager::StartWorker() {
    if (isWorkerRunning_.exchange(true)) return;
    ++*running_;
    Task<> task = AsyncUtils::RunAsync([self = shared_from_this(), token = cts_.Token()] { return self->WorkerLoop(token); });
    CountUntilEnded(task);
    std::lock_guard lock(mutex_);
    workerTask_ = task;
}

void KTLogManager::CountUntilEnded(const Task<>& task) {
    // A continuation runs once the task's end is visible; a count kept in the coroutine
    // frame went to 0 before it, and a settle then ran frames past a task still ending.
    task.OnCompleted([running = running_] { --*running; });
}

void KTLogManager::StopWorker() {
    if (!isWorkerRunning_.exchange(false)) return;
    CancelWork();
}

void KTLogManager::CancelWork() {
    cts_.Cancel();
    WakeWriter();
    // The upload loop may be waiting for its signal; it sees the cancellation on waking.
    uploadFilesTrigger_.Raise();
}

void KTLogManager::StartReceiving() { logReceiver_->StartReceiving(); }

void KTLogManager::StopReceiveing() { logReceiver_->StopReceiveing(); }

void KTLogManager::FlushToFile() {
    Logger().Debug("Flush");
    // After the lines it covers are queued: the writer reads the count before it takes.
    flushAsked_.fetch_add(1);
    WakeWriter();
}

void KTLogManager::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    StopReceiveing();
    StopWorker();
    CancelWork();
    if (auto ctx = ctx_.lock()) {
        if (auto* observer = ctx->lifecycleObserver()) {
            observer->OnAppPauseEvent -= pauseHandler_;
            observer->OnAppQuitEvent -= quitHandler_;
        }
    }
}

std::optional<std::string> KTLogManager::gamePlayerUID() const { return LockedCopy(mutex_, gamePlayerUID_); }

std::optional<std::string> KTLogManager::gamePlatform() const { return LockedCopy(mutex_, gamePlatform_); }

std::optional<std::string> KTLogManager::gameEnvironment() const { return LockedCopy(mutex_, gameEnvironment_); }

std::optional<std::string> KTLogManager::writingFileName() const { return LockedCopy(mutex_, writingFileName_); }

Task<> KTLogManager::workerTask() const { return LockedCopy(mutex_, workerTask_); }

void KTLogManager::WakeWriter() {
    std::shared_ptr<TaskCompletionSource<>> wake;
    {
        std::lock_guard lock(mutex_);
        wake = writerWake_;
    }
    if (wake) wake->TrySetResult();
}

// ---- background steps ----

namespace {

// The hop to the engine thread that counts the step out only once the hop is queued:
// a settle that sees no step running then finds the hop in the next drain.
struct CountedEngineHop {
    std::shared_ptr<std::atomic<int>> running;
    AsyncUtils::EngineThreadHop hop;

    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        auto count = running;  // this awaiter may be gone once the hop has run
        hop.Suspend(h);
        --*count;
    }
    void await_resume() const { hop.await_resume(); }
};

// A wait that counts the step out only once it is suspended, and back in as it
// resumes: a wait already over (a raised signal, a cancelled delay) leaves the step
// counted all along, where counting it out first showed none running for a moment
// while it went on.
template <class T>
struct CountedWait {
    std::shared_ptr<std::atomic<int>> running;
    Task<T> wait;
    bool suspended = false;  // read on resumption, which the wait orders after the write

    bool await_ready() const noexcept { return wait.await_ready(); }
    template <class P>
    bool await_suspend(std::coroutine_handle<P> h) {
        auto count = running;  // this awaiter may be gone once the wait has ended
        suspended = true;
        if (!wait.await_suspend(h)) {
            suspended = false;
            return false;
        }
        --*count;
        return true;
    }
    T await_resume() {
        if (suspended) ++*running;
        return wait.await_resume();
    }
};

}  // namespace

Task<> KTLogManager::OnEngineThread(std::function<void()> action) {
    std::exception_ptr error;
    try {
        CountedEngineHop hop{running_, {}};  // named: a braced temporary is destroyed twice by GCC 12
        co_await hop;
        if (action) action();
    } catch (...) {
        error = std::current_exception();
    }
    ++*running_;
    co_await AsyncUtils::SwitchToThreadPool();
    if (error) std::rethrow_exception(error);
}

Task<> KTLogManager::Idle(Task<> wait) {
    std::exception_ptr error;
    try {
        CountedWait<void> counted{running_, std::move(wait)};  // named: see OnEngineThread
        co_await counted;
    } catch (...) {
        error = std::current_exception();
    }
    co_await AsyncUtils::SwitchToThreadPool();
    if (error) std::rethrow_exception(error);
}

Task<bool> KTLogManager::Idle(Task<bool> wait) {
    std::exception_ptr error;
    bool value = false;
    try {
        CountedWait<bool> counted{running_, std::move(wait)};
        value = co_await counted;
    } catch (...) {
        error = std::current_exception();
    }
    co_await AsyncUtils::SwitchToThreadPool();
    if (error) std::rethrow_exception(error);
    co_return value;
}

// ---- names, times and scrambling ----

std::string KTLogManager::HourText(std::int64_t timeUtcMs) {
    using namespace std::chrono;
    const sys_time<milliseconds> t{milliseconds(timeUtcMs)};
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const auto hour = duration_cast<hours>(t - day).count();
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02u%02u%02d", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                  static_cast<unsigned>(ymd.day()), static_cast<int>(hour));
    return text;
}

std::int64_t KTLogManager::ToCompareNumber(std::int64_t timeStampMs) {
    const std::string text = HourText(timeStampMs);
    if (text.size() != 10 || !std::all_of(text.begin(), text.end(), IsDigit)) return 0;
    return std::stoll(text);
}

bool KTLogManager::IsLogInHourTime(std::int64_t timeUtcMs, std::string_view timeSpan) {
    return HourText(timeUtcMs) == timeSpan;
}

std::string KTLogManager::LogFileName(std::string_view hour, int index) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", index);
    return std::string(hour) + "_" + digits + ".kx";
}

bool KTLogManager::ParseLoggerFileName(const fs::path& file, std::int64_t& time, std::int32_t& index) {
    time = 0;
    index = 0;
    const std::string stem = file.stem().string();
    for (std::size_t i = 0; i + 12 <= stem.size(); ++i) {
        if (!std::all_of(stem.begin() + i, stem.begin() + i + 10, IsDigit) || stem[i + 10] != '_' || !IsDigit(stem[i + 11]))
            continue;
        std::size_t end = i + 11;
        while (end < stem.size() && IsDigit(stem[end])) ++end;
        time = std::stoll(stem.substr(i, 10));
        std::int64_t value = 0;
        for (std::size_t k = i + 11; k < end && value <= INT32_MAX; ++k) value = value * 10 + (stem[k] - '0');
        index = value <= INT32_MAX ? static_cast<std::int32_t>(value) : 0;
        return true;
    }
    return false;
}

void KTLogManager::EncryptText(std::span<std::uint8_t> buffer, std::span<const std::uint8_t> key, std::int64_t curPos) {
    if (key.empty()) return;
    const std::size_t k = key.size();
    std::size_t at = static_cast<std::size_t>(curPos % static_cast<std::int64_t>(k));
    std::uint8_t* b = buffer.data();
    std::size_t left = buffer.size();
    // Up to the key's end, then whole turns of the key: plain loops the compiler widens.
    while (left > 0) {
        const std::size_t n = std::min(left, k - at);
        const std::uint8_t* kb = key.data() + at;
        for (std::size_t i = 0; i < n; ++i) b[i] ^= kb[i];
        b += n;
        left -= n;
        at = 0;
    }
}

bool KTLogManager::IsValidPlayerUID(std::string_view uid) {
    return !uid.empty() && uid.size() <= 64 && std::all_of(uid.begin(), uid.end(), IsDigit);
}

// ---- folders ----

fs::path KTLogManager::GetOrCreateDirectory(const fs::path& dirPath) {
    if (!fs::is_directory(dirPath)) {
        Logger().Info([&] { return "Create directory " + fs::absolute(dirPath).string(); });
        fs::create_directories(dirPath);
    }
    return dirPath;
}

void KTLogManager::MoveAllNoOwnerLogFilesToDirectory(const fs::path& logDir, const fs::path& uidDir) {
    for (const fs::path& file : LogFilesIn(logDir)) {
        fs::path target = uidDir / file.filename();
        Logger().Event("Move log file: " + fs::absolute(file).string() + " -> " + target.string());
        fs::rename(file, target);
    }
}

// ---- the writer ----

std::optional<std::string> KTLogManager::OwnerCandidate() const {
    auto uid = gamePlayerUID();
    if (uid && IsValidPlayerUID(*uid)) return uid;
    return std::nullopt;
}

Task<std::optional<std::string>> KTLogManager::EvalOwnerPlayerUID() {
    if (auto uid = OwnerCandidate()) co_return uid;
    Logger().Info("player not logged in.");
    std::string last;
    co_await OnEngineThread([&] { last = engine::PlayerPrefs::GetString(PERSIST_KEY_LAST_LOGIN_PLAYER_UID); });
    if (!IsValidPlayerUID(last)) co_return std::nullopt;
    Logger().Info("use last login player uid -> " + last);
    co_return last;
}

void KTLogManager::GenerateNextFileName(std::string& hour, int& index) {
    hour = HourText(KTTimeUtils::CurrentUnixMs());
    if (engine::PlayerPrefs::GetString(PERSIST_KEY_LOG_TIME_SPAN) == hour) {
        index = engine::PlayerPrefs::GetInt(PERSIST_KEY_LOG_TIME_SPAN_INDEX, 0) + 1;
    } else {
        engine::PlayerPrefs::SetString(PERSIST_KEY_LOG_TIME_SPAN, hour);
        index = 1;
    }
    engine::PlayerPrefs::SetInt(PERSIST_KEY_LOG_TIME_SPAN_INDEX, index);
}

Task<> KTLogManager::WorkerLoop(CancellationToken token) {
    auto self = shared_from_this();
    Logger().Event("worker start");
    Writer w;
    try {
        w.logDir = KTLoggerConfig::LOG_STORAGE_DIR();
        std::exception_ptr setUpError;
        try {
            GetOrCreateDirectory(w.logDir);
            co_await DeleteExpiredAndEmptyLogFilesAsync(w.logDir);
            w.owner = co_await EvalOwnerPlayerUID();
            if (w.owner) MoveAllNoOwnerLogFilesToDirectory(w.logDir, GetOrCreateDirectory(w.logDir / *w.owner));
        } catch (const fs::filesystem_error& e) {
            // The files can still be written; the next file's folder is made anew.
            Logger().Warn("log folder set-up failed", e);
        }
        const std::string key = KTLoggerConfig::LOG_FILE_KEY();
        w.key.assign(key.begin(), key.end());

        while (isWorkerRunning_ && !token.IsCancellationRequested()) {
            std::string hour;
            int index = 0;
            co_await OnEngineThread([&] { GenerateNextFileName(hour, index); });
            if (IsBlank(hour) || index > MAX_FILES_PER_HOUR) {
                co_await Idle(TaskDelay::Delay(FILE_LIMIT_RETRY_MS, token));
                continue;
            }
            if (auto uid = OwnerCandidate(); uid && uid != w.owner) w.owner = uid;

            std::exception_ptr fileError;
            try {
                co_await WriteOneFile(w, std::move(hour), index, token);
            } catch (const OperationCanceledException&) {
                throw;
            } catch (const std::exception&) {
                fileError = std::current_exception();
            }
            if (fileError) {
                w.file.reset();
                try {
                    std::rethrow_exception(fileError);
                } catch (const std::exception& e) {
                    Logger().Error("log file failed, going on with the next file: " + w.path.string(), e);
                }
                co_await Idle(TaskDelay::Delay(1000, token));
                continue;
            }
            // Stopped: the file is closed, and the end needs no frame, which a quitting
            // engine no longer runs.
            if (!isWorkerRunning_ || token.IsCancellationRequested()) break;
            co_await NextFrame();
        }
    } catch (const OperationCanceledException&) {
        Logger().Info("Task cancelled");
    }
    w.file.reset();
    Logger().Event("worker end");
}

Task<> KTLogManager::WriteOneFile(Writer& w, std::string hour, int index, CancellationToken token) {
    const std::string name = LogFileName(hour, index);
    {
        std::lock_guard lock(mutex_);
        writingFileName_ = name;
    }
    w.path = GetOrCreateDirectory(w.owner ? w.logDir / *w.owner : w.logDir) / name;
    Logger().Event("Start writing to " + w.path.string());
    w.moveMark = false;
    w.hour = std::move(hour);
    w.checkedHour = std::numeric_limits<std::int64_t>::min();
    w.length = 0;
    // "wb": a name reused after the preferences were lost must not keep an old tail.
    w.file.reset(std::fopen(w.path.c_str(), "wb"));
    if (!w.file) ThrowFileError("cannot open the log file", w.path);

    IKTLogReceiver& receiver = *logReceiver_;
    for (;;) {
        // Check: write when enough waits, the file would fill, a flush was asked or the
        // writer is stopping.
        bool outOfHour = false;
        // Read before taking, so every line queued before these requests is taken below.
        const std::uint64_t asked = flushAsked_.load();
        const bool flushAsked = asked != flushServed_;
        if (receiver.receivedMessageCount() >= FLUSH_ENTRY_COUNT ||
            w.length + receiver.receivedMessageSize() >= MAX_FILE_SIZE || flushAsked || token.IsCancellationRequested()) {
            Logger().Debug("flushing");
            // What arrives while a batch is written is taken too, as one entry at a time would.
            while (receiver.DequeueAll(w.batch)) {
                for (const KTLogBatch::Record& record : w.batch.records)
                    if (!w.InHour(record.logTimeUtcMs)) outOfHour = true;
                WriteLogMessages(w);
            }
            // The buffers trade places at each hand-over, so both keep the size of the
            // largest burst (the start-up's); past a quiet writer's needs, this one goes
            // and the receiver gets it back small at the next hand-over.
            if (w.batch.text.capacity() > KTLogBatch::kKeptBytes) w.batch = {};
            if (std::fflush(w.file.get()) != 0) ThrowFileError("cannot write the log file", w.path);
            flushServed_ = asked;
        }

        // Decide.
        if (outOfHour) {
            Logger().Event("stop writing due to out of time span");
            break;
        }
        if (w.length >= MAX_FILE_SIZE) {
            Logger().Event("stop writing due to out of file size limit");
            break;
        }
        if (token.IsCancellationRequested()) {
            Logger().Event("stop writing due to cancel requested");
            break;
        }
        co_await WaitForWriterWake(token);
        if (loginStatuesChangeTrigger_.IsRaised()) {
            loginStatuesChangeTrigger_.Rearm();
            auto uid = OwnerCandidate();
            if (uid && uid != w.owner) {
                if (!w.owner) w.moveMark = true;
                w.owner = uid;
                Logger().Event("stop writing due to login user change");
                break;
            }
        } else if (forceWriteToNewFileTrigger_.IsRaised()) {
            forceWriteToNewFileTrigger_.Rearm();
            Logger().Event("stop writing due to force writing new file requested");
            break;
        }
    }
    CloseFile(w);
}

void KTLogManager::CloseFile(Writer& w) {
    File file = std::move(w.file);
    const bool closed = std::fclose(file.release()) == 0;
    if (!closed) ThrowFileError("cannot write the log file", w.path);
    Logger().Info("writing done. " + w.path.string());
    if (w.moveMark && w.owner) {
        fs::path target = GetOrCreateDirectory(w.logDir / *w.owner) / w.path.filename();
        Logger().Event("Move writing file " + w.path.string() + " -> " + target.string());
        fs::rename(w.path, target);
        w.path = target;
    }
    std::error_code ec;
    if (fs::exists(w.path, ec) && fs::file_size(w.path, ec) == 0 && !ec) fs::remove(w.path, ec);
}

Task<> KTLogManager::WaitForWriterWake(CancellationToken token) {
    auto wake = std::make_shared<TaskCompletionSource<>>();
    {
        std::lock_guard lock(mutex_);
        writerWake_ = wake;
    }
    // Stored before the test: a raise from now on completes it.
    if (!loginStatuesChangeTrigger_.IsRaised() && flushAsked_.load() == flushServed_ &&
        !forceWriteToNewFileTrigger_.IsRaised() && !token.IsCancellationRequested()) {
        TaskDelay::Delay(1000, token).OnCompleted([wake] { wake->TrySetResult(); });
        co_await Idle(wake->GetTask());
    }
    std::lock_guard lock(mutex_);
    writerWake_.reset();
}

void KTLogManager::WriteLogMessages(Writer& w) {
    // Scrambling depends on the file offset only, so the batch's texts, back to back,
    // scramble in place to the bytes each entry written alone would give.
    std::string& text = w.batch.text;
    const std::size_t n = text.size();
    EncryptText(std::span(reinterpret_cast<std::uint8_t*>(text.data()), n), w.key, w.length);
    if (std::fwrite(text.data(), 1, n, w.file.get()) != n) ThrowFileError("cannot write the log file", w.path);
    w.length += static_cast<std::int64_t>(n);
}

// ---- clean-up ----

Task<> KTLogManager::DeleteExpiredAndEmptyLogFilesAsync(fs::path logDir) {
    const std::int64_t keepAfter = ToCompareNumber(KTTimeUtils::CurrentUnixMs() - KEEP_MS);
    for (const fs::path& folder : SubFolders(logDir)) {
        for (const fs::path& file : LogFilesIn(folder)) {
            DeleteIfExpiredOrEmpty(file, keepAfter);
            co_await NextFrame();
        }
    }
    for (const fs::path& file : LogFilesIn(logDir)) {
        DeleteIfExpiredOrEmpty(file, keepAfter);
        co_await NextFrame();
    }
}

void KTLogManager::DeleteIfExpiredOrEmpty(const fs::path& file, std::int64_t keepAfterTimeNumValue) {
    if (fs::file_size(file) == 0) {
        DeleteLogFileForReason(file, "empty");
        return;
    }
    std::int64_t time;
    std::int32_t index;
    if (ParseLoggerFileName(file, time, index) && time < keepAfterTimeNumValue) DeleteLogFileForReason(file, "expired");
}

void KTLogManager::DeleteLogFileForReason(const fs::path& file, std::string_view reason) {
    Logger().Event("Delete " + std::string(reason) + " log file -> " + fs::absolute(file).string());
    fs::remove(file);
    PivotraContext::RunOnMainThreadLimited([key = std::string(PERSIST_KEY_LOG_UPLOAD_FAILED_COUNT_) +
                                                  file.filename().string()] { engine::PlayerPrefs::DeleteKey(key); });
}

}  // namespace pivotra
