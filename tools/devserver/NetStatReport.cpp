/*
 * Takes statistics uploads on two POST routes, one for files with a sequence and one for realtime
 * events, through a single handler. The handler leans on LogServer for the issued tokens, the
 * application's secret and each device's acknowledged sequence, and on the shared upload log for
 * scripted refusals. Every upload is logged with its outcome, refused ones included, so a test can
 * look at both. LogServer must exist first and outlive the use of the routes, which keep a plain
 * pointer to it.
 */
#include "tools/devserver/NetStatReport.h"

#include <charconv>
#include <mutex>

#include "pivotra/enum.pb.h"
#include "pivotra/error.pb.h"
#include "pivotra/struct.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "tools/devserver/LogRoutes.h"
#include "tools/devserver/LogServer.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace nspb = kestrune::pivotra::proto;

// Its mutex is separate from the LogServer's, and the handler never holds it while calling into
// that object.
struct NetStatReport::State : UploadLog<Upload> {};

namespace {

template <class Rsp>
Response Reply(int code, std::string msg, std::int64_t seq) {
    Rsp rsp;
    rsp.mutable_head()->set_code(code);
    rsp.mutable_head()->set_msg(std::move(msg));
    rsp.set_seq(seq);
    return Response::Bytes(rsp.SerializeAsString());
}

// Reads four bytes, lowest first: 2c 01 00 00 gives 44 + 256 = 300. The cast through unsigned char
// keeps bytes above 0x7f from being sign-extended. The caller makes sure that four bytes are
// there.
std::uint32_t Word(std::string_view bytes, std::size_t at) {
    auto b = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])); };
    return b(0) | b(1) << 8 | b(2) << 16 | b(3) << 24;
}

}  // namespace

// Each record is a 16-byte header and its body. The header's first word must be 4, the second is
// the body length and the third the type; the fourth is not looked at. A length of 5 makes a
// record of 21 bytes. One broken record rejects the whole body, while an empty body gives an empty
// list.
std::optional<std::vector<NetStatReport::Record>> NetStatReport::ParseRecords(std::string_view body) {
    std::vector<Record> out;
    std::size_t at = 0;
    while (at < body.size()) {
        if (body.size() - at < 16) return std::nullopt;
        if (Word(body, at) != 4) return std::nullopt;
        const std::uint32_t length = Word(body, at + 4);
        // Compared with the bytes left after the header, which the check above keeps from going
        // below zero.
        if (length > body.size() - at - 16) return std::nullopt;
        out.push_back({Word(body, at + 8), std::string(body.substr(at + 16, length))});
        at += 16 + length;
    }
    return out;
}

// Gives a short label such as "NetworkEvent" followed by the event's URL. A type the enum does not
// list is named by its number, as in "Record99", and a body that does not decode leaves the name
// alone.
std::string NetStatReport::Describe(const Record& record) {
    const auto type = static_cast<nspb::RecordType>(record.type);
    std::string name = nspb::RecordType_IsValid(static_cast<int>(record.type)) ? nspb::RecordType_Name(type) : "";
    if (name.starts_with("RecordType")) name = name.substr(10);
    if (name.empty()) name = "Record" + std::to_string(record.type);
    if (type == nspb::RecordTypeNetworkEvent) {
        nspb::NetworkEvent event;
        if (event.ParseFromString(record.body)) return name + " " + event.url();
    } else if (type == nspb::RecordTypeNetworkStat) {
        nspb::NetworkStat stat;
        if (stat.ParseFromString(record.body)) return name + " " + stat.srvdomain();
    }
    return name;
}

