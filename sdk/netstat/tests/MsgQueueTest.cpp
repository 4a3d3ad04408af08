// The record format, the record queue, and the one-time steps of writing a record: the
// server-time conversion and the wait for a network event's server address.

#include <gtest/gtest.h>

#include <sstream>

#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {
namespace {

// The tests share one queue, reached through MsgQueue::Instance(), and decode what it gives back
// with the development server's own parser, so writer and reader are checked against each other.
class MsgQueueTest : public NetStatTest {
protected:
    void SetUp() override {
        NetStatTest::SetUp();
        // Set after the base set-up, because a queue with the flag off takes no record and the
        // counts below would all stay at zero.
        NetStatConfig::IsStatEnabled = true;
    }
    static std::string Hex(std::string_view bytes) {
        std::string out;
        // Room for exactly two hex digits, a space and the terminating null.
        char b[4];
        // Reading the bytes as unsigned keeps values from 0x80 up from being sign-extended into
        // more than two digits.
        for (unsigned char c : bytes) {
            std::snprintf(b, sizeof b, "%02x ", c);
            out += b;
        }
        // Drops the trailing space. The test for empty is needed because pop_back on an empty
        // string is undefined.
        if (!out.empty()) out.pop_back();
        return out;
    }
    // Writes the record as counted statistics work and returns what it wrote.
    std::string Write(std::shared_ptr<MsgToWrite> record) {
        // WriteTo takes the stream by reference, so the work shares ownership of both the stream
        // and the record and neither can go away while it runs.
        auto out = std::make_shared<std::ostringstream>();
        Await(Work([record, out]() -> Task<> { return record->WriteTo(*out); }));
        return out->str();
    }
};

// The head is four little-endian 32-bit numbers: 4, the body length, the record type and 0. A
// 37-byte body gives 0x25 (2 * 16 + 5), stored as 25 00 00 00. The type values 5, 3 and 4 in the
// expected heads are part of the format, so renumbering the enum breaks this test.
TEST_F(MsgQueueTest, ARecordIsASixteenByteHeadAndTheMessagesEncoding) {
    // Field 2 with 33 characters (35 bytes) and field 9 (2 bytes): a 37-byte body.
    auto stat = Stat(std::string(33, 'd'), 3);
    ASSERT_EQ(stat->SerializeAsString().size(), 37u);

    struct Case {
        const char* name;
        std::shared_ptr<google::protobuf::Message> message;
        pb::RecordType type;
        std::string head;
    };
    const Case cases[] = {
        {"network stat of 37 bytes", stat, pb::RecordTypeNetworkStat, "04 00 00 00 25 00 00 00 05 00 00 00 00 00 00 00"},
        {"all defaults", std::make_shared<pb::RuntimeInfo>(), pb::RecordTypeRuntimeInfo,
         "04 00 00 00 00 00 00 00 03 00 00 00 00 00 00 00"},
        {"network event", std::make_shared<pb::NetworkEvent>(), pb::RecordTypeNetworkEvent,
         "04 00 00 00 00 00 00 00 04 00 00 00 00 00 00 00"},
    };
    std::string all;
    for (const auto& c : cases) {
        const std::string record = RecordBytes(c.message, c.type);
        EXPECT_EQ(Hex(record.substr(0, 16)), c.head) << c.name;
        EXPECT_EQ(record.substr(16), c.message->SerializeAsString()) << c.name;
        all += record;
    }
    // A message with all defaults encodes to no bytes, so the record is the head alone.
    EXPECT_EQ(RecordBytes(std::make_shared<pb::RuntimeInfo>(), pb::RecordTypeRuntimeInfo).size(), 16u);

    // Records back to back decode back to the same messages.
    auto records = devserver::NetStatReport::ParseRecords(all);
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 3u);
    pb::NetworkStat back;
    ASSERT_TRUE(back.ParseFromString((*records)[0].body));
    EXPECT_EQ(back.srvdomain(), std::string(33, 'd'));
    EXPECT_EQ(back.packetsent(), 3);
    EXPECT_EQ(Types(*records), (std::vector<std::uint32_t>{5, 3, 4}));
    // The last record is a bare 16-byte head, so cutting one byte leaves 15. The parser then
    // rejects the whole input instead of returning the two records that are still complete.
    EXPECT_FALSE(devserver::NetStatReport::ParseRecords(all.substr(0, all.size() - 1)).has_value());

