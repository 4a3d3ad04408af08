/*
 * Wraps statistics messages as MsgToWrite records and hands them out first in, first out. The Add
 * methods drop null messages, and everything while statistics are off; the rest they log and pass
 * to Append under the queue lock. Append enforces the cap and, like Shift, refreshes the atomic
 * count before the lock is released.
 */
#include "sdk/netstat/MsgQueue.h"

#include "pivotra/enum.pb.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStatConfig.h"

namespace pivotra {

namespace pb = kestrune::pivotra::proto;

namespace {

IKTLogger& MsgQueueLog() { return ClassLogger<"MsgQueue">(); }

}  // namespace

std::shared_ptr<MsgQueue> MsgQueue::Instance() { return KTSingleton::GetInstance<MsgQueue>(); }

std::shared_ptr<MsgToWrite> MsgQueue::Shift() {
    std::lock_guard lock(mutex_);
    if (DataToWrite.empty()) return nullptr;
    auto first = std::move(DataToWrite.front());
    DataToWrite.pop_front();
    count_.store(DataToWrite.size(), std::memory_order_release);
    return first;
}

// Called with the lock held.
void MsgQueue::Append(std::shared_ptr<MsgToWrite> record) {
    // Room is made before the push: at 10000 records the oldest goes, leaving 9999, and the new
    // one brings the queue back to 10000.
    if (DataToWrite.size() >= MAX_RECORDS) {
        DataToWrite.pop_front();
        const auto dropped = dropped_.fetch_add(1, std::memory_order_acq_rel) + 1;
        MsgQueueLog().Warn([&] {
            return "Queue full (" + std::to_string(MAX_RECORDS) + " records), dropped the oldest; " +
                   std::to_string(dropped) + " dropped so far";
        });
    }
    DataToWrite.push_back(std::move(record));
    count_.store(DataToWrite.size(), std::memory_order_release);
}

void MsgQueue::AddRuntimeInfo(std::shared_ptr<pb::RuntimeInfo> runtimeInfo) {
    if (!NetStatConfig::IsStatEnabled || !runtimeInfo) return;
    std::lock_guard lock(mutex_);
    MsgQueueLog().Debug([&] { return "Queue -> RuntimeInfo:" + KTProtoUtils::ToLogText(*runtimeInfo); });
    Append(MsgToWrite::From(std::move(runtimeInfo)));
}

void MsgQueue::UnshiftRuntimeInfo(std::shared_ptr<pb::RuntimeInfo> runtimeInfo) {
    if (!NetStatConfig::IsStatEnabled || !runtimeInfo) return;
    std::lock_guard lock(mutex_);
    MsgQueueLog().Debug([&] { return "Unshift -> RuntimeInfo:" + KTProtoUtils::ToLogText(*runtimeInfo); });
    Append(MsgToWrite::From(std::move(runtimeInfo)));
}

void MsgQueue::AddNetworkEvent(const NetworkEventHolder& networkEvent) {
    if (!NetStatConfig::IsStatEnabled || !networkEvent.event) return;
    std::lock_guard lock(mutex_);
    {
        // The lookup task may already be filling in this event, so stamping and logging need its
        // lock. The order is queue lock, then event lock; code that takes both the other way round
        // could deadlock with this.
        std::lock_guard eventLock(*networkEvent.mutex);
        networkEvent.event->set_timestamp(KTTimeUtils::GetUptime());
        MsgQueueLog().Debug([&] { return "Queue -> NetworkEvent:" + KTProtoUtils::ToLogText(*networkEvent.event); });
    }
    // The record keeps the event's lock, so a lookup that ends later can still write into the
    // queued message.
    Append(std::make_shared<MsgToWrite>(pb::RecordTypeNetworkEvent, networkEvent.event, networkEvent.mutex));
}

void MsgQueue::AddNetworkStat(std::shared_ptr<pb::NetworkStat> networkStat) {
    if (!NetStatConfig::IsStatEnabled || !networkStat) return;
    std::lock_guard lock(mutex_);
    // Uptime for now; MsgToWrite turns it into server time at the first write.
    networkStat->set_timestamp(KTTimeUtils::GetUptime());
    MsgQueueLog().Debug([&] { return "Queue -> NetworkStat:" + KTProtoUtils::ToLogText(*networkStat); });
    Append(std::make_shared<MsgToWrite>(pb::RecordTypeNetworkStat, std::move(networkStat)));
}

}  // namespace pivotra
