/*
 * Answers a client's login, pull and device check over HTTP POST with protobuf messages, all from
 * one State that the route handlers share with the public methods. Login checks the application
 * and issues a token, which pull then asks for; both attach the detection tasks above the id the
 * request names. The constructor loads the saved devices and sequences before it registers the
 * routes, and later changes to them are written back to the state file. Handlers hold State's
 * mutex while they fill a reply from it, so a setter takes effect between replies, not within one.
 */
#include "tools/devserver/LogServer.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <system_error>

#include "engine/Clock.h"
#include "pivotra/error.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace pb = kestrune::pivotra::proto;

// Held by shared_ptr in each handler as well as in LogServer, so it lives as long as a registered
// route can still use it. The mutex guards the fields below it and the parts of options that
// setters replace, netstat and endpoints. Tokens are not saved, so a client must log in again
// after a restart.
struct LogServer::State {
    Options options;
    mutable std::mutex mutex;
    std::vector<std::string> tokens;
    std::vector<std::string> devices;
    std::mt19937_64 random{std::random_device{}()};
    std::int64_t nextDevice = 100001;
    // The sequence each device has acknowledged; absent: the settings' first one.
    std::map<std::string, std::int64_t, std::less<>> uploadSeqs;

    // The caller holds the mutex. With a first sequence of 10 and an entry of 14 for one device,
    // that device gets 14 and a device without an entry gets 10.
    std::int64_t UploadSeqOf(std::string_view device) const {
        auto it = uploadSeqs.find(device);
        return it == uploadSeqs.end() ? options.netstat.uploadSeq : it->second;
    }
    // Under the mutex.
    void Load();
    void Save() const;
};

// Lists and entries of an unexpected type are skipped, but a file that is not a JSON object stops
// the start: going on without it would assign identifiers from the first one again.
void LogServer::State::Load() {
    if (options.stateFile.empty()) return;
    std::ifstream in(options.stateFile);
    if (!in) return;  // the first run
    // With exceptions turned off, text that does not parse gives a discarded value, which is no
    // object and so ends in the same throw as an array or a number.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) throw std::runtime_error("the log server's state file is no JSON object: " + options.stateFile);
    nextDevice = doc.value("nextDevice", nextDevice);
    if (auto known = doc.find("devices"); known != doc.end() && known->is_array())
        for (const auto& id : *known)
            if (id.is_string()) devices.push_back(id.get<std::string>());
    if (auto seqs = doc.find("uploadSeq"); seqs != doc.end() && seqs->is_object())
        for (const auto& [device, seq] : seqs->items())
            if (seq.is_number_integer()) uploadSeqs[device] = seq.get<std::int64_t>();
}

// The caller holds the mutex, since this reads what requests change. The whole state is written
// each time, and when the new file cannot be opened or renamed the run goes on with what it has in
// memory.
void LogServer::State::Save() const {
    if (options.stateFile.empty()) return;
    nlohmann::json doc = {{"nextDevice", nextDevice}, {"devices", devices}, {"uploadSeq", nlohmann::json::object()}};
    for (const auto& [device, seq] : uploadSeqs) doc["uploadSeq"][device] = seq;
    // Written beside and renamed over, so a stop mid-write leaves the earlier state.
    const std::string next = options.stateFile + ".new";
    {
        // The block closes the stream before the rename, so buffered text reaches the file before
        // it takes the real name.
        std::ofstream out(next, std::ios::trunc);
        out << doc.dump() << "\n";
        if (!out) return;
    }
    std::error_code ec;
    std::filesystem::rename(next, options.stateFile, ec);
}

