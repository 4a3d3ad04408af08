#pragma once
// The game server's HTTP API on a devserver, below "/<platform>/m/": form posts with JSON
// replies ({"_d": reply, "_t": server seconds}), form paths with a bare protobuf reply,
// the envelope path calls ("account/check", "account/login") and remote calls through
// "gateway/rpc", dispatched by command (reply command = request command + 1).
//
// It checks what the game server checks: the signature of an encrypted request and, for
// every encrypted path but "account/login" (the build's login key), a known session
// secret for "Vusk-Uid". A reply is encrypted when its request was. Content faults
// corrupt the next replies of a path; transport faults are the Server's (Inject).
//
// A remote call repeated within a session (the same caller, command and sequence number:
// the client's retry after a time-out or a cut reply) is answered with the reply the
// first one got and is not handled again, as a server that must survive retries does:
// one tap is applied once. `SetDeduplication(false)` (or "POST /dev/dedup?on=0") turns
// that off, to show that the client does not depend on it.
//
//   devserver::GameApi api(server, {.symKey = key});
//   api.HandleRpc(pb::CMD_PET_LIST_REQ, [](const GameCall& call) { return rsp.SerializeAsString(); });

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "tools/devserver/Server.h"

namespace devserver {

// One request to the game API, decoded.
struct GameCall {
    std::string path;  // below the root: "gateway/rpc", "userfriend/send/"
    Headers headers;
    bool encrypted = false;  // carried "Vusk-Sign"
    std::string formText;    // the encoded form, decrypted
    std::vector<std::pair<std::string, std::string>> form;
    // A remote call's envelope ("rpcData"): the serialised Rpc, its command and body.
    std::optional<std::string> envelope;
    std::int32_t cmd = 0;
    std::string body;
    // Why the server refused it; empty when it was accepted.
    std::string error;
    // A remote call's handler may stamp its reply's envelope head with this server time
    // (milliseconds) instead of the clock's, to script the order of stamps.
    mutable std::optional<std::int64_t> replyTime;

    std::string Header(std::string_view name) const;
    std::optional<std::string> Field(std::string_view name) const;
    // The calling player ("Vusk-Uid") and a form field as numbers: 0 when missing or not
    // a number.
    std::int64_t CallerUid() const;
    int IntField(std::string_view name) const;
    // A form field that holds a player id (64-bit).
    std::int64_t UidField(std::string_view name) const;
};

enum class ReplyFault {
    EmptyBody,            // a 200 reply without a body
    NotBase64,            // a body that is not Base64 text
    GarbageProto,         // bytes that are neither JSON nor a message (encrypted when the request was)
    EnvelopeWithoutHead,  // an envelope without its head
    UnknownReplyCommand,  // an envelope whose head names a command without a reply type
    JsonWithoutData,      // a JSON reply without "_d"
    DeeplyNested,         // a JSON reply whose "_d" holds arrays nested 100,000 levels deep
};

class GameApi {
public:
    struct Options {
        std::string platform = "android";
        std::string symKey;  // the build's login key
        std::string symVersion = "2.0";
    };

    using FormHandler = std::function<nlohmann::ordered_json(const GameCall& call)>;
    using BytesHandler = std::function<std::string(const GameCall& call)>;

    GameApi(Server& server, Options options);
    GameApi(const GameApi&) = delete;
    GameApi& operator=(const GameApi&) = delete;

    // "/<platform>/m/".
    std::string Root() const;
    // The server it answers on (for the plain routes beside it).
    Server& server() const { return server_; }
    // The client's base address for a server origin ("http://127.0.0.1:1234").
    std::string BaseUrl(std::string_view origin) const { return std::string(origin) + Root(); }

    void AddSession(std::int64_t uid, std::string secret);

    // The reply object of a form path.
    void HandleForm(std::string path, FormHandler handler);
    // A form path that several features share, told apart by the call (as "action/detail/"
    // by its "id"): `handler` answers the calls it takes and gives nothing for the others,
    // which go to the path's earlier handler ({"ret": 1} without one).
    using SharedFormHandler = std::function<std::optional<nlohmann::ordered_json>(const GameCall& call)>;
    void ShareForm(const std::string& path, SharedFormHandler handler);
    // The reply message's bytes of a bare-protobuf form path.
    void HandleBareProto(std::string path, BytesHandler handler);
    // The reply message's bytes of an envelope path call.
    void HandlePathCall(std::string path, BytesHandler handler);
    // The reply message's bytes of a remote call.
    void HandleRpc(std::int32_t cmd, BytesHandler handler);

    // What it answers: the form paths (JSON and bare-protobuf replies) and the remote
    // calls' commands, sorted; the envelope path calls (the sign-in) are not listed.
    std::vector<std::string> FormPaths() const;
    std::vector<std::int32_t> Commands() const;

    // Whether a repeated remote call gets its first reply instead of being handled again
    // (on by default).
    void SetDeduplication(bool on);
    bool Deduplication() const;

    // The next `times` replies of the path meet the fault.
    void Corrupt(std::string path, ReplyFault fault, int times = 1);
    // A transport fault for the next requests of the path (Server::Inject).
    void Inject(std::string_view path, Fault fault, int times = 1);

    // Every request below the root that the server received, in order, decoded.
    std::vector<GameCall> Calls() const;
    std::vector<GameCall> Calls(std::string_view path) const;
    GameCall Decode(const Request& request) const;

    // The server's crypto, for tests that build wire vectors by hand.
    static std::string Encrypt(std::string_view plain, std::string_view key);
    static std::optional<std::string> Decrypt(std::string_view cipher, std::string_view key);
    static std::string Md5Hex(std::string_view text);
    static std::string Base64Encode(std::string_view bytes);
    static std::optional<std::string> Base64Decode(std::string_view text);

private:
    Response Answer(const Request& request);
    std::optional<std::string> KeyFor(const GameCall& call) const;
    std::optional<ReplyFault> TakeFault(const std::string& path);

    Server& server_;
    Options options_;
    mutable std::mutex mutex_;
    std::unordered_map<std::int64_t, std::string> sessions_;
    std::unordered_map<std::string, FormHandler> forms_;
    std::unordered_map<std::string, BytesHandler> bareProtos_;
    std::unordered_map<std::string, BytesHandler> pathCalls_;
    std::unordered_map<std::int32_t, BytesHandler> rpcs_;
    std::vector<std::pair<std::string, std::pair<ReplyFault, int>>> faults_;
    // The latest replies of each caller's session by "path cmd seq", oldest first.
    std::unordered_map<std::string, std::deque<std::pair<std::string, Response>>> replies_;
    bool deduplicate_ = true;
};

}  // namespace devserver
