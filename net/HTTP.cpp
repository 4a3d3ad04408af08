/*
 * Sends form requests and enveloped protobuf calls to the server, and wraps both in routines that
 * wait and then report to a callback. Form requests funnel through SubmitOperation, which merges
 * in the default fields; protobuf calls funnel through SubmitEnvelope, which skips that step and
 * puts the encoded envelope into a form of its own. Both paths end in
 * HTTPFactory::CreateOperation. The callback forms build a routine around the same operation and
 * hand it to CoroutineProxy, so the operation is created inside the routine. No state is kept here
 * between calls.
 */
#include "net/HTTP.h"

#include <google/protobuf/message.h>

#include <nlohmann/json.hpp>

#include "core/Config.h"
#include "core/ILoadingCover.h"
#include "core/Services.h"
#include "core/CoroutineProxy.h"
#include "net/Base64.h"
#include "net/HTTPFactory.h"
#include "net/HTTPOperation.h"
#include "net/NetSettings.h"
#include "core/NetUtils.h"
#include "core/ReplyFields.h"
#include "core/WWWForm.h"
#include "core/URLs.h"

namespace game {

namespace {
// HTTPCallbackDecoder compares a reply's path with this same constant to decide that the reply
// type comes from the command in the envelope's head, so the two must stay equal.
constexpr const char* kGateway = URLs::CommonPbProtocol;
}

std::shared_ptr<HTTPOperation> HTTP::Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                            bool processErrorCodeByDefault) {
    return SubmitOperation(url, std::move(wwwForm), Config::DefaultTimeout, processErrorCodeByDefault);
}

std::shared_ptr<HTTPOperation> HTTP::Submit(const std::string& url, bool processErrorCodeByDefault) {
    return SubmitOperation(url, nullptr, Config::DefaultTimeout, processErrorCodeByDefault);
}

std::shared_ptr<HTTPOperation> HTTP::Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm, float timeout,
                                            bool processErrorCodeByDefault) {
    return SubmitOperation(url, std::move(wwwForm), timeout, processErrorCodeByDefault);
}

std::shared_ptr<HTTPOperation> HTTP::SubmitOperation(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                                     float timeout, bool processErrorCodeByDefault) {
    // The overload without a form arrives here with null, so the form to send is the one returned,
    // not the one passed in.
    wwwForm = NetUtils::AddDefaultFields(std::move(wwwForm));
    return HTTPFactory::CreateOperation(url, std::move(wwwForm), timeout, processErrorCodeByDefault);
}

// The url is taken by value because the routine may run after the caller's string is gone; a
// reference parameter would dangle in the coroutine frame.
engine::Routine HTTP::StartSubmit(std::string url, std::shared_ptr<WWWForm> wwwForm, HTTPCallback callback,
                                  bool processErrorCodeByDefault) {
    auto operation = Submit(url, std::move(wwwForm), processErrorCodeByDefault);
    co_await operation;
    if (callback) callback(operation->GetJsonData(), operation->GetProtoData());
}

engine::RoutineHandle HTTP::Submit(const std::string& url, std::shared_ptr<WWWForm> wwwForm, HTTPCallback callback,
                                   bool processErrorCodeByDefault) {
    return CoroutineProxy::Start(StartSubmit(url, std::move(wwwForm), std::move(callback), processErrorCodeByDefault));
}

engine::RoutineHandle HTTP::SubmitWithoutStop(const std::string& url, std::shared_ptr<WWWForm> wwwForm,
                                              HTTPCallback callback, bool processErrorCodeByDefault) {
    return CoroutineProxy::StartWithoutStop(
        StartSubmit(url, std::move(wwwForm), std::move(callback), processErrorCodeByDefault));
}

engine::Routine HTTP::SendHttpRequest(std::string url, std::shared_ptr<WWWForm> form,
                                      HTTPJsonResponseCallback onReturn) {
    auto operation = Submit(url, std::move(form), true);
    co_await operation;
    const auto& json = operation->GetJsonData();
    // Without a reply an empty Json goes in, which yields UnknowErrorCode. The dereferences below
    // rely on that code not being 0.
    std::int32_t ret = json ? JsonUtils::GetRequestRet(*json) : JsonUtils::GetRequestRet(Json());
    std::shared_ptr<Json> data;
    if (ret == 0 && !JsonUtils::GetJson(*json, "data").is_null()) {
        // The data goes into a Json object of its own, so the receiver can keep it after the
        // operation is released.
        data = std::make_shared<Json>(JsonUtils::GetJson(*json, "data"));
        ReplyFields::Follow(data, JsonUtils::GetJson(*json, "data"));
    }
    // A ret of 0 can still come with null data, when the reply's "data" is null, so receivers
    // check both.
    if (onReturn) onReturn(ret, data);
}