namespace {

Response Reply(const google::protobuf::Message& message) { return Response::Bytes(message.SerializeAsString()); }

template <class T>
bool Decode(const Request& request, T& out) {
    return out.ParseFromString(request.body);
}

void SetHead(pb::RspHead* head, int code, std::string msg) {
    head->set_code(code);
    head->set_msg(std::move(msg));
}

// The host of one destination of a detection task: "<host>:<port>", a URL, or a name.
std::string DestinationHost(std::string dst) {
    if (const auto scheme = dst.find("://"); scheme != std::string::npos) {
        dst = dst.substr(scheme + 3);
        dst = dst.substr(0, dst.find_first_of("/?#"));
    }
    // A bracketed IPv6 address loses its brackets and port, so "[::1]:80" gives "::1".
    if (!dst.empty() && dst.front() == '[') return dst.substr(1, dst.find(']') - 1);
    // Only a single colon separates a port. A bare "::1" has two and is returned whole.
    if (std::count(dst.begin(), dst.end(), ':') == 1) return dst.substr(0, dst.find(':'));
    return dst;
}

// A text with its endpoint placeholders ("{name}") replaced; nothing when it names an
// endpoint not given.
std::optional<std::string> WithEndpoints(std::string text, const std::map<std::string, std::string>& endpoints) {
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        auto it = endpoints.find(text.substr(open + 1, close - open - 1));
        if (it == endpoints.end()) return std::nullopt;
        text.replace(open, close - open + 1, it->second);
        // Steps past the inserted value, so a brace inside an endpoint's value is not taken for
        // another placeholder and the loop moves forward.
        open += it->second.size();
    }
    return text;
}

// The endpoints a reply names: the given ones and this server.
std::map<std::string, std::string> EndpointsOf(const LogServer::Options& options, const Server& server) {
    // Works on a copy, so the "server" entry never enters the stored options. It replaces a given
    // endpoint of that name. The part after "://" is kept because placeholders stand for host and
    // port without a scheme.
    auto endpoints = options.endpoints;
    const std::string base = server.BaseUrl();
    endpoints["server"] = base.substr(base.find("://") + 3);
    return endpoints;
}

// Checks each comma-separated destination and throws at the first whose host is not one of the
// three loopback spellings. An empty list, or an empty item after a trailing comma, has an empty
// host and throws too.
void RequireLoopback(const std::string& listed) {
    // Endpoints are this machine's listeners.
    std::string dstList = listed;
    for (std::size_t open = dstList.find('{'); open != std::string::npos; open = dstList.find('{', open)) {
        const std::size_t close = dstList.find('}', open);
        if (close == std::string::npos) break;
        dstList.replace(open, close - open + 1, "127.0.0.1:1");
    }
    std::size_t start = 0;
    while (true) {
        const auto comma = dstList.find(',', start);
        const auto host = DestinationHost(dstList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (host != "127.0.0.1" && host != "::1" && host != "localhost")
            throw std::invalid_argument("detection tasks may only aim at this machine, not " + host);
        if (comma == std::string::npos) return;
        start = comma + 1;
    }
}

// The caller holds the state's mutex, as the tasks and endpoints can be replaced between replies.
// With tasks 1, 2 and 3 and `above` 2, only task 3 is added. A task left out for want of an
// endpoint can still go out in a later reply once SetEndpoint names it, as long as the request's
// task id is below its own.
void AddDetectTasks(const LogServer::Options& options, const Server& server, std::int32_t above,
                    google::protobuf::RepeatedPtrField<pb::NetworkDetectTaskConfig>* out) {
    const auto endpoints = EndpointsOf(options, server);
    for (const auto& t : options.netstat.detectTasks) {
        if (t.id <= above) continue;
        const auto dstList = WithEndpoints(t.dstList, endpoints);
        if (!dstList) continue;
        auto* c = out->Add();
        c->set_id(t.id);
        c->set_detecttype(static_cast<pb::NetworkDetectType>(t.type));
        c->set_dstlist(*dstList);
        c->set_retrytimes(t.retryTimes);
        c->set_timeout(t.timeout);
        c->set_senddatatype(static_cast<pb::DataEncodeType>(t.sendDataType));
        c->set_senddata(t.sendData);
        c->set_excepthttpcode(t.exceptHttpCode);
        c->set_expectdatatype(static_cast<pb::DataEncodeType>(t.expectDataType));
        c->set_expectdata(t.expectData);
        c->set_detectinterval(t.detectInterval);
    }
}

}  // namespace

