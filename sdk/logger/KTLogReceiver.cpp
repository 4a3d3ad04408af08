#include "sdk/logger/KTLogReceiver.h"

#include <utility>

#include "sdk/core/KTTimeUtils.h"

namespace pivotra {

namespace {

using Listener = decltype(engine::Console::messageReceived)::Listener;

// Puts each unnamed trace's text and line break after its record's message, as capture
// would have; outside the receiver's lock, since naming is slow.
void NameTraces(KTLogBatch& batch) {
    if (batch.unnamed.empty()) return;
    std::string text;
    std::size_t from = 0, end = 0, next = 0;
    for (std::size_t i = 0; i < batch.records.size(); ++i) {
        KTLogBatch::Record& record = batch.records[i];
        end += static_cast<std::size_t>(record.logMessageSize);
        if (next == batch.unnamed.size() || batch.unnamed[next].record != i) continue;
        const std::string& trace = batch.unnamed[next++].trace.text();
        text.append(batch.text, from, end - from);
        text.append(trace);
        text += '\n';
        record.logMessageSize += static_cast<std::int32_t>(trace.size() + 1);
        from = end;
    }
    text.append(batch.text, from);
    batch.text = std::move(text);
    batch.unnamed.clear();
}

}  // namespace

KTLogReceiver::~KTLogReceiver() { StopReceiveing(); }

void KTLogReceiver::StartReceiving() {
    if (isReceiving_) return;
    engine::Console::messageReceived += Listener(this, &KTLogReceiver::OnLogMessageReceived);
    isReceiving_ = true;
}

void KTLogReceiver::StopReceiveing() {
    if (!isReceiving_) return;
    engine::Console::messageReceived -= Listener(this, &KTLogReceiver::OnLogMessageReceived);
    isReceiving_ = false;
}

void KTLogReceiver::OnLogMessageReceived(std::string_view logString, const engine::StackTrace& stackTrace,
                                        engine::LogType type) {
    if (receivedMessageSize_.load(std::memory_order_relaxed) > MAX_WAITING_BYTES) return;
    const std::int64_t time = KTTimeUtils::CurrentUnixMs();
    // Only errors and exceptions keep their trace, and it is named when taken.
    const bool withStack = type == engine::LogType::Error || type == engine::LogType::Exception;
    const bool unnamed = withStack && !stackTrace.empty();
    const auto size = static_cast<std::int32_t>(logString.size() + (withStack ? 1 : 0) + (unnamed ? 0 : 1));
    {
        std::lock_guard lock(mutex_);
        std::string& text = waiting_.text;
        text.append(logString);
        if (withStack) text += '\n';
        if (unnamed)
            waiting_.unnamed.push_back({waiting_.records.size(), stackTrace});
        else
            text += '\n';
        waiting_.records.push_back({time, size});
        // Under the lock, so a taker never sees the counts run behind the queue.
        receivedMessageSize_.fetch_add(size, std::memory_order_relaxed);
        receivedMessageCount_.fetch_add(1, std::memory_order_relaxed);
    }
}

bool KTLogReceiver::DequeueLogEntry(std::int64_t& logTimeUtcMs, std::string& logMessage, std::int32_t& logMessageSize) {
    engine::StackTrace trace;
    bool unnamed = false;
    {
        std::lock_guard lock(mutex_);
        if (takenRecords_ == waiting_.records.size()) {
            logTimeUtcMs = 0;
            logMessage.clear();
            logMessageSize = 0;
            return false;
        }
        const KTLogBatch::Record& record = waiting_.records[takenRecords_];
        logTimeUtcMs = record.logTimeUtcMs;
        logMessageSize = record.logMessageSize;
        logMessage.assign(waiting_.text, takenBytes_, static_cast<std::size_t>(record.logMessageSize));
        if (takenUnnamed_ < waiting_.unnamed.size() && waiting_.unnamed[takenUnnamed_].record == takenRecords_) {
            trace = std::move(waiting_.unnamed[takenUnnamed_++].trace);
            unnamed = true;
        }
        ++takenRecords_;
        takenBytes_ += static_cast<std::size_t>(record.logMessageSize);
        if (takenRecords_ == waiting_.records.size()) {
            waiting_.Clear();
            takenRecords_ = takenBytes_ = takenUnnamed_ = 0;
        }
        receivedMessageSize_.fetch_sub(logMessageSize, std::memory_order_relaxed);
        receivedMessageCount_.fetch_sub(1, std::memory_order_relaxed);
    }
    if (unnamed) {
        const std::string& text = trace.text();
        logMessage.append(text);
        logMessage += '\n';
        logMessageSize += static_cast<std::int32_t>(text.size() + 1);
    }
    return true;
}

bool KTLogReceiver::DequeueAll(KTLogBatch& batch) {
    batch.Clear();
    {
        std::lock_guard lock(mutex_);
        if (takenRecords_ == waiting_.records.size()) return false;
        if (takenRecords_ == 0) {
            std::swap(batch, waiting_);
        } else {
            // Some were taken one at a time: hand over only the rest.
            batch.text.assign(waiting_.text, takenBytes_);
            batch.records.assign(waiting_.records.begin() + static_cast<std::ptrdiff_t>(takenRecords_), waiting_.records.end());
            for (std::size_t i = takenUnnamed_; i < waiting_.unnamed.size(); ++i)
                batch.unnamed.push_back({waiting_.unnamed[i].record - takenRecords_, std::move(waiting_.unnamed[i].trace)});
            waiting_.Clear();
            takenRecords_ = takenBytes_ = takenUnnamed_ = 0;
        }
        receivedMessageSize_.fetch_sub(static_cast<std::int32_t>(batch.text.size()), std::memory_order_relaxed);
        receivedMessageCount_.fetch_sub(static_cast<std::int32_t>(batch.records.size()), std::memory_order_relaxed);
    }
    NameTraces(batch);
    return true;
}

}  // namespace pivotra
