/*
 * Collects log lines in two in-memory lists that swap roles and moves them in batches to a
 * rotating file, which can be uploaded on request. Lines arrive through Add, the console listener
 * or the facade's sink and meet in AddTo; a full list, a pause or a quit starts SaveToLocalFile on
 * the pool. The shared State is held by the component, the sink and the running tasks alike, so
 * work under way outlives the component. OnAwake must run before the other instance methods, since
 * it creates that State, and Start sets the file path.
 */
#include "core/GameDebugInfoCollector.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <coroutine>
#include <cstdint>
#include <ctime>
#include <fstream>
#include <mutex>
#include <span>
#include <stdexcept>
#include <utility>

#include "core/ISessionState.h"
#include "core/Services.h"
#include "core/FileCompression.h"
#include "core/FileEx.h"
#include "core/KTDebug.h"
#include "core/LZFCompression.h"
#include "core/Listen.h"
#include "core/UserData.h"
#include "core/Utils.Time.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/Object.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/TaskDelay.h"

namespace game {

namespace fs = std::filesystem;
using Status = GameDebugInfoCollector::CosUploadStatus;

// Tasks and the sink hold this through shared_ptr rather than through the component, whose
// destruction therefore does not pull the lists, flags or callback from under a pool thread.
struct GameDebugInfoCollector::State {
    // A kept line; an error's stack trace follows its text, named only when the line is
    // written or read (off the engine thread, after the frame that logged it).
    struct Line {
        std::string text;
        engine::StackTrace trace;
    };
    mutable std::mutex listMutex;
    std::vector<std::vector<Line>> doubleList;  // made at creation
    int currentInfoListIndex = 0;
    std::string logDir, logFile;

    std::mutex taskMutex;  // starting a write or an upload
    // Both flags are tested and set under taskMutex, so a write and an upload cannot both find the
    // way free; they are atomic because they are cleared and queried without that mutex.
    std::atomic<bool> flushRunning{false}, uploadRunning{false};
    // Set on the engine thread before an upload starts, read by it.
    CosParam cosParam;
    std::function<void(bool)> uploadCallback;
};

namespace {

using State = GameDebugInfoCollector::State;

pivotra::IKTLogger& Logger() {
    static pivotra::IKTLogger& logger =
        pivotra::LastingLogger(pivotra::KTLogger::GetLogger("GameDebugInfoCollector"));
    return logger;
}

// The live collector's lines, for the facade's sink, which any thread calls.
std::mutex g_liveMutex;
std::shared_ptr<State> g_live;
ISLAND_PROCESS_STATE("GameDebugInfoCollector.live", [] {
    std::lock_guard lock(g_liveMutex);
    g_live.reset();
});

// Writes and upload steps on pool threads, for settle probes.
std::atomic<int> g_backgroundWork{0};

// Queues the resumption for the engine thread, then stops counting as background work:
// a settle that waits for none lets the frame run whose queue drain resumes it. The
// frame is not touched after the post, so resuming before the count drops is harmless.
struct ReturnToEngineThread {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) {
        pivotra::detail::PostToEngineThread([h] { h.resume(); }, [h] { h.resume(); });
        --g_backgroundWork;
    }
    void await_resume() const noexcept {}
};

std::string UtcNow(std::string_view pattern) {
    const std::time_t now = static_cast<std::time_t>(engine::Clock::Current().UtcNowMicros() / 1'000'000);
    // The pattern is first wrapped into a replacement field, "%Y%m%d" becoming "{:%Y%m%d}", and
    // that built string needs fmt::runtime because it is not known at compile time.
    return fmt::format(fmt::runtime(fmt::format("{{:{}}}", pattern)), fmt::gmtime(now));
}

void SaveToLocalFile(State& s);

void StartFlush(const std::shared_ptr<State>& s) {
    {
        std::lock_guard lock(s->taskMutex);
        // A request during a write or an upload is dropped, not queued. The lines stay in their
        // list, and the next one added to a list of 49 or more asks again.
        if (s->flushRunning || s->uploadRunning) return;
        s->flushRunning = true;
    }
    // Counted before the task is queued, so a probe does not read zero between the queueing and
    // the start of the work.
    ++g_backgroundWork;
    pivotra::AsyncUtils::RunAsync([s] {
        SaveToLocalFile(*s);
        --g_backgroundWork;
    });
}

std::vector<std::string> Texts(const std::vector<State::Line>& lines) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    // Asking the trace for its text is left to this point, so callers work on copies and do not
    // hold listMutex during it.
    for (const State::Line& line : lines) texts.push_back(line.text + line.trace.text());
    return texts;
}

