#include "sdk/netstat/DetectTaskRunner.h"

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>

#include "engine/PlayerPrefs.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTCryptoUtils.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/netstat/DetectTcp.h"
#include "sdk/netstat/MsgQueue.h"
#include "sdk/netstat/MsgToWrite.h"
#include "sdk/netstat/NameResolver.h"
#include "sdk/netstat/NetStatTasks.h"
#include "sdk/netstat/ProtoExtensions.h"

namespace pb = kestrune::pivotra::proto;

namespace pivotra {

namespace {

IKTLogger& DetectLog() { return ClassLogger<"DetectTaskRunner">(); }

struct Runs {
    std::mutex mutex;  // guards queue
    std::deque<pb::NetworkDetectTaskConfig> queue;
    // The run loop's own.
    std::map<std::int32_t, std::int32_t> failedRuns;
    std::atomic<bool> running{false};
};

Runs& TheRuns() {
    static Runs runs;
    return runs;
}

std::string TaskText(const pb::NetworkDetectTaskConfig& task) { return KTProtoUtils::ToLogText(task); }

void Queue(const NetworkEventHolder& holder) { MsgQueue::Instance()->AddNetworkEvent(holder); }

// Waits on the virtual clock, uncounted; false when the token ended the wait.
Task<bool> Wait(std::int64_t ms, CancellationToken token) {
    try {
        co_await NetStatTasks::Idle(TaskDelay::Delay(ms, token));
    } catch (const OperationCanceledException&) {
        co_return false;
    }
    co_return !token.IsCancellationRequested();
}

// Counted by its caller, CountedRun.
Task<> RunLoop(CancellationToken token) {
    auto& runs = TheRuns();
    while (runs.running && !token.IsCancellationRequested()) {
        std::optional<pb::NetworkDetectTaskConfig> task;
        {
            std::lock_guard lock(runs.mutex);
            if (runs.queue.empty()) break;
            task = runs.queue.front();
            runs.queue.pop_front();
        }
        DetectLog().Debug([&] { return "Run task -> " + TaskText(*task); });
        const bool ok = co_await DetectTaskRunner::RunTask(*task, token);
        const auto id = task->id();
        DetectLog().Debug([&] { return "Task[" + std::to_string(id) + "] run " + (ok ? "success" : "fail"); });
        bool finished = ok;
        if (!ok) {
            const auto count = ++runs.failedRuns[id];
            if (count < DetectTaskRunner::MAX_RUNS) {
                {
                    std::lock_guard lock(runs.mutex);
                    runs.queue.push_back(*task);
                }
                DetectLog().Debug([&] { return "Task[" + std::to_string(id) + "] schedule retry ..." + std::to_string(count); });
            } else {
                DetectLog().Debug([&] { return "Task[" + std::to_string(id) + "] fail 3 times, stop retry"; });
                finished = true;
            }
        }
        if (finished) {
            const auto max = co_await NetStatTasks::Idle(DetectTaskRunner::GetMaxCompletedTaskID());
            if (max < id) co_await NetStatTasks::Idle(DetectTaskRunner::UpdateMaxCompletedTaskID(id));
        }
        if (!co_await Wait(DetectTaskRunner::TASK_GAP_MS, token)) break;
    }
    std::lock_guard lock(runs.mutex);
    if (runs.queue.empty() || token.IsCancellationRequested()) runs.running = false;
}

// The run's task ends while the loop is still counted, so the frame after its end is
// settled: ended only after the count had fallen, a frame could pass between the two.
Task<> CountedRun(CancellationToken token, TaskCompletionSource<> done) {
    NetStatTasks::Counted counted;
    try {
        co_await RunLoop(token);
        done.TrySetResult();
    } catch (...) {
        done.TrySetException(std::current_exception());
    }
}

}  // namespace

DetectTaskRunner::DetectTaskRunner(Config task) : _task(std::move(task)) {
    const auto& list = _task.dstlist();
    std::size_t start = 0;
    while (true) {
        const auto comma = list.find(',', start);
        _destList.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}

void DetectTaskRunner::AddDetectTasks(const std::vector<Config>& tasks) {
    auto& runs = TheRuns();
    std::lock_guard lock(runs.mutex);
    for (const auto& task : tasks) {
        const bool queued = std::any_of(runs.queue.begin(), runs.queue.end(), [&](const Config& t) { return t.id() == task.id(); });
        if (queued) continue;
        DetectLog().Debug([&] { return "Adding task to queue -> " + TaskText(task); });
        runs.queue.push_back(task);
    }
}

Task<> DetectTaskRunner::RunTasks(CancellationToken token) {
    auto& runs = TheRuns();
    if (runs.running.exchange(true)) return Task<>::CompletedTask();
    DetectLog().Info("Detect tasks started...");
    TaskCompletionSource<> done;
    NetStatTasks::Start([token, done] { return CountedRun(token, done); });
    return done.GetTask();
}

Task<bool> DetectTaskRunner::RunTask(Config task, CancellationToken token) {
    DetectTaskRunner runner(std::move(task));
    try {
        co_return co_await runner.Run(token);
    } catch (const std::exception& e) {
        DetectLog().Error(e);
    }
    co_return false;
}

Task<std::int32_t> DetectTaskRunner::GetMaxCompletedTaskID() {
    TaskCompletionSource<std::int32_t> read;
    AsyncUtils::RunOnEngineThread([read]() mutable { read.TrySetResult(engine::PlayerPrefs::GetInt(MAX_COMPLETED_TASK_ID_KEY, 0)); });
    return read.GetTask();
}

Task<> DetectTaskRunner::UpdateMaxCompletedTaskID(std::int32_t id) {
    TaskCompletionSource<> written;
    AsyncUtils::RunOnEngineThread([written, id]() mutable {
        DetectLog().Debug("update max completed task id " + std::to_string(id));
        engine::PlayerPrefs::SetInt(MAX_COMPLETED_TASK_ID_KEY, id);
        written.TrySetResult();
    });
    return written.GetTask();
}

std::optional<std::vector<std::uint8_t>> DetectTaskRunner::DecodeData(pb::DataEncodeType type, const std::string& text) {
    if (text.empty()) return std::nullopt;
    switch (type) {
        case pb::DataEncodeTypeRaw: return std::vector<std::uint8_t>(text.begin(), text.end());
        case pb::DataEncodeTypeBase64: return KTCryptoUtils::Base64Decode(text);
        case pb::DataEncodeTypeHex: return KTCryptoUtils::HexStringDecode(text);
        default: return std::nullopt;
    }
}

bool DetectTaskRunner::IsIPAddressFormat(const std::string& host) { return NameResolver::IsIPAddress(host); }

std::optional<std::string> DetectTaskRunner::Host2IPAddress(const std::string& host) {
    const auto addresses = NameResolver::Instance()->Resolve(host, true);
    if (addresses.empty()) return std::nullopt;
    return addresses.front();
}

void DetectTaskRunner::Reset() {
    auto& runs = TheRuns();
    std::lock_guard lock(runs.mutex);
    runs.queue.clear();
    runs.failedRuns.clear();
    runs.running = false;
}

std::size_t DetectTaskRunner::QueuedCount() {
    std::lock_guard lock(TheRuns().mutex);
    return TheRuns().queue.size();
}

bool DetectTaskRunner::IsRunning() { return TheRuns().running.load(); }

std::int32_t DetectTaskRunner::FailedRuns(std::int32_t id) {
    std::lock_guard lock(TheRuns().mutex);
    const auto found = TheRuns().failedRuns.find(id);
    return found == TheRuns().failedRuns.end() ? 0 : found->second;
}

std::shared_ptr<pb::NetworkEvent> DetectTaskRunner::CreateNetworkEvent() const {
    auto event = std::make_shared<pb::NetworkEvent>();
    event->set_timestamp(KTTimeUtils::GetUptime());
    event->set_taskid(_task.id());
    return event;
}

std::int64_t DetectTaskRunner::TcpLimitMs() const { return _task.timeout() > 0 ? _task.timeout() : DEFAULT_TCP_LIMIT_MS; }

std::pair<std::string, std::uint16_t> DetectTaskRunner::Endpoint(const std::string& endPoint) const {
    const auto colon = endPoint.rfind(':');
    if (colon == std::string::npos) throw std::invalid_argument("no port in " + endPoint);
    std::string host = endPoint.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    const std::string portText = endPoint.substr(colon + 1);
    std::size_t used = 0;
    const int port = std::stoi(portText, &used);
    if (used != portText.size() || port < 0 || port > 65535) throw std::invalid_argument("bad port in " + endPoint);
    if (!IsIPAddressFormat(host)) {
        auto ip = Host2IPAddress(host);
        if (!ip) throw std::runtime_error("no IPv4 address for " + host);
        host = *ip;
    }
    return {host, static_cast<std::uint16_t>(port)};
}

void DetectTaskRunner::QueueTcpEvent(const std::string& address, bool ok, std::int64_t ms) const {
    NetworkEventHolder holder;
    holder.event = CreateNetworkEvent();
    holder.event->set_srvdomain(address);
    holder.event->set_srvip(address);
    holder.event->set_success(ok);
    holder.event->set_iscdn(false);
    holder.event->set_connecttime(ms);
    Queue(holder);
}

bool DetectTaskRunner::TCPConnect(const std::string& endPoint) {
    DetectLog().Debug("TCP Connect to ... " + endPoint);
    const auto [address, port] = Endpoint(endPoint);
    const auto started = KTTimeUtils::GetUptime();
    DetectTcp::Exchange(address, port, {}, 0, TcpLimitMs());
    QueueTcpEvent(address, true, KTTimeUtils::GetUptime() - started);
    return true;
}

bool DetectTaskRunner::TCPData(const std::string& endPoint) {
    DetectLog().Debug("TCP Connect to ... " + endPoint + " with data");
    const auto [address, port] = Endpoint(endPoint);
    const auto send = DecodeData(_task.senddatatype(), _task.senddata()).value_or(std::vector<std::uint8_t>{});
    const auto expect = DecodeData(_task.expectdatatype(), _task.expectdata()).value_or(std::vector<std::uint8_t>{});
    const auto started = KTTimeUtils::GetUptime();
    const auto received = DetectTcp::Exchange(address, port, send, expect.size(), TcpLimitMs());
    const bool ok = received == expect;
    QueueTcpEvent(address, ok, KTTimeUtils::GetUptime() - started);
    return ok;
}

Task<bool> DetectTaskRunner::DoHTTPRequest(std::string dest, int method) {
    static const char* const names[] = {"Post", "Get", "Head"};
    DetectLog().Debug(std::string("HTTP ") + names[method] + " to ... " + dest);
    const auto body = DecodeData(_task.senddatatype(), _task.senddata()).value_or(std::vector<std::uint8_t>{});
    const auto expect = DecodeData(_task.expectdatatype(), _task.expectdata());
    std::optional<long> wanted;
    if (!_task.excepthttpcode().empty()) {
        std::size_t used = 0;
        const long code = std::stol(_task.excepthttpcode(), &used);
        if (used != _task.excepthttpcode().size()) throw std::invalid_argument("bad expected status " + _task.excepthttpcode());
        if (code > 0) wanted = code;
    }
    NetworkEventHolder holder;
    holder.event = CreateNetworkEvent();
    ProtoExtensions::SetUrlInfo(holder, dest);
    const auto started = KTTimeUtils::GetUptime();
    TaskCompletionSource<std::optional<KTHttpResponse>> reply;
    {
        KTHttpClient::Busy busy;
        KTHttpClient::Send(
            static_cast<KTHttpMethod>(method), dest, std::string(body.begin(), body.end()),
            [reply](const KTHttpResponse* r) mutable {
                reply.TrySetResult(r ? std::optional<KTHttpResponse>(*r) : std::nullopt);
            },
            _task.timeout() > 0 ? _task.timeout() / 1000.0 : KTHttpClient::TIMEOUT_SECONDS, false);
    }
    const auto response = co_await NetStatTasks::Idle(reply.GetTask());
    const auto ms = KTTimeUtils::GetUptime() - started;
    bool ok = false;
    {
        std::lock_guard lock(*holder.mutex);
        auto& e = *holder.event;
        e.set_iscdn(false);
        if (response) {
            ok = wanted ? response->statusCode == *wanted : response->IsSuccess();
            if (expect && !expect->empty() && std::string(expect->begin(), expect->end()) != response->body) ok = false;
            if (response->HasBody()) {
                const auto size = static_cast<std::int64_t>(response->body.size());
                e.set_filesize(size);
                e.set_downloadtime(ms);
                e.set_downloadspeed(ms > 0 ? size * 1000 / ms : 0);
            }
        }
        e.set_success(ok);
    }
    Queue(holder);
    co_return ok;
}

bool DetectTaskRunner::DNSResolve(const std::string& host) {
    NetworkEventHolder holder;
    holder.event = CreateNetworkEvent();
    auto& e = *holder.event;
    e.set_iscdn(false);
    e.set_url(host);
    e.set_srvdomain(host);
    bool ok = true;
    if (IsIPAddressFormat(host)) {
        e.set_srvip(host);
    } else {
        DetectLog().Debug("DNS query " + host);
        const auto started = KTTimeUtils::GetUptime();
        const auto ip = Host2IPAddress(host);
        ok = ip.has_value();
        if (ip) {
            e.set_srvip(*ip);
            e.set_dnsresolvetime(KTTimeUtils::GetUptime() - started);
        }
    }
    e.set_success(ok);
    Queue(holder);
    return ok;
}

Task<bool> DetectTaskRunner::Run(CancellationToken token) {
    bool outcome = false;
    if (_isRan) co_return false;
    _isRan = true;
    for (const auto& dest : _destList) {
        for (std::int32_t i = 0; i < _task.retrytimes(); ++i) {
            switch (_task.detecttype()) {
                case pb::DetectTypeTCPConnect: outcome = TCPConnect(dest); break;
                case pb::DetectTypeTCPData: outcome = TCPData(dest); break;
                case pb::DetectTypeHTTPHead: outcome = co_await DoHTTPRequest(dest, static_cast<int>(KTHttpMethod::Head)); break;
                case pb::DetectTypeHTTPGet: outcome = co_await DoHTTPRequest(dest, static_cast<int>(KTHttpMethod::Get)); break;
                case pb::DetectTypeHTTPPost: outcome = co_await DoHTTPRequest(dest, static_cast<int>(KTHttpMethod::Post)); break;
                case pb::DetectTypeDNSResolve: outcome = DNSResolve(dest); break;
                default: break;
            }
            if (outcome) break;
            if (_task.detectinterval() >= 1 && !co_await Wait(_task.detectinterval(), token)) co_return outcome;
        }
        if (token.IsCancellationRequested()) co_return outcome;
    }
    co_return outcome;
}

}  // namespace pivotra
