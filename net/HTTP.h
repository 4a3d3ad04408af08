#pragma once
// The one door through which features talk to the game server.
//
// Form requests: the caller's fields plus the default fields, posted to a server path;
// the reply is JSON ({"_d": reply, "_t": server time}) or, for the paths the protocol
// table lists, a bare protobuf message. Remote calls: a request message and its
// command, wrapped in the envelope and posted to "gateway/rpc"; the two path calls
// "account/check" and "account/login" use the envelope with command 0 on their own
// paths.
//
// The operation forms return the operation, already sent; await it in a routine. The
// callback forms return a routine (Start*, *InCoroutine: not started) or start it on
// the stoppable host (stopped at logout: no callback then) or the persistent host
// (*WithoutStop). A callback runs once, after the operation finished, with absent data
// after a failed transfer. Engine thread only.

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>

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
    // A path call: command 0, posted to `url`.
    static std::shared_ptr<HTTPOperation> SubmitProto(const std::string& url,
                                                      const google::protobuf::Message& requestData, float timeout = -1,
                                                      bool processErrorCodeByDefault = false);

    // Waits for the operation; with showLoading, for the loading cover held until it
    // has finished (ILoadingCover::ActiveLoadingUntil).
    static engine::Routine YieldReturnOperation(std::shared_ptr<HTTPOperation> operation, bool showLoading);

private:
    static engine::Routine RunProto(std::int32_t cmd, std::shared_ptr<google::protobuf::Message> requestData,
                                    HTTPCallback callback, bool processErrorCodeByDefault, float timeout);
    static std::shared_ptr<HTTPOperation> SubmitEnvelope(const std::string& url, std::int32_t cmd,
                                                         const google::protobuf::Message& requestData,
                                                         bool processErrorCodeByDefault, float timeout);
};

}  // namespace game
