#pragma once
// The process-wide queue of statistics records. Producers on any thread add to its
// tail; one consumer at a time (the record file writer or the realtime reporter) takes
// from its head. Nothing is added while statistics are off. The queue holds at most
// MAX_RECORDS: beyond that the oldest record is dropped with a warning, so a consumer
// that cannot write (a full disk, a refusing server) cannot exhaust memory.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

namespace kestrune::pivotra::proto {
class NetworkStat;
class RuntimeInfo;
}  // namespace kestrune::pivotra::proto

namespace pivotra {

class MsgToWrite;
struct NetworkEventHolder;

class MsgQueue {
public:
    static constexpr std::size_t MAX_RECORDS = 10000;

    static std::shared_ptr<MsgQueue> Instance();

    // Read without the lock: a consumer that sees a positive count may still get none.
    std::size_t count() const { return count_.load(std::memory_order_acquire); }
    // The first record, or null when the queue is empty.
    std::shared_ptr<MsgToWrite> Shift();

    void AddRuntimeInfo(std::shared_ptr<kestrune::pivotra::proto::RuntimeInfo> runtimeInfo);
    // Despite its name it joins the tail, behind what is waiting.
    void UnshiftRuntimeInfo(std::shared_ptr<kestrune::pivotra::proto::RuntimeInfo> runtimeInfo);
    // Stamp the uptime (ms) into the message, replacing the producer's time.
    void AddNetworkEvent(const NetworkEventHolder& networkEvent);
    void AddNetworkStat(std::shared_ptr<kestrune::pivotra::proto::NetworkStat> networkStat);

    // Records dropped at the cap since the process began.
    std::uint64_t droppedCount() const { return dropped_.load(std::memory_order_acquire); }

private:
    void Append(std::shared_ptr<MsgToWrite> record);

    mutable std::mutex mutex_;
    std::deque<std::shared_ptr<MsgToWrite>> DataToWrite;
    std::atomic<std::size_t> count_{0};
    std::atomic<std::uint64_t> dropped_{0};
};

}  // namespace pivotra
