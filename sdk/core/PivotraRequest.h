#pragma once
// One kind of call to the SDK log server: a protobuf request POSTed to the server root
// plus a path, and a protobuf reply decoded and judged by a handler. Concurrent callers
// share the attempt in flight; with caching on, a success is kept and handed to every
// later caller without a new call. Log lines never show a credential.

#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/KTProtoUtils.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/Task.h"

namespace pivotra {

template <class TRsp>
struct PivotraResult {
    // The handler's verdict; false on every failure.
    bool success = false;
    // The decoded reply when there is one.
    std::shared_ptr<TRsp> reply;
};

namespace detail {
IKTLogger& PivotraRequestLogger();
}

template <class TReq, class TRsp>
class PivotraRequest {
public:
    using Result = PivotraResult<TRsp>;
    using RequestFactory = std::function<Task<std::shared_ptr<TReq>>(CancellationToken)>;
    // Throws on bytes that do not decode.
    using Parser = std::function<std::shared_ptr<TRsp>(std::string_view body)>;
    using Handler = std::function<Task<bool>(std::shared_ptr<TRsp>)>;
    struct State;

    PivotraRequest(std::string tag, std::string urlPath, bool cacheSuccessResult)
        : state_(std::make_shared<State>()) {
        state_->tag = std::move(tag);
        state_->urlPath = std::move(urlPath);
        state_->cacheSuccessResult = cacheSuccessResult;
    }

    PivotraRequest& RequestParam(RequestFactory factory) {
        state_->reqDataFactory = std::move(factory);
        return *this;
    }
    PivotraRequest& ResponseParser(Parser parser) {
        state_->parser = std::move(parser);
        return *this;
    }
    PivotraRequest& QueryString(std::function<std::string()> factory) {
        state_->queryStringFactory = std::move(factory);
        return *this;
    }
    PivotraRequest& OnResponse(Handler handler) {
        state_->rspHandler = std::move(handler);
        return *this;
    }

    // Never faults for a failed call, only when building the request fails. The token
    // is honoured while the request is built; once sent, an attempt runs to its end.
    Task<Result> GetResultAsync(CancellationToken token) { return Run(state_, std::move(token)); }

    // The judgment of one finished HTTP request (null: no response), as the HTTP
    // client's completion delivers it. Public so that replies the loopback server cannot
    // produce can be checked too.
    static void OnRequestFinished(std::shared_ptr<TaskCompletionSource<Result>> attempt,
                                  std::shared_ptr<const State> state,
                                  const KTHttpResponse* response);

    const std::string& tag() const { return state_->tag; }

    struct State {
        std::string tag;
        std::string urlPath;
        bool cacheSuccessResult = false;
        std::function<std::string()> queryStringFactory;
        RequestFactory reqDataFactory;
        Parser parser;
        Handler rspHandler;

        mutable std::mutex mutex;
        mutable std::shared_ptr<TaskCompletionSource<Result>> taskCompletionSource;
    };

    std::shared_ptr<const State> state() const { return state_; }

private:
    using Attempt = std::shared_ptr<TaskCompletionSource<Result>>;

    static IKTLogger& Log() { return detail::PivotraRequestLogger(); }
    static void Drop(const std::shared_ptr<const State>& state, const Attempt& attempt);
    static void Finish(const std::shared_ptr<const State>& state, const Attempt& attempt, Result result);
    static Task<> Judge(std::shared_ptr<const State> state, Attempt attempt, std::shared_ptr<TRsp> reply,
                        std::shared_ptr<KTHttpClient::Busy> busy);
    static Task<Result> Run(std::shared_ptr<State> state, CancellationToken token);

