// The upload worker and the upload session against the devserver's "log_report": file
// numbering, clean-up, the request itself, the acknowledged sequence and the retries.

#include <gtest/gtest.h>

#include "pivotra/error.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/KTCryptoUtils.h"
#include "sdk/netstat/tests/NetStatFixture.h"

namespace pivotra::test {
namespace {

// Exercises uploading at two levels: single calls to the session manager, made while no worker is
// active, and whole worker runs over files placed in the statistics folder. The server side is
// either the devserver's own check of the records or a scripted reply, status or delay. Both
// levels share uploadedMaxSeq, the highest sequence the server has acknowledged, which tests set
// before a call or a start to fix the next number. Tests that start a worker by hand first destroy
// the old one and run two frames, so that two never work on the same files.
class NetStatUploadTest : public NetStatTest {
protected:
    // A small valid file: a runtime record, then a statistic whose domain names the file. Tests
    // read the record at index 1 to tell which file arrived.
    static std::string FileBytes(const std::string& domain) {
        return RecordBytes(std::make_shared<pb::RuntimeInfo>(), pb::RecordTypeRuntimeInfo) +
               RecordBytes(Stat(domain), pb::RecordTypeNetworkStat);
    }
    std::string LogReportPath() const { return logServer_->options().root + "/log_report"; }
    std::vector<devserver::Request> Posts() const { return server_->Requests("POST", LogReportPath()); }
    std::string DeviceId() {
        auto id = KTDeviceInfo::DeviceID();
        Await(id);
        return id.Result();
    }
    // Uploads as counted statistics work; the result once it is known.
    Task<bool> Upload(const fs::path& file) {
        // Shared, because the work goes on after this function has returned, and its caller holds
        // only the task.
        auto result = std::make_shared<TaskCompletionSource<bool>>();
        Work([file, result]() -> Task<> {
            result->SetResult(co_await NetStatSessionMgr::Instance()->UploadLogFile(file.string()));
        });
        return result->GetTask();
    }
    // The SDK logged in with statistics off, so no worker touches the files.
    void LoggedIn() {
        StartSdk();
        // The worker started by the login has to read the flag as off and say so first. A test may
        // then switch statistics on without this worker acting on its files.
        RunFramesUntil([&] { return Logged("Network statistis is disabled!!"); }, 100);
    }
};

TEST_F(NetStatUploadTest, ClosedFilesAreNumberedAfterTheAcknowledgedSequenceAndUploadedInOrder) {
    logServer_->SetNetStat(Enabled(3000, 7));
    // Put down out of order on purpose. Numbering goes by the time in the name: ...400000 becomes
    // 8 and ...500000 becomes 9, following the acknowledged 7. The empty file uses up no number,
    // and 5.bin, being at or below 7, is deleted unsent.
    Put(dir_ / "1767225500000.tmp", FileBytes("first"));
    Put(dir_ / "1767225400000.tmp", FileBytes("zeroth"));
    Put(dir_ / "1767225450000.tmp", "");
    Put(dir_ / "5.bin", FileBytes("acknowledged"));
    StartSdk();
    RunFramesUntil([&] { return netstat_->Accepted().size() == 2; }, 300);

    const auto accepted = netstat_->Accepted();
    EXPECT_EQ(accepted[0].seq, 8);
    EXPECT_EQ(accepted[1].seq, 9);
    pb::NetworkStat stat;
    ASSERT_TRUE(stat.ParseFromString(accepted[0].records.at(1).body));
    EXPECT_EQ(stat.srvdomain(), "zeroth");
    ASSERT_TRUE(stat.ParseFromString(accepted[1].records.at(1).body));
    EXPECT_EQ(stat.srvdomain(), "first");
    EXPECT_TRUE(Logged("Rename temp file " + fs::absolute(dir_ / "1767225400000.tmp").string() + " -> " +
                       (dir_ / "8.bin").string()));
    EXPECT_TRUE(Logged("Delete empty file " + fs::absolute(dir_ / "1767225450000.tmp").string()));
    EXPECT_TRUE(Logged("Delete uploaded file -> 5.bin"));
    EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, 9);
    // The next pass deletes what the server acknowledged.
    RunSeconds(11);
    EXPECT_TRUE(Files(".bin").empty());
    EXPECT_TRUE(Files(".tmp").empty());
    // Counts attempts, not just accepted files: the further pass sent nothing a second time.
    EXPECT_EQ(netstat_->Uploads().size(), 2u);
}

TEST_F(NetStatUploadTest, TheRequestCarriesTokenDeviceSequenceAndChecksum) {
    LoggedIn();
    // Makes 42 the next sequence, matching the file's name.
    NetStatSessionMgr::Instance()->uploadedMaxSeq = 41;
    const fs::path file = dir_ / "42.bin";
    Put(file, FileBytes("a"));
    auto result = Upload(file);
    Await(result);
    EXPECT_TRUE(result.Result());

    ASSERT_EQ(Posts().size(), 1u);
    const auto post = Posts()[0];
    const std::string token = Context().sessionMgr()->accessToken();
    const std::string device = DeviceId();
    // The hashed text is app id, secret, token, device id and sequence, joined in this order
    // without separators.
    const std::string checksum = KTCryptoUtils::MD5EncodeString32(std::string(kAppId) + kSecret + token + device + "42");
    EXPECT_EQ(post.query, "AccessToken=" + token + "&DeviceID=" + device + "&UploadSeq=42&CheckSum=" + checksum);
    EXPECT_EQ(post.Header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(post.body, FileBytes("a"));
    EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, 42);
    // Neither the token nor the hashed text reaches a log line.
    for (const auto& line : lines()) {
        EXPECT_EQ(line.find(token), std::string::npos) << line;
        EXPECT_EQ(line.find(std::string(kSecret) + token), std::string::npos) << line;
    }
}

TEST_F(NetStatUploadTest, TheRepliesSequenceOnlyRaisesTheUploadPosition) {
    LoggedIn();
    const fs::path file = dir_ / "42.bin";
    Put(file, FileBytes("a"));
    struct Case {
        const char* name;
        std::int64_t replySeq;
        int code;
        bool result;
        std::int64_t after;
    };
    // The file is 42.bin and the position starts at 41. A reply of 45 lifts it to 45. A reply of
    // 40 still counts as a success but leaves 41, so the position follows the reply and not the
    // file's number. In the refusal the sequence 50 would raise it, if the code were not looked at
    // first.
    const Case cases[] = {
        {"45 raises", 45, 0, true, 45},
        {"40 does not", 40, 0, true, 41},
        {"a refusal changes nothing", 50, pb::ERR_CODE_LOG_ALREADY_REPORTED, false, 41},
    };
    for (const auto& c : cases) {
        // Set back for each case, since the first one leaves 45 behind.
        NetStatSessionMgr::Instance()->uploadedMaxSeq = 41;
        pb::LogSrvUploadFileRsp rsp;
        rsp.mutable_head()->set_code(c.code);
        rsp.set_seq(c.replySeq);
        server_->Script("POST", LogReportPath(), devserver::Response::Bytes(rsp.SerializeAsString()));
        auto result = Upload(file);
        Await(result);
        EXPECT_EQ(result.Result(), c.result) << c.name;
        EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, c.after) << c.name;
    }
}

