#include "sdk/logger/KTLogReceiver.h"

#include <utility>

#include "sdk/core/KTTimeUtils.h"

namespace pivotra {

namespace {

using Listener = decltype(engine::Console::messageReceived)::Listener;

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

void KTLogReceiver::OnLogMessageReceived(std::string_view logString, std::string_view stackTrace, engine::LogType type) {
    if (receivedMessageSize_.load(std::memory_order_relaxed) > MAX_WAITING_BYTES) return;
    const std::int64_t time = KTTimeUtils::CurrentUnixMs();
    const bool withStack = type == engine::LogType::Error || type == engine::LogType::Exception;
    const auto size = static_cast<std::int32_t>(logString.size() + (withStack ? stackTrace.size() + 1 : 0) + 1);
    {
        std::lock_guard lock(mutex_);
        std::string& text = waiting_.text;
        text.append(logString);
        if (withStack) {
            text += '\n';
            text.append(stackTrace);
        }
        text += '\n';
        waiting_.records.push_back({time, size});
        // Under the lock, so a taker never sees the counts run behind the queue.
        receivedMessageSize_.fetch_add(size, std::memory_order_relaxed);
        receivedMessageCount_.fetch_add(1, std::memory_order_relaxed);
    }
}

bool KTLogReceiver::DequeueLogEntry(std::int64_t& logTimeUtcMs, std::string& logMessage, std::int32_t& logMessageSize) {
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
    ++takenRecords_;
    takenBytes_ += static_cast<std::size_t>(record.logMessageSize);
    if (takenRecords_ == waiting_.records.size()) {
        waiting_.Clear();
        takenRecords_ = takenBytes_ = 0;
    }
    receivedMessageSize_.fetch_sub(logMessageSize, std::memory_order_relaxed);
    receivedMessageCount_.fetch_sub(1, std::memory_order_relaxed);
    return true;
}

bool KTLogReceiver::DequeueAll(KTLogBatch& batch) {
    batch.Clear();
    std::lock_guard lock(mutex_);
    if (takenRecords_ == waiting_.records.size()) return false;
    if (takenRecords_ == 0) {
        std::swap(batch, waiting_);
    } else {
        // Some were taken one at a time: hand over only the rest.
        batch.text.assign(waiting_.text, takenBytes_);
        batch.records.assign(waiting_.records.begin() + static_cast<std::ptrdiff_t>(takenRecords_), waiting_.records.end());
        waiting_.Clear();
        takenRecords_ = takenBytes_ = 0;
    }
    receivedMessageSize_.fetch_sub(static_cast<std::int32_t>(batch.text.size()), std::memory_order_relaxed);
    receivedMessageCount_.fetch_sub(static_cast<std::int32_t>(batch.records.size()), std::memory_order_relaxed);
    return true;
}

}  // namespace pivotra