std::shared_ptr<HTTPOperation> HTTP::SubmitEnvelope(const std::string& url, std::int32_t cmd,
                                                    const google::protobuf::Message& requestData,
                                                    bool processErrorCodeByDefault, float timeout) {
    // The default argument of -1 ends up here, and so does 0. Form requests get no such
    // replacement: their time-out is passed on as given.
    if (timeout <= 0) timeout = Config::DefaultTimeout;
    std::string bytes = NetUtils::RpcEnvelope(cmd, requestData);
    auto form = std::make_shared<WWWForm>();
    // Encoding has to come before the call below, which moves the bytes away. Base64 makes the
    // field about a third longer: 300 envelope bytes become 400 characters.
    form->AddField(RpcFormKey, Base64::Encode(bytes));
    return HTTPFactory::CreateOperation(url, std::move(form), timeout, processErrorCodeByDefault, std::move(bytes),
                                        cmd);
}

std::shared_ptr<HTTPOperation> HTTP::SubmitProtoOperation(std::int32_t cmd,
                                                          const google::protobuf::Message& requestData,
                                                          bool processErrorCodeByDefault, float timeout) {
    return SubmitEnvelope(kGateway, cmd, requestData, processErrorCodeByDefault, timeout);
}

std::shared_ptr<HTTPOperation> HTTP::SubmitProto(std::int32_t cmd, const google::protobuf::Message& requestData,
                                                 bool processErrorCodeByDefault, float timeout) {
    return SubmitProtoOperation(cmd, requestData, processErrorCodeByDefault, timeout);
}

// This is a plain function, not a coroutine: it has no co_await, so the copy is made during the
// call, while the reference is still valid. Turning it into a coroutine could delay the copy until
// the caller's message is gone.
engine::Routine HTTP::SubmitProtoInCoroutine(std::int32_t cmd, const google::protobuf::Message& requestData,
                                             HTTPCallback callback, bool processErrorCodeByDefault, float timeout) {
    // The routine may start after the caller's message is gone: it keeps a copy.
    std::shared_ptr<google::protobuf::Message> copy(requestData.New());
    // CopyFrom needs both messages to be of one type, which New() ensures by creating an empty
    // message of the request's own runtime type.
    copy->CopyFrom(requestData);
    return RunProto(cmd, std::move(copy), std::move(callback), processErrorCodeByDefault, timeout);
}

// The shared pointer is held by value in the routine's frame, so the message lives until the
// envelope has been built from it.
engine::Routine HTTP::RunProto(std::int32_t cmd, std::shared_ptr<google::protobuf::Message> requestData,
                               HTTPCallback callback, bool processErrorCodeByDefault, float timeout) {
    auto operation = SubmitProtoOperation(cmd, *requestData, processErrorCodeByDefault, timeout);
    co_await operation;
    if (callback) callback(operation->GetJsonData(), operation->GetProtoData());
}

engine::RoutineHandle HTTP::SubmitProto(std::int32_t cmd, const google::protobuf::Message& requestData,
                                        HTTPCallback callback, bool processErrorCodeByDefault, float timeout) {
    return CoroutineProxy::Start(
        SubmitProtoInCoroutine(cmd, requestData, std::move(callback), processErrorCodeByDefault, timeout));
}

// The time-out comes before the flag here, the reverse of SubmitProto with a command, and the
// compiler converts between them silently. Passing only false after the callback gives a time-out
// of 0, hence the default time-out, and leaves error processing on.
engine::RoutineHandle HTTP::SubmitProtoWithoutStop(std::int32_t cmd, const google::protobuf::Message& requestData,
                                                   HTTPCallback callback, float timeout,
                                                   bool processErrorCodeByDefault) {
    return CoroutineProxy::StartWithoutStop(
        SubmitProtoInCoroutine(cmd, requestData, std::move(callback), processErrorCodeByDefault, timeout));
}

// With a path other than the gateway, the decoder picks the reply type by that path, not by the
// command.
std::shared_ptr<HTTPOperation> HTTP::SubmitProto(const std::string& url, const google::protobuf::Message& requestData,
                                                 float timeout, bool processErrorCodeByDefault) {
    return SubmitEnvelope(url, 0, requestData, processErrorCodeByDefault, timeout);
}

engine::Routine HTTP::YieldReturnOperation(std::shared_ptr<HTTPOperation> operation, bool showLoading) {
    if (showLoading) {
        // The operation is a parameter, not a capture, so the inner routine's frame owns a
        // reference to it; a capture would belong to the lambda object instead.
        auto wait = [](std::shared_ptr<HTTPOperation> op) -> engine::Routine { co_await op; };
        co_await Services::Get<ILoadingCover>().ActiveLoadingUntil(wait(operation));
    } else {
        co_await operation;
    }
}

}  // namespace game