    // Three bytes cannot hold a 32-bit number. The writer must leave such a buffer alone rather
    // than store the part that fits.
    std::uint8_t small[3] = {9, 9, 9};
    MsgToWrite::WriteLittleEndianInt32(small, sizeof small, 0x01020304);
    EXPECT_EQ(small[0], 9);
}

// From derives the record type from the message's class, and for AppInfo it also fills in the
// version, which the caller here never set.
TEST_F(MsgQueueTest, TheAppInfoRecordCarriesTheStatisticsVersion) {
    auto record = MsgToWrite::From(std::make_shared<pb::AppInfo>());
    EXPECT_EQ(record->recordType(), pb::RecordTypeAppInfo);
    EXPECT_EQ(static_cast<pb::AppInfo&>(*record->message()).sdkversion(), "0.0.4");
    EXPECT_EQ(MsgToWrite::From(std::make_shared<pb::DeviceInfo>())->recordType(), pb::RecordTypeDeviceInfo);
    EXPECT_EQ(MsgToWrite::From(std::make_shared<pb::RuntimeInfo>())->recordType(), pb::RecordTypeRuntimeInfo);
}

// Runs the four ways into the queue with the flag off. The stamp of 123 must survive, so the flag
// has to be checked before the event's time is overwritten.
TEST_F(MsgQueueTest, WithStatisticsOffNothingIsQueuedAndTheProducersTimeStays) {
    NetStatConfig::IsStatEnabled = false;
    auto queue = MsgQueue::Instance();
    NetworkEventHolder event;
    event.event->set_timestamp(123);
    queue->AddNetworkEvent(event);
    queue->AddNetworkStat(Stat("a"));
    queue->AddRuntimeInfo(std::make_shared<pb::RuntimeInfo>());
    queue->UnshiftRuntimeInfo(std::make_shared<pb::RuntimeInfo>());
    EXPECT_EQ(queue->count(), 0u);
    EXPECT_EQ(event.event->timestamp(), 123);
}

TEST_F(MsgQueueTest, RecordsLeaveInArrivalOrderAndUnshiftJoinsTheTail) {
    auto queue = MsgQueue::Instance();
    // Shift on an empty queue returns null instead of failing, which lets callers drain it in a
    // loop.
    EXPECT_EQ(queue->Shift(), nullptr);
    // Moves the uptime away from the stamp of 1 given below, so that the overwrite at queueing is
    // visible.
    clock().Advance(2.5);
    NetworkEventHolder event;
    event.event->set_timestamp(1);
    queue->AddNetworkEvent(event);
    queue->AddNetworkStat(Stat("b"));
    queue->UnshiftRuntimeInfo(std::make_shared<pb::RuntimeInfo>());
    ASSERT_EQ(queue->count(), 3u);
    EXPECT_EQ(event.event->timestamp(), KTTimeUtils::GetUptime());
    EXPECT_EQ(queue->Shift()->recordType(), pb::RecordTypeNetworkEvent);
    EXPECT_EQ(queue->Shift()->recordType(), pb::RecordTypeNetworkStat);
    // Despite its name, UnshiftRuntimeInfo does not jump ahead: the record comes out third, after
    // the event and the stat queued before it.
    EXPECT_EQ(queue->Shift()->recordType(), pb::RecordTypeRuntimeInfo);
    EXPECT_EQ(queue->Shift(), nullptr);
    EXPECT_TRUE(Logged("Queue -> NetworkEvent:"));
    EXPECT_TRUE(Logged("Unshift -> RuntimeInfo:"));
}

TEST_F(MsgQueueTest, AFullQueueDropsItsOldestRecordWithAWarning) {
    auto queue = MsgQueue::Instance();
    // The loop index travels as the packet count, which makes it possible to tell which records
    // were dropped.
    for (std::size_t i = 0; i < MsgQueue::MAX_RECORDS + 2; ++i) queue->AddNetworkStat(Stat("d", static_cast<std::int64_t>(i)));
    EXPECT_EQ(queue->count(), MsgQueue::MAX_RECORDS);
    EXPECT_EQ(queue->droppedCount(), 2u);
    // Records 0 and 1 made room for the last two, so the head of the queue is now number 2.
    // Dropping the newest instead would leave 0 here.
    EXPECT_EQ(static_cast<pb::NetworkStat&>(*queue->Shift()->message()).packetsent(), 2);
    EXPECT_EQ(LinesContaining("Queue full").size(), 2u);
}

