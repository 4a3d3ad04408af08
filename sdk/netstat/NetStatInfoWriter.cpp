/*
 * Runs the worker that moves queued statistics records from MsgQueue to the "out" file on disk.
 * RunLoop repeats Pass until _isRunning is false. A pass first decides whether the current file
 * may go on, by version, age and size, and RecreateWriteOutFile closes it under a .tmp name if
 * not. WriteHeader then starts a new file where needed, and only after that does FlushQueue append
 * records, so each file begins with device, app and runtime information. A failed pass is logged
 * and tried again after the wait.
 */
#include "sdk/netstat/NetStatInfoWriter.h"

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "engine/PlayerPrefs.h"
#include "engine/SavedFile.h"
#include "pivotra/struct.pb.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTSingleton.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/netstat/DeviceInfoCollector.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NetStatConfig.h"
#include "sdk/netstat/NetStatFiles.h"
#include "sdk/netstat/NetStatPlugin.h"
#include "sdk/netstat/NetStatTasks.h"

namespace pivotra {

namespace fs = std::filesystem;
namespace pb = kestrune::pivotra::proto;

namespace {

IKTLogger& NetStatInfoWriterLog() { return ClassLogger<"NetStatInfoWriter">(); }

fs::path OutPath() { return NetStatFiles::StorageDir() / NetStatFiles::OUT_FILE; }
fs::path OutStartPath() { return NetStatFiles::StorageDir() / NetStatFiles::OUT_START_FILE; }

// A missing or unreadable file counts as empty, so callers need no existence check first.
std::int64_t SizeOrZero(const fs::path& p) {
    std::error_code ec;
    auto size = fs::file_size(p, ec);
    return ec ? 0 : static_cast<std::int64_t>(size);
}

void WriteStartMs(std::int64_t ms) {
    std::string failure;
    if (!engine::SavedFile::Replace(OutStartPath(), std::to_string(ms), &failure))
        throw std::ios_base::failure("cannot record when the statistics file started: " + failure);
}

// The action is a by-value parameter and so lives in the coroutine frame across the thread switch.
// What it captures by reference must outlive the await; the callers here await it at once, with
// their locals still alive.
template <class F>
Task<> OnEngineThread(F action) {
    co_await AsyncUtils::SwitchToEngineThread();
    action();
}

}  // namespace

// Belongs to one run of RunLoop, so a restarted worker checks the file's tail and adds runtime
// information again, whereas _isVersionCheckDone is a member and survives the restart.
struct NetStatInfoWriter::LoopState {
    bool runtimeDue = true;
    bool firstPass = true;
};

std::shared_ptr<NetStatInfoWriter> NetStatInfoWriter::Instance() { return KTSingleton::GetInstance<NetStatInfoWriter>(); }

NetStatInfoWriter::NetStatInfoWriter()
    : watcher_(KTNetworkWatcher::Instance()),
      s_onNetworkReachabilityChange(this, &NetStatInfoWriter::OnNetworkReachabilityChangeHandler) {
    watcher_->ReachabilityChangeEvent.Add(s_onNetworkReachabilityChange);
}

// Removes the handler the constructor added; the watcher would otherwise keep one bound to a
// destroyed writer.
NetStatInfoWriter::~NetStatInfoWriter() { watcher_->ReachabilityChangeEvent.Remove(s_onNetworkReachabilityChange); }

void NetStatInfoWriter::OnNetworkReachabilityChangeHandler(InternetReachability reachability) {
    NetStatInfoWriterLog().Info(std::string("Network changed -> ") + ToString(reachability));
    // The lambda captures nothing on purpose: captures of a coroutine lambda live in the lambda
    // object, not in the coroutine frame. The task also does not touch the writer, so it may
    // finish after it.
    NetStatTasks::Start([]() -> Task<> {
        NetStatTasks::Counted counted;
        auto info = co_await NetStatTasks::Idle(DeviceInfoCollector::GetRuntimeInfo());
        MsgQueue::Instance()->AddRuntimeInfo(std::move(info));
    });
}

// Both the SDK and the app version must equal the saved ones. The preferences are read on the
// engine thread, and the await ensures both strings are filled before they are compared.
Task<bool> NetStatInfoWriter::IsSavedLogVersionMatched() {
    std::string sdk, app;
    co_await NetStatTasks::Idle(OnEngineThread([&] {
        sdk = engine::PlayerPrefs::GetString(KEY_SDK_VERSION, "");
        app = engine::PlayerPrefs::GetString(KEY_APP_VERSION, "");
    }));
    const std::string current = co_await NetStatTasks::Idle(KTDeviceInfo::ApplicationVersionName());
    NetStatInfoWriterLog().Debug("Saved sdk version: " + sdk + ", app version: " + app);
    co_return sdk == NetStatPlugin::VERSION_NAME && app == current;
}

Task<> NetStatInfoWriter::UpdateSavedVersion() {
    const std::string app = co_await NetStatTasks::Idle(KTDeviceInfo::ApplicationVersionName());
    NetStatInfoWriterLog().Debug("Update saved sdk version: " + std::string(NetStatPlugin::VERSION_NAME) + ", app version:" + app);
    co_await NetStatTasks::Idle(OnEngineThread([&] {
        engine::PlayerPrefs::SetString(KEY_SDK_VERSION, NetStatPlugin::VERSION_NAME);
        engine::PlayerPrefs::SetString(KEY_APP_VERSION, app);
        engine::PlayerPrefs::Save();
    }));
}

// Closes the current file by renaming it, and does nothing when there is none. It creates no new
// file; Pass leaves that to WriteHeader. The name logged is the first choice: MoveNoReplace takes
// a higher number if that one exists.
void NetStatInfoWriter::RecreateWriteOutFile() {
    NetStatInfoWriterLog().Debug("Recreate out file.");
    const std::int64_t now = KTTimeUtils::CurrentUnixMs();
    NetStatInfoWriterLog().Debug("Move old out file to " +
                   (NetStatFiles::StorageDir() / (std::to_string(now) + std::string(NetStatFiles::TMP_EXT))).string());
    if (fs::exists(OutPath())) NetStatFiles::MoveNoReplace(OutPath(), NetStatFiles::StorageDir(), now, NetStatFiles::TMP_EXT);
}

std::int64_t NetStatInfoWriter::OutStartMs() {
    std::ifstream in(OutStartPath(), std::ios::binary);
    std::int64_t ms = 0;
    // A missing start file and one without a readable number both fail here and fall through.
    if (in >> ms) return ms;
    // An "out" from before the start was recorded: its age counts from now.
    ms = KTTimeUtils::CurrentUnixMs();
    // Stored so that later passes measure the age from this same moment instead of starting again
    // at zero.
    WriteStartMs(ms);
    return ms;
}

// Walks the file record by record, using the length in each head, and cuts whatever follows the
// last complete one. If records end at 400 and 900 in a file of 1000 bytes and the next would end
// at 1100, the file shrinks to 900. Must run before an append, since new records after a partial
// one could not be found by their lengths.
void NetStatInfoWriter::CutTornTail() {
    const fs::path out = OutPath();
    const std::int64_t size = SizeOrZero(out);
    if (size == 0) return;
    std::ifstream in(out, std::ios::binary);
    std::int64_t whole = 0;
    unsigned char head[MsgToWrite::HEAD_SIZE];
    // Fewer bytes left than a head needs also count as a torn record.
    while (whole + static_cast<std::int64_t>(MsgToWrite::HEAD_SIZE) <= size) {
        in.seekg(whole);
        if (!in.read(reinterpret_cast<char*>(head), sizeof head)) break;
        // The body length is little-endian in bytes 4 to 7: 44, 1, 0, 0 gives 44 + 256 = 300. The
        // last byte is widened first because shifting it by 24 as a signed int could overflow.
        const std::uint32_t length = head[4] | head[5] << 8 | head[6] << 16 | std::uint32_t(head[7]) << 24;
        const std::int64_t end = whole + static_cast<std::int64_t>(MsgToWrite::HEAD_SIZE) + length;
        if (end > size) break;
        whole = end;
    }
    in.close();
    if (whole == size) return;
    NetStatInfoWriterLog().Warn("Cut a torn last record of the out file: " + std::to_string(size - whole) + " of " +
                  std::to_string(size) + " bytes");
    fs::resize_file(out, static_cast<std::uintmax_t>(whole));
}

Task<> NetStatInfoWriter::WriteHeader() {
    NetStatInfoWriterLog().Debug("Write header packages for new out file.");
    auto device = co_await NetStatTasks::Idle(KTDeviceInfo::GetDeviceInfo());
    auto app = co_await NetStatTasks::Idle(KTDeviceInfo::GetAppInfo());
    auto runtime = co_await NetStatTasks::Idle(DeviceInfoCollector::GetRuntimeInfo());
    // The header is made whole in memory and replaces the file at once: a file cut short
    // by a full disk would hold a torn header that every later record follows.
    const std::int64_t startMs = KTTimeUtils::CurrentUnixMs();
    std::ostringstream header;
    co_await MsgToWrite::From(std::move(device))->WriteTo(header);
    co_await MsgToWrite::From(std::move(app))->WriteTo(header);
    co_await MsgToWrite::From(std::move(runtime))->WriteTo(header);
    std::string failure;
    if (!engine::SavedFile::Replace(OutPath(), header.str(), &failure))
        throw std::ios_base::failure("cannot write the statistics file header: " + failure);
    WriteStartMs(startMs);
    NetStatInfoWriterLog().Debug("Flush header packages");
}

// Appends records until the queue is empty, the worker stops or the file passes the limit. The
// size is checked before a record, not after, so a file may end above the limit: at 2900 of 3000,
// a record of 500 bytes is still written and the loop stops at 3400. What remains queued waits for
// the next pass, which starts a new file.
Task<> NetStatInfoWriter::FlushQueue() {
    auto queue = MsgQueue::Instance();
    NetStatInfoWriterLog().Debug([&] { return "Flushing " + std::to_string(queue->count()) + " msg"; });
    const fs::path path = OutPath();
    std::ofstream out(path, std::ios::binary | std::ios::app);
    if (!out) throw std::ios_base::failure("cannot open the statistics file");
    std::int64_t position = SizeOrZero(path);
    const std::int64_t limit = NetStatConfig::SingleFileSizeLimit;
    std::exception_ptr error;
    try {
        while (_isRunning && queue->count() > 0) {
            if (position > limit) break;
            auto record = queue->Shift();
            if (!record) continue;
            co_await record->WriteTo(out);
            // Flushing per record brings a write error to light now, so position only advances
            // past records that were handed over whole.
            out.flush();
            if (!out) throw std::ios_base::failure("cannot write the statistics file");
            position = static_cast<std::int64_t>(out.tellp());
        }
    } catch (...) {
        // Kept rather than thrown on at once, so that the stream is closed before the file is cut
        // back to position.
        error = std::current_exception();
    }
    out.close();
    if (error) {
        // Never leave half a record for the next append to follow.
        std::error_code ec;
        // An error from the cut itself is ignored in ec, so the caller sees the original failure.
        if (SizeOrZero(path) > position) fs::resize_file(path, static_cast<std::uintmax_t>(position), ec);
        std::rethrow_exception(error);
    }
    NetStatInfoWriterLog().Debug("Flush done. cur size: " + std::to_string(position));
}

Task<> NetStatInfoWriter::Pass(LoopState& state) {
    const fs::path out = OutPath();
    // Done in each pass, so a folder deleted while the worker runs is made again; an existing one
    // is no error.
    fs::create_directories(NetStatFiles::StorageDir());
    if (!_isVersionCheckDone) {
        NetStatInfoWriterLog().Debug("Check saved sdk and app version...");
        if (co_await IsSavedLogVersionMatched()) {
            NetStatInfoWriterLog().Debug("NetStat SDK and App version not change");
        } else {
            NetStatInfoWriterLog().Debug("NetStat SDK or App version changed");
            RecreateWriteOutFile();
            // Comes after the move: if the move throws, the old versions stay saved and the next
            // pass finds the mismatch again.
            co_await UpdateSavedVersion();
        }
        _isVersionCheckDone = true;
    }
    if (state.firstPass) {
        state.firstPass = false;
        CutTornTail();
    }
    if (fs::exists(out)) {
        const std::int64_t age = KTTimeUtils::CurrentUnixMs() - OutStartMs();
        const std::int64_t limit = NetStatConfig::UploadPeriodLimit;
        // A start after now means the clock was set back: waiting for it to catch up would
        // keep the file open for as long as the clock moved.
        if (age > limit || age < 0) {
            NetStatInfoWriterLog().Debug("cur out file is too old(" + std::to_string(age) + "/" + std::to_string(limit) + "), recreate it");
            RecreateWriteOutFile();
        }
    }
    // An empty file counts as new too, as it has no header yet.
    bool isNew = !fs::exists(out) || SizeOrZero(out) == 0;
    if (fs::exists(out) && SizeOrZero(out) >= NetStatConfig::SingleFileSizeLimit) {
        NetStatInfoWriterLog().Debug("Exists out file out of file size limit, so recreate it.");
        RecreateWriteOutFile();
        isNew = true;
    } else if (!isNew && state.runtimeDue) {
        NetStatInfoWriterLog().Debug("write networkInfo");
        // Queued ahead of the FlushQueue call below, so it can be written in this same pass. A new
        // file skips this branch because its header already carries runtime information.
        MsgQueue::Instance()->UnshiftRuntimeInfo(co_await NetStatTasks::Idle(DeviceInfoCollector::GetRuntimeInfo()));
        state.runtimeDue = false;
    }
    if (isNew) co_await WriteHeader();
    if (MsgQueue::Instance()->count() > 0) co_await FlushQueue();
}

// Holding self keeps the writer alive while the coroutine is suspended, even if its other owners
// let go.
Task<> NetStatInfoWriter::RunLoop() {
    NetStatTasks::Counted counted;
    auto self = shared_from_this();
    NetStatInfoWriterLog().Info("disk cache worker started.");
    LoopState state;
    while (true) {
        if (!_isRunning) {
            NetStatInfoWriterLog().Debug("disk cache worker exit.");
            break;
        }
        try {
            co_await Pass(state);
        } catch (const OperationCanceledException&) {
            // Cancellation leaves the loop for good, unlike the errors caught below. This handler
            // has to stand before the one for std::exception to keep the two apart.
            throw;
        } catch (const std::exception& e) {
            // A full disk or a file that cannot be opened: the next pass tries again.
            NetStatInfoWriterLog().Error("disk cache pass failed, retrying in the next pass", e);
        }
        // Skips the wait when the worker was stopped during the pass; the check at the top then
        // logs and ends the loop.
        if (!_isRunning) continue;
        try {
            co_await NetStatTasks::Idle(TaskDelay::Delay(PASS_INTERVAL_MS, stopSource_.Token()));
        } catch (const OperationCanceledException&) {
            // Stopped while waiting: the loop's check ends it.
        }
    }
}

}  // namespace pivotra
