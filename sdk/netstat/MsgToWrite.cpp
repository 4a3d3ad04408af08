/*
 * Turns a queued message into the bytes of one record and writes them to a stream. The constructor
 * ties a message to its record type and, for a network event, to the lock it shares with the name
 * lookup. WriteTo does its one-time work first, converting the time stamp and waiting for an
 * address, and then has Encode serialize the body behind a fixed head.
 */
#include "sdk/netstat/MsgToWrite.h"

#include "pivotra/enum.pb.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/netstat/NetStatPlugin.h"
#include "sdk/netstat/NetStatTasks.h"

namespace pivotra {

namespace pb = kestrune::pivotra::proto;

namespace {

IKTLogger& MsgToWriteLog() { return ClassLogger<"MsgToWrite">(); }

// The message's uptime stamp, for the record types that carry one.
template <class F>
void WithTimeStamp(pb::RecordType type, google::protobuf::Message& message, F&& f) {
    // The casts trust the record type, so it must match the message's real class. Types without a
    // case, such as RuntimeInfo, are left untouched.
    switch (type) {
        case pb::RecordTypeNetworkEvent: {
            auto& m = static_cast<pb::NetworkEvent&>(message);
            m.set_timestamp(f(m.timestamp()));
            break;
        }
        case pb::RecordTypeNetworkStat: {
            auto& m = static_cast<pb::NetworkStat&>(message);
            m.set_timestamp(f(m.timestamp()));
            break;
        }
        case pb::RecordTypeAppEvent: {
            auto& m = static_cast<pb::AppEvent&>(message);
            m.set_timestamp(f(m.timestamp()));
            break;
        }
        default:
            break;
    }
}

// Locks the message's own lock when it has one.
std::unique_lock<std::mutex> LockOf(const std::shared_ptr<std::mutex>& m) {
    // An empty unique_lock owns nothing and unlocks nothing, so callers need not tell the two
    // cases apart.
    return m ? std::unique_lock<std::mutex>(*m) : std::unique_lock<std::mutex>();
}

}  // namespace

// Copies of a holder share the same event and lock, which is how the producer, the lookup and the
// queue meet on one message.
NetworkEventHolder::NetworkEventHolder()
    : mutex(std::make_shared<std::mutex>()), event(std::make_shared<pb::NetworkEvent>()) {}

MsgToWrite::MsgToWrite(pb::RecordType recordType, std::shared_ptr<google::protobuf::Message> message,
                       std::shared_ptr<std::mutex> messageLock)
    : recordType_(recordType), message_(std::move(message)), messageLock_(std::move(messageLock)) {}

std::shared_ptr<MsgToWrite> MsgToWrite::From(std::shared_ptr<pb::DeviceInfo> info) {
    return std::make_shared<MsgToWrite>(pb::RecordTypeDeviceInfo, std::move(info));
}

std::shared_ptr<MsgToWrite> MsgToWrite::From(std::shared_ptr<pb::AppInfo> info) {
    // Changes the caller's message, which must not be null.
    info->set_sdkversion(std::string(NetStatPlugin::VERSION_NAME));
    return std::make_shared<MsgToWrite>(pb::RecordTypeAppInfo, std::move(info));
}

std::shared_ptr<MsgToWrite> MsgToWrite::From(std::shared_ptr<pb::RuntimeInfo> info) {
    return std::make_shared<MsgToWrite>(pb::RecordTypeRuntimeInfo, std::move(info));
}

void MsgToWrite::WriteLittleEndianInt32(std::uint8_t* buff, std::size_t size, std::uint32_t value) {
    if (size < 4) return;
    // Shifting gives the same bytes on any host: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) buff[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void MsgToWrite::AdjustTime() {
    auto lock = LockOf(messageLock_);
    // Must run once per record, as a second pass would treat server time as uptime; WriteTo's flag
    // sees to that.
    WithTimeStamp(recordType_, *message_, [](std::int64_t uptime) { return KTTimeUtils::UptimeToServerTime(uptime); });
}

bool MsgToWrite::HasServerAddress() const {
    auto lock = LockOf(messageLock_);
    // The cast holds for network events alone, so WriteTo checks the record type before calling.
    return !static_cast<const pb::NetworkEvent&>(*message_).srvip().empty();
}

std::string MsgToWrite::Encode() const {
    std::string body;
    std::string text;
    {
        // Body and log text are taken under one lock, so both show the same state of the message.
        auto lock = LockOf(messageLock_);
        body = message_->SerializeAsString();
        if (MsgToWriteLog().canLogDebug()) text = KTProtoUtils::ToLogText(*message_);
    }
    MsgToWriteLog().Debug([&] { return "Writing => " + pb::RecordType_Name(recordType_).substr(10) + ": " + text; });
    // The length word counts the body without the head: a 300-byte body gives a 316-byte record
    // whose length bytes are 2C 01 00 00.
    std::string out(HEAD_SIZE, '\0');
    auto* head = reinterpret_cast<std::uint8_t*>(out.data());
    WriteLittleEndianInt32(head, 4, NetStatPlugin::VERSION_CODE);
    WriteLittleEndianInt32(head + 4, 4, static_cast<std::uint32_t>(body.size()));
    WriteLittleEndianInt32(head + 8, 4, static_cast<std::uint32_t>(recordType_));
    WriteLittleEndianInt32(head + 12, 4, static_cast<std::uint32_t>(recordSubType));
    out += body;
    return out;
}

Task<> MsgToWrite::WriteTo(std::ostream& stream) {
    if (!_isTimeAdjusted) {
        // Set before the work and the wait, so a retry after a failed write repeats neither.
        _isTimeAdjusted = true;
        AdjustTime();
        if (recordType_ == pb::RecordTypeNetworkEvent) {
            // The check comes before the delay, so a known address costs no wait; one that arrives
            // after 250 ms is seen at the fourth check, after about 300 ms. The lock is free
            // between checks, which lets the lookup store its result. When the polls run out, the
            // record is written without an address.
            for (int i = 0; i < DNS_WAIT_POLLS; ++i) {
                if (HasServerAddress()) break;
                MsgToWriteLog().Debug([&] { return "waiting for DNS Resolve .." + std::to_string(i); });
                co_await NetStatTasks::Idle(TaskDelay::Delay(DNS_WAIT_INTERVAL_MS));
            }
        }
    }
    // One record is one write, so a failing stream never holds half a head.
    const std::string bytes = Encode();
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream) throw std::ios_base::failure("cannot write a statistics record");
}

}  // namespace pivotra