void AddTo(const std::shared_ptr<State>& s, std::string_view info, const engine::StackTrace& trace = {}) {
    if (info.empty()) return;
    bool invalid = false, full = false;
    {
        std::lock_guard lock(s->listMutex);
        if (s->doubleList.empty()) {
            invalid = true;
        } else {
            auto& list = s->doubleList[s->currentInfoListIndex];
            // A list that already holds 1000 lines drops new ones, which bounds memory while a
            // long upload keeps flushes from starting.
            if (list.size() > GameDebugInfoCollector::MaxCacheInfoNum - 1) return;
            list.push_back({fmt::format("[{}] {}", Utils::GetNowStrWithMS(false), info), trace});
            full = list.size() > GameDebugInfoCollector::CacheInfoNum - 1;
        }
    }
    if (invalid) Logger().Error(fmt::format("invalid cache index:{}", s->currentInfoListIndex));
    // Started after listMutex is released, because SaveToLocalFile takes that mutex as well.
    if (full) StartFlush(s);
}

void Sink(std::string_view text) {
    std::shared_ptr<State> live;
    {
        std::lock_guard lock(g_liveMutex);
        // The copied pointer keeps the State alive through AddTo even if the collector is
        // destroyed meanwhile, and g_liveMutex is not held while the line is added.
        live = g_live;
    }
    if (live) AddTo(live, text);
}

void AppendRecord(const std::string& logFile, const std::vector<State::Line>& lines) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += '\n';
        text += lines[i].text;
        text += lines[i].trace.text();
    }
    // The batch is compressed as one block, so a reader needs the length prefix to find where the
    // next record begins.
    const auto packed = LZFCompression::CompressBytes(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    const auto n = static_cast<std::uint32_t>(static_cast<std::int32_t>(packed.size()));
    // Bytes are split by shifts, so the order does not depend on the machine: a length of 300
    // (0x12C) is written as 2C 01 00 00.
    const char length[4] = {static_cast<char>(n & 0xFF), static_cast<char>((n >> 8) & 0xFF),
                            static_cast<char>((n >> 16) & 0xFF), static_cast<char>((n >> 24) & 0xFF)};
    // Append mode creates the file when rotation has moved the former one away, but it does not
    // create a missing directory; Start does that.
    std::ofstream out(logFile, std::ios::binary | std::ios::app);
    if (!out) throw std::runtime_error("cannot open " + logFile);
    out.write(length, 4);
    out.write(reinterpret_cast<const char*>(packed.data()), static_cast<std::streamsize>(packed.size()));
    out.close();
    // Tested after close, since buffered bytes may reach the disk only then and a full disk would
    // show up no earlier.
    if (!out) throw std::runtime_error("cannot write " + logFile);
}

