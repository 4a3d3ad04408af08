#include "sdk/netstat/NetStatWorker.h"

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

#include "sdk/core/KTLogger.h"
#include "sdk/core/KTNetworkWatcher.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraSessionMgr.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatFiles.h"
#include "sdk/netstat/NetStatInfoWriter.h"
#include "sdk/netstat/NetStatSessionMgr.h"
#include "sdk/netstat/NetStatTasks.h"
#include "sdk/netstat/RealtimeReporter.h"

namespace pivotra {

namespace fs = std::filesystem;

namespace {

IKTLogger& NetStatWorkerLog() { return ClassLogger<"NetStatWorker">(); }

struct Numbered {
    std::int64_t number;
    fs::path path;
};

// The folder's files with that extension, by number, ascending.
std::vector<Numbered> FilesOf(const fs::path& dir, std::string_view ext) {
    std::vector<Numbered> out;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().extension() == ext)
            out.push_back({NetStatFiles::NumberOf(entry.path()), entry.path()});
    std::sort(out.begin(), out.end(), [](const Numbered& a, const Numbered& b) { return a.number < b.number; });
    return out;
}

// A file's refusals so far, kept beside it as "<number>.refusals": a count that started
// again with every start would set a file aside only in a session long enough for all
// its retries.
fs::path RefusalsFileOf(const fs::path& bin) {
    fs::path file = bin;
    file.replace_extension(NetStatWorker::REFUSALS_EXT);
    return file;
}

int RefusalsOf(const fs::path& bin) {
    std::ifstream in(RefusalsFileOf(bin));
    int count = 0;
    if (!(in >> count) || count < 0) return 0;
    return count;
}

void SaveRefusals(const fs::path& bin, int count) {
    std::ofstream out(RefusalsFileOf(bin), std::ios::trunc);
    out << count;
    if (!out) NetStatWorkerLog().Warn("cannot keep the refusal count of " + bin.filename().string());
}

void ForgetRefusals(const fs::path& bin) {
    std::error_code ec;
    fs::remove(RefusalsFileOf(bin), ec);
}

}  // namespace

std::shared_ptr<NetStatWorker> NetStatWorker::Instance() { return KTSingleton::GetInstance<NetStatWorker>(); }

void NetStatWorker::DestroyInstance() {
    auto worker = KTSingleton::DestroySingleton<NetStatWorker>();
    if (!worker) return;
    worker->_isRunning = false;
    worker->CTS.Cancel();
    // The disk writer the worker started ends with it.
    if (KTSingleton::HasInstance<NetStatInfoWriter>()) NetStatInfoWriter::Instance()->Stop();
}

void NetStatWorker::Start() {
    if (_isRunning.exchange(true)) return;
    auto self = shared_from_this();
    const CancellationToken token = CTS.Token();
    auto task = NetStatTasks::Start([self, token] { return self->Run(token); });
    std::lock_guard lock(taskMutex_);
    task_ = std::move(task);
}

std::int64_t NetStatWorker::NextRetryDelay(std::int64_t delaySeconds) {
    return std::min(delaySeconds * 2, MAX_RETRY_DELAY_S);
}

fs::path NetStatWorker::PrepareStorageDir() {
    const fs::path dir = NetStatFiles::StorageDir();
    if (!fs::exists(dir)) {
        NetStatWorkerLog().Debug("Create directory " + fs::absolute(dir).string());
        fs::create_directories(dir);
    } else if (!_isStoragePathPrinted.exchange(true)) {
        NetStatWorkerLog().Info("Storage directory " + fs::absolute(dir).string());
    }
    return dir;
}

