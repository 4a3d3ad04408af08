// Eight producers and the writer at once: every record lands once, in each producer's
// order, across the closed files and "out". Run it under ThreadSanitizer too
// (scripts/build --tsan).

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {
namespace {

// Puts 3200 records into the queue from eight threads while the writer's loop drains it on the
// virtual clock, then reads the files back and rebuilds what each producer sent. Producers are
// told apart by domain and records by a running index, so a lost, doubled or reordered record
// shows up as a difference from 0 to 399.
class NetStatStressTest : public NetStatTest {};

TEST_F(NetStatStressTest, EightProducersAndTheWriterLoseAndReorderNothing) {
    constexpr int kProducers = 8;
    constexpr int kEach = 400;
    NetStatConfig::IsStatEnabled = true;
    // Small enough that the records spread over several files, so the order is also tested across
    // the closing of a file.
    NetStatConfig::SingleFileSizeLimit = 16000;
    auto writer = NetStatInfoWriter::Instance();
    auto loop = NetStatTasks::Start([writer] { return writer->RunLoop(); });

    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p)
        producers.emplace_back([p] {
            auto queue = MsgQueue::Instance();
            for (int i = 0; i < kEach; ++i) {
                // Both kinds of record share one index, statistics the even numbers and events the
                // odd ones, so the order is checked between the kinds too.
                if (i % 2 == 0) {
                    queue->AddNetworkStat(Stat("p" + std::to_string(p), i));
                } else {
                    NetworkEventHolder event;
                    event.event->set_srvdomain("p" + std::to_string(p));
                    event.event->set_taskid(i);
                    event.event->set_srvip("10.0.0.1");
                    queue->AddNetworkEvent(event);
                }
            }
        });
    // The writer passes while the producers run.
    for (int frame = 0; frame < 50; ++frame) engine().RunFrame();
    // Joined before waiting for an empty queue, which could otherwise be empty just for a moment
    // between two additions.
    for (auto& t : producers) t.join();
    RunFramesUntil([] { return MsgQueue::Instance()->count() == 0; }, 3000);
    // An empty queue means the records were taken, not yet that they are in the file.
    RunSeconds(1);

    // Closed files by number, then "out".
    std::vector<fs::path> files;
    for (const auto& name : Files(".tmp")) files.push_back(dir_ / name);
    // The names come sorted as text, which would put "1000.tmp" before "999.tmp".
    std::sort(files.begin(), files.end(),
              [](const fs::path& a, const fs::path& b) { return NetStatFiles::NumberOf(a) < NetStatFiles::NumberOf(b); });
    files.push_back(dir_ / "out");
    EXPECT_GT(files.size(), 2u);

    std::map<std::string, std::vector<int>> seen;
    for (const auto& file : files) {
        for (const auto& record : Records(file)) {
            if (record.type == pb::RecordTypeNetworkStat) {
                pb::NetworkStat stat;
                ASSERT_TRUE(stat.ParseFromString(record.body));
                seen[stat.srvdomain()].push_back(static_cast<int>(stat.packetsent()));
            } else if (record.type == pb::RecordTypeNetworkEvent) {
                pb::NetworkEvent event;
                ASSERT_TRUE(event.ParseFromString(record.body));
                EXPECT_EQ(event.srvip(), "10.0.0.1");
                seen[event.srvdomain()].push_back(event.taskid());
            }
        }
    }
    ASSERT_EQ(seen.size(), std::size_t(kProducers));
    std::vector<int> expected(kEach);
    for (int i = 0; i < kEach; ++i) expected[i] = i;
    for (const auto& [producer, order] : seen) EXPECT_EQ(order, expected) << producer;
    // Counted by the queue itself, apart from what the files show.
    EXPECT_EQ(MsgQueue::Instance()->droppedCount(), 0u);
}

}  // namespace
}  // namespace pivotra::test
