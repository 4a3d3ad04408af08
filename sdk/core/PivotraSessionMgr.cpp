#include "sdk/core/PivotraSessionMgr.h"

#include <algorithm>
#include <limits>

#include "pivotra/logsrv_api.pb.h"
#include "sdk/core/KTDeviceInfo.h"
#include "sdk/core/KTTimeUtils.h"
#include "sdk/core/PivotraContext.h"
#include "sdk/core/PivotraPluginMgr.h"
#include "sdk/core/TaskDelay.h"

namespace pivotra {

namespace {

namespace pb = kestrune::pivotra::proto;

IKTLogger& Logger() { return ClassLogger<"PivotraSessionMgr">(); }

template <class T>
std::shared_ptr<T> Parse(std::string_view body) {
    auto message = std::make_shared<T>();
    if (!message->ParseFromArray(body.data(), static_cast<int>(body.size())))
        throw std::runtime_error("the reply does not decode as " + T::descriptor()->name());
    return message;
}

// GCC 12 destroys a lambda's captures twice when the closure is a temporary inside a
// co_await expression, so hooks are built as named functions first.
using PluginHook = std::function<Task<>(KTPlugin&)>;

std::shared_ptr<PivotraPluginMgr> Plugins(const std::weak_ptr<PivotraContext>& ctx) {
    auto context = ctx.lock();
    return context ? context->pluginMgr() : nullptr;
}

}  // namespace


PivotraSessionMgr::PivotraSessionMgr(std::weak_ptr<PivotraContext> ctx) : ctx_(std::move(ctx)) {
    // The stored callbacks run only inside calls of this session's own tasks, which
    // hold the session alive, so they may keep `this`.
    loginRequest_ = std::make_unique<LoginRequest>("PivotraLogin", "login", true);
    loginRequest_->RequestParam([this](CancellationToken) { return BuildLoginRequest(); })
        .ResponseParser(&Parse<pb::LogSrvLoginRsp>)
        .OnResponse([this](std::shared_ptr<pb::LogSrvLoginRsp> rsp) { return JudgeLogin(std::move(rsp)); });

    pullRequest_ = std::make_unique<PullRequest>("PivotraPull", "pull", false);
    pullRequest_->RequestParam([this](CancellationToken) { return BuildPullRequest(); })
        .ResponseParser(&Parse<pb::LogSrvPullRsp>)
        .QueryString([this] { return "AccessToken=" + accessToken(); })
        .OnResponse([this](std::shared_ptr<pb::LogSrvPullRsp> rsp) { return JudgePull(std::move(rsp)); });
}

PivotraSessionMgr::~PivotraSessionMgr() = default;

std::string PivotraSessionMgr::accessToken() const {
    std::lock_guard lock(tokenMutex_);
    return accessToken_;
}

Task<std::shared_ptr<pb::LogSrvLoginReq>> PivotraSessionMgr::BuildLoginRequest() {
    std::string deviceId = co_await KTDeviceInfo::DeviceID();
    auto deviceInfo = co_await KTDeviceInfo::GetDeviceInfo();
    auto appInfo = co_await KTDeviceInfo::GetAppInfo();
    auto ctx = ctx_.lock();
    if (!ctx) throw OperationCanceledException("the SDK context is gone");
    // The device facts may come back before the first frame has loaded the configuration.
    co_await ctx->WhenSetUp();
    auto config = ctx->config();
    if (!config) throw std::runtime_error("the SDK login needs PivotraCoreConfig, which is not loaded");
    auto req = std::make_shared<pb::LogSrvLoginReq>();
    req->set_appid(config->appId);
    req->set_appsecret(config->appSecret);
    req->set_deviceid(deviceId);
    *req->mutable_deviceinfo() = *deviceInfo;
    *req->mutable_appinfo() = *appInfo;
    PluginHook hook = [req](KTPlugin& p) { return p.OnPivotraLoginParam(*req); };
    if (auto plugins = ctx->pluginMgr()) co_await plugins->ForEachPluginDoAsync(hook);
    co_return req;
}

Task<bool> PivotraSessionMgr::JudgeLogin(std::shared_ptr<pb::LogSrvLoginRsp> rsp) {
    bool success = false;
    if (rsp->has_head() && rsp->head().code() == 0) {
        {
            std::lock_guard lock(tokenMutex_);
            accessToken_ = rsp->accesstoken();
        }
        isLoggedIn_.store(true, std::memory_order_release);
        if (rsp->has_cfg()) {
            // The wait between pulls is a 32-bit count of milliseconds; a zero or negative
            // interval would pull without pause, so it keeps the one in force.
            std::int64_t interval = rsp->cfg().pullinterval();
            if (interval > 0)
                PivotraCoreConfig::pullInterval = std::min<std::int64_t>(interval, std::numeric_limits<std::int32_t>::max());
            else
                Logger().Warn("ignored pull interval " + std::to_string(interval));
        }
        KTTimeUtils::UpdateServerTime(rsp->svrtimestamp());
        success = true;
    }
    PluginHook hook = [rsp](KTPlugin& p) { return p.OnPivotraLoginRsp(*rsp); };
    if (auto plugins = Plugins(ctx_)) co_await plugins->ForEachPluginDoAsync(hook);
    co_return success;
}

Task<std::shared_ptr<pb::LogSrvPullReq>> PivotraSessionMgr::BuildPullRequest() {
    auto req = std::make_shared<pb::LogSrvPullReq>();
    PluginHook hook = [req](KTPlugin& p) { return p.OnPivotraPullParam(*req); };
    if (auto plugins = Plugins(ctx_)) co_await plugins->ForEachPluginDoAsync(hook);
    co_return req;
}

Task<bool> PivotraSessionMgr::JudgePull(std::shared_ptr<pb::LogSrvPullRsp> rsp) {
    PluginHook hook = [rsp](KTPlugin& p) { return p.OnPivotraPullRsp(*rsp); };
    if (auto plugins = Plugins(ctx_)) co_await plugins->ForEachPluginDoAsync(hook);
    // A reply the server refused is a failed pull, whatever the plugins made of it.
    const bool accepted = rsp->has_head() && rsp->head().code() == 0;
    if (!accepted)
        Logger().Warn("pull refused, code: " + std::to_string(rsp->has_head() ? rsp->head().code() : -1) +
                      ", msg: " + (rsp->has_head() ? rsp->head().msg() : std::string("no head")));
    co_return accepted;
}

Task<> PivotraSessionMgr::StartWorker(CancellationToken cancellationToken) {
    auto self = shared_from_this();
    try {
        co_await WaitForPivotraLoggedInTillDeath(cancellationToken);
        co_await TaskDelay::Delay(FIRST_PULL_DELAY_MS, cancellationToken);
        co_await PullLoop(cancellationToken);
    } catch (const OperationCanceledException&) {
        // Shutting down: the worker ends normally.
    }
    Logger().Info("worker stopped");
}

Task<> PivotraSessionMgr::WaitForPivotraLoggedInTillDeath(CancellationToken cancellationToken) {
    auto self = shared_from_this();
    std::int64_t retryDelay = RETRY_DELAY_STEP_MS;
    for (;;) {
        if (isLoggedIn() || cancellationToken.IsCancellationRequested()) co_return;
        auto result = co_await loginRequest_->GetResultAsync(cancellationToken);
        if (result.success) co_return;
        co_await TaskDelay::Delay(retryDelay, cancellationToken);
        retryDelay = std::min(retryDelay + RETRY_DELAY_STEP_MS, MAX_RETRY_DELAY_MS);
    }
}

Task<bool> PivotraSessionMgr::WaitForPivotraLoggedIn(CancellationToken cancellationToken) {
    auto self = shared_from_this();
    if (isLoggedIn()) co_return true;
    auto result = co_await loginRequest_->GetResultAsync(cancellationToken);
    co_return result.success;
}

Task<> PivotraSessionMgr::PullLoop(CancellationToken cancellationToken) {
    auto self = shared_from_this();
    while (!cancellationToken.IsCancellationRequested()) {
        co_await pullRequest_->GetResultAsync(cancellationToken);
        co_await TaskDelay::Delay(PivotraCoreConfig::pullInterval.load(), cancellationToken);
    }
}

}  // namespace pivotra