TEST_F(MsgQueueTest, TheServerAddressIsAwaitedFiftyTimesAtMostAndOnlyOnce) {
    struct Case {
        const char* name;
        int setAtPoll;  // -1: never; 0: before writing
        int polls;
    };
    const Case cases[] = {{"never arrives", -1, 50}, {"already set", 0, 0}, {"arrives at poll 7", 7, 7}};
    for (const auto& c : cases) {
        // Polls are counted from log lines, so the lines of the case before must be gone.
        output_->Clear();
        NetworkEventHolder holder;
        holder.event->set_srvdomain("example.test");
        if (c.setAtPoll == 0) holder.event->set_srvip("10.0.0.1");
        // The record gets the holder's mutex along with the event, so the address set below and
        // the write in progress lock the same object.
        auto record = std::make_shared<MsgToWrite>(pb::RecordTypeNetworkEvent, holder.event, holder.mutex);
        auto out = std::make_shared<std::ostringstream>();
        const double start = clock().MonotonicSeconds();
        // Not awaited here: the test has to run the frames itself in order to set the address
        // while the write is waiting.
        auto task = Work([record, out]() -> Task<> { return record->WriteTo(*out); });
        RunFramesUntil(
            [&] {
                if (c.setAtPoll > 0 && LinesContaining("waiting for DNS Resolve ..").size() >= std::size_t(c.setAtPoll)) {
                    std::lock_guard lock(*holder.mutex);
                    if (holder.event->srvip().empty()) holder.event->set_srvip("10.0.0.2");
                }
                return task.IsCompleted();
            },
            200);
        // The address may land while the poll after the k-th is already under way.
        const std::size_t polls = LinesContaining("waiting for DNS Resolve ..").size();
        EXPECT_GE(polls, std::size_t(c.polls)) << c.name;
        EXPECT_LE(polls, std::size_t(c.polls + (c.setAtPoll > 0 ? 1 : 0))) << c.name;
        // 100 ms a poll; a slow pool thread may start a wait a frame late.
        const double elapsed = clock().MonotonicSeconds() - start;
        // The bounds grow with the polls counted: 50 of them allow 4.95 to 6 seconds, none allows
        // up to 1 second.
        EXPECT_GE(elapsed, polls * 0.1 - 0.05) << c.name;
        EXPECT_LE(elapsed, polls * 0.1 + 1.0) << c.name;
        // The polls are numbered from 0, so the fiftieth one logs 49.
        if (c.setAtPoll < 0) {
            EXPECT_TRUE(Logged("waiting for DNS Resolve ..49")) << c.name;
        }
        auto records = devserver::NetStatReport::ParseRecords(out->str());
        ASSERT_TRUE(records && records->size() == 1) << c.name;
        pb::NetworkEvent written;
        ASSERT_TRUE(written.ParseFromString((*records)[0].body));
        // Running out of polls does not lose the record. It is written with an empty address.
        EXPECT_EQ(written.srvip(), c.setAtPoll < 0 ? "" : c.setAtPoll == 0 ? "10.0.0.1" : "10.0.0.2") << c.name;

        // A second write neither waits nor converts again.
        output_->Clear();
        // In the case that never gets an address it is still empty now, yet there is no new wait.
        // The record therefore has to remember that it has waited, not look at the address again.
        const std::string again = Write(record);
        EXPECT_TRUE(LinesContaining("waiting for DNS Resolve").empty()) << c.name;
        EXPECT_EQ(again, out->str()) << c.name;
    }
}

// The event time is fixed at queueing. Queued 3 seconds after the sync, the record carries about
// 1'800'000'003'000; the 5 seconds it then spends outside the queue must not be added.
TEST_F(MsgQueueTest, TheUptimeStampBecomesServerTimeOnce) {
    clock().Advance(10);
    KTTimeUtils::UpdateServerTime(1'800'000'000'000);  // at uptime U, the server says this
    const std::int64_t syncUptime = KTTimeUtils::GetUptime();
    clock().Advance(3);
    auto queue = MsgQueue::Instance();
    queue->AddNetworkStat(Stat("t"));
    const std::int64_t queuedAt = KTTimeUtils::GetUptime();
    auto record = queue->Shift();
    clock().Advance(5);
    const std::string first = Write(record);
    // Converting a second time would add the server offset to a value that is already server time,
    // and the bytes would differ.
    const std::string second = Write(record);
    EXPECT_EQ(first, second);
    pb::NetworkStat written;
    ASSERT_TRUE(written.ParseFromString(first.substr(16)));
    EXPECT_EQ(written.timestamp(), 1'800'000'000'000 + (queuedAt - syncUptime));
}

}  // namespace
}  // namespace pivotra::test