void SaveToLocalFile(State& s) {
    std::vector<State::Line> batch;
    bool wrote = false;
    {
        std::lock_guard lock(s.listMutex);
        // With nothing collected the lists do not swap, and neither an empty record is written nor
        // the file size checked.
        if (!s.doubleList.empty() && !s.doubleList[s.currentInfoListIndex].empty()) {
            const int flushIndex = s.currentInfoListIndex;
            // With two lists the index goes 0, 1, 0. New lines go to the other list as soon as the
            // lock is released, so adding does not wait for compression or the disk.
            s.currentInfoListIndex = (s.currentInfoListIndex + 1) % GameDebugInfoCollector::InfoListNum;
            // Leaves an empty list in the slot, so collecting starts afresh when the index comes
            // round to it again.
            batch = std::exchange(s.doubleList[flushIndex], {});
            wrote = true;
        }
    }
    if (wrote) {
        try {
            AppendRecord(s.logFile, batch);
        } catch (const std::exception& e) {
            // The batch has already left the lists and is not put back, so a failed write costs
            // its lines but does not stop later flushes.
            Logger().Error("SaveToLogFile exception:", e);
        }
        // Rotating after the append keeps a record whole in one file; the file may therefore pass
        // MaxFileSize by part of its last record.
        GameDebugInfoCollector::RotateLogFile(s.logFile);
    }
    // Cleared last, after a failed write too: until then no other flush or upload starts, so an
    // upload does not meet a file being appended or renamed.
    s.flushRunning = false;
}

// Runs on the engine thread but for the file work of each step, which goes to the pool
// and comes back before waiting, so names, waits and time-outs follow the engine clock.
pivotra::Task<> UploadRoutine(std::shared_ptr<State> s, std::vector<std::string> files, std::string uploadDir) {
    // Shared with the answer callbacks, which may run after their time-out or even after this
    // routine has ended.
    auto anySuccess = std::make_shared<std::atomic<bool>>(false);
    bool finished = false;
    try {
        for (std::size_t i = 0; i < files.size(); ++i) {
            // The time has a resolution of one second, so the file's position is added: the first
            // file ends in "_1.log", the second in "_2.log".
            const std::string destination = fmt::format("{}/{}_{}.log", uploadDir, UtcNow("%Y%m%d_%H%M%S"), i + 1);
            const std::string compressed = files[i] + ".compress";
            // A late answer after the time-out finds the status decided and changes nothing.
            auto status = std::make_shared<std::atomic<Status>>(Status::None);
            ++g_backgroundWork;
            co_await pivotra::AsyncUtils::SwitchToThreadPool();
            try {
                FileCompression::Compress(files[i], compressed);
                COSUploadAssetBundle::UploadFile(compressed, destination, s->cosParam, [status, anySuccess](bool ok) {
                    Status expected = Status::None;
                    // Only the first decision counts. A success that arrives after the time-out
                    // has stored Fail loses the exchange and leaves anySuccess untouched.
                    if (status->compare_exchange_strong(expected, ok ? Status::Success : Status::Fail) && ok)
                        anySuccess->store(true);
                });
            } catch (...) {
                // A failed step does not reach ReturnToEngineThread, which otherwise lowers the
                // count, so it is lowered here before the exception goes on.
                --g_backgroundWork;
                throw;
            }
            co_await ReturnToEngineThread{};
            // Named before the co_await: GCC 12 destroys a lambda temporary inside it twice.
            std::function<bool()> isAnswered = [status] { return status->load() != Status::None; };
            const pivotra::Task<bool> wait =
                GameDebugInfoCollector::WaitUntil(std::move(isAnswered), GameDebugInfoCollector::UploadTimeoutSeconds);
            if (!co_await wait) {
                Status expected = Status::None;
                status->compare_exchange_strong(expected, Status::Fail);
                Logger().Error(fmt::format("upload of {} got no answer in {} s", destination,
                                           GameDebugInfoCollector::UploadTimeoutSeconds));
            }
            FileEx::DeleteSafe(compressed);
            // One second of engine time between files, also after the last one, so the callback
            // comes at least that long after the last answer.
            co_await pivotra::TaskDelay::Delay(1000);
        }
        finished = true;
    } catch (const std::exception& e) {
        Logger().Error("UploadLogFile exception:", e);
    }
    // An exception from the pool step arrives here still on a pool thread. The switch stands after
    // the handler because C++ allows no co_await inside a catch block.
    if (!pivotra::AsyncUtils::IsInEngineThread()) co_await pivotra::AsyncUtils::SwitchToEngineThread();
    s->uploadRunning = false;
    // The flag is cleared and the callback taken out before it is called, so the callback may
    // itself start a new upload without its own successor being overwritten.
    auto callback = std::exchange(s->uploadCallback, {});
    // True when at least one file was accepted, not necessarily all; a routine cut short by an
    // exception makes no call.
    if (finished && callback) callback(anySuccess->load());
}

}  // namespace


