#pragma once
// The SDK's tagged, levelled logger, and through the game's debug-log facade the
// logger of the whole client. A logger is bound to a tag (as a rule its class name);
// each line carries the time of day, the level and the tags, and goes to every
// registered output. One process-wide threshold decides which lines are written.
//
// Line layout: "09:05:03.042+08[Event][Pivotra][KTLogManager] worker start" — UTC time
// of day with the device's zone offset in whole hours, then the level label, the
// optional frame and thread parts, the prefix tag, the tag, the extra tag (blank tags
// are left out), one blank and the message. Lines longer than 900 UTF-16 units reach
// the outputs as pages "[k/n]...".
//
// Any thread may log. Building a line allocates nothing in the steady state: lines are
// built in the thread's own reusable buffers (a line logged after they were destroyed,
// as the thread or the process exits, gets a buffer of its own).

#include <algorithm>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "sdk/core/EnumExtensions.h"

namespace pivotra {

enum class KTLogLevel : std::int32_t { DEBUG = 1, INFO = 2, WARN = 4, EVENT = 5, ERROR = 6 };

template <>
struct EnumInfo<KTLogLevel> {
    static constexpr EnumMember<KTLogLevel> members[] = {
        {KTLogLevel::DEBUG, "DEBUG", "Debug"}, {KTLogLevel::INFO, "INFO", "Info"},
        {KTLogLevel::WARN, "WARN", "Warning"}, {KTLogLevel::EVENT, "EVENT", "Event"},
        {KTLogLevel::ERROR, "ERROR", "Error"},
    };
};

// An exception that carries the stack it was raised from. C++ exceptions carry none of
// their own; the logger copies this one (cut to 4096 units) into the line.
class IHasStackTrace {
public:
    virtual ~IHasStackTrace() = default;
    virtual std::string_view StackTrace() const = 0;
};

class IKTLoggerOutput {
public:
    virtual ~IKTLoggerOutput() = default;
    // Called once for every finished line or page, on the thread that logged it.
    virtual void Log(KTLogLevel level, std::string_view message) = 0;
};

// Writes every line unchanged to the engine console as a plain message.
class KTConsoleLoggerOutput : public IKTLoggerOutput {
public:
    void Log(KTLogLevel level, std::string_view message) override { LogInternal(level, message); }

protected:
    virtual void LogInternal(KTLogLevel level, std::string_view message);
};

template <class F>
concept MessageFactory = std::invocable<F&> && std::convertible_to<std::invoke_result_t<F&>, std::string_view>;

class IKTLogger {
public:
    virtual ~IKTLogger() = default;

    // Set a tag of this logger and return the same logger.
    virtual IKTLogger& WithExtraTag(std::string_view tag) = 0;
    virtual IKTLogger& WithPrefixTag(std::string_view tag) = 0;

    // Builds and dispatches one line when `level` passes the threshold. Either part
    // may be absent (an empty message, a null exception).
    virtual void Log(KTLogLevel level, std::string_view msg, const std::exception* e) = 0;
    virtual bool CanLog(KTLogLevel level) const = 0;

    bool canLogDebug() const { return CanLog(KTLogLevel::DEBUG); }
    bool canLogInfo() const { return CanLog(KTLogLevel::INFO); }
    bool canLogEvent() const { return CanLog(KTLogLevel::EVENT); }
    bool canLogWarn() const { return CanLog(KTLogLevel::WARN); }
    bool canLogError() const { return CanLog(KTLogLevel::ERROR); }

