#pragma once
// One statistics record: a 16-byte head of four little-endian words (SDK version, body
// length, record type, subtype) and the body, a protobuf message in its standard
// encoding. Files and report bodies are records back to back.
//
// A network event travels with the lock its producer takes to fill in the server
// address after queueing it (the name lookup); the writer reads the event under the
// same lock, so the address and its lookup time are seen together.

#include <cstdint>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>

#include "sdk/core/Task.h"

namespace google::protobuf {
class Message;
}

namespace kestrune::pivotra::proto {
class AppInfo;
class DeviceInfo;
class NetworkEvent;
class RuntimeInfo;
enum RecordType : int;
}  // namespace kestrune::pivotra::proto

namespace pivotra {

// A network event and the lock that guards it while it waits to be written.
struct NetworkEventHolder {
    NetworkEventHolder();
    std::shared_ptr<std::mutex> mutex;
    std::shared_ptr<kestrune::pivotra::proto::NetworkEvent> event;
};

class MsgToWrite {
public:
    static constexpr std::size_t HEAD_SIZE = 16;
    // Waits for a network event's server address: this many polls, this far apart.
    static constexpr int DNS_WAIT_POLLS = 50;
    static constexpr std::int64_t DNS_WAIT_INTERVAL_MS = 100;

    MsgToWrite(kestrune::pivotra::proto::RecordType recordType, std::shared_ptr<google::protobuf::Message> message,
               std::shared_ptr<std::mutex> messageLock = nullptr);

    static std::shared_ptr<MsgToWrite> From(std::shared_ptr<kestrune::pivotra::proto::DeviceInfo> info);
    // Stamps the statistics SDK version into the message first.
    static std::shared_ptr<MsgToWrite> From(std::shared_ptr<kestrune::pivotra::proto::AppInfo> info);
    static std::shared_ptr<MsgToWrite> From(std::shared_ptr<kestrune::pivotra::proto::RuntimeInfo> info);

    // Appends the record. The first write turns the record's uptime stamp into server
    // time and, for a network event, waits (up to 5 s) for its server address; later
    // writes skip both. Runs on a pool thread and resumes on one; the caller flushes.
    Task<> WriteTo(std::ostream& stream);

    // The record's bytes as WriteTo writes them, without the time step or the wait.
    std::string Encode() const;

    // `value` into buff[0..3], least significant byte first; nothing for a shorter buffer.
    static void WriteLittleEndianInt32(std::uint8_t* buff, std::size_t size, std::uint32_t value);

    kestrune::pivotra::proto::RecordType recordType() const { return recordType_; }
    std::int32_t recordSubType = 0;
    const std::shared_ptr<google::protobuf::Message>& message() const { return message_; }

private:
    void AdjustTime();
    bool HasServerAddress() const;

    kestrune::pivotra::proto::RecordType recordType_;
    std::shared_ptr<google::protobuf::Message> message_;
    std::shared_ptr<std::mutex> messageLock_;
    bool _isTimeAdjusted = false;
};

}  // namespace pivotra
