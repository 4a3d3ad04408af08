#pragma once
// Set-up for the log-file tests: the SDK session fixture (virtual clock of 0.1 s frames,
// the devserver's log server on loopback, fresh data folders) plus the log server's
// "client_log_report" and the log folder. The logger plugin is added by each test;
// tear-down waits until its writer and upload loop have ended.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/Console.h"
#include "engine/PlayerPrefs.h"
#include "sdk/core/tests/session/SessionFixture.h"
#include "sdk/logger/KTLogManager.h"
#include "sdk/logger/KTLoggerConfig.h"
#include "sdk/logger/KTLoggerPlugin.h"
#include "tools/devserver/ClientLogReport.h"

namespace pivotra::test {

namespace fs = std::filesystem;

// 2026-01-01 00:00 UTC, where the virtual clock starts.
constexpr std::int64_t kStartMs = 1767225600000LL;
constexpr std::int64_t kHourMs = 3600000;

class LoggerTest : public SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        KTLoggerConfig::Reset();
        reports_ = std::make_unique<devserver::ClientLogReport>(*server_, *logServer_);
        logDir_ = root_ / "data" / "Logs";
        // Before each frame, wait until the manager's pool work has caught up, and only
        // then for the requests that work may have handed to the HTTP client.
        engine().RemoveSettler(settler_);
        managerSettler_ = engine().AddSettler([this] {
            auto manager = Manager();
            if (!manager) return;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (manager->RunningTaskCount() > 0 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
        });
        settler_ = engine().AddSettler(server_->Settler([] { return KTHttpClient::InFlight(); }));
    }
    void TearDown() override {
        // The SDK's own lines explain most failures of these flows.
        if (HasFailure())
            for (const auto& line : lines()) std::fprintf(stderr, "  | %s\n", line.c_str());
        if (auto manager = Manager()) {
            if (auto* observer = Context().lifecycleObserver()) engine::Destroy(&observer->gameObject());
            RunFramesUntil([&] { return Ended(manager->workerTask()) && Ended(manager->uploadTask()); }, 2000);
        }
        engine().RemoveSettler(managerSettler_);
        plugin_.reset();
        SessionTest::TearDown();
        reports_.reset();
        KTLoggerConfig::Reset();
    }

    static bool Ended(const Task<>& task) { return !task.valid() || task.IsCompleted(); }

    // Adds the plugin and runs the first frame, which initialises it.
    KTLoggerPlugin& AddPlugin() {
        plugin_ = Context().AddPlugin<KTLoggerPlugin>();
        engine().RunFrame();
        return *plugin_;
    }
    // The plugin with its writer running (the session is not started).
    KTLogManager& StartWriter() {
        if (!plugin_) AddPlugin();
        Manager()->StartWorker();
        return *Manager();
    }
    std::shared_ptr<KTLogManager> Manager() const { return plugin_ ? plugin_->logManager() : nullptr; }

    // Writes the lines to the engine console (the receiver's source), then flushes
    // until the last of them is in a file.
    void LogAndFlush(const std::vector<std::string>& lines) {
        for (const auto& line : lines) engine::Console::Log(line);
        FlushUntil(lines.back());
    }
    void FlushUntil(const std::string& text) {
        int frame = 0;
        RunFramesUntil(
            [&] {
                if (frame++ % 10 == 0) Manager()->FlushToFile();
                return FileWith(text).has_value();
            },
            5000);
    }
    // The log file whose text holds `text`.
    std::optional<fs::path> FileWith(const std::string& text) const {
        for (const auto& f : Files())
            if (Plain(logDir_ / f).find(text) != std::string::npos) return logDir_ / f;
        return std::nullopt;
    }

    // The text of a log file, its scrambling undone with the configured key.
    static std::string Plain(const fs::path& file) {
        std::string bytes = Read(file);
        const std::string key = KTLoggerConfig::LOG_FILE_KEY();
        for (std::size_t q = 0; q < bytes.size(); ++q) bytes[q] = static_cast<char>(bytes[q] ^ key[q % key.size()]);
        return bytes;
    }
    // The log files below the log folder, as paths relative to it, sorted.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        if (!fs::exists(logDir_)) return out;
        for (const auto& e : fs::recursive_directory_iterator(logDir_))
            if (e.is_regular_file()) out.push_back(fs::relative(e.path(), logDir_).string());
        std::sort(out.begin(), out.end());
        return out;
    }
    // Moves the wall clock (only) to 2026-01-01 plus the offset.
    void SetWallMs(std::int64_t msSinceStart) { clock().SetUtcNowMicros((kStartMs + msSinceStart) * 1000); }

    std::unique_ptr<devserver::ClientLogReport> reports_;
    std::shared_ptr<KTLoggerPlugin> plugin_;
    fs::path logDir_;
    int managerSettler_ = 0;
};

}  // namespace pivotra::test
