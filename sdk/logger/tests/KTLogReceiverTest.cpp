#include "sdk/logger/KTLogReceiver.h"

#include <gtest/gtest.h>

#include <thread>

#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra::test {
namespace {

using engine::LogType;

struct Taken {
    bool ok = false;
    std::int64_t time = -1;
    std::string text = "?";
    std::int32_t size = -1;
};

Taken Take(KTLogReceiver& r) {
    Taken t;
    t.ok = r.DequeueLogEntry(t.time, t.text, t.size);
    return t;
}

class KTLogReceiverTest : public SdkTest {
protected:
    KTLogReceiver receiver_;
};

TEST_F(KTLogReceiverTest, FileTextIsTheMessageWithTheStackOfErrorsAndALineBreak) {
    struct Case {
        const char* name;
        LogType type;
        std::string message, trace, text;
        // Bytes counted while it waits: a kept trace counts once it is named, as it is taken.
        std::size_t waiting;
    } cases[] = {
        {"plain", LogType::Log, "abc", "ignored", "abc\n", 4},
        {"error", LogType::Error, "a", "t", "a\nt\n", 2},
        {"exception", LogType::Exception, "boom", "at f()", "boom\nat f()\n", 5},
        {"error without a trace", LogType::Error, "e", "", "e\n\n", 3},
        {"warning keeps no stack", LogType::Warning, "w", "t", "w\n", 2},
        {"assertion keeps no stack", LogType::Assert, "x", "t", "x\n", 2},
        {"two-byte letters count bytes", LogType::Log, "caf\xC3\xA9", "", "caf\xC3\xA9\n", 6},
        {"empty message", LogType::Log, "", "", "\n", 1},
    };
    SetUtc(9, 5, 3, 42);
    for (const auto& c : cases) {
        receiver_.OnLogMessageReceived(c.message, engine::StackTrace::FromText(c.trace), c.type);
        EXPECT_EQ(receiver_.receivedMessageSize(), static_cast<std::int32_t>(c.waiting)) << c.name;
        Taken t = Take(receiver_);
        EXPECT_TRUE(t.ok) << c.name;
        EXPECT_EQ(t.text, c.text) << c.name;
        EXPECT_EQ(t.size, static_cast<std::int32_t>(c.text.size())) << c.name;
        EXPECT_EQ(t.time, KTTimeUtils::CurrentUnixMs()) << c.name;
        EXPECT_EQ(receiver_.receivedMessageSize(), 0) << c.name;
    }
}

TEST_F(KTLogReceiverTest, TakesInArrivalOrderAndAnEmptyQueueGivesNothing) {
    receiver_.OnLogMessageReceived("first", {}, LogType::Log);
    receiver_.OnLogMessageReceived("second", {}, LogType::Log);
    EXPECT_EQ(receiver_.receivedMessageCount(), 2);
    EXPECT_EQ(Take(receiver_).text, "first\n");
    EXPECT_EQ(Take(receiver_).text, "second\n");
    Taken none = Take(receiver_);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.time, 0);
    EXPECT_EQ(none.text, "");
    EXPECT_EQ(none.size, 0);
    EXPECT_EQ(receiver_.receivedMessageSize(), 0);
}

TEST_F(KTLogReceiverTest, TakesEverythingWaitingAtOnceAfterWhatWasTakenAlone) {
    KTLogBatch batch;
    batch.text = "stale";
    batch.records.push_back({1, 5});
    EXPECT_FALSE(receiver_.DequeueAll(batch));
    EXPECT_TRUE(batch.empty());
    EXPECT_EQ(batch.text, "");

    SetUtc(9, 5, 3, 42);
    receiver_.OnLogMessageReceived("one", {}, LogType::Log);
    receiver_.OnLogMessageReceived("two", engine::StackTrace::FromText("at f()"), LogType::Error);
    receiver_.OnLogMessageReceived("three", {}, LogType::Warning);
    EXPECT_EQ(Take(receiver_).text, "one\n");
    ASSERT_TRUE(receiver_.DequeueAll(batch));
    EXPECT_EQ(batch.text, "two\nat f()\nthree\n");
    ASSERT_EQ(batch.records.size(), 2u);
    EXPECT_EQ(batch.records[0].logMessageSize, 11);
    EXPECT_EQ(batch.records[1].logMessageSize, 6);
    EXPECT_EQ(batch.records[1].logTimeUtcMs, KTTimeUtils::CurrentUnixMs());
    EXPECT_EQ(receiver_.receivedMessageCount(), 0);
    EXPECT_EQ(receiver_.receivedMessageSize(), 0);
    EXPECT_FALSE(Take(receiver_).ok);

    // The next batch starts afresh in the buffers handed back.
    receiver_.OnLogMessageReceived("four", {}, LogType::Log);
    EXPECT_EQ(receiver_.receivedMessageSize(), 5);
    ASSERT_TRUE(receiver_.DequeueAll(batch));
    EXPECT_EQ(batch.text, "four\n");
    EXPECT_EQ(batch.records.size(), 1u);
    EXPECT_FALSE(receiver_.DequeueAll(batch));
}

TEST_F(KTLogReceiverTest, DropsMessagesOnlyWhileMoreThanFiveMebibytesWait) {
    const std::string big(KTLogReceiver::MAX_WAITING_BYTES - 1, 'x');  // with its line break: exactly 5 MiB
    receiver_.OnLogMessageReceived(big, {}, LogType::Log);
    ASSERT_EQ(receiver_.receivedMessageSize(), KTLogReceiver::MAX_WAITING_BYTES);
    receiver_.OnLogMessageReceived("queued", {}, LogType::Log);  // the limit may be passed by one message
    EXPECT_EQ(receiver_.receivedMessageCount(), 2);
    receiver_.OnLogMessageReceived("dropped", {}, LogType::Log);
    EXPECT_EQ(receiver_.receivedMessageCount(), 2);
    EXPECT_EQ(receiver_.receivedMessageSize(), KTLogReceiver::MAX_WAITING_BYTES + 7);

    Take(receiver_);
    receiver_.OnLogMessageReceived("room again", {}, LogType::Log);
    EXPECT_EQ(receiver_.receivedMessageCount(), 2);
}

TEST_F(KTLogReceiverTest, HearsTheConsoleOnTheEngineThreadOnlyWhileReceiving) {
    engine::Console::Log("before");
    receiver_.StartReceiving();
    receiver_.StartReceiving();  // once is enough
    EXPECT_TRUE(receiver_.isReceiving());
    engine::Console::Log("on the engine thread");
    std::thread([] { engine::Console::Log("on another thread"); }).join();
    receiver_.StopReceiveing();
    receiver_.StopReceiveing();
    engine::Console::Log("after");

    EXPECT_FALSE(receiver_.isReceiving());
    ASSERT_EQ(receiver_.receivedMessageCount(), 1);
    EXPECT_EQ(Take(receiver_).text, "on the engine thread\n");
}

}  // namespace
}  // namespace pivotra::test