TEST_F(NetStatUploadTest, FailuresGiveFalseAndAWarning) {
    // The file exists and is whole, so the failures below come from the session or the reply, not
    // from the file.
    const fs::path file = dir_ / "1.bin";
    Put(file, FileBytes("a"));
    // Not logged in yet.
    auto early = Upload(file);
    Await(early);
    EXPECT_FALSE(early.Result());
    EXPECT_TRUE(Logged("[UploadLogFile] not logged in"));

    LoggedIn();
    server_->Script("POST", LogReportPath(), devserver::Response::Text(500, "down"));
    auto refused = Upload(file);
    Await(refused);
    EXPECT_FALSE(refused.Result());
    EXPECT_TRUE(Logged("[UploadLogFile] failed. status code: 500"));

    // Each of these bytes says that another follows, so the first protobuf tag never ends and the
    // reply cannot be parsed, although the HTTP status is a success.
    server_->Script("POST", LogReportPath(), devserver::Response::Bytes("\xff\xff\xff"));
    auto garbled = Upload(file);
    Await(garbled);
    EXPECT_FALSE(garbled.Result());
    EXPECT_EQ(NetStatSessionMgr::Instance()->uploadedMaxSeq, 0);
}

TEST_F(NetStatUploadTest, ACallForTheFileInFlightSharesItsResultAndAnotherFileIsRefused) {
    LoggedIn();
    const fs::path a = dir_ / "1.bin", b = dir_ / "2.bin";
    Put(a, FileBytes("a"));
    Put(b, FileBytes("b"));
    // Two seconds are 20 frames, long enough to hold the first upload open while the other two
    // calls are made.
    server_->Inject("POST", LogReportPath(), devserver::Fault::Delay(2.0));
    auto first = Upload(a);
    // Lets the first call get under way, so that it is the one the next two run into.
    engine().RunFrames(2);
    auto second = Upload(a);
    auto other = Upload(b);
    // Waited for first: the refusal comes back while the delayed reply is still out, which the
    // check on the second call then confirms.
    Await(other);
    EXPECT_FALSE(other.Result());
    EXPECT_FALSE(second.IsCompleted());
    Await(first);
    Await(second);
    EXPECT_TRUE(first.Result());
    EXPECT_TRUE(second.Result());
    // Two successful results from one request: the second call only waited for the first one's
    // reply.
    EXPECT_EQ(Posts().size(), 1u);
    EXPECT_TRUE(Logged("[UploadLogFile] reuse upload completion source"));
    EXPECT_TRUE(Logged("[UploadLogFile] busy uploading another file"));
}

