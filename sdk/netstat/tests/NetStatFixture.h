#pragma once
// Set-up for the statistics tests: the SDK session fixture (virtual clock of 0.1 s
// frames, the devserver's log server with its statistics routes on loopback, fresh
// data folders) with the statistics settings back at their defaults. Before each frame
// it waits until the statistics work on the pool has caught up, then for the requests
// that work handed to the HTTP client, so waits and replies land on exact frames.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "pivotra/struct.pb.h"
#include "sdk/core/KTNetworkWatcher.h"
#include "sdk/core/tests/session/SessionFixture.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatFiles.h"
#include "sdk/netstat/NetStatInfoWriter.h"
#include "sdk/netstat/NetStatPlugin.h"
#include "sdk/netstat/NetStatSessionMgr.h"
#include "sdk/netstat/NetStatTasks.h"
#include "sdk/netstat/NetStatWorker.h"
#include "sdk/netstat/RealtimeReporter.h"
#include "tools/devserver/NetStatReport.h"

namespace pivotra::test {

namespace fs = std::filesystem;
using Record = devserver::NetStatReport::Record;

class NetStatTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        NetStatConfig::Reset();
        NetStatPlugin::Reset();
        PivotraCoreConfig::set_APPLICATION_PERSISTENT_DATA_PATH((root_ / "data").string());
        netstat_ = std::make_unique<devserver::NetStatReport>(*server_, *logServer_);
        dir_ = NetStatFiles::StorageDir();
        engine().RemoveSettler(settler_);
        workSettler_ = engine().AddSettler([] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (NetStatTasks::RunningCount() > 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        });
        settler_ = engine().AddSettler(server_->Settler([] { return KTHttpClient::InFlight(); }));
    }
    void TearDown() override {
        if (HasFailure())
            for (const auto& line : lines()) std::fprintf(stderr, "  | %s\n", line.c_str());
        RealtimeReporter::Stop();
        NetStatWorker::DestroyInstance();
        if (KTSingleton::HasInstance<NetStatInfoWriter>()) NetStatInfoWriter::Instance()->Stop();
        TaskDelay::CancelAll();
        RunFramesUntil([] { return NetStatTasks::RunningCount() == 0; }, 100);
        engine().RunFrames(2);
        engine().RemoveSettler(workSettler_);
        plugin_.reset();
        SessionTest::TearDown();
        netstat_.reset();
        NetStatConfig::Reset();
        NetStatPlugin::Reset();
    }

    // Runs `body` as counted statistics work on the pool, as the loops run. The task it
    // returns ends while the work is still counted, so the frame after it is settled.
    static Task<> RunCounted(std::function<Task<>()> body, TaskCompletionSource<> done) {
        NetStatTasks::Counted counted;
        try {
            co_await body();
            done.TrySetResult();
        } catch (...) {
            done.TrySetException(std::current_exception());
        }
    }
    static Task<> Work(std::function<Task<>()> body) {
        TaskCompletionSource<> done;
        NetStatTasks::Start([body, done] { return RunCounted(body, done); });
        return done.GetTask();
    }
    // Runs frames until the task has ended.
    template <class T>
    void Await(const Task<T>& task, int maxFrames = 2000) {
        RunFramesUntil([&] { return task.IsCompleted(); }, maxFrames);
    }

    // Adds the plugin and runs the first frame, which initialises it.
    NetStatPlugin& AddPlugin() {
        plugin_ = Context().AddPlugin<NetStatPlugin>();
        engine().RunFrame();
        return *plugin_;
    }
    // The plugin added, the SDK started and logged in.
    void StartSdk() {
        if (!plugin_) AddPlugin();
        Context().StartUp();
        RunFramesUntil([&] { return Context().sessionMgr()->isLoggedIn(); }, 300);
        // The session is logged in before the plugins hear the reply: wait for the
        // plugin's hook, which takes the settings and then starts the worker.
        RunFramesUntil([] { return KTSingleton::HasInstance<NetStatWorker>() && NetStatWorker::Instance()->task().valid(); },
                       100);
    }
    // Statistics on in the login replies, with these limits.
    devserver::LogServer::Options::NetStat Enabled(std::int64_t sizeLimit = 3000, std::int64_t uploadSeq = 0) {
        devserver::LogServer::Options::NetStat n;
        n.statisticsEnable = true;
        n.fileSizeLimit = sizeLimit;
        n.uploadSeq = uploadSeq;
        return n;
    }

    // A network statistic record with a domain of `n` characters.
    static std::shared_ptr<pb::NetworkStat> Stat(const std::string& domain, std::int64_t sent = 1) {
        auto stat = std::make_shared<pb::NetworkStat>();
        stat->set_srvdomain(domain);
        stat->set_packetsent(sent);
        return stat;
    }
    static std::string RecordBytes(const std::shared_ptr<google::protobuf::Message>& message, pb::RecordType type) {
        return MsgToWrite(type, message).Encode();
    }

    static std::vector<Record> Records(const fs::path& file) {
        auto records = devserver::NetStatReport::ParseRecords(Read(file));
        EXPECT_TRUE(records.has_value()) << file << " is not whole records";
        return records.value_or(std::vector<Record>{});
    }
    static std::vector<std::uint32_t> Types(const std::vector<Record>& records) {
        std::vector<std::uint32_t> out;
        for (const auto& r : records) out.push_back(r.type);
        return out;
    }
    // The statistics folder's file names, sorted.
    std::vector<std::string> Files(std::string_view ext = {}) const {
        std::vector<std::string> out;
        if (!fs::exists(dir_)) return out;
        for (const auto& e : fs::directory_iterator(dir_))
            if (ext.empty() || e.path().extension() == ext) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    bool Logged(const std::string& text) const { return !LinesContaining(text).empty(); }

    std::unique_ptr<devserver::NetStatReport> netstat_;
    std::shared_ptr<NetStatPlugin> plugin_;
    fs::path dir_;
    int workSettler_ = 0;
};

}  // namespace pivotra::test
