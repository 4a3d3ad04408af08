#pragma once
// What the headless client shows a person, and the full log it keeps beside it. The
// terminal gets the client's own lines (login phases, windows, tips, answers to stdin
// commands) and the console messages at the chosen level; the log file under the data
// folder gets all of them, whatever the terminal shows.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Console.h"

namespace island {

// error: console errors only; warning (the default): and warnings; debug: every console
// line (request and reply bodies too). Below debug the terminal gets each message's
// first line, without its stack trace; the file always has all of it.
enum class LogLevel { Error, Warning, Debug };

std::optional<LogLevel> ParseLogLevel(std::string_view name);
// What the terminal shows at `level` of a console message of `type` (its text as the
// console writes it); empty for nothing.
std::string_view TerminalText(LogLevel level, engine::LogType type, std::string_view text);

// A line a person reads: standard output, and the log file while one is open.
void PrintToTerminal(std::string_view line);

// While it lives, console messages go to the log file, and those the level shows to
// standard error too. The previous run's file is kept beside it with ".previous".
//
// The file stays bounded: a message longer than `maxMessage` is kept as its start and
// the count of bytes left out (a whole reply body is for debug builds), and once the
// file passes `maxFile` it is moved aside as ".1" (replacing the one before) and a new
// one begun, so a run keeps at most twice that.
//
// The terminal stays readable: below the debug level it shows the first `maxWarnings`
// warnings and then one line saying the rest are in the file (a development pack's log
// viewer turns every level on, and the debug log's warnings then come by the hundred).
// Errors are always shown.
struct TerminalLogFile;

class TerminalLog {
public:
    struct Limits {
        std::size_t maxMessage = 64 * 1024;
        std::size_t maxFile = 32 * 1024 * 1024;
        std::size_t maxWarnings = 20;
    };
    TerminalLog(const std::filesystem::path& file, LogLevel level) : TerminalLog(file, level, Limits{}) {}
    TerminalLog(const std::filesystem::path& file, LogLevel level, Limits limits);
    ~TerminalLog();
    TerminalLog(const TerminalLog&) = delete;
    TerminalLog& operator=(const TerminalLog&) = delete;

    // Empty when the file is open, else why not (the terminal then shows what the level
    // shows, and nothing is kept).
    const std::string& error() const { return error_; }

private:
    std::shared_ptr<TerminalLogFile> file_;
    std::string error_;
};

}  // namespace island
