/*
 * Splits a headless client's output between the terminal and a size-limited log file. While a
 * TerminalLog lives, engine console messages go through the callback it installs: each is offered
 * to the file in full, then filtered by level for stderr. PrintToTerminal writes to stdout and
 * copies its line into the same file, which it finds through the open slot. The slot and the file
 * state have a mutex each, and the two are never held together.
 */
#include "apps/island-client/Terminal.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>

#include "engine/ConsoleOutput.h"

namespace island {

// A TerminalLog's file. The console's writer (any thread) holds it; PrintToTerminal
// finds it through the open slot while its log lives.
struct TerminalLogFile {
    std::mutex mutex;
    // Guarded by mutex.
    std::FILE* file = nullptr;
    std::filesystem::path path;
    TerminalLog::Limits limits;
    std::size_t written = 0;
};

namespace {

std::mutex g_openMutex;
// The open log's file, guarded by g_openMutex; set and emptied by its TerminalLog.
std::shared_ptr<TerminalLogFile>& OpenFile() {
    // A function-local static is built on first use, so it doesn't depend on the initialization
    // order of other globals.
    static std::shared_ptr<TerminalLogFile> open;
    return open;
}

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            // A signal can interrupt the write before any byte is out, so it is tried again; any
            // other error drops the rest.
            if (errno == EINTR) continue;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Moves the full file aside and begins a new one; with its mutex held.
void Rotate(TerminalLogFile& log) {
    std::fclose(log.file);
    log.file = nullptr;
    std::filesystem::path aside = log.path;
    aside += ".1";
    std::error_code ec;
    std::filesystem::rename(log.path, aside, ec);
    log.file = std::fopen(log.path.c_str(), "w");
    log.written = 0;
}

void WriteFile(TerminalLogFile& log, std::string_view text) {
    std::lock_guard lock(log.mutex);
    // Null when the file could not be opened or its TerminalLog has ended; the message is then
    // dropped.
    if (!log.file) return;
    // Declared outside the branch because text views it until the write below.
    std::string cut;
    if (text.size() > log.limits.maxMessage) {
        // With maxMessage 4 and "abc€" (6 bytes), byte 4 is inside the euro sign, so keep falls to
        // 3 and the note says 3 more bytes.
        std::size_t keep = log.limits.maxMessage;
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // whole characters
        cut = std::string(text.substr(0, keep)) + "... [" + std::to_string(text.size() - keep) +
              " more bytes left out]\n";
        text = cut;
    }
    // An empty file is never rotated, so a message larger than maxFile is still written whole.
    // With maxFile 100 and 90 written, a 20-byte message goes to a new file.
    if (log.written > 0 && log.written + text.size() > log.limits.maxFile) Rotate(log);
    if (!log.file) return;
    std::fwrite(text.data(), 1, text.size(), log.file);
    log.written += text.size();
    // Flushed per message: the file is what is left to read after a crash.
    std::fflush(log.file);
}

}  // namespace

std::optional<LogLevel> ParseLogLevel(std::string_view name) {
    if (name == "error") return LogLevel::Error;
    if (name == "warning") return LogLevel::Warning;
    if (name == "debug") return LogLevel::Debug;
    return std::nullopt;
}

std::string_view TerminalText(LogLevel level, engine::LogType type, std::string_view text) {
    if (level == LogLevel::Debug) return text;
    // Plain logs reach the terminal at Debug only, warnings from Warning up, and the remaining
    // types at every level.
    const bool shown = type == engine::LogType::Warning ? level >= LogLevel::Warning : type != engine::LogType::Log;
    if (!shown) return {};
    // The first line with its break: a request's body or a stack trace stays in the file.
    const std::size_t end = text.find('\n');
    return end == std::string_view::npos ? text : text.substr(0, end + 1);
}

void PrintToTerminal(std::string_view line) {
    std::string text(line);
    if (text.empty() || text.back() != '\n') text += '\n';
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
    // The copied pointer keeps the struct alive after the slot's lock is released, even if the log
    // ends meanwhile.
    std::shared_ptr<TerminalLogFile> open;
    {
        std::lock_guard lock(g_openMutex);
        open = OpenFile();
    }
    if (open) WriteFile(*open, text);
}

TerminalLog::TerminalLog(const std::filesystem::path& file, LogLevel level, Limits limits)
    : file_(std::make_shared<TerminalLogFile>()) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path previous = file;
        previous += ".previous";
        std::filesystem::rename(file, previous, ec);
    }
    std::FILE* opened = std::fopen(file.c_str(), "w");
    if (!opened) error_ = "cannot write " + file.string();
    {
        std::lock_guard lock(file_->mutex);
        file_->file = opened;
        file_->path = file;
        file_->limits = limits;
    }
    {
        std::lock_guard lock(g_openMutex);
        OpenFile() = file_;
    }
    // Shared, since an atomic can't be copied and the callback holding it must be copyable.
    auto warnings = std::make_shared<std::atomic<std::size_t>>(0);
    const std::string more = "island-client: further warnings are in " + file.string() + " only\n";
    engine::SetConsoleOutput([log = file_, level, limits, warnings, more](engine::LogType type, std::string_view text) {
        WriteFile(*log, text);
        const std::string_view shown = TerminalText(level, type, text);
        if (shown.empty()) return;
        if (level != LogLevel::Debug && type == engine::LogType::Warning) {
            const std::size_t n = warnings->fetch_add(1);
            // With maxWarnings 3, counts 0 to 2 are shown and 3 prints the notice; fetch_add gives
            // that count to one thread only.
            if (n == limits.maxWarnings) WriteAll(STDERR_FILENO, more);
            if (n >= limits.maxWarnings) return;
        }
        WriteAll(STDERR_FILENO, shown);
    });
}

TerminalLog::~TerminalLog() {
    // Detached first; a callback still running owns a share of the file struct and finds a null
    // file once it is closed.
    engine::SetConsoleOutput({});
    {
        std::lock_guard lock(g_openMutex);
        // Emptied only if it is still this log's, so a log opened later keeps its place.
        if (OpenFile() == file_) OpenFile() = nullptr;
    }
    std::lock_guard lock(file_->mutex);
    if (file_->file) std::fclose(file_->file);
    file_->file = nullptr;
}

}  // namespace island
