#pragma once
// Shared set-up for the SDK's session tests: the engine on a virtual clock of 0.1 s
// frames, the devserver's log server on a loopback port and settled before every frame
// (so a reply arrives at an exact frame), a packed configuration asset, fresh data
// folders, and every logger line of every thread recorded.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/tests/TempDir.h"
#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTPlugin.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/PivotraCoreNative.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/core/PivotraSessionMgr.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/core/tests/SdkFixture.h"
#include "tools/devserver/LogServer.h"
#include "tools/devserver/Server.h"

namespace pivotra::test {

namespace pb = kestrune::pivotra::proto;

constexpr double kFrame = 0.1;

// What the plugins saw, in order, across plugins.
class Journal {
public:
    void Add(std::string entry) {
        std::lock_guard lock(mutex_);
        entries_.push_back(std::move(entry));
    }
    std::vector<std::string> Entries() const {
        std::lock_guard lock(mutex_);
        return entries_;
    }
    std::vector<std::string> Of(const std::string& prefix) const {
        std::vector<std::string> out;
        for (auto& e : Entries())
            if (e.starts_with(prefix)) out.push_back(e);
        return out;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        entries_.clear();
    }
    static Journal& Get() {
        static Journal journal;
        return journal;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> entries_;
};

// Records every hook as "<name>:<hook>" (replies with their head code).
class RecordingPlugin : public KTPlugin {
public:
    explicit RecordingPlugin(std::string name, bool fails = false) : name_(std::move(name)), fails_(fails) {}

    void Initialize() override { Note("Initialize"); }
    void Destroy() override { Note("Destroy"); }
    void OnStartUp() override { Note("OnStartUp"); }
    void OnAppFocus(bool focus) override { Note(std::string("OnAppFocus ") + (focus ? "true" : "false")); }
    void OnAppPause(bool pause) override { Note(std::string("OnAppPause ") + (pause ? "true" : "false")); }
    Task<> OnPivotraLoginParam(pb::LogSrvLoginReq& req) override {
        Note("OnPivotraLoginParam");
        req.set_taskid(7);
        return Task<>::CompletedTask();
    }
    Task<> OnPivotraLoginRsp(const pb::LogSrvLoginRsp& rsp) override {
        Note("OnPivotraLoginRsp " + std::to_string(rsp.head().code()));
        return Task<>::CompletedTask();
    }
    Task<> OnPivotraPullParam(pb::LogSrvPullReq& req) override {
        Note("OnPivotraPullParam");
        req.set_uid("10001");
        return Task<>::CompletedTask();
    }
    Task<> OnPivotraPullRsp(const pb::LogSrvPullRsp& rsp) override {
        Note("OnPivotraPullRsp " + std::to_string(rsp.head().code()));
        return Task<>::CompletedTask();
    }
    void OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extra) override {
        Note("OnGamePlayerLogin " + uid + " " + (extra.contains("Platform") ? extra.at("Platform") : ""));
    }
    void OnGamePlayerLogout() override { Note("OnGamePlayerLogout"); }

private:
    void Note(const std::string& hook) {
        Journal::Get().Add(name_ + ":" + hook);
        if (fails_) throw std::runtime_error(name_ + " fails in " + hook);
    }
    std::string name_;
    bool fails_;
};

struct PluginA : RecordingPlugin {
    PluginA() : RecordingPlugin("A") {}
};
struct PluginB : RecordingPlugin {
    PluginB() : RecordingPlugin("B", true) {}
};
struct PluginC : RecordingPlugin {
    PluginC() : RecordingPlugin("C") {}
};

class SessionTest : public SdkTest {
protected:
    static constexpr const char* kAppId = "island-test";
    static constexpr const char* kSecret = "Zq7-secret-4ll";

    void SetUp() override {
        SdkTest::SetUp();
        // Longer frames keep minutes of schedule to a few thousand frames.
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{engine::Engine::Mode::Fast, kFrame});

        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "packed");
        engine::Application::set_persistentDataPath((root_ / "data").string());
        engine::Application::set_streamingAssetsPath((root_ / "packed").string());
        engine::PlayerPrefs::Reset();
        WriteConfig(kAppId, kSecret);

        KTLogger::SetLevel(KTLogLevel::DEBUG);
        PivotraCoreConfig::Reset();
        KTDeviceInfo::Reset();
        KTHttpClient::Reset();
        Journal::Get().Clear();

        devserver::Server::Options options;
        options.clock = &clock();
        server_ = std::make_unique<devserver::Server>(options);
        devserver::LogServer::Options logsrv;
        logsrv.appId = kAppId;
        logsrv.appSecret = kSecret;
        logsrv.pullIntervalMs = 20000;
        logServer_ = std::make_unique<devserver::LogServer>(*server_, logsrv);
        server_->Start();
        PivotraCoreConfig::set_CGI_ROOT(logServer_->RootUrl());
        settler_ = engine().AddSettler(server_->Settler([] { return KTHttpClient::InFlight(); }));
    }

    void TearDown() override {
        // Let work in flight land, then end the context and every wait still pending.
        server_->Settle([] { return KTHttpClient::InFlight(); });
        if (PivotraContext::HasInstance()) {
            if (auto* observer = PivotraContext::Instance().lifecycleObserver()) engine::Destroy(&observer->gameObject());
            engine().RunFrames(2);
        }
        engine().RemoveSettler(settler_);
        KTHttpClient::Reset();
        TaskDelay::CancelAll();
        server_->Stop();
        KTDeviceInfo::Reset();
        PivotraCoreConfig::Reset();
        engine::PlayerPrefs::Reset();
        SdkTest::TearDown();
    }

    void WriteConfig(const std::string& appId, const std::string& secret) {
        std::ofstream(root_ / "packed" / "PivotraCoreConfig.json")
            << R"({"appId": ")" << appId << R"(", "appSecret": ")" << secret << R"("})";
    }

    // Arrival times (server clock) of the requests to a log-server path.
    std::vector<double> Arrivals(const std::string& path) const {
        std::vector<double> out;
        for (auto& r : server_->Requests("POST", logServer_->options().root + "/" + path)) out.push_back(r.receivedAt);
        return out;
    }
    std::size_t Count(const std::string& path) const { return Arrivals(path).size(); }

    // The gaps between consecutive arrivals, in whole frames.
    std::vector<long> FrameGaps(const std::string& path) const {
        auto times = Arrivals(path);
        std::vector<long> gaps;
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(std::lround((times[i] - times[i - 1]) / kFrame));
        return gaps;
    }

    // Frames of a span of seconds.
    static long Frames(double seconds) { return std::lround(seconds / kFrame); }

    void RunSeconds(double seconds) { engine().RunFrames(static_cast<int>(Frames(seconds))); }

    std::vector<std::string> LinesContaining(const std::string& text) const {
        std::vector<std::string> out;
        for (auto& l : lines())
            if (l.find(text) != std::string::npos) out.push_back(l);
        return out;
    }

    PivotraContext& Context() { return PivotraContext::Instance(); }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Writes the file, making its folders.
    static void Put(const std::filesystem::path& file, const std::string& bytes) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    engine::test::TempDir temp_{"sdk-session"};
    std::filesystem::path root_ = temp_.path();
    std::unique_ptr<devserver::Server> server_;
    std::unique_ptr<devserver::LogServer> logServer_;
    int settler_ = 0;
};

}  // namespace pivotra::test