std::size_t GameDebugInfoCollector::BackgroundWorkInFlight() {
    // Clamped at zero because a negative int would turn into a huge size_t.
    return static_cast<std::size_t>(std::max(0, g_backgroundWork.load()));
}

std::optional<std::vector<std::string>> GameDebugInfoCollector::CacheList() const {
    int index;
    std::vector<State::Line> lines;
    bool found = false;
    {
        std::lock_guard lock(_state->listMutex);
        index = _state->currentInfoListIndex;
        found = index >= 0 && index < static_cast<int>(_state->doubleList.size());
        if (found) lines = _state->doubleList[index];
    }
    if (found) return Texts(lines);  // named outside the lock
    Logger().Error(fmt::format("invalid cache index:{}", index));
    return std::nullopt;
}

std::optional<std::vector<std::string>> GameDebugInfoCollector::FlushList() const {
    int index;
    std::vector<State::Line> lines;
    bool found = false;
    {
        std::lock_guard lock(_state->listMutex);
        // The list that is not collecting: index 0 gives 1, and index 1 gives 0.
        index = (_state->currentInfoListIndex + 1) % InfoListNum;
        found = index < static_cast<int>(_state->doubleList.size());
        if (found) lines = _state->doubleList[index];
    }
    if (found) return Texts(lines);
    Logger().Error(fmt::format("invalid flush index:{}", index));
    return std::nullopt;
}

void GameDebugInfoCollector::Add(std::string_view info) { AddTo(_state, info); }

void GameDebugInfoCollector::FlushCacheLogInfo() { StartFlush(_state); }

bool GameDebugInfoCollector::IsFlushTaskIsRunning() const { return _state->flushRunning; }

bool GameDebugInfoCollector::IsUploadTaskIsRunning() const { return _state->uploadRunning; }

std::vector<std::string> GameDebugInfoCollector::GetLogFileList() const {
    // The current file is listed without a check, the rotated ".1" and ".2" only when they exist,
    // so the order is newest first.
    std::vector<std::string> files{_state->logFile};
    for (int i = 1; i < MaxLogFileNum; ++i) {
        std::string older = _state->logFile + "." + std::to_string(i);
        std::error_code ec;
        if (fs::exists(older, ec)) files.push_back(std::move(older));
    }
    return files;
}

std::string GameDebugInfoCollector::GetUploadDir() const {
    const auto user = Services::Get<ISessionState>().userData();
    // Without a signed-in user the directory starts with 0.
    return fmt::format("{}/{}", user ? user->uid : 0, UtcNow("%Y%m%d"));
}

void GameDebugInfoCollector::UploadLogFile(CosParam cosParam, std::function<void(bool)> callback) {
    {
        std::lock_guard lock(_state->taskMutex);
        // A refused request neither keeps nor calls its callback.
        if (_state->flushRunning || _state->uploadRunning) return;
        _state->uploadRunning = true;
    }
    // Written only after uploadRunning is claimed, so no earlier upload is still using these
    // fields.
    _state->cosParam = std::move(cosParam);
    _state->uploadCallback = std::move(callback);
    UploadRoutine(_state, GetLogFileList(), GetUploadDir());
}