// Each read passes the field's current value as the default, so the defaults stay in the Options
// struct alone. Malformed JSON, or a member whose type does not convert, throws from the JSON
// library.
LogServer::Options LogServer::OptionsFromJson(std::string_view json) {
    auto doc = nlohmann::json::parse(json);
    if (!doc.is_object()) throw std::invalid_argument("log server settings must be a JSON object");
    Options o;
    o.root = doc.value("root", o.root);
    o.appId = doc.value("appId", o.appId);
    o.appSecret = doc.value("appSecret", o.appSecret);
    o.pullIntervalMs = doc.value("pullIntervalMs", o.pullIntervalMs);
    if (auto n = doc.find("netstat"); n != doc.end() && n->is_object()) {
        auto& ns = o.netstat;
        ns.statisticsEnable = n->value("statisticsEnable", ns.statisticsEnable);
        ns.fileSizeLimit = n->value("fileSizeLimit", ns.fileSizeLimit);
        ns.uploadPeriodLimit = n->value("uploadPeriodLimit", ns.uploadPeriodLimit);
        ns.statisticsInterval = n->value("statisticsInterval", ns.statisticsInterval);
        ns.uploadSeq = n->value("uploadSeq", ns.uploadSeq);
        // An empty "report" object still switches the report settings on, with their defaults;
        // without the object the optional stays empty and the login reply carries none.
        if (auto r = n->find("report"); r != n->end() && r->is_object()) {
            Options::NetStat::Report report;
            report.path = r->value("path", report.path);
            report.proto = r->value("proto", report.proto);
            report.maxCached = r->value("maxCached", report.maxCached);
            report.maxDelay = r->value("maxDelay", report.maxDelay);
            ns.report = report;
        }
        if (auto r = n->find("reqFix"); r != n->end() && r->is_array())
            for (const auto& rule : *r)
                ns.reqFix.push_back({rule.value("urlPrefix", std::string()), rule.value("srvDomain", std::string())});
        if (auto d = n->find("detectTasks"); d != n->end() && d->is_array()) {
            for (const auto& j : *d) {
                Options::NetStat::DetectTask t;
                t.id = j.value("id", t.id);
                t.type = j.value("type", t.type);
                t.dstList = j.value("dstList", t.dstList);
                t.retryTimes = j.value("retryTimes", t.retryTimes);
                t.timeout = j.value("timeout", t.timeout);
                t.sendDataType = j.value("sendDataType", t.sendDataType);
                t.sendData = j.value("sendData", t.sendData);
                t.exceptHttpCode = j.value("exceptHttpCode", t.exceptHttpCode);
                t.expectDataType = j.value("expectDataType", t.expectDataType);
                t.expectData = j.value("expectData", t.expectData);
                t.detectInterval = j.value("detectInterval", t.detectInterval);
                // Checked before the task is stored, so one bad destination fails the settings as
                // a whole. A task without a "dstList" fails here as well.
                RequireLoopback(t.dstList);
                ns.detectTasks.push_back(std::move(t));
            }
        }
    }
    return o;
}

