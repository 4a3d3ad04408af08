/*
 * Passes diagnostic lines to the SDK logger, with side outputs to a collector for info lines and
 * to the engine console for warnings, errors and exceptions. The logger's threshold, the `Enabled`
 * switch and the collector are shared by all threads and change independently.
 */
#include "core/KTDebug.h"

#include "engine/Console.h"
#include "core/ProcessState.h"

ISLAND_PROCESS_STATE("KTDebug", &game::KTDebug::Reset);

namespace game {

namespace {

using pivotra::KTLogLevel;
using pivotra::KTLogger;

std::atomic<KTDebug::CollectorSink> g_collector{nullptr};

void Write(KTLogLevel level, std::string_view tag, std::string_view message, const std::exception* e = nullptr) {
    KTLogger::Write(level, {tag, {}, {}}, message, e);
}

}  // namespace

void KTDebug::EnableDebugLog(bool status) {
    Enabled.store(status);
    KTLogger::SetLevel(status ? KTLogLevel::DEBUG : KTLogLevel::EVENT);
}

void KTDebug::LogDebug(std::string_view tag, std::string_view message) {
    if (CanLogDebug()) Write(KTLogLevel::DEBUG, tag, message);
}

// `needCollect` gets a line past a closed info gate to the collector; with the gate open, the
// collector receives it either way.
void KTDebug::LogInfo(std::string_view tag, std::string_view message, bool needCollect) {
    if (!CanLogInfo() && !needCollect) return;
    // Loaded once, so clearing the collector meanwhile cannot turn the call below into one through
    // null.
    if (const CollectorSink collector = g_collector.load()) {
        pivotra::BuilderLease lease(256);
        std::string& text = lease.text();
        text += '[';
        text += tag;
        text += ']';
        text += message;
        // The view covers leased text, so a collector must copy whatever it keeps.
        collector(text);
    }
    Write(KTLogLevel::INFO, tag, message);  // the logger drops it when info is off
}

void KTDebug::LogEvent(std::string_view tag, std::string_view message) {
    if (CanLogEvent()) Write(KTLogLevel::EVENT, tag, message);
}

void KTDebug::LogWarning(std::string_view tag, std::string_view message) {
    if (CanLogWarning()) Write(KTLogLevel::WARN, tag, message);
    // The echo depends on `Enabled` alone, so a warning below the threshold still reaches the
    // console.
    if (Enabled.load(std::memory_order_relaxed)) engine::Console::LogWarning(message);
}

void KTDebug::LogError(std::string_view tag, std::string_view message) {
    if (CanLogError()) Write(KTLogLevel::ERROR, tag, message);
    if (Enabled.load(std::memory_order_relaxed)) engine::Console::LogError(message);
}

void KTDebug::LogException(std::string_view tag, const std::exception& e) {
    if (CanLogError()) Write(KTLogLevel::ERROR, tag, {}, &e);
    if (Enabled.load(std::memory_order_relaxed)) engine::Console::LogException(e);
}

void KTDebug::SetCollector(CollectorSink sink) { g_collector.store(sink); }

void KTDebug::Reset() {
    Enabled.store(true);
    g_collector.store(nullptr);
}

}  // namespace game