NetStatReport::NetStatReport(Server& server, LogServer& logServer) : state_(std::make_shared<State>()) {
    auto state = state_;
    LogServer* log = &logServer;

    // Both routes: the caller's parameters, then the body, then a scripted refusal.
    auto handle = [state, log](const Request& request, bool realtime) -> Response {
        // Logs the upload with its code before answering with sequence 0. It locks the mutex
        // itself, so it must not be called with that mutex held.
        auto fail = [&](int code, std::string msg, Upload upload) {
            upload.code = code;
            std::lock_guard lock(state->mutex);
            state->uploads.push_back(std::move(upload));
            return realtime ? Reply<nspb::LogSrvEventReportRsp>(code, std::move(msg), 0)
                            : Reply<nspb::LogSrvUploadFileRsp>(code, std::move(msg), 0);
        };
        Upload upload;
        upload.realtime = realtime;
        const std::string token = request.QueryParam("AccessToken").value_or("");
        upload.deviceId = request.QueryParam("DeviceID").value_or("");
        const std::string checksum = request.QueryParam("CheckSum").value_or("");
        std::string seqText;
        if (!realtime) {
            seqText = request.QueryParam("UploadSeq").value_or("");
            auto [end, ec] = std::from_chars(seqText.data(), seqText.data() + seqText.size(), upload.seq);
            // The whole text must be a number: "12a" stops at the "a" and is refused.
            if (seqText.empty() || ec != std::errc() || end != seqText.data() + seqText.size())
                return fail(nspb::ERR_CODE_SERVER_BAD_PARAM, "no upload sequence", std::move(upload));
        }
        if (token.empty() || !log->IsIssuedToken(token))
            return fail(nspb::ERR_CODE_SERVER_AUTH, "unknown session", std::move(upload));
        if (upload.deviceId.empty()) return fail(nspb::ERR_CODE_SERVER_BAD_PARAM, "no device id", std::move(upload));
        const auto& o = log->options();
        // The sequence goes in exactly as the client wrote it, so "007" and "7" give different
        // checksums. On the realtime route it is empty and adds nothing.
        if (checksum != Md5Hex(o.appId + o.appSecret + token + upload.deviceId + seqText))
            return fail(nspb::ERR_CODE_SERVER_BAD_PARAM, "wrong checksum", std::move(upload));
        auto records = ParseRecords(request.body);
        if (!records || records->empty())
            return fail(nspb::ERR_CODE_SERVER_BAD_PARAM, "body is not whole statistics records", std::move(upload));
        upload.records = std::move(*records);
        // Taken only after the other checks pass, so a malformed upload does not use up a scripted
        // refusal. The block releases the mutex before fail locks it again.
        int code;
        {
            std::lock_guard lock(state->mutex);
            code = state->refusals.Take();
        }
        if (code != 0) return fail(code, "refused by the test script", std::move(upload));
        std::int64_t seq = upload.seq;
        // A realtime request brings no sequence, so it gets the one after the acknowledged: 7
        // becomes 8, which is stored and sent back.
        if (realtime) {
            seq = log->UploadSeq(upload.deviceId) + 1;
            upload.seq = 0;
        }
        log->RaiseUploadSeq(upload.deviceId, seq);
        {
            std::lock_guard lock(state->mutex);
            state->uploads.push_back(std::move(upload));
        }
        return realtime ? Reply<nspb::LogSrvEventReportRsp>(0, {}, seq) : Reply<nspb::LogSrvUploadFileRsp>(0, {}, seq);
    };
    server.Handle("POST", logServer.options().root + "/log_report",
                  [handle](const Request& request) { return handle(request, false); });
    server.Handle("POST", std::string(REALTIME_PATH), [handle](const Request& request) { return handle(request, true); });
}

NetStatReport::~NetStatReport() = default;

void NetStatReport::Refuse(int code, int times) { state_->Refuse(code, times); }

void NetStatReport::ClearRefusals() { state_->ClearRefusals(); }

std::vector<NetStatReport::Upload> NetStatReport::Uploads() const { return state_->Uploads(); }

// Uploads() returns a copy, so moving entries out of it leaves the log intact.
std::vector<NetStatReport::Upload> NetStatReport::Accepted() const {
    std::vector<Upload> out;
    for (auto& u : Uploads())
        if (u.code == 0) out.push_back(std::move(u));
    return out;
}

}  // namespace devserver