TEST_F(NetStatUploadTest, ARefusedFileIsRetriedAfter60Then120Then240Seconds) {
    logServer_->SetNetStat(Enabled());
    Put(dir_ / "1.tmp", FileBytes("a"));
    // Three refusals stay below the five at which a file is set aside, so the fourth try can still
    // succeed.
    netstat_->Refuse(pb::ERR_CODE_SERVER_BAD_PARAM, 3);
    StartSdk();
    RunFramesUntil([&] { return netstat_->Accepted().size() == 1; }, 5000);
    // To a few frames: the reply's completion, the wait and the next request each start
    // in a frame's drain.
    const auto gaps = FrameGaps("log_report");
    // Four requests leave three gaps. At 0.1 s a frame they are 600, 1200 and 2400 frames, 4200 in
    // all, which fits the limit of 5000 above.
    ASSERT_EQ(gaps.size(), 3u);
    const long expected[] = {Frames(60), Frames(120), Frames(240)};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(gaps[i], expected[i], 3) << i;
    EXPECT_TRUE(Logged("Upload failed, sleep 240s before retry"));
    EXPECT_EQ(NetStatWorker::NextRetryDelay(60), 120);
    // Doubling 2048 would give 4096 s; the delay is held at the cap of 3600 s and stays there.
    EXPECT_EQ(NetStatWorker::NextRetryDelay(2048), NetStatWorker::MAX_RETRY_DELAY_S);
    EXPECT_EQ(NetStatWorker::NextRetryDelay(NetStatWorker::MAX_RETRY_DELAY_S), 3600);
}

