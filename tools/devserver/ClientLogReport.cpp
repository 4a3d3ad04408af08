/*
 * Takes client log uploads over HTTP, checks them and keeps them to be read back. The handler
 * registered by the constructor splits the body with ParseMultipart, checks session, parts and
 * checksum in that order, then applies any scripted refusal and records the upload with its result
 * code. State is shared by the handler and the public calls, and the handler takes its mutex
 * before touching the refusals or the list. A body that does not parse gets its 400 before
 * anything is recorded.
 */
#include "tools/devserver/ClientLogReport.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "pivotra/error.pb.h"
#include "pivotra/logsrv_api.pb.h"
#include "tools/devserver/LogRoutes.h"
#include "tools/devserver/LogServer.h"
#include "tools/devserver/Server.h"

namespace devserver {

namespace logpb = kestrune::pivotra::proto;

struct ClientLogReport::State : UploadLog<Upload> {};

namespace {

// The result is as long as the input; Parameter relies on that to use positions found in the
// lowered copy on the original text.
std::string Lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values other than EOF, so a char that may be signed
    // goes through unsigned char first.
    for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of `key="..."` (or key=token) in a header value, or nothing.
std::optional<std::string> Parameter(std::string_view header, std::string_view key) {
    const std::string lower = Lower(header);
    const std::string wanted = Lower(key) + "=";
    for (std::size_t at = lower.find(wanted); at != std::string::npos; at = lower.find(wanted, at + 1)) {
        // A match must begin a parameter. In form-data; filename="a"; name="b" the first "name="
        // is the tail of "filename=" with an "e" before it, so the search moves on to the second.
        if (at > 0 && lower[at - 1] != ' ' && lower[at - 1] != ';') continue;
        std::string_view rest = header.substr(at + wanted.size());
        if (!rest.empty() && rest.front() == '"') {
            std::size_t end = rest.find('"', 1);
            if (end == std::string_view::npos) return std::nullopt;
            // For the value "abc" in its quotes the closing quote is at 4, so 3 characters from
            // position 1 are returned.
            return std::string(rest.substr(1, end - 1));
        }
        return std::string(rest.substr(0, rest.find(';')));
    }
    return std::nullopt;
}


// The outcome of a parsed upload travels in the head of this encoded message, not in a plain text
// error as for an unparsable body.
Response Reply(int code, std::string msg) {
    logpb::LogSrvClientLogReportRsp rsp;
    rsp.mutable_head()->set_code(code);
    rsp.mutable_head()->set_msg(std::move(msg));
    return Response::Bytes(rsp.SerializeAsString());
}

}  // namespace

const ClientLogReport::Part* ClientLogReport::Upload::Find(std::string_view name) const {
    auto it = std::find_if(parts.begin(), parts.end(), [&](const Part& p) { return p.name == name; });
    // The pointer leads into parts, so it holds until parts changes or the Upload goes away.
    return it == parts.end() ? nullptr : &*it;
}

std::optional<std::vector<ClientLogReport::Part>> ClientLogReport::ParseMultipart(std::string_view contentType,
                                                                                 std::string_view body) {
    if (!Lower(contentType).starts_with("multipart/form-data")) return std::nullopt;
    auto b = Parameter(contentType, "boundary");
    if (!b || b->empty()) return std::nullopt;
    const std::string boundary = *b;
    const std::string first = "--" + boundary + "\r\n";
    // The line break before a later boundary belongs to the delimiter, so it is not counted as
    // content. For boundary B the body opens with --B and a line break, and each part then ends at
    // a line break followed by --B.
    const std::string next = "\r\n--" + boundary;
    if (!body.starts_with(first)) return std::nullopt;
    std::vector<Part> parts;
    std::size_t at = first.size();
    for (;;) {
        std::size_t headersEnd = body.find("\r\n\r\n", at);
        if (headersEnd == std::string_view::npos) return std::nullopt;
        Part part;
        std::string_view headers = body.substr(at, headersEnd - at);
        bool named = false;
        while (!headers.empty()) {
            std::size_t eol = headers.find("\r\n");
            std::string_view line = headers.substr(0, eol);
            // The last header line has no line break behind it, because the search above stopped
            // at the blank line; the rest then becomes empty and the loop ends.
            headers = eol == std::string_view::npos ? std::string_view() : headers.substr(eol + 2);
            std::size_t colon = line.find(':');
            if (colon == std::string_view::npos) return std::nullopt;
            std::string name = Lower(line.substr(0, colon));
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            if (name == "content-disposition") {
                if (!Lower(value).starts_with("form-data")) return std::nullopt;
                auto partName = Parameter(value, "name");
                if (!partName) return std::nullopt;
                part.name = *partName;
                part.fileName = Parameter(value, "filename").value_or("");
                named = true;
            } else if (name == "content-type") {
                part.contentType = std::string(value);
            }
        }
        // A part without a content-disposition header has no name to be found by, so the whole
        // body is rejected.
        if (!named) return std::nullopt;
        std::size_t contentStart = headersEnd + 4;
        std::size_t contentEnd = body.find(next, contentStart);
        if (contentEnd == std::string_view::npos) return std::nullopt;
        part.content = std::string(body.substr(contentStart, contentEnd - contentStart));
        parts.push_back(std::move(part));
        at = contentEnd + next.size();
        // Two dashes after a delimiter close the body, and whatever follows them is ignored. A
        // line break starts another part. Anything else rejects the body, including the parts
        // already read.
        if (body.substr(at).starts_with("--")) return parts;
        if (!body.substr(at).starts_with("\r\n")) return std::nullopt;
        at += 2;
    }
}

ClientLogReport::ClientLogReport(Server& server, const LogServer& logServer) : state_(std::make_shared<State>()) {
    // The handler keeps its own reference to the state, so it does not need this object to stay
    // alive. The log server is held by plain pointer and has to.
    auto state = state_;
    const LogServer* log = &logServer;
    server.Handle("POST", logServer.options().root + "/client_log_report", [state, log](const Request& request) {
        auto parts = ParseMultipart(request.Header("Content-Type"), request.body);
        if (!parts) return Response::Text(400, "client log report body is not multipart form data");
        Upload upload;
        upload.accessToken = request.QueryParam("AccessToken").value_or("");
        upload.parts = std::move(*parts);

        const auto tokens = log->IssuedTokens();
        // Looked up after the parts have moved into upload, since the pointers lead into its
        // vector.
        const Part* file = upload.Find("LogFile");
        const Part* checksum = upload.Find("FileCheckSum");
        std::string msg;
        if (std::find(tokens.begin(), tokens.end(), upload.accessToken) == tokens.end()) {
            upload.code = logpb::ERR_CODE_SERVER_AUTH;
            msg = "unknown session";
        } else if (!upload.Find("UID") || !upload.Find("Platform") || !upload.Find("Env") || !file || !checksum ||
                   file->fileName.empty()) {
            upload.code = logpb::ERR_CODE_SERVER_BAD_PARAM;
            msg = "missing part";
        } else if (checksum->content != Md5Hex(file->content).substr(8, 16)) {
            // The sum sent must equal 16 hex digits of the file's MD5 from index 8 on, that is
            // indexes 8 to 23, compared exactly.
            upload.code = logpb::ERR_CODE_SERVER_BAD_PARAM;
            msg = "checksum mismatch";
        }
        std::lock_guard lock(state->mutex);
        // An upload that already failed a check does not use up a scripted refusal.
        if (upload.code == 0) {
            upload.code = state->refusals.Take();
            if (upload.code != 0) msg = "refused by script";
        }
        // Copied out first, because upload is moved from on the next line.
        const int code = upload.code;
        state->uploads.push_back(std::move(upload));
        return Reply(code, std::move(msg));
    });
}

ClientLogReport::~ClientLogReport() = default;

void ClientLogReport::Refuse(int code, int times) {
    // A count of zero asks for no refusals and is dropped here; a negative one is passed on.
    if (times != 0) state_->Refuse(code, times);
}

void ClientLogReport::ClearRefusals() { state_->ClearRefusals(); }

std::vector<ClientLogReport::Upload> ClientLogReport::Uploads() const { return state_->Uploads(); }

std::size_t ClientLogReport::AcceptedCount() const {
    std::lock_guard lock(state_->mutex);
    return static_cast<std::size_t>(
        std::count_if(state_->uploads.begin(), state_->uploads.end(), [](const Upload& u) { return u.code == 0; }));
}

void ClientLogReport::ClearUploads() {
    std::lock_guard lock(state_->mutex);
    state_->uploads.clear();
}

}  // namespace devserver
