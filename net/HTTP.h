#pragma once
// The one door through which features talk to the game server.
//
// Form requests: the caller's fields plus the default fields, posted to a server path;
// the reply is JSON ({"_d": reply, "_t": server time}) or, for the paths the protocol
// table lists, a bare protobuf message. Remote calls: a request message and its
// command, wrapped in the envelope and posted to "gateway/rpc"; the two path calls
// "account/check" and "account/login" use the envelope with command 0 on their own
// paths. A command that pairs with its messages in the schemas is called typed
// (HTTP::Call): the request must be its message, and the reply comes as its type.
//
// The operation forms return the operation, already sent; await it in a routine. The
// callback forms return a routine (Start*, *InCoroutine: not started) or start it on
// the stoppable host (stopped at logout: no callback then) or the persistent host
// (*WithoutStop). A callback runs once, after the operation finished, with absent data
// after a failed transfer. Engine thread only.

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "CommandTraits.h"
#include "core/JsonUtils.h"
#include "engine/Routine.h"
#include "net/HTTPCallbackDecoder.h"
#include "proto/ReplyUtil.h"

namespace google::protobuf {
class Message;
}

namespace game {

class HTTPOperation;
class WWWForm;
template <class Reply>
class RpcOperation;

// The messages of a paired command (CommandTraits.h, generated from the schemas).
template <std::int32_t Cmd>
using CommandRequest = typename pb::Command<Cmd>::Request;
template <std::int32_t Cmd>
using CommandReply = typename pb::Command<Cmd>::Reply;

// A typed call's callback: the reply, null after a failed transfer or for a reply of
// another type (the callback runs then too, as the untyped one does).
template <class Reply>
using RpcCallback = std::function<void(const std::shared_ptr<const Reply>& reply)>;

template <class F>
concept HTTPCallbackLike = std::invocable < F&,
        const std::shared_ptr<Json>
&, const std::shared_ptr<google::protobuf::Message>& > ;

class HTTP {
public:
    static constexpr std::int32_t UnknowErrorCode = pb::kUnknownReplyCode;
    static constexpr const char* RpcFormKey = "rpcData";
    static constexpr const char* FormSeparator = "&";

