/*
 * Decodes game API requests, looks up the handler registered for each and builds the reply the
 * client expects. Answer drives it: Decode checks the signature, decrypts and unpacks the form or
 * envelope, then a stored reply is repeated or the handler is run, and the result is damaged by a
 * pending fault or encrypted as needed. Calls runs the same Decode over the server's logged
 * requests. One mutex guards the handler tables, sessions, faults and stored replies; it is not
 * recursive, so methods that take it must not be called with it held, and handlers run without it.
 */
#include "tools/devserver/GameApi.h"

#include "engine/Console.h"

#include <openssl/evp.h>
#include <openssl/md5.h>

#include <algorithm>
#include <charconv>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "rpc.pb.h"
#include "tools/devserver/FormText.h"

namespace devserver {

namespace {

// Two paths get special treatment: the gateway picks its handler by command instead of by path,
// and the login is keyed by the build's key and is never answered from the stored replies.
constexpr std::string_view kGateway = "gateway/rpc";
constexpr std::string_view kLogin = "account/login";
// A reply command that no protocol table knows.
constexpr std::int32_t kUnknownCommand = 999'999'999;

// Matches header names whatever their case, so "vusk-uid" finds "Vusk-Uid". The casts matter:
// std::tolower is undefined for a negative char.
bool IEquals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The signature's function name: the first two "/"-separated parts joined with "_".
std::string FunctionName(std::string_view path) {
    // "userfriend/send/" gives "userfriend_send", the trailing slash being cut with the rest; a
    // path without a slash is returned whole.
    std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return std::string(path);
    std::string_view second = path.substr(slash + 1);
    return std::string(path.substr(0, slash)) + "_" + std::string(second.substr(0, second.find('/')));
}

// AES-128-CBC in either direction, with the first 16 bytes of keyText serving as both key and IV.
// Longer keys are accepted but their tail is ignored; failures are thrown, which Decrypt turns
// into nullopt.
std::string Cipher(std::string_view input, std::string_view keyText, bool encrypt) {
    if (keyText.size() < 16) throw std::invalid_argument("key shorter than 16 bytes");
    const auto* key = reinterpret_cast<const unsigned char*>(keyText.data());
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, key, key, encrypt ? 1 : 0))
        throw std::runtime_error("cipher set-up failed");
    // Padding adds at most one 16-byte block, so 32 spare bytes are enough; the resize below cuts
    // the buffer to what was written.
    std::string out(input.size() + 32, '\0');
    int n = 0, tail = 0;
    auto* dst = reinterpret_cast<unsigned char*>(out.data());
    // The final call writes the padded last block when encrypting. When decrypting it checks and
    // strips the padding, so a wrong key or a cut body usually fails here.
    if (!EVP_CipherUpdate(ctx.get(), dst, &n, reinterpret_cast<const unsigned char*>(input.data()),
                          static_cast<int>(input.size())) ||
        !EVP_CipherFinal_ex(ctx.get(), dst + n, &tail))
        throw std::runtime_error("cipher failed");
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

}  // namespace

std::string GameCall::Header(std::string_view name) const {
    for (auto& [k, v] : headers)
        if (IEquals(k, name)) return v;
    return {};
}

// Gives the first field of that name, matched with case. An absent field is nullopt, while one
// sent without a value is an empty string.
std::optional<std::string> GameCall::Field(std::string_view name) const {
    for (auto& [k, v] : form)
        if (k == name) return v;
    return std::nullopt;
}

