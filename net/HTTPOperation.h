#pragma once
// One request to the game server in flight: it builds the POST (address, headers,
// signature, body), sends it at once, is polled once per frame by the routine that
// awaits it, detects the time-out, retries once an attempt that no server can have read
// (no connection, not written whole) or that one refused by an HTTP error status other
// than 488 (never one held past its time-out, cut or answered unreadably), reports
// the outcome to the network statistics, has the reply decoded and keeps the result.
// Created through HTTPFactory::CreateOperation; engine thread only.
//
//   auto op = HTTP::Call<pb::CMD_PET_LIST_REQ>(request);  // request: a pb::PetListRpcReq
//   co_await op;  // finished: success, failure or time-out
//   if (const pb::PetListRpcRsp* rsp = op.Reply()) ...
//
// A failed transfer leaves the data absent and IsFailed() true, whatever ErrorCode says.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/JsonUtils.h"

namespace google::protobuf {
class Message;
}
namespace pb {
class RpcHead;
}

namespace game {

class WebRequest;
class WWWForm;

class HTTPOperation {
public:
    static constexpr int NO_RETRY_RESPONE_CODE = 488;
    static constexpr const char* DevHeaderTag = "X-M-Dev";

    using FailCallback = std::function<void(HTTPOperation& operation)>;

    virtual ~HTTPOperation();
    HTTPOperation(const HTTPOperation&) = delete;
    HTTPOperation& operator=(const HTTPOperation&) = delete;

    // One poll step: true while the caller must keep waiting.
    virtual bool Poll();
    virtual void Dispose();
    virtual std::string_view LogTag() const;
    bool keepWaiting() { return Poll(); }

    void SetFailCallback(FailCallback callback) { _onRequestFail = std::move(callback); }
    void RemoveFailCallback() { _onRequestFail = nullptr; }
    // A read that changes nothing on the server may be sent again even when its first
    // attempt may have reached the server.
    void SetSafeToRepeat() { _safeToRepeat = true; }

    const std::shared_ptr<Json>& GetJsonData() const { return _jsonData; }
    const std::shared_ptr<google::protobuf::Message>& GetProtoData() const { return _protoData; }
    // The reply message as its own type; null when absent or of another type.
    template <class T>
    const T* GetProtoData() const {
        return dynamic_cast<const T*>(_protoData.get());
    }
    const pb::RpcHead* GetRpcHead() const { return _rpcHead.get(); }
    void SetParsedJsonResult(std::shared_ptr<Json> json) { _jsonData = std::move(json); }
    void SetParsedPBResult(std::shared_ptr<google::protobuf::Message> message) { _protoData = std::move(message); }
    void SetRpcHead(std::shared_ptr<pb::RpcHead> head) { _rpcHead = std::move(head); }

    // The reply body, only when the attempt succeeded (else empty, respectively null).
    std::string Text() const;
    const std::string* Bytes() const;
    // Empty after a success; "Timeout"; "_webRequest is null"; the web request's error
    // text; else its HTTP status.
    std::string Error() const;
    bool IsRequestSuccess() const;
    bool IsProtoRequest() const;
    bool NoNeedToRetry() const;
    std::string UrlForLog() const;
    // The request as the logs show it: the form (credentials masked), one field a line,
    // then the remote call's dump. Made on first use, so a call whose lines are all
    // filtered out never pays for it.
    const std::string& SendParam() const;
    void CleanUpRequest();
    bool isDone() const { return _isDone; }
    // The transfer failed (after its retry): nothing was decoded.
    bool IsFailed() const { return _isFailed; }
    // Finished without a readable reply although an attempt may have reached the server
    // (a time-out, a cut or dropped transfer, a reply that did not decode): the server
    // may have applied the call, so the caller refreshes what it changes instead of
    // undoing it. False for a decoded reply, whatever its code, and when no attempt got
    // through (refused or unresolved connection, a body that could not be made, an HTTP
    // error status).
    bool OutcomeUnknown() const;
    const WebRequest* webRequest() const { return _webRequest.get(); }
    // The call as the table of calls names it (CallEffects): its form path, or "cmd N"
    // for a remote call through the gateway.
    std::string Call() const;
    // The remote call's command; 0 for a form request or a path call.
    std::int32_t cmd() const { return _cmd; }
    std::int32_t connectID() const { return _connectID; }
    std::int32_t retriedTimes() const { return _retriedTimes; }