// The handlers capture the state by shared_ptr but the server by plain pointer, because the server
// is what holds and calls them. Undecodable bodies get HTTP 400, while other refusals travel as a
// code in the reply's head.
LogServer::LogServer(Server& server, Options options) : server_(server), state_(std::make_shared<State>()) {
    state_->options = std::move(options);
    // Runs without the mutex, which holds only because no route is registered yet. Loading first
    // also keeps a device check from assigning an identifier that an earlier run already gave out.
    state_->Load();
    const std::string& root = state_->options.root;
    auto state = state_;
    Server* srv = &server_;

    server_.Handle("POST", root + "/login", [state, srv](const Request& request) {
        pb::LogSrvLoginReq req;
        if (!Decode(request, req)) return Response::Text(400, "login body does not decode");
        pb::LogSrvLoginRsp rsp;
        std::lock_guard lock(state->mutex);
        // Without a configured application id each login is refused; otherwise a request with
        // empty id and secret would match the empty defaults.
        if (state->options.appId.empty() || req.appid() != state->options.appId ||
            req.appsecret() != state->options.appSecret) {
            SetHead(rsp.mutable_head(), pb::ERR_CODE_SERVER_AUTH, "unknown application or wrong secret");
            return Reply(rsp);
        }
        if (req.deviceid().empty()) {
            SetHead(rsp.mutable_head(), pb::ERR_CODE_SERVER_BAD_PARAM, "no device id");
            return Reply(rsp);
        }
        // "at" and 16 hexadecimal digits make 18 characters, which with the terminating null fit
        // in the 24 bytes. Tokens are appended and never removed, so an earlier login's token
        // stays valid after a new one.
        char token[24];
        std::snprintf(token, sizeof token, "at%016llx", static_cast<unsigned long long>(state->random()));
        state->tokens.emplace_back(token);
        SetHead(rsp.mutable_head(), pb::ERR_CODE_NONE, {});
        // The clock gives microseconds and the reply carries milliseconds.
        rsp.set_svrtimestamp(srv->clock().UtcNowMicros() / 1000);
        rsp.mutable_cfg()->set_pullinterval(state->options.pullIntervalMs);
        rsp.mutable_cfg()->set_appid(state->options.appId);
        rsp.set_accesstoken(token);
        const auto& netstat = state->options.netstat;
        auto* cfg = rsp.mutable_cfg();
        cfg->set_statisticsenable(netstat.statisticsEnable);
        cfg->set_filesizelimit(netstat.fileSizeLimit);
        cfg->set_uploadperiodlimit(netstat.uploadPeriodLimit);
        cfg->set_statisticsinterval(netstat.statisticsInterval);
        // UploadSeqOf, not the public UploadSeq: that one would lock the mutex this handler
        // already holds.
        rsp.set_uploadseq(state->UploadSeqOf(req.deviceid()));
        if (netstat.report) {
            auto* report = rsp.mutable_reportcfg();
            report->set_endpoint(netstat.report->path.empty() ? "" : srv->BaseUrl() + netstat.report->path);
            report->set_proto(static_cast<pb::NetworkProto>(netstat.report->proto));
            report->set_maxcached(netstat.report->maxCached);
            report->set_maxdelay(netstat.report->maxDelay);
        }
        const auto endpoints = EndpointsOf(state->options, *srv);
        for (const auto& rule : netstat.reqFix) {
            const auto prefix = WithEndpoints(rule.urlPrefix, endpoints);
            if (!prefix) continue;
            auto* fix = rsp.add_reqfixcfg();
            fix->set_appid(state->options.appId);
            fix->set_urlprefix(*prefix);
            fix->set_srvdomain(rule.srvDomain);
        }
        AddDetectTasks(state->options, *srv, req.taskid(), rsp.mutable_networkdetecttasklist());
        return Reply(rsp);
    });

    server_.Handle("POST", root + "/pull", [state, srv](const Request& request) {
        pb::LogSrvPullReq req;
        if (!Decode(request, req)) return Response::Text(400, "pull body does not decode");
        pb::LogSrvPullRsp rsp;
        auto token = request.QueryParam("AccessToken");
        std::lock_guard lock(state->mutex);
        bool known = token && std::find(state->tokens.begin(), state->tokens.end(), *token) != state->tokens.end();
        if (!known)
            SetHead(rsp.mutable_head(), pb::ERR_CODE_SERVER_AUTH, "unknown session");
        else {
            SetHead(rsp.mutable_head(), pb::ERR_CODE_NONE, {});
            AddDetectTasks(state->options, *srv, req.taskid(), rsp.mutable_networkdetecttasklist());
        }
        return Reply(rsp);
    });

    server_.Handle("POST", root + "/verify_device", [state](const Request& request) {
        pb::LogSrvVerifyDeviceIDReq req;
        if (!Decode(request, req)) return Response::Text(400, "verification body does not decode");
        pb::LogSrvVerifyDeviceIDRsp rsp;
        SetHead(rsp.mutable_head(), pb::ERR_CODE_NONE, {});
        std::lock_guard lock(state->mutex);
        auto& devices = state->devices;
        // A known identifier is confirmed unchanged. Any other value the client sends is dropped
        // for a new number, so a fresh server gives 100001 first and 100002 next.
        if (!req.deviceid().empty() && std::find(devices.begin(), devices.end(), req.deviceid()) != devices.end()) {
            rsp.set_verifyresult(pb::DeviceVerifyResultUpdate);
            rsp.set_deviceid(req.deviceid());
        } else {
            // Unknown or absent: this server assigns the identifier.
            std::string id = std::to_string(state->nextDevice++);
            devices.push_back(id);
            // Saved before the reply is returned, so that the advanced counter is on disk before
            // the client learns its identifier.
            state->Save();
            rsp.set_verifyresult(pb::DeviceVerifyResultNew);
            rsp.set_deviceid(id);
        }
        return Reply(rsp);
    });
}

