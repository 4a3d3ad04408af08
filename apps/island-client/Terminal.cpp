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

namespace {

std::mutex g_fileMutex;
// Guarded by g_fileMutex.
std::FILE* g_file = nullptr;
std::filesystem::path g_path;
TerminalLog::Limits g_limits;
std::size_t g_written = 0;

void WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Moves the full file aside and begins a new one; with g_fileMutex held.
void Rotate() {
    std::fclose(g_file);
    g_file = nullptr;
    std::filesystem::path aside = g_path;
    aside += ".1";
    std::error_code ec;
    std::filesystem::rename(g_path, aside, ec);
    g_file = std::fopen(g_path.c_str(), "w");
    g_written = 0;
}

void WriteFile(std::string_view text) {
    std::lock_guard lock(g_fileMutex);
    if (!g_file) return;
    std::string cut;
    if (text.size() > g_limits.maxMessage) {
        std::size_t keep = g_limits.maxMessage;
        while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80) --keep;  // whole characters
        cut = std::string(text.substr(0, keep)) + "... [" + std::to_string(text.size() - keep) +
              " more bytes left out]\n";
        text = cut;
    }
    if (g_written > 0 && g_written + text.size() > g_limits.maxFile) Rotate();
    if (!g_file) return;
    std::fwrite(text.data(), 1, text.size(), g_file);
    g_written += text.size();
    // Flushed per message: the file is what is left to read after a crash.
    std::fflush(g_file);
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
    WriteFile(text);
}

TerminalLog::TerminalLog(const std::filesystem::path& file, LogLevel level, Limits limits) {
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) {
        std::filesystem::path previous = file;
        previous += ".previous";
        std::filesystem::rename(file, previous, ec);
    }
    std::FILE* opened = std::fopen(file.c_str(), "w");
    if (!opened) error_ = "cannot write " + file.string();
    {
        std::lock_guard lock(g_fileMutex);
        g_file = opened;
        g_path = file;
        g_limits = limits;
        g_written = 0;
    }
    auto warnings = std::make_shared<std::atomic<std::size_t>>(0);
    const std::string more = "island-client: further warnings are in " + file.string() + " only\n";
    engine::SetConsoleOutput([level, limits, warnings, more](engine::LogType type, std::string_view text) {
        WriteFile(text);
        const std::string_view shown = TerminalText(level, type, text);
        if (shown.empty()) return;
        if (level != LogLevel::Debug && type == engine::LogType::Warning) {
            const std::size_t n = warnings->fetch_add(1);
            if (n == limits.maxWarnings) WriteAll(STDERR_FILENO, more);
            if (n >= limits.maxWarnings) return;
        }
        WriteAll(STDERR_FILENO, shown);
    });
}

TerminalLog::~TerminalLog() {
    engine::SetConsoleOutput({});
    std::lock_guard lock(g_fileMutex);
    if (g_file) std::fclose(g_file);
    g_file = nullptr;
}

}  // namespace island
