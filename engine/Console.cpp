#include "engine/Console.h"
#include "engine/CodeNames.h"
#include "engine/ConsoleOutput.h"

#include <unistd.h>

#include <array>
#include <cstdint>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <typeinfo>
#include <vector>

#include <boost/core/demangle.hpp>
#include <boost/stacktrace.hpp>

namespace engine {

namespace {

constexpr std::size_t kKinds = 5;
constexpr std::size_t kMaxTraceDepth = 32;

constexpr std::array<bool, kKinds> kDefaultTraces = {true, true, false, false, true};  // in LogType order

std::array<std::atomic<bool>, kKinds> g_traceEnabled = {true, true, false, false, true};
std::atomic<bool> g_stderrEnabled{true};
// A default id means "not set": the process's first thread is then the engine thread.
std::atomic<std::thread::id> g_engineThread{};
std::mutex g_stderrMutex;
ConsoleOutput g_output;  // guarded by g_stderrMutex
thread_local bool t_delivering = false;

std::size_t Index(LogType type) { return static_cast<std::size_t>(type); }

bool OnEngineThread() {
    const std::thread::id id = g_engineThread.load(std::memory_order_relaxed);
    if (id == std::thread::id{}) return gettid() == getpid();
    return id == std::this_thread::get_id();
}

// A frame as a trace line: " 3# engine::Engine::RunFrame() in ./island-client", or its
// address when no symbol covers it. A frame's address is where its call returns to, which
// may be the next function's first byte: the call itself is looked up.
void NameFrame(std::size_t index, const void* address, std::string& text) {
    if (index < 10) text += ' ';
    text += std::to_string(index);
    text += "# ";
    const CodeName name = NameCode(static_cast<const char*>(address) - 1);
    if (!name.function.empty()) {
        text += name.function;
    } else {
        char hex[2 + 2 * sizeof(void*) + 1];
        std::snprintf(hex, sizeof hex, "%p", address);
        text += hex;
    }
    if (!name.object.empty()) {
        text += " in ";
        text += name.object;
    }
    text += '\n';
}

std::atomic<std::uint64_t> g_namings{0};

// Naming the frames looks each address up in the loaded libraries' symbol tables, a scan
// of each, which costs far more than the walk; a message logged again from the same place
// has the same frames, so their text is kept by their addresses (a few hundred traces at
// most, after which the oldest go).
std::string NameFrames(const boost::stacktrace::stacktrace& trace) {
    std::vector<const void*> frames;
    frames.reserve(trace.size());
    for (const boost::stacktrace::frame& f : trace.as_vector()) frames.push_back(f.address());
    struct Named {
        std::mutex mutex;
        std::map<std::vector<const void*>, std::string> text;
        std::deque<std::vector<const void*>> order;  // oldest first
    };
    static Named* const named = new Named;  // never destroyed: messages come during exit too
    {
        std::lock_guard lock(named->mutex);
        if (auto it = named->text.find(frames); it != named->text.end()) return it->second;
    }
    std::string text;
    for (std::size_t i = 0; i < frames.size(); ++i) NameFrame(i, frames[i], text);
    std::lock_guard lock(named->mutex);
    if (named->text.emplace(frames, text).second) {
        named->order.push_back(std::move(frames));
        if (named->order.size() > 512) {
            named->text.erase(named->order.front());
            named->order.pop_front();
        }
    }
    return text;
}

void WriteStderr(LogType type, std::string_view message, const StackTrace& stackTrace) {
    if (!g_stderrEnabled.load(std::memory_order_relaxed)) return;
    // Named here only because the line is printed: a person reads the frames here.
    const std::string& trace = stackTrace.text();
    std::string text;
    text.reserve(message.size() + trace.size() + 16);
    text += '[';
    text += ToString(type);
    text += "] ";
    text += message;
    text += '\n';
    text += trace;
    if (!trace.empty() && trace.back() != '\n') text += '\n';

    // One write per message under one lock, so concurrent messages never interleave.
    std::lock_guard lock(g_stderrMutex);
    if (g_output) {
        g_output(type, text);
        return;
    }
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t n = ::write(STDERR_FILENO, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return;  // nowhere left to report a failing stderr
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

std::string ExceptionText(const std::exception& e) {
    return boost::core::demangle(typeid(e).name()) + ": " + e.what();
}

}  // namespace

struct StackTrace::Captured {
    boost::stacktrace::stacktrace frames{0, 0};  // none
    std::once_flag named;
    std::string text;
};

StackTrace StackTrace::FromText(std::string text) {
    StackTrace trace;
    trace.captured_ = std::make_shared<Captured>();
    trace.captured_->text = std::move(text);
    return trace;
}

[[gnu::noinline]] StackTrace StackTrace::Capture(std::size_t skip, std::size_t depth) {
    StackTrace trace;
    // Frame 0 is this function.
    trace.captured_ = std::make_shared<Captured>();
    trace.captured_->frames = boost::stacktrace::stacktrace(skip + 1, depth);
    return trace;
}

const std::string& StackTrace::text() const {
    static const std::string none;
    if (!captured_) return none;
    Captured& c = *captured_;
    std::call_once(c.named, [&c] {
        if (c.frames.empty()) return;  // nothing to name, or named when made
        c.text = NameFrames(c.frames);
        g_namings.fetch_add(1, std::memory_order_relaxed);
    });
    return c.text;
}

bool StackTrace::empty() const { return !captured_ || (captured_->frames.empty() && captured_->text.empty()); }

std::uint64_t StackTrace::Namings() { return g_namings.load(std::memory_order_relaxed); }

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Console::LogException(const std::exception& e) { Write(LogType::Exception, ExceptionText(e)); }

void Console::Write(LogType type, std::string_view message) {
    // Worker threads never touch the event: it belongs to the engine thread.
    const bool deliver = !t_delivering && OnEngineThread() && messageReceived.Count() > 0;
    if (!deliver && !g_stderrEnabled.load(std::memory_order_relaxed)) return;

    const std::size_t kind = Index(type);
    const bool withTrace = kind < kKinds && g_traceEnabled[kind].load(std::memory_order_relaxed);
    // The walk is cheap; naming the frames waits for a reader (stderr, a listener that keeps them).
    const StackTrace trace = withTrace ? StackTrace::Capture(0, kMaxTraceDepth) : StackTrace();
    WriteStderr(type, message, trace);
    if (!deliver) return;

    t_delivering = true;
    try {
        messageReceived.Invoke(message, trace, type);
    } catch (const std::exception& e) {
        WriteStderr(LogType::Exception, "in a log listener: " + ExceptionText(e), {});
    } catch (...) {
        WriteStderr(LogType::Exception, "in a log listener: unknown exception", {});
    }
    t_delivering = false;
}

void Console::SetStackTraceEnabled(LogType type, bool enabled) {
    if (Index(type) < kKinds) g_traceEnabled[Index(type)].store(enabled);
}

bool Console::IsStackTraceEnabled(LogType type) {
    return Index(type) < kKinds && g_traceEnabled[Index(type)].load();
}

void Console::SetStderrEnabled(bool enabled) { g_stderrEnabled.store(enabled); }

void SetConsoleOutput(ConsoleOutput output) {
    std::lock_guard lock(g_stderrMutex);
    g_output = std::move(output);
}

void Console::SetEngineThread(std::thread::id id) { g_engineThread.store(id); }

std::thread::id Console::EngineThread() { return g_engineThread.load(); }

void Console::Reset() {
    ResetGameChanges();
    g_stderrEnabled.store(true);
    g_engineThread.store(std::thread::id{});
    messageReceived.Clear();
    SetConsoleOutput({});
}

void Console::ResetGameChanges() {
    for (std::size_t i = 0; i < kKinds; ++i) g_traceEnabled[i].store(kDefaultTraces[i]);
}

}  // namespace engine
