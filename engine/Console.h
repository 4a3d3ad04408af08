#pragma once
// The engine's log. Every message goes to standard error as "[Kind] message", followed
// by its stack trace for the kinds that carry one (its frames named only while standard
// error is on); messages written on the engine thread are also delivered to
// `messageReceived` (the debug console and the log uploader listen there). Safe to call
// from any thread.

#include <exception>
#include <string_view>
#include <thread>

#include "engine/Event.h"
#include "engine/StackTrace.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

const char* ToString(LogType type);

class Console {
public:
    static void Log(std::string_view message) { Write(LogType::Log, message); }
    static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
    static void LogError(std::string_view message) { Write(LogType::Error, message); }
    // Text: the exception's dynamic type name, ": ", what().
    static void LogException(const std::exception& e);
    static void Write(LogType type, std::string_view message);

    // Stack traces are captured for Error, Assert and Exception unless changed here.
    static void SetStackTraceEnabled(LogType type, bool enabled);
    static bool IsStackTraceEnabled(LogType type);
    static void SetStderrEnabled(bool enabled);
    // The thread whose messages reach `messageReceived`; by default the thread that
    // started the process.
    static void SetEngineThread(std::thread::id id);
    static std::thread::id EngineThread();

    // Restores the defaults above and removes every listener.
    static void Reset();
    // Puts back what the game changes (the stack-trace switches) and keeps what its host
    // set up: standard error, the output, the engine thread and the listeners (the game's
    // own go with their objects). The process reset's.
    static void ResetGameChanges();

    // (text, stack trace, kind), on the engine thread only. The trace's frames are named
    // when its text is first read: a listener reads it only where it keeps it, and may
    // keep the trace (a copy) to read it later on another thread. A message written by a
    // listener while it is being called goes to standard error only, and a listener's
    // exception is written there too: logging never throws into the code that logs.
    static inline Event<std::string_view, const StackTrace&, LogType> messageReceived;
};

}  // namespace engine
