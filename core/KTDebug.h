#pragma once
// The one door through which game code writes diagnostic lines. Every call names a
// tag (as a rule the calling class) and a message; the line is gated by the SDK
// logger's threshold and written by the SDK logger with the tag as its prefix tag.
// The tag travels with each call, so lines written from several threads at once keep
// their own tags. While `Enabled`, warnings, errors and exceptions are also echoed,
// bare, to the engine console.
//
// The Format forms test their gate before formatting: a blocked line costs nothing, and
// a formatted warning or error that the threshold blocks is not echoed either. A
// malformed format throws FormatException to the caller.

#include <atomic>
#include <exception>
#include <string>
#include <string_view>

#include "core/StringUtils.h"
#include "sdk/core/BuilderLease.h"
#include "sdk/core/KTLogger.h"

namespace game {

class KTDebug {
public:
    // Echo warnings, errors and exceptions to the engine console.
    static inline std::atomic<bool> Enabled{true};

    static bool CanLogDebug() { return CanLog(pivotra::KTLogLevel::DEBUG); }
    static bool CanLogInfo() { return CanLog(pivotra::KTLogLevel::INFO); }
    static bool CanLogEvent() { return CanLog(pivotra::KTLogLevel::EVENT); }
    static bool CanLogWarning() { return CanLog(pivotra::KTLogLevel::WARN); }
    static bool CanLogError() { return CanLog(pivotra::KTLogLevel::ERROR); }

    // Sets Enabled, then the SDK threshold: DEBUG when on, EVENT (events and errors
    // only) when off.
    static void EnableDebugLog(bool status);

    static void LogDebug(std::string_view tag, std::string_view message);
    static void LogInfo(std::string_view tag, std::string_view message, bool needCollect = false);
    static void LogEvent(std::string_view tag, std::string_view message);
    static void LogWarning(std::string_view tag, std::string_view message);
    static void LogError(std::string_view tag, std::string_view message);
    static void LogException(std::string_view tag, const std::exception& e);

    template <class... A>
    static void LogDebugFormat(std::string_view tag, FormatText format, const A&... args) {
        if (CanLogDebug()) WithFormatted(format, [&](std::string_view m) { LogDebug(tag, m); }, args...);
    }
    template <class... A>
    static void LogInfoFormat(std::string_view tag, bool needCollect, FormatText format, const A&... args) {
        if (CanLogInfo() || needCollect)
            WithFormatted(format, [&](std::string_view m) { LogInfo(tag, m, needCollect); }, args...);
    }
    template <class... A>
    static void LogEventFormat(std::string_view tag, FormatText format, const A&... args) {
        if (CanLogEvent()) WithFormatted(format, [&](std::string_view m) { LogEvent(tag, m); }, args...);
    }
    template <class... A>
    static void LogWarningFormat(std::string_view tag, FormatText format, const A&... args) {
        if (CanLogWarning()) WithFormatted(format, [&](std::string_view m) { LogWarning(tag, m); }, args...);
    }
    template <class... A>
    static void LogErrorFormat(std::string_view tag, FormatText format, const A&... args) {
        if (CanLogError()) WithFormatted(format, [&](std::string_view m) { LogError(tag, m); }, args...);
    }

    // The text of every argument in order (an absent one adds nothing): 1, "a",
    // nullptr gives "1a".
    template <class... A>
    static std::string BuildParamString(const A&... message) {
        pivotra::BuilderLease lease(4096);
        const FormatArg list[] = {FormatArg(), FormatArg(message)...};
        for (const FormatArg& arg : list) arg.AppendTo(lease.text(), {}, CultureInfo::CurrentCulture());
        return lease.text();
    }

    // Where collected info lines go: the in-game debug-information collector
    // registers itself here while it exists (null: none).
    using CollectorSink = void (*)(std::string_view text);
    static void SetCollector(CollectorSink sink);

    // Enabled on, no collector (tests; the SDK threshold is the logger's to reset).
    static void Reset();

private:
    static bool CanLog(pivotra::KTLogLevel level) {
        return static_cast<int>(level) >= static_cast<int>(pivotra::KTLogger::GetLevel());
    }
    // Formats into this thread's buffer and hands the text to `use`.
    template <class Use, class... A>
    static void WithFormatted(FormatText format, Use&& use, const A&... args) {
        pivotra::BuilderLease lease(1024);
        StringUtils::AppendFormat(lease.text(), format, args...);
        use(std::string_view(lease.text()));
    }
};

}  // namespace game