Task<> NetStatWorker::UploadPass(CancellationToken token) {
    auto session = NetStatSessionMgr::Instance();
    const fs::path dir = PrepareStorageDir();

    std::int64_t max = 0;
    for (const auto& bin : FilesOf(dir, NetStatFiles::BIN_EXT)) max = std::max(max, bin.number);
    max = std::max(max, session->uploadedMaxSeq.load());
    if (max != _lastMaxSeq.exchange(max)) NetStatWorkerLog().Debug("Current max sequence is " + std::to_string(max));

    const auto temps = FilesOf(dir, NetStatFiles::TMP_EXT);
    if (!temps.empty()) NetStatWorkerLog().Debug("there is " + std::to_string(temps.size()) + " temp file to rename to bin");
    for (const auto& tmp : temps) {
        if (fs::file_size(tmp.path) == 0) {
            NetStatWorkerLog().Debug("Delete empty file " + fs::absolute(tmp.path).string());
            fs::remove(tmp.path);
            continue;
        }
        const fs::path to = NetStatFiles::MoveNoReplace(tmp.path, dir, max + 1, NetStatFiles::BIN_EXT);
        ForgetRefusals(to);  // an earlier file's of that number
        max = NetStatFiles::NumberOf(to);
        NetStatWorkerLog().Debug("Rename temp file " + fs::absolute(tmp.path).string() + " -> " + to.string());
    }

    std::vector<Numbered> uploaded;
    for (auto& bin : FilesOf(dir, NetStatFiles::BIN_EXT))
        if (bin.number <= session->uploadedMaxSeq) uploaded.push_back(std::move(bin));
    if (!uploaded.empty()) NetStatWorkerLog().Debug("there is " + std::to_string(uploaded.size()) + " uploaded bin file to delete");
    for (const auto& bin : uploaded) {
        fs::remove(bin.path);
        ForgetRefusals(bin.path);
        NetStatWorkerLog().Info("Delete uploaded file -> " + bin.path.filename().string());
    }

    const auto bins = FilesOf(dir, NetStatFiles::BIN_EXT);
    if (!bins.empty()) NetStatWorkerLog().Debug("there is " + std::to_string(bins.size()) + " bin file to upload");
    for (const auto& bin : bins) {
        const std::string full = fs::absolute(bin.path).string();
        if (fs::file_size(bin.path) == 0) {
            NetStatWorkerLog().Debug("Delete empty file " + full);
            fs::remove(bin.path);
            ForgetRefusals(bin.path);
            continue;
        }
        std::int64_t delay = FIRST_RETRY_DELAY_S;
        while (true) {
            if (co_await session->UploadLogFile(full)) {
                NetStatWorkerLog().Info("Upload success -> " + full);
                // Gone at once: its number may be above what the server acknowledged.
                fs::remove(bin.path);
                ForgetRefusals(bin.path);
                NetStatWorkerLog().Info("Delete uploaded file -> " + bin.path.filename().string());
                break;
            }
            const int refusals = session->LastUploadRefused() ? RefusalsOf(bin.path) + 1 : 0;
            if (refusals > 0) SaveRefusals(bin.path, refusals);
            if (refusals >= MAX_REFUSALS) {
                const fs::path aside = NetStatFiles::MoveNoReplace(bin.path, dir, bin.number, REFUSED_EXT);
                ForgetRefusals(bin.path);
                NetStatWorkerLog().Warn("Upload refused " + std::to_string(refusals) + " times, set aside -> " +
                                        aside.filename().string());
                break;
            }
            NetStatWorkerLog().Debug("Upload failed, sleep " + std::to_string(delay) + "s before retry");
            co_await NetStatTasks::Idle(TaskDelay::Delay(delay * 1000, token));
            delay = NextRetryDelay(delay);
        }
    }
}

Task<> NetStatWorker::Run(CancellationToken token) {
    NetStatTasks::Counted counted;
    auto self = shared_from_this();
    try {
        co_await NetStatTasks::Idle(TaskDelay::Delay(FIRST_DELAY_MS, token));
        NetStatWorkerLog().Info("Main worker started");
        if (!_isRunning || token.IsCancellationRequested()) {
            NetStatWorkerLog().Info("worker exit.");
            co_return;
        }
        co_await NetStatTasks::Idle(KTNetworkWatcher::Instance()->WaitAvaliable(token));
        if (!PivotraContext::HasInstance()) throw std::runtime_error("no SDK context for the statistics worker");
        auto sessionMgr = PivotraContext::Instance().sessionMgr();
        if (!sessionMgr) throw std::runtime_error("no SDK session for the statistics worker");
        co_await NetStatTasks::Idle(sessionMgr->WaitForPivotraLoggedInTillDeath(token));
        token.ThrowIfCancellationRequested();
        if (!NetStatConfig::IsStatEnabled) {
            NetStatWorkerLog().Info("Network statistis is disabled!!");
            co_return;
        }
        if (auto report = NetStatConfig::ReportCfg()) {
            RealtimeReporter::Start(report);
            NetStatWorkerLog().Info("worker exit.");
            co_return;
        }
        auto writer = NetStatInfoWriter::Instance();
        NetStatTasks::Start([writer] { return writer->RunLoop(); });
        while (_isRunning) {
            co_await UploadPass(token);
            NetStatWorkerLog().Debug("zzzZZZ .. 10s");
            co_await NetStatTasks::Idle(TaskDelay::Delay(PASS_INTERVAL_MS, token));
        }
    } catch (const OperationCanceledException&) {
        NetStatWorkerLog().Debug("Cancelled");
    }
    NetStatWorkerLog().Info("worker exit.");
}

}  // namespace pivotra