    // ---- form requests ----
    static std::shared_ptr<HTTPOperation> Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                                 bool processErrorCodeByDefault = false);
    static std::shared_ptr<HTTPOperation> Submit(const std::string& url, bool processErrorCodeByDefault = false);
    static std::shared_ptr<HTTPOperation> Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                                 float timeout, bool processErrorCodeByDefault = false);
    static std::shared_ptr<HTTPOperation> SubmitOperation(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                                          float timeout, bool processErrorCodeByDefault = false);
    static engine::Routine StartSubmit(std::string url, std::shared_ptr<WWWForm> wwwForm, HTTPCallback callback,
                                       bool processErrorCodeByDefault = false);
    static engine::RoutineHandle Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm, HTTPCallback callback,
                                        bool processErrorCodeByDefault = false);
    template <HTTPCallbackLike F>
    static engine::RoutineHandle Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm, F&& callback,
                                        bool processErrorCodeByDefault = false) {
        return Submit(url, std::move(wwwForm), HTTPCallback(std::forward<F>(callback)), processErrorCodeByDefault);
    }
    static engine::RoutineHandle SubmitWithoutStop(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                                   HTTPCallback callback, bool processErrorCodeByDefault = false);
    // With default error processing; onReturn(ret, data) gets UnknowErrorCode without a
    // reply and the reply's "data" only when ret is 0.
    static engine::Routine SendHttpRequest(std::string url, std::shared_ptr<WWWForm> form,
                                           HTTPJsonResponseCallback onReturn);

    // ---- remote calls; a time-out of 0 or less means Config::DefaultTimeout ----
    static std::shared_ptr<HTTPOperation> SubmitProtoOperation(std::int32_t cmd,
                                                               const google::protobuf::Message& requestData,
                                                               bool processErrorCodeByDefault, float timeout = -1);
    static std::shared_ptr<HTTPOperation> SubmitProto(std::int32_t cmd, const google::protobuf::Message& requestData,
                                                      bool processErrorCodeByDefault = true, float timeout = -1);
    static engine::Routine SubmitProtoInCoroutine(std::int32_t cmd, const google::protobuf::Message& requestData,
                                                  HTTPCallback callback, bool processErrorCodeByDefault,
                                                  float timeout = -1);
    static engine::RoutineHandle SubmitProto(std::int32_t cmd, const google::protobuf::Message& requestData,
                                             HTTPCallback callback, bool processErrorCodeByDefault = true,
                                             float timeout = -1);
    template <HTTPCallbackLike F>
    static engine::RoutineHandle SubmitProto(std::int32_t cmd, const google::protobuf::Message& requestData,
                                             F&& callback, bool processErrorCodeByDefault = true, float timeout = -1) {
        return SubmitProto(cmd, requestData, HTTPCallback(std::forward<F>(callback)), processErrorCodeByDefault,
                           timeout);
    }
    static engine::RoutineHandle SubmitProtoWithoutStop(std::int32_t cmd, const google::protobuf::Message& requestData,
                                                        HTTPCallback callback, float timeout = -1,
                                                        bool processErrorCodeByDefault = true);

    // ---- typed remote calls: the command names its request and reply messages ----
    // The forms and options of SubmitProto, for a paired command (pb::Command). The reply
    // is read from the operation (RpcOperation::Reply) or handed to the callback typed;
    // the caller includes the reply's message header, as for GetProtoData. Commands
    // without a pair, and callers that pick the command at run time, use SubmitProto.
    template <std::int32_t Cmd>
        requires pb::PairedCommand<Cmd>
    static RpcOperation<CommandReply<Cmd>> Call(const CommandRequest<Cmd>& request,
                                                bool processErrorCodeByDefault = true, float timeout = -1) {
        return RpcOperation<CommandReply<Cmd>>(SubmitProto(Cmd, request, processErrorCodeByDefault, timeout));
    }
    template <std::int32_t Cmd>
        requires pb::PairedCommand<Cmd>
    static engine::Routine CallInCoroutine(const CommandRequest<Cmd>& request,
                                           RpcCallback<CommandReply<Cmd>> callback, bool processErrorCodeByDefault,
                                           float timeout = -1) {
        return SubmitProtoInCoroutine(Cmd, request, Untyped(std::move(callback)), processErrorCodeByDefault, timeout);
    }
    // A template, as SubmitProto's, so that a lambda picks this form over the flag's.
    template <std::int32_t Cmd, class F>
        requires pb::PairedCommand<Cmd> && std::invocable<F&, const std::shared_ptr<const CommandReply<Cmd>>&>
    static engine::RoutineHandle Call(const CommandRequest<Cmd>& request, F&& callback,
                                      bool processErrorCodeByDefault = true, float timeout = -1) {
        return SubmitProto(Cmd, request, Untyped(RpcCallback<CommandReply<Cmd>>(std::forward<F>(callback))),
                           processErrorCodeByDefault, timeout);
    }
    template <std::int32_t Cmd>
        requires pb::PairedCommand<Cmd>
    static engine::RoutineHandle CallWithoutStop(const CommandRequest<Cmd>& request,
                                                 RpcCallback<CommandReply<Cmd>> callback, float timeout = -1,
                                                 bool processErrorCodeByDefault = true) {
        return SubmitProtoWithoutStop(Cmd, request, Untyped(std::move(callback)), timeout, processErrorCodeByDefault);
    }

    // A path call: command 0, posted to `url`.
    static std::shared_ptr<HTTPOperation> SubmitProto(const std::string& url,
                                                      const google::protobuf::Message& requestData, float timeout = -1,
                                                      bool processErrorCodeByDefault = false);

    // Waits for the operation; with showLoading, for the loading cover held until it
    // has finished (ILoadingCover::ActiveLoadingUntil).
    static engine::Routine YieldReturnOperation(std::shared_ptr<HTTPOperation> operation, bool showLoading);

private:
    template <class Reply>
    static HTTPCallback Untyped(RpcCallback<Reply> callback) {
        if (!callback) return {};
        return [callback = std::move(callback)](const std::shared_ptr<Json>&,
                                                const std::shared_ptr<google::protobuf::Message>& message) {
            callback(std::dynamic_pointer_cast<const Reply>(message));
        };
    }
    static engine::Routine RunProto(std::int32_t cmd, std::shared_ptr<google::protobuf::Message> requestData,
                                    HTTPCallback callback, bool processErrorCodeByDefault, float timeout);
    static std::shared_ptr<HTTPOperation> SubmitEnvelope(const std::string& url, std::int32_t cmd,
                                                         const google::protobuf::Message& requestData,
                                                         bool processErrorCodeByDefault, float timeout);
};

}  // namespace game