    // Each level in four forms: a message factory (called only when the line passes),
    // a message, an exception, and both.
#define PIVOTRA_LOG_LEVEL_FORMS(Name, Level)                                                           \
    template <MessageFactory F>                                                                         \
    void Name(F&& factory) {                                                                            \
        if (CanLog(Level)) {                                                                            \
            const auto& text = factory();                                                               \
            Log(Level, std::string_view(text), nullptr);                                                \
        }                                                                                               \
    }                                                                                                   \
    void Name(std::string_view msg) { Log(Level, msg, nullptr); }                                       \
    void Name(const std::exception& e) { Log(Level, {}, &e); }                                          \
    void Name(std::string_view msg, const std::exception& e) { Log(Level, msg, &e); }
    PIVOTRA_LOG_LEVEL_FORMS(Debug, KTLogLevel::DEBUG)
    PIVOTRA_LOG_LEVEL_FORMS(Info, KTLogLevel::INFO)
    PIVOTRA_LOG_LEVEL_FORMS(Event, KTLogLevel::EVENT)
    PIVOTRA_LOG_LEVEL_FORMS(Warn, KTLogLevel::WARN)
    PIVOTRA_LOG_LEVEL_FORMS(Error, KTLogLevel::ERROR)
#undef PIVOTRA_LOG_LEVEL_FORMS
};

// The three tags of one line; blank ones are left out.
struct KTLogTags {
    std::string_view prefix;
    std::string_view tag;
    std::string_view extra;
};

class KTLogger final : public IKTLogger {
public:
    static constexpr std::size_t MAX_STACKTRACE_LENGTH = 4096;
    static constexpr std::size_t ANDROID_PAGE_LENGTH = 900;

    // A new logger; loggers are never cached or shared.
    static std::shared_ptr<IKTLogger> GetLogger(std::string_view tag);
    // Tagged with the short name of T (its class name without namespaces).
    template <class T>
    static std::shared_ptr<IKTLogger> GetLogger() {
        return GetLogger(std::string_view(ShortTypeName(typeid(T))));
    }
    // Tagged with the short name of the object's dynamic class.
    template <class T>
        requires(!std::is_convertible_v<const T&, std::string_view>)
    static std::shared_ptr<IKTLogger> GetLogger(const T& t) {
        return GetLogger(std::string_view(ShortTypeName(typeid(t))));
    }

    // Writes "Set Log level to ==> " and the level's name to the console as a warning,
    // then sets the threshold.
    static void SetLevel(KTLogLevel level);
    static KTLogLevel GetLevel();
    // Appends an output unless the same object is registered already. Outputs are
    // never removed (but by Reset).
    static void AddLoggerOutput(std::shared_ptr<IKTLoggerOutput> output);
    static void SetLogThreadIdEnable(bool enabled);
    static void SetLogFrameSeqNumberEnable(bool enabled);

    // Writes one line with the given tags: the road of the debug-log facade, whose tag
    // travels with each call instead of living in a shared logger.
    static void Write(KTLogLevel level, const KTLogTags& tags, std::string_view msg, const std::exception* e);

    // Back to the first state: the console output only, threshold WARN, both flags
    // off. For tests and start-up.
    static void Reset();

    // "std::runtime_error" -> "runtime_error"; "a::Box<b::C>" -> "Box<b::C>".
    static std::string ShortTypeName(const std::type_info& type);

    explicit KTLogger(std::string_view tag);

    IKTLogger& WithExtraTag(std::string_view tag) override;
    IKTLogger& WithPrefixTag(std::string_view tag) override;
    void Log(KTLogLevel level, std::string_view msg, const std::exception* e) override;
    bool CanLog(KTLogLevel level) const override;

    const std::string& Tag() const { return tag_; }

private:
    const std::string tag_;
    // Interned texts: a tag may change while other threads log with this logger.
    std::atomic<const std::string*> prefixTag_;
    std::atomic<const std::string*> extraTag_;
};

// The logger of an SDK class: tagged with its name, prefixed "Pivotra".
std::shared_ptr<IKTLogger> SdkLogger(std::string_view className);
// Keeps a logger for the rest of the process, for a function-local static: pool threads
// may still log while the process exits, after such statics would have been destroyed.
IKTLogger& LastingLogger(std::shared_ptr<IKTLogger> logger);

// A class name as a template argument.
template <std::size_t N>
struct ClassName {
    constexpr ClassName(const char (&text)[N]) { std::copy_n(text, N, value); }
    char value[N];
};

// The lasting SDK logger of the class `Name`, made on first use.
template <ClassName Name>
IKTLogger& ClassLogger() {
    static IKTLogger& logger = LastingLogger(SdkLogger(Name.value));
    return logger;
}

}  // namespace pivotra