    bool IsUseSymCrypt = false;
    std::string SymCryptKey;
    bool ProcessErrorCodeByDefault = false;
    std::optional<std::string> ReqProtoBytes;
    std::string GameUrl;
    std::string Url;
    std::int64_t RequestTimestamp = 0;
    std::int32_t ErrorCode = 0;
    float Duration = 0;
    bool IsTimeout = false;

protected:
    friend class HTTPFactory;

    HTTPOperation(std::string gameUrl, std::shared_ptr<WWWForm> wwwForm, float timeout, bool processErrorCodeByDefault,
                  std::optional<std::string> reqProtoBytes, std::int32_t cmd = 0);

    // Sends one attempt; the tutorial variant only logs.
    virtual void SendRequest();
    void LogSendRequestParam();
    void MarkDone(bool failed);

    std::shared_ptr<WWWForm> _wwwForm;
    // Made with SendParam; reset when an attempt is sent.
    mutable std::optional<std::string> _sendParam;
    mutable std::string _reqCmdLogText;
    std::int32_t _timeout = 0;
    std::unique_ptr<WebRequest> _webRequest;
    std::shared_ptr<Json> _jsonData;
    std::shared_ptr<google::protobuf::Message> _protoData;
    std::shared_ptr<pb::RpcHead> _rpcHead;
    double _requestStartTime = 0;
    bool _isDone = false;
    bool _isRetry = false;
    bool _isFailed = false;
    // Some attempt ended in a way that leaves open whether the server received it.
    bool _mayHaveReachedServer = false;
    bool _safeToRepeat = false;
    std::int32_t _retriedTimes = 0;
    FailCallback _onRequestFail;
    std::int32_t _connectID = 0;
    std::int32_t _cmd = 0;

private:
    void ConfigCrypt();
    // The encoded body of an attempt; none when it cannot be encrypted.
    std::optional<std::string> SetupPostData();
    void OnRequestFinish(bool success);
    // Whether the attempt that just ended may have reached the server.
    bool AttemptMayHaveReachedServer() const;
    // Has the reply decoded and keeps what it gave. `readsBackWhenLost`: an unread reply's
    // tip is the read-back's; `changes`: the call changes what the server holds, so an
    // empty body is no reply.
    void Decode(bool readsBackWhenLost, bool changes);
};

// A remote call's operation that knows its reply type, from HTTP::Call. Awaited like the
// operation itself, and passed where the untyped one is taken.
template <class R>
class RpcOperation {
public:
    RpcOperation() = default;
    explicit RpcOperation(std::shared_ptr<HTTPOperation> operation) : _operation(std::move(operation)) {}

    // The reply; null until finished, after a failed transfer, or for another type.
    const R* Reply() const { return _operation ? _operation->GetProtoData<R>() : nullptr; }
    // The same, sharing the operation's message.
    std::shared_ptr<const R> SharedReply() const {
        return _operation ? std::dynamic_pointer_cast<const R>(_operation->GetProtoData()) : nullptr;
    }

    const std::shared_ptr<HTTPOperation>& Operation() const { return _operation; }
    operator const std::shared_ptr<HTTPOperation>&() const { return _operation; }
    HTTPOperation* operator->() const { return _operation.get(); }
    HTTPOperation& operator*() const { return *_operation; }
    explicit operator bool() const { return _operation != nullptr; }
    bool keepWaiting() { return _operation && _operation->keepWaiting(); }

private:
    std::shared_ptr<HTTPOperation> _operation;
};

}  // namespace game