LogServer::~LogServer() = default;

// Gives a reference without taking the mutex. The root, application id and secret are not written
// after construction, but SetNetStat and SetEndpoint change netstat and endpoints under the mutex.
const LogServer::Options& LogServer::options() const { return state_->options; }

std::string LogServer::RootUrl() const { return server_.BaseUrl() + state_->options.root; }

// Returns a copy made under the lock, so the caller can walk it while logins add more.
std::vector<std::string> LogServer::IssuedTokens() const {
    std::lock_guard lock(state_->mutex);
    return state_->tokens;
}

bool LogServer::IsIssuedToken(std::string_view token) const {
    std::lock_guard lock(state_->mutex);
    return std::find(state_->tokens.begin(), state_->tokens.end(), token) != state_->tokens.end();
}

// The acknowledged sequences are dropped together with the old settings, so UploadSeqOf falls back
// to the new first sequence. Saving at once keeps a restart from bringing the old entries back.
void LogServer::SetNetStat(Options::NetStat netstat) {
    std::lock_guard lock(state_->mutex);
    state_->options.netstat = std::move(netstat);
    state_->uploadSeqs.clear();
    state_->Save();
}

// Placeholders are resolved anew for each reply, so the next one already uses this value. The name
// "server" has no effect here, since EndpointsOf overwrites it.
void LogServer::SetEndpoint(const std::string& name, std::string hostPort) {
    std::lock_guard lock(state_->mutex);
    state_->options.endpoints[name] = std::move(hostPort);
}

std::int64_t LogServer::UploadSeq(std::string_view deviceId) const {
    std::lock_guard lock(state_->mutex);
    return state_->UploadSeqOf(deviceId);
}

// The sequence never goes down. From 14, a call with 12 changes nothing and one with 20 stores 20.
// A device without an entry gets one even for a low value: with a first sequence of 10, a call
// with 5 stores 10, which then stays with the device in the state file.
void LogServer::RaiseUploadSeq(std::string_view deviceId, std::int64_t seq) {
    std::lock_guard lock(state_->mutex);
    const std::int64_t current = state_->UploadSeqOf(deviceId);
    if (seq <= current && state_->uploadSeqs.count(deviceId)) return;
    state_->uploadSeqs[std::string(deviceId)] = std::max(current, seq);
    state_->Save();
}

// Includes the devices loaded from the state file, in the order they were assigned.
std::vector<std::string> LogServer::KnownDevices() const {
    std::lock_guard lock(state_->mutex);
    return state_->devices;
}

}  // namespace devserver