pivotra::Task<bool> GameDebugInfoCollector::WaitUntil(std::function<bool()> predicate,
                                                      std::optional<double> limitSeconds) {
    const double start = engine::Clock::Current().MonotonicSeconds();
    // The predicate is tested before the time, so a condition that becomes true just as the limit
    // is reached still ends with true.
    while (!predicate()) {
        if (limitSeconds && engine::Clock::Current().MonotonicSeconds() - start >= *limitSeconds) co_return false;
        co_await pivotra::TaskDelay::Delay(10);
    }
    co_return true;
}

void GameDebugInfoCollector::RotateLogFile(const fs::path& logFile) {
    try {
        std::error_code ec;
        if (!fs::exists(logFile, ec) || static_cast<float>(fs::file_size(logFile)) < MaxFileSize) return;
        // The older file moves first: ".1" goes to ".2", then the log to ".1". The other way
        // round, the log would replace ".1" before that was kept. A former ".2" is deleted, which
        // holds the set at three files.
        for (int i = 1; i >= 0; --i) {
            fs::path source = logFile;
            if (i == 1) source += ".1";
            fs::path target = logFile;
            target += "." + std::to_string(i + 1);
            if (!fs::exists(source)) continue;
            if (fs::exists(target)) fs::remove(target);
            fs::rename(source, target);
        }
    } catch (const std::exception& e) {
        Logger().Error("RotateLogFile exception:", e);
    }
}

const std::string& GameDebugInfoCollector::logFile() const { return _state->logFile; }

void GameDebugInfoCollector::OnAwake() {
    _state = std::make_shared<State>();
    // The line lists exist from creation: the managers made beside the collector log before
    // its first frame, and those lines are the start of the session's record.
    _state->doubleList.assign(InfoListNum, {});
    _registered = true;
    {
        std::lock_guard lock(g_liveMutex);
        // Published before the sink is installed, so the first line from the facade already finds
        // a State.
        g_live = _state;
    }
    KTDebug::SetCollector(&Sink);
}

void GameDebugInfoCollector::Start() {
    // False on an instance whose OnAwake did not run; it has no State to work on.
    if (!_registered) return;
    FileCompression::Init();
    const fs::path dir = fs::path(engine::Application::persistentDataPath()) / LogFileFloder;
    {
        std::lock_guard lock(_state->listMutex);
        // Only empty lists are made anew, since assigning over existing ones would lose the lines
        // logged before the first frame.
        if (_state->doubleList.empty()) _state->doubleList.assign(InfoListNum, {});
        _state->logDir = dir.string();
        _state->logFile = (dir / LogFileName).string();
    }
    FileEx::EnsureDirectoryExist(dir);
    Listen(engine::Console::messageReceived, {this, &GameDebugInfoCollector::OnLogMessageReceived}, this);
}

void GameDebugInfoCollector::OnDestroyed() {
    if (!_registered) return;
    // The sink is withdrawn first; a call already inside it either holds its own pointer or finds
    // none and drops the line.
    KTDebug::SetCollector(nullptr);
    std::lock_guard lock(g_liveMutex);
    g_live.reset();
}

void GameDebugInfoCollector::OnApplicationPause(bool paused) {
    // The system may end a paused app without further notice, so a partly filled list is written
    // now. Resuming needs no action.
    if (paused && _registered) FlushCacheLogInfo();
}

void GameDebugInfoCollector::OnApplicationQuit() {
    if (_registered) FlushCacheLogInfo();
}

void GameDebugInfoCollector::OnLogMessageReceived(std::string_view message, const engine::StackTrace& stackTrace,
                                                  engine::LogType type) {
    // Errors and exceptions are kept; their frames are named when the line is written.
    if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
    // The line break at the end puts the stack trace, appended when the line is written, on a line
    // of its own.
    AddTo(_state, fmt::format("{} {}\n", engine::ToString(type), message), stackTrace);
}

}  // namespace game