    std::shared_ptr<State> state_;
};

template <class TReq, class TRsp>
void PivotraRequest<TReq, TRsp>::Drop(const std::shared_ptr<const State>& state, const Attempt& attempt) {
    std::lock_guard lock(state->mutex);
    if (state->taskCompletionSource == attempt) state->taskCompletionSource.reset();
}

// With caching on the outcome stays for the next caller to look at (a success is kept,
// a failure replaced); without, the next call starts afresh. Then wakes the waiters.
template <class TReq, class TRsp>
void PivotraRequest<TReq, TRsp>::Finish(const std::shared_ptr<const State>& state, const Attempt& attempt, Result result) {
    if (!state->cacheSuccessResult) Drop(state, attempt);
    attempt->TrySetResult(std::move(result));
}

template <class TReq, class TRsp>
Task<typename PivotraRequest<TReq, TRsp>::Result> PivotraRequest<TReq, TRsp>::Run(std::shared_ptr<State> state,
                                                                                   CancellationToken token) {
    const std::string& tag = state->tag;
    Attempt attempt;
    bool start = false;
    std::optional<Result> kept;
    {
        std::lock_guard lock(state->mutex);
        auto& current = state->taskCompletionSource;
        if (current && current->GetTask().IsCompleted()) {
            if (state->cacheSuccessResult && current->GetTask().Result().success) {
                kept = current->GetTask().Result();
            } else {
                Log().Debug([&] { return "[" + tag + "] last task failed, clear and recreate it"; });
                current.reset();
            }
        }
        if (!kept && current) {
            Log().Debug([&] { return "[" + tag + "] reuse completion source"; });
            attempt = current;
        } else if (!kept) {
            Log().Debug([&] { return "[" + tag + "] create completion source"; });
            attempt = current = std::make_shared<TaskCompletionSource<Result>>();
            start = true;
        }
    }
    if (kept) co_return *kept;
    if (start) {
        Log().Debug([&] { return "[" + tag + "] send request..."; });
        std::shared_ptr<TReq> message;
        std::exception_ptr buildError;
        try {
            message = co_await state->reqDataFactory(token);
            if (!message) throw std::logic_error("[" + tag + "] the request builder gave no message");
        } catch (...) {
            buildError = std::current_exception();
        }
        if (buildError) {
            Drop(state, attempt);
            attempt->TrySetException(buildError);
            std::rethrow_exception(buildError);
        }
        Log().Info([&] {
            return "[" + tag + "] send request... " + KTProtoUtils::TypeName(*message) + ": " + KTProtoUtils::ToLogText(*message);
        });
        std::string url = PivotraCoreConfig::CGI_ROOT() + "/" + state->urlPath;
        if (state->queryStringFactory) url += "?" + state->queryStringFactory();
        Log().Debug([&] { return "[" + tag + "] url " + KTProtoUtils::MaskUrl(url); });

        TaskCompletionSource<> finished;
        KTHttpClient::Post(std::move(url), *KTProtoUtils::EncodeMessage(*message),
                           [attempt, state, finished](const KTHttpResponse* response) {
                               OnRequestFinished(attempt, state, response);
                               finished.TrySetResult();
                           });
        co_await finished.GetTask();
        Log().Debug([&] { return "[" + tag + "] request sent."; });
    }
    Result result = co_await attempt->GetTask();
    co_return result;
}

template <class TReq, class TRsp>
void PivotraRequest<TReq, TRsp>::OnRequestFinished(Attempt attempt, std::shared_ptr<const State> state,
                                                   const KTHttpResponse* response) {
    const std::string& tag = state->tag;
    if (!response) {
        Log().Warn(tag + " response is null");
        Finish(state, attempt, {});
        return;
    }
    if (response->IsSuccess() && response->HasBody()) {
        Log().Debug([&] { return tag + " response length: " + std::to_string(response->body.size()); });
        std::shared_ptr<TRsp> reply;
        try {
            reply = state->parser(response->body);
        } catch (const std::exception& e) {
            Log().Warn(e);
        }
        if (reply) {
            Log().Info([&] { return tag + " response decoded: " + KTProtoUtils::ToLogText(*reply); });
            // Counted as the client's own work until the waiters have moved on.
            auto busy = std::make_shared<KTHttpClient::Busy>();
            AsyncUtils::RunAsync([state, attempt, reply, busy] { return Judge(state, attempt, reply, busy); });
            return;
        }
    } else {
        Log().Warn(tag + " failed. status code: " + std::to_string(response->statusCode) + ", msg: " + response->statusMessage);
    }
    Finish(state, attempt, {});
}

template <class TReq, class TRsp>
Task<> PivotraRequest<TReq, TRsp>::Judge(std::shared_ptr<const State> state, Attempt attempt, std::shared_ptr<TRsp> reply,
                                         std::shared_ptr<KTHttpClient::Busy> busy) {
    bool success = false;
    try {
        success = co_await state->rspHandler(reply);
    } catch (const std::exception& e) {
        Log().Error(e);
    } catch (...) {
        Log().Error("[" + state->tag + "] unknown exception in the reply handler");
    }
    Finish(state, attempt, {success, reply});
    busy.reset();
}

}  // namespace pivotra