TEST_F(NetStatUploadTest, AnAcceptedFileIsUploadedOnceAndDeletedWhateverItsNumber) {
    LoggedIn();
    NetStatConfig::IsStatEnabled = true;
    struct Case {
        const char* name;
        std::int64_t loginSeq;            // what the login said the server has
        std::vector<std::int64_t> bins;   // numbered files of an earlier run
        int temps;                        // closed files to number
        std::vector<std::int64_t> seqs;   // the uploads' sequences over three passes
    };
    // A file is sent under the position plus one, whatever its name says. In the first case 15.bin
    // goes as 1 and the two closed files as 2 and 3. In the last, 3.bin and 4.bin are not above 20
    // and are deleted unsent, so the closed file is the only upload, as 21.
    const Case cases[] = {
        // The earlier run's numbers are above what this server acknowledges.
        {"numbered above the server's sequence", 0, {15}, 2, {1, 2, 3}},
        {"numbered after it", 7, {}, 2, {8, 9}},
        {"an earlier run's files the server has", 20, {3, 4}, 1, {21}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetStatWorker::DestroyInstance();
        engine().RunFrames(2);
        // The server's list grows over all cases; each case looks only at what came after this
        // point.
        const std::size_t before = netstat_->Uploads().size();
        for (std::int64_t n : c.bins) Put(dir_ / (std::to_string(n) + ".bin"), FileBytes("bin" + std::to_string(n)));
        for (int i = 0; i < c.temps; ++i)
            Put(dir_ / (std::to_string(1767225400000 + i) + ".tmp"), FileBytes("tmp" + std::to_string(i)));
        // Set before the start, because the worker decides by it which files to delete and which
        // number comes next.
        NetStatSessionMgr::Instance()->uploadedMaxSeq = c.loginSeq;
        NetStatWorker::Instance()->Start();
        RunSeconds(35);
        std::vector<std::int64_t> seqs;
        const auto uploads = netstat_->Uploads();
        for (std::size_t i = before; i < uploads.size(); ++i) {
            EXPECT_EQ(uploads[i].code, 0) << i;
            seqs.push_back(uploads[i].seq);
        }
        EXPECT_EQ(seqs, c.seqs);
        EXPECT_TRUE(Files(".bin").empty());
        EXPECT_TRUE(Files(".tmp").empty());
    }
}

TEST_F(NetStatUploadTest, AFileTheServerKeepsRefusingIsSetAsideAndTheNextGoesOn) {
    LoggedIn();
    NetStatConfig::IsStatEnabled = true;
    struct Case {
        const char* name;
        std::string bytes;    // the first file's
        int status;           // an HTTP status for its first five tries; 0: none
        bool setAside;
    };
    // What decides is whether the answer speaks about the file. Unreadable records and status 400
    // do, so the file is given up after five tries. Status 500 and 401 speak about the server or
    // the session, so the same file is tried again and goes through on the sixth try, when the
    // scripted answers have run out.
    const Case cases[] = {
        {"a torn record", FileBytes("a").substr(0, 20), 0, true},
        {"a status that refuses the request", FileBytes("a"), 400, true},
        {"a server error", FileBytes("a"), 500, false},
        {"an expired session", FileBytes("a"), 401, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NetStatWorker::DestroyInstance();
        engine().RunFrames(2);
        // A file set aside in an earlier case would otherwise be found again by the checks of this
        // one.
        for (const char* ext : {".bin", ".refused"})
            for (const auto& name : Files(ext)) fs::remove(dir_ / name);
        Put(dir_ / "1.bin", c.bytes);
        Put(dir_ / "2.bin", FileBytes("next"));
        // Log lines add up over the cases, so the check compares with the count from before.
        const std::size_t asideLines = LinesContaining("set aside").size();
        if (c.status != 0)
            server_->Script("POST", LogReportPath(), devserver::Response::Text(c.status, "scripted"),
                            NetStatWorker::MAX_REFUSALS);
        NetStatSessionMgr::Instance()->uploadedMaxSeq = 0;
        NetStatWorker::Instance()->Start();
        // Five failures with doubling waits take 60 + 120 + 240 + 480 + 960 = 1860 s of virtual
        // time, well within 4000 s.
        RunFramesUntil([&] { return Files(".bin").empty(); }, static_cast<int>(Frames(4000)));
        // The next file went: accepted under the sequence the set-aside one did not take.
        const auto accepted = netstat_->Accepted();
        ASSERT_FALSE(accepted.empty());
        pb::NetworkStat stat;
        ASSERT_TRUE(stat.ParseFromString(accepted.back().records.at(1).body));
        EXPECT_EQ(stat.srvdomain(), "next");
        if (c.setAside) {
            EXPECT_EQ(Files(".refused"), (std::vector<std::string>{"1.refused"}));
            EXPECT_EQ(LinesContaining("set aside").size(), asideLines + 1) << "logged once";
            EXPECT_TRUE(Logged("Upload refused 5 times, set aside -> 1.refused"));
            // The refused file used up no sequence, so the next one goes as 1. In the other branch
            // the first file took 1 and the next one goes as 2.
            EXPECT_EQ(accepted.back().seq, 1);
        } else {
            EXPECT_TRUE(Files(".refused").empty()) << "the way there failed, not the file: it went once it could";
            EXPECT_EQ(LinesContaining("set aside").size(), asideLines);
            EXPECT_EQ(accepted.back().seq, 2);
        }
    }
}

// Each start gets one refusal in before it ends: the count goes on across them.
TEST_F(NetStatUploadTest, RefusalsOfAFileAreCountedAcrossStarts) {
    LoggedIn();
    NetStatConfig::IsStatEnabled = true;
    Put(dir_ / "1.bin", FileBytes("a").substr(0, 20));  // a torn record: refused for its content
    const std::size_t before = Posts().size();
    for (int start = 1; start <= NetStatWorker::MAX_REFUSALS; ++start) {
        SCOPED_TRACE(start);
        NetStatWorker::DestroyInstance();
        engine().RunFrames(2);
        // At this point at most four refusals have been counted, one fewer than it takes.
        EXPECT_TRUE(Files(".refused").empty());
        NetStatWorker::Instance()->Start();
        // One request per start: the retry within a start would come 60 s, or 600 frames, later,
        // beyond this limit of 300.
        RunFramesUntil([&] { return Posts().size() == before + static_cast<std::size_t>(start); }, 300);
        // The request has reached the server, but the worker must still take in the reply and
        // count it before the next round destroys it.
        engine().RunFrames(2);
    }
    EXPECT_EQ(Files(".refused"), (std::vector<std::string>{"1.refused"}));
    EXPECT_TRUE(Logged("Upload refused 5 times, set aside -> 1.refused"));
    // Nothing of the count may stay in the folder once the file has been set aside.
    EXPECT_TRUE(Files(".refusals").empty());
}

TEST_F(NetStatUploadTest, AnEmptyNumberedFileIsDeletedUnsent) {
    logServer_->SetNetStat(Enabled(3000, 7));
    // Number 10 is above the acknowledged 7, so the file cannot go as already uploaded; being
    // empty is the reason left for deleting it.
    Put(dir_ / "10.bin", "");
    StartSdk();
    RunFramesUntil([&] { return Files(".bin").empty(); }, 100);
    EXPECT_TRUE(Logged("Delete empty file " + fs::absolute(dir_ / "10.bin").string()));
    EXPECT_TRUE(Posts().empty());
}

TEST_F(NetStatUploadTest, WithStatisticsOffOrRealtimeReportsNoFileIsTouched) {
    LoggedIn();
    for (bool realtime : {false, true}) {
        SCOPED_TRACE(realtime ? "realtime" : "off");
        // The first round has statistics off. The second has them on but with report settings,
        // which send the worker to the realtime reporter instead of the files.
        NetStatConfig::IsStatEnabled = realtime;
        if (realtime) {
            auto report = std::make_shared<pb::EventReportConfig>();
            report->set_endpoint(server_->BaseUrl() + std::string(devserver::NetStatReport::REALTIME_PATH));
            report->set_proto(pb::NetworkProtoHTTP);
            NetStatConfig::SetReportCfg(report);
        }
        Put(dir_ / "1.tmp", FileBytes("a"));
        Put(dir_ / "3.bin", FileBytes("b"));
        NetStatWorker::DestroyInstance();
        NetStatWorker::Instance()->Start();
        // In both rounds the worker's task ends instead of going on to further passes, so the
        // folder can be compared once it is over.
        RunFramesUntil([&] { return NetStatWorker::Instance()->task().IsCompleted(); }, 20000);
        EXPECT_EQ(Files(), (std::vector<std::string>{"1.tmp", "3.bin"}));
        EXPECT_TRUE(Posts().empty());
        EXPECT_EQ(RealtimeReporter::IsRunning(), realtime);
        // Ends the reporter that the second round's worker started, before the test is torn down.
        RealtimeReporter::Stop();
    }
}

}  // namespace
}  // namespace pivotra::test