namespace {

// Reads the leading digits and ignores the rest: "12abc" gives 12. Text without a number, or one
// too large for 64 bits, leaves the 0 set at the start.
std::int64_t IntOfText(const std::string& text) {
    std::int64_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

std::int64_t GameCall::CallerUid() const { return IntOfText(Header("Vusk-Uid")); }

// Narrows the 64-bit value to int, so player ids have to go through UidField.
int GameCall::IntField(std::string_view name) const { return static_cast<int>(IntOfText(Field(name).value_or(""))); }

std::int64_t GameCall::UidField(std::string_view name) const { return IntOfText(Field(name).value_or("")); }

GameApi::GameApi(Server& server, Options options) : server_(server), options_(std::move(options)) {
    // Both routes capture `this`, so the object must live as long as the server can call them. The
    // second lies outside Root(), so it needs no signature and does not show up in Calls.
    server_.Handle("POST", Root() + "*", [this](const Request& request) { return Answer(request); });
    server_.Handle("POST", "/dev/dedup", [this](const Request& request) {
        const std::optional<std::string> on = request.QueryParam("on");
        if (!on || (*on != "0" && *on != "1")) return Response::Text(400, "on=0 or on=1");
        SetDeduplication(*on == "1");
        return Response::Text(200, *on);
    });
}

void GameApi::SetDeduplication(bool on) {
    std::lock_guard lock(mutex_);
    deduplicate_ = on;
    // Switching off forgets the stored replies, so switching on again cannot replay one from
    // before.
    if (!on) replies_.clear();
}

bool GameApi::Deduplication() const {
    std::lock_guard lock(mutex_);
    return deduplicate_;
}

std::string GameApi::Root() const { return "/" + options_.platform + "/m/"; }

void GameApi::AddSession(std::int64_t uid, std::string secret) {
    std::lock_guard lock(mutex_);
    sessions_[uid] = std::move(secret);
    // A new session numbers its calls afresh.
    replies_.erase(std::to_string(uid));
}

void GameApi::HandleForm(std::string path, FormHandler handler) {
    std::lock_guard lock(mutex_);
    // An empty slot means this is the path's first handler. Later ones wrap it: after A, B and C
    // are registered, a call is offered to C, then B, then A.
    FormHandler& slot = forms_[std::move(path)];
    if (!slot) {
        slot = std::move(handler);
        return;
    }
    // Paths shared by features ("action/detail/" answers by activity id): the later
    // handler is asked first, and a null reply passes the call to the earlier one.
    slot = [later = std::move(handler), earlier = std::move(slot)](const GameCall& call) {
        nlohmann::ordered_json reply = later(call);
        return reply.is_null() ? earlier(call) : reply;
    };
}

void GameApi::ShareForm(const std::string& path, SharedFormHandler handler) {
    std::lock_guard lock(mutex_);
    // Empty when the path has no handler yet; the wrapper tests for that when it is called. Unlike
    // HandleForm, a handler here declines with nullopt, not with a null reply.
    FormHandler earlier = forms_[path];
    forms_[path] = [earlier = std::move(earlier), handler = std::move(handler)](const GameCall& call) {
        if (std::optional<nlohmann::ordered_json> reply = handler(call)) return *reply;
        return earlier ? earlier(call) : nlohmann::ordered_json{{"ret", 1}};
    };
}

void GameApi::HandleBareProto(std::string path, BytesHandler handler) {
    std::lock_guard lock(mutex_);
    // Registering the same path again replaces the handler; only form handlers are chained.
    bareProtos_[std::move(path)] = std::move(handler);
}

void GameApi::HandlePathCall(std::string path, BytesHandler handler) {
    std::lock_guard lock(mutex_);
    pathCalls_[std::move(path)] = std::move(handler);
}

void GameApi::HandleRpc(std::int32_t cmd, BytesHandler handler) {
    std::lock_guard lock(mutex_);
    rpcs_[cmd] = std::move(handler);
}

std::vector<std::string> GameApi::FormPaths() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> out;
    for (const auto& [path, handler] : forms_) out.push_back(path);
    for (const auto& [path, handler] : bareProtos_) out.push_back(path);
    std::sort(out.begin(), out.end());
    // A path may be registered both as a form and as bare protobuf; it is listed once, and Answer
    // prefers the bare handler.
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

std::vector<std::int32_t> GameApi::Commands() const {
    std::lock_guard lock(mutex_);
    std::vector<std::int32_t> out;
    for (const auto& [cmd, handler] : rpcs_) out.push_back(cmd);
    std::sort(out.begin(), out.end());
    return out;
}

void GameApi::Corrupt(std::string path, ReplyFault fault, int times) {
    // Zero must be dropped here, because TakeFault counts down only positive numbers: a negative
    // count lasts for good, and a stored zero would too.
    if (times == 0) return;
    std::lock_guard lock(mutex_);
    faults_.push_back({std::move(path), {fault, times}});
}

void GameApi::Inject(std::string_view path, Fault fault, int times) {
    server_.Inject("POST", Root() + std::string(path), fault, times);
}

// Uses up one turn of the oldest fault for the path. With EmptyBody queued twice and then
// NotBase64 once, the first two calls get an empty body, the third gets the bad text and the
// fourth gets no fault.
std::optional<ReplyFault> GameApi::TakeFault(const std::string& path) {
    std::lock_guard lock(mutex_);
    for (auto it = faults_.begin(); it != faults_.end(); ++it) {
        if (it->first != path) continue;
        ReplyFault fault = it->second.first;
        if (it->second.second > 0 && --it->second.second == 0) faults_.erase(it);
        return fault;
    }
    return std::nullopt;
}

// The login comes before a session exists, so it uses the build's key. Other paths need a numeric
// "Vusk-Uid" with a session from AddSession; nullopt covers a missing or malformed id as well as
// an unknown one. Takes the mutex itself.
std::optional<std::string> GameApi::KeyFor(const GameCall& call) const {
    if (call.path == kLogin) return options_.symKey.substr(0, 16);
    std::string uidText = call.Header("Vusk-Uid");
    std::int64_t uid = 0;
    try {
        uid = std::stoll(uidText);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    auto it = sessions_.find(uid);
    if (it == sessions_.end()) return std::nullopt;
    // A secret shorter than 16 bytes is returned as it is, and Cipher then rejects it.
    return it->second.substr(0, 16);
}

GameCall GameApi::Decode(const Request& request) const {
    GameCall call;
    const std::string root = Root();
    call.path = request.path.starts_with(root) ? request.path.substr(root.size()) : request.path;
    call.headers = request.headers;
    // The signature header alone decides whether a call counts as encrypted; without it the body
    // is read as a plain form.
    call.encrypted = !call.Header("Vusk-Sign").empty();
    std::string formText = request.body;
    if (call.encrypted) {
        // For "account/login" the hashed text is the key's first 16 bytes, the uid header, the
        // version header and "account_login", with nothing between them. Md5Hex writes lower-case
        // digits and the comparison is exact, so the header must be lower case too.
        std::string expected = Md5Hex(options_.symKey.substr(0, 16) + call.Header("Vusk-Uid") +
                                      call.Header("Vusk-Version") + FunctionName(call.path));
        if (call.Header("Vusk-Version") != options_.symVersion || call.Header("Vusk-Sign") != expected) {
            call.error = "bad signature";
            return call;
        }
        // Each refusal returns at once with `error` set, leaving the form and envelope empty;
        // Answer sends that text with a 403.
        auto key = KeyFor(call);
        if (!key) {
            call.error = "unknown session";
            return call;
        }
        auto cipher = Base64Decode(request.body);
        auto plain = cipher ? Decrypt(*cipher, *key) : std::nullopt;
        if (!plain) {
            call.error = "body does not decrypt";
            return call;
        }
        formText = *plain;
    }
    call.formText = formText;
    ForEachPair(formText, [&call](std::string_view name, std::optional<std::string_view> value) {
        // Names and values are decoded only after the split, so an encoded "&" or "=" stays inside
        // its value. Returning false keeps the walk going to the last pair.
        call.form.emplace_back(FormDecode(name), value ? FormDecode(*value) : std::string{});
        return false;
    });
    // Only remote and envelope path calls carry this field. Without it `envelope` stays nullopt,
    // which Answer refuses on the paths that need one.
    if (auto rpcData = call.Field("rpcData")) {
        auto bytes = Base64Decode(*rpcData);
        pb::Rpc rpc;
        if (!bytes || !rpc.ParseFromString(*bytes)) {
            call.error = "rpcData is not an envelope";
            return call;
        }
        call.envelope = *bytes;
        call.cmd = rpc.head().cmd();
        call.body = rpc.body();
    }
    return call;
}

// An empty path means no filter.
std::vector<GameCall> GameApi::Calls() const { return Calls({}); }

std::vector<GameCall> GameApi::Calls(std::string_view path) const {
    std::vector<GameCall> out;
    const std::string root = Root();
    for (const Request& r : server_.Requests()) {
        if (r.method != "POST" || !r.path.starts_with(root)) continue;
        if (!path.empty() && r.path.substr(root.size()) != path) continue;
        // Decoding happens now, with the sessions known now: a request sent under a secret that
        // has since been replaced may come back with `error` set.
        out.push_back(Decode(r));
    }
    return out;
}

// The order matters: refuse a bad call, take the fault, find the handler, look for a stored reply,
// run the handler, apply the fault, encrypt, store. A fault is therefore used up even if the call
// then ends in a 400, a 404 or a stored reply.
Response GameApi::Answer(const Request& request) {
    GameCall call = Decode(request);
    if (!call.error.empty()) return Response::Text(403, call.error);
    std::optional<ReplyFault> fault = TakeFault(call.path);
    // Forms report whole seconds and envelope heads milliseconds: a clock at 1,700,000,000,500,000
    // microseconds gives "_t" 1700000000 and a head time of 1700000000500.
    const double serverSeconds = static_cast<double>(server_.clock().UtcNowMicros()) / 1e6;

    // Handlers are copied out under the lock and called after it is released, so a handler may
    // itself call AddSession, Corrupt or other methods that take the mutex.
    FormHandler form;
    BytesHandler bytesHandler;
    bool envelope = false;
    {
        std::lock_guard lock(mutex_);
        if (call.path == kGateway) {
            if (auto it = rpcs_.find(call.cmd); it != rpcs_.end()) bytesHandler = it->second;
            envelope = true;
        } else if (auto p = pathCalls_.find(call.path); p != pathCalls_.end()) {
            bytesHandler = p->second;
            envelope = true;
        } else if (auto b = bareProtos_.find(call.path); b != bareProtos_.end()) {
            bytesHandler = b->second;
        } else if (auto f = forms_.find(call.path); f != forms_.end()) {
            form = f->second;
        }
    }
    if (envelope && !call.envelope) return Response::Text(400, "no rpcData envelope");
    // A call is known by its signed-in caller, path, command and sequence number. Calls
    // without a number, and those before a sign-in (the login itself: two devices may
    // number theirs alike), are always handled.
    std::string caller, callKey;
    if (envelope) {
        pb::Rpc request;
        // The signed header names the caller of an encrypted call; a plain one is known only by
        // the uid in its envelope head.
        if (request.ParseFromString(*call.envelope) && request.head().seq() != 0)
            caller = call.encrypted ? call.Header("Vusk-Uid") : request.head().uid();
        if (!caller.empty() && caller != "0" && call.path != kLogin && Deduplication()) {
            // Command 101 with sequence number 7 gives "gateway/rpc 101 7". The key stays empty
            // for calls that must not be stored, which the end of the method tests.
            callKey = call.path + " " + std::to_string(call.cmd) + " " + std::to_string(request.head().seq());
            std::lock_guard lock(mutex_);
            for (const auto& [key, first] : replies_[caller])
                if (key == callKey) return first;
        }
    }
    if (!form && !bytesHandler) {
        const std::string what = "no game handler for " + call.path + (call.cmd ? " " + std::to_string(call.cmd) : "");
        if (server_.WarnsUnrouted()) engine::Console::LogWarning("devserver: " + what);
        return Response::Text(404, what);
    }

    std::string reply;
    if (form) {
        nlohmann::ordered_json document;
        if (fault != ReplyFault::JsonWithoutData) {
            // Handlers sharing a path pass a call none of them takes on as null.
            nlohmann::ordered_json answer = form(call);
            // A null answer becomes {"ret": 1}, so the client still gets an object under "_d".
            document["_d"] = answer.is_null() ? nlohmann::ordered_json{{"ret", 1}} : std::move(answer);
        }
        document["_t"] = static_cast<std::int64_t>(serverSeconds);
        reply = document.dump();
        if (fault == ReplyFault::DeeplyNested) {
            // Written as text: the server's own JSON value would recurse as deep.
            constexpr std::size_t levels = 100000;
            reply = "{\"_d\":" + std::string(levels, '[') + std::string(levels, ']') + ",\"_t\":" +
                    std::to_string(static_cast<std::int64_t>(serverSeconds)) + "}";
        }
    } else if (envelope) {
        pb::Rpc request;
        request.ParseFromString(*call.envelope);
        pb::Rpc rsp;
        if (fault != ReplyFault::EnvelopeWithoutHead) {
            auto* head = rsp.mutable_head();
            // A gateway request with command 101 is answered as 102; envelope path calls have no
            // command pair and carry 0. The request's sequence number is echoed.
            head->set_cmd(call.path == kGateway
                              ? (fault == ReplyFault::UnknownReplyCommand ? kUnknownCommand : call.cmd + 1)
                              : 0);
            head->set_seq(request.head().seq());
            head->set_time(static_cast<std::int64_t>(serverSeconds * 1000));
        }
        rsp.set_body(bytesHandler(call));
        // Read only after the handler has run, since the handler is what sets it. The has_head
        // test keeps mutable_head from creating the head that EnvelopeWithoutHead left out.
        if (call.replyTime && rsp.has_head()) rsp.mutable_head()->set_time(*call.replyTime);
        reply = rsp.SerializeAsString();
    } else {
        reply = bytesHandler(call);
    }
    // Placed before encryption, so the client decrypts successfully and then fails to parse. The
    // two faults after encryption replace the final text, so they hit the client's earlier steps.
    if (fault == ReplyFault::GarbageProto) reply = std::string("\x0a\xff\xff\xff\xff\x0f{garbage", 14);
    if (call.encrypted) reply = Base64Encode(Encrypt(reply, *KeyFor(call)));
    if (fault == ReplyFault::EmptyBody) reply.clear();
    if (fault == ReplyFault::NotBase64) reply = "this is not Base64 text!";
    Response response =
        Response::Bytes(std::move(reply), form && !call.encrypted ? "application/json" : "application/octet-stream");
    if (!callKey.empty()) {
        // Bounded: a retry comes within the client's time-out, a few calls later at most.
        constexpr std::size_t kKept = 64;
        std::lock_guard lock(mutex_);
        auto& kept = replies_[caller];
        // Stores the finished response, encryption and fault included, so a repeat gets identical
        // bytes. With 64 stored for a caller, the next one pushes out the oldest.
        kept.emplace_back(callKey, response);
        if (kept.size() > kKept) kept.pop_front();
    }
    return response;
}

std::string GameApi::Encrypt(std::string_view plain, std::string_view key) { return Cipher(plain, key, true); }

// Bad padding, a wrong length and a short key all end as nullopt, so a malformed request becomes a
// refusal instead of an exception.
std::optional<std::string> GameApi::Decrypt(std::string_view cipher, std::string_view key) {
    try {
        return Cipher(cipher, key, false);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string GameApi::Md5Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_Digest(text.data(), text.size(), digest, &size, EVP_md5(), nullptr);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < size; ++i) {
        // High half first, so the byte 0x0a is written "0a" and an MD5 gives 32 characters.
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

std::string GameApi::Base64Encode(std::string_view bytes) {
    // Four characters per started group of three bytes, plus one for the NUL that EVP_EncodeBlock
    // appends: 14 bytes need 20 + 1. The returned count leaves the NUL out, so the resize drops
    // it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::string> GameApi::Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out(text.size() / 4 * 3 + 1, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    std::size_t size = static_cast<std::size_t>(n);
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" yields 3, and the two "=" bring it down
    // to the 1 real byte.
    if (!text.empty() && text.back() == '=') --size;
    if (text.size() >= 2 && text[text.size() - 2] == '=') --size;
    out.resize(size);
    return out;
}

}  // namespace devserver
