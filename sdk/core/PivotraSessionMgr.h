#pragma once
// The SDK's session with its log server. Once started, a worker logs the device in
// (retrying 10 s, 20 s, ... at most 120 s apart until it succeeds or the SDK shuts
// down), waits 10 s, then pulls at the server's interval for the rest of the process.
// Replies go to the plugins, which is how they get their server-side configuration.
// Any number of callers may wait for the login; they share its attempts.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/core/LogSrvFwd.h"
#include "sdk/core/PivotraRequest.h"
#include "sdk/core/Task.h"

namespace pivotra {

class PivotraContext;

class PivotraSessionMgr : public std::enable_shared_from_this<PivotraSessionMgr> {
public:
    using LoginRequest = PivotraRequest<kestrune::pivotra::proto::LogSrvLoginReq, kestrune::pivotra::proto::LogSrvLoginRsp>;
    using PullRequest = PivotraRequest<kestrune::pivotra::proto::LogSrvPullReq, kestrune::pivotra::proto::LogSrvPullRsp>;

    static constexpr std::int64_t FIRST_PULL_DELAY_MS = 10000;
    static constexpr std::int64_t RETRY_DELAY_STEP_MS = 10000;
    static constexpr std::int64_t MAX_RETRY_DELAY_MS = 120000;

    // Hold it in a shared_ptr: the worker keeps the session alive while it runs.
    explicit PivotraSessionMgr(std::weak_ptr<PivotraContext> ctx);
    ~PivotraSessionMgr();

    // Login, then pulls until `cancellationToken` is cancelled ("worker stopped").
    Task<> StartWorker(CancellationToken cancellationToken);
    // Ends once logged in or cancelled, retrying the login meanwhile.
    Task<> WaitForPivotraLoggedInTillDeath(CancellationToken cancellationToken);
    // True at once when logged in; else the outcome of one login attempt.
    Task<bool> WaitForPivotraLoggedIn(CancellationToken cancellationToken);
    Task<> PullLoop(CancellationToken cancellationToken);

    bool isLoggedIn() const { return isLoggedIn_.load(std::memory_order_acquire); }
    // The token of the last successful login; empty before.
    std::string accessToken() const;

    LoginRequest& loginRequest() { return *loginRequest_; }
    PullRequest& pullRequest() { return *pullRequest_; }

private:
    Task<std::shared_ptr<kestrune::pivotra::proto::LogSrvLoginReq>> BuildLoginRequest();
    Task<bool> JudgeLogin(std::shared_ptr<kestrune::pivotra::proto::LogSrvLoginRsp> rsp);
    Task<std::shared_ptr<kestrune::pivotra::proto::LogSrvPullReq>> BuildPullRequest();
    Task<bool> JudgePull(std::shared_ptr<kestrune::pivotra::proto::LogSrvPullRsp> rsp);

    std::weak_ptr<PivotraContext> ctx_;
    mutable std::mutex tokenMutex_;
    std::string accessToken_;
    std::atomic<bool> isLoggedIn_{false};
    std::unique_ptr<LoginRequest> loginRequest_;
    std::unique_ptr<PullRequest> pullRequest_;
};

}  // namespace pivotra
