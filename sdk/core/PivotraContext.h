#pragma once
// The single process-wide object of the platform SDK. It owns the configuration, the
// plugins, the session with the log server, the hidden lifecycle component that feeds
// it engine callbacks, a cancellation source that ends all SDK background work, and a
// queue of engine-thread actions run under a budget of 5 ms per frame.
//
// The game adds its plugins, calls StartUp once and reports player logins and logouts;
// plugins and helpers reach the shared state through Instance(). The first use must be
// on the engine thread: it creates the holder object "PivotraContextHolder", kept
// across scene loads. Destroying the holder (or quitting) destroys the context; a later
// Instance() builds a fresh one.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/Object.h"
#include "sdk/core/IOnUpdateObserver.h"
#include "sdk/core/KTRunActionThrottleQueue.h"
#include "sdk/core/PivotraCoreConfig.h"
#include "sdk/core/PivotraPluginMgr.h"
#include "sdk/core/Task.h"

namespace pivotra {

class PivotraLifecycleObserver;
class PivotraSessionMgr;

class PivotraContext : public IOnUpdateObserver, public std::enable_shared_from_this<PivotraContext> {
public:
    static constexpr int THROTTLE_BUDGET_MS = 5;

    // Created on first use. A reference for the current call: hold it no longer.
    static PivotraContext& Instance();
    static bool HasInstance();

    // Empty until the deferred set-up of the first frame, and when the asset is missing.
    std::optional<PivotraCoreConfig> config() const;
    // Ends once the deferred set-up has run (the configuration loaded or found missing),
    // or cancelled when the context is destroyed first.
    Task<> WhenSetUp() const { return setUpDone_.GetTask(); }
    std::shared_ptr<PivotraSessionMgr> sessionMgr() const;
    std::shared_ptr<PivotraPluginMgr> pluginMgr() const;
    // Null once the context is destroyed.
    PivotraLifecycleObserver* lifecycleObserver() const;
    KTRunActionThrottleQueue& RunOnEngineThreadActionQueue() { return actionQueue_; }

    // Null once the context is destroyed.
    template <std::derived_from<KTPlugin> T>
    std::shared_ptr<T> AddPlugin() {
        auto plugins = pluginMgr();
        return plugins ? plugins->AddPlugin<T>() : nullptr;
    }
    template <std::derived_from<KTPlugin> T>
    std::shared_ptr<T> GetPlugin() const {
        auto plugins = pluginMgr();
        return plugins ? plugins->GetPlugin<T>() : nullptr;
    }

    // Starts the plugins (or records the request until the first frame) and the session
    // worker. The worker runs once: a later call while it runs starts no second one.
    void StartUp();
    void OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extraParams);
    void OnGamePlayerLogout();

    // Ends the context for good before the process exits without an engine quit (a
    // quit does the same): requests end, the session worker is cancelled and awaited
    // (for at most two seconds), plugins and the holder go. Nothing without a context.
    static void Shutdown();

    // Runs `action` on the engine thread: at once there (an exception is logged as a
    // warning), else queued on the context's throttled queue; dropped with a warning
    // when there is no context. Never creates one.
    static void RunOnMainThreadLimited(std::function<void()> action);
    // Any thread: a per-frame observer's work has come earlier than it said
    // (PivotraLifecycleObserver::WakeUpdate). Nothing without a context; never creates one.
    static void WakeUpdate();

    void OnUpdate() override;
    // Only while throttled actions wait: an enqueue wakes the lifecycle component.
    UpdateDue NextUpdateDue() const override;

    PivotraContext(const PivotraContext&) = delete;
    PivotraContext& operator=(const PivotraContext&) = delete;
    ~PivotraContext() override;

private:
    PivotraContext(PivotraLifecycleObserver* observer, engine::GameObject* holder);
    void Init();
    void DeferredSetUp();
    void OnFirstFrame();
    void OnPause(bool pauseStatus);
    void OnFocus(bool focusState);
    void OnQuit();
    void OnDestroyHook();

    mutable std::mutex mutex_;  // guards the four members below
    std::optional<PivotraCoreConfig> config_;
    std::shared_ptr<PivotraSessionMgr> sessionMgr_;
    std::shared_ptr<PivotraPluginMgr> pluginMgr_;
    PivotraLifecycleObserver* lifecycleObserver_;

    CancellationTokenSource mainCancellationTokenSource_;
    TaskCompletionSource<> setUpDone_;
    KTRunActionThrottleQueue actionQueue_;
    engine::Ref<engine::GameObject> holder_;
    Task<> worker_;
    bool destroyed_ = false;
};

}  // namespace pivotra
