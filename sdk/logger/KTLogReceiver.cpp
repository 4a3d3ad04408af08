#include "sdk/logger/KTLogReceiver.h"

#include "sdk/core/ConstructorFactory.h"
#include "sdk/core/KTTimeUtils.h"

namespace pivotra {

namespace {

using Listener = decltype(engine::Console::messageReceived)::Listener;

}  // namespace

KTLogReceiver::KTLogReceiver()
    : logEntryPool_(std::make_shared<ConstructorFactory<std::shared_ptr<KTLogEntry>>>(), 1, 100) {
    logEntryPool_.SetOnRecycleProcessor(&KTLogEntry::OnRecycle);
}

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
    if (receivedMessageSize_.load() > MAX_WAITING_BYTES) return;
    std::shared_ptr<KTLogEntry> entry = logEntryPool_.Retrive();
    entry->logTimeUtcMs = KTTimeUtils::CurrentUnixMs();
    std::string& text = entry->logMessage;
    text.append(logString);
    if (type == engine::LogType::Error || type == engine::LogType::Exception) {
        text += '\n';
        text.append(stackTrace);
    }
    text += '\n';
    entry->logMessageSize = static_cast<std::int32_t>(text.size());
    const std::int32_t size = entry->logMessageSize;
    receivedLogMessages_.Enqueue(std::move(entry));
    receivedMessageSize_ += size;
}

bool KTLogReceiver::DequeueLogEntry(std::int64_t& logTimeUtcMs, std::string& logMessage, std::int32_t& logMessageSize) {
    std::shared_ptr<KTLogEntry> entry;
    if (!receivedLogMessages_.TryDequeue(entry)) {
        logTimeUtcMs = 0;
        logMessage.clear();
        logMessageSize = 0;
        return false;
    }
    logTimeUtcMs = entry->logTimeUtcMs;
    logMessage.assign(entry->logMessage);
    logMessageSize = entry->logMessageSize;
    receivedMessageSize_ -= logMessageSize;
    logEntryPool_.Recycle(std::move(entry));
    return true;
}

}  // namespace pivotra
