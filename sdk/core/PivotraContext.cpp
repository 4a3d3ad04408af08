/*
 * Creates the SDK context on first use, feeds it from the lifecycle component's events, and takes
 * it down when the holder goes or the engine quits. Set-up is split: Init wires events and
 * managers at once, while the configuration is loaded by the first queued action. g_instanceLock
 * guards which context is current; mutex_ guards that context's managers and configuration. Calls
 * into plugins go through a copy taken under mutex_ and run with that lock released, so a plugin
 * can use the accessors from its callbacks.
 */
#include "sdk/core/PivotraContext.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/MainThreadQueue.h"
#include "sdk/core/AsyncUtils.h"
#include "sdk/core/KTHttpClient.h"
#include "sdk/core/KTLogger.h"
#include "sdk/core/Locked.h"
#include "sdk/core/PivotraLifecycleObserver.h"
#include "sdk/core/PivotraSessionMgr.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/core/TaskExtensions.h"

namespace pivotra {

namespace {

IKTLogger& Logger() { return ClassLogger<"PivotraContext">(); }

std::mutex g_instanceLock;
std::shared_ptr<PivotraContext> g_instance;

// The copy keeps the context alive for the caller after the lock is released. Shutdown depends on
// that release: its OnQuit ends in OnDestroyHook, which takes g_instanceLock again.
std::shared_ptr<PivotraContext> Current() {
    std::lock_guard lock(g_instanceLock);
    return g_instance;
}

}  // namespace

PivotraContext& PivotraContext::Instance() {
    if (auto current = Current()) return *current;
    Logger().Debug("create singleton holder object PivotraContextHolder");
    // Held across the whole creation, with a second look at g_instance: of two callers that both
    // found nothing above, the later one waits and gets the finished context.
    std::lock_guard lock(g_instanceLock);
    if (!g_instance) {
        engine::GameObject* holder = engine::GameObject::Create("PivotraContextHolder");
        engine::DontDestroyOnLoad(holder);
        auto* observer = holder->AddComponent<PivotraLifecycleObserver>();
        std::shared_ptr<PivotraContext> ctx(new PivotraContext(observer, holder));
        // Separate from the constructor because weak_from_this() is empty until a shared_ptr owns
        // the object. The context is published only after this returns.
        ctx->Init();
        g_instance = ctx;
        Logger().Debug("singleton instance created");
    }
    return *g_instance;
}

bool PivotraContext::HasInstance() { return Current() != nullptr; }

PivotraContext::PivotraContext(PivotraLifecycleObserver* observer, engine::GameObject* holder)
    : lifecycleObserver_(observer), holder_(holder) {}

PivotraContext::~PivotraContext() = default;

void PivotraContext::Init() {
    auto* observer = lifecycleObserver_;
    // Reads this context's own observer instead of calling the static WakeUpdate: the enqueue at
    // the end of Init happens while Instance() holds g_instanceLock, which the static one would
    // lock a second time.
    actionQueue_.SetOnEnqueue([this] {
        if (auto* lifecycle = lifecycleObserver()) lifecycle->WakeUpdate();
    });
    observer->StartEvent += engine::Delegate<void()>(this, &PivotraContext::OnFirstFrame);
    observer->DestroyEvent += engine::Delegate<void()>(this, &PivotraContext::OnDestroyHook);
    observer->ScheduleUpdate(this);
    observer->OnAppPauseEvent += engine::Delegate<void(bool)>(this, &PivotraContext::OnPause);
    observer->OnAppFocusEvent += engine::Delegate<void(bool)>(this, &PivotraContext::OnFocus);
    observer->OnAppQuitEvent += engine::Delegate<void()>(this, &PivotraContext::OnQuit);
    sessionMgr_ = std::make_shared<PivotraSessionMgr>(weak_from_this());
    pluginMgr_ = std::make_shared<PivotraPluginMgr>(this);
    // The queue belongs to the context, so a strong reference stored in it would make the context
    // own itself until the action ran.
    actionQueue_.Enqueue([weak = weak_from_this()] {
        if (auto self = weak.lock()) self->DeferredSetUp();
    });
}

std::optional<PivotraCoreConfig> PivotraContext::config() const { return LockedCopy(mutex_, config_); }

std::shared_ptr<PivotraSessionMgr> PivotraContext::sessionMgr() const { return LockedCopy(mutex_, sessionMgr_); }

std::shared_ptr<PivotraPluginMgr> PivotraContext::pluginMgr() const { return LockedCopy(mutex_, pluginMgr_); }

PivotraLifecycleObserver* PivotraContext::lifecycleObserver() const { return LockedCopy(mutex_, lifecycleObserver_); }

void PivotraContext::DeferredSetUp() {
    PivotraCoreConfig::set_APPLICATION_PERSISTENT_DATA_PATH(engine::Application::persistentDataPath());
    KTHttpClient::Setup();
    // Ends the set-up task on each way out: configuration loaded, asset missing, or Load throwing.
    // Waiters must therefore still check config() for a value.
    struct Done {
        const TaskCompletionSource<>& done;
        ~Done() { done.TrySetResult(); }
    } done{setUpDone_};
    auto loaded = PivotraCoreConfig::Load();
    if (!loaded) {
        Logger().Error("PivotraCoreConfig not found!");
        return;
    }
    Logger().Info(loaded->ToString());
    // Declared after `done`, so it is released first: by the time waiters are told, config_ is in
    // place and mutex_ is free for them to read it.
    std::lock_guard lock(mutex_);
    config_ = std::move(loaded);
}

// StartUp may come before the first frame, when it only leaves a request with the plugin manager;
// that request is served here, after initialization.
void PivotraContext::OnFirstFrame() {
    if (auto plugins = pluginMgr()) {
        plugins->InitializePlugins();
        plugins->StartUpPluginsIfRequested();
    }
}

void PivotraContext::OnUpdate() { actionQueue_.ExecuteTimeAtMost(THROTTLE_BUDGET_MS); }

// Asked before OnUpdate and again after the pass. Actions left waiting keep the component awake
// for the next frame; an empty queue lets it sleep until the enqueue hook from Init wakes it.
UpdateDue PivotraContext::NextUpdateDue() const {
    return actionQueue_.IsEmpty() ? UpdateDue::WhenWoken() : UpdateDue::EveryFrame();
}

void PivotraContext::StartUp() {
    Logger().Event("StartUp");
    // Local copies keep both managers alive through this call even if the context is destroyed
    // meanwhile; after destruction they are null and nothing starts.
    auto plugins = pluginMgr();
    auto session = sessionMgr();
    if (!plugins || !session) return;
    plugins->StartUpPlugins();
    // Only a running worker blocks a new one: a task never started is not valid, and a completed
    // one is replaced. Plugins get their start call either way.
    if (worker_.valid() && !worker_.IsCompleted()) {
        Logger().Debug("session worker already running");
        return;
    }
    worker_ = session->StartWorker(mainCancellationTokenSource_.Token());
    TaskExtensions::CaptureErrors(worker_);
}

void PivotraContext::OnGamePlayerLogin(const std::string& uid, const std::map<std::string, std::string>& extraParams) {
    if (auto plugins = pluginMgr()) plugins->ForEachPluginDo([&](KTPlugin& p) { p.OnGamePlayerLogin(uid, extraParams); });
}

void PivotraContext::OnGamePlayerLogout() {
    if (auto plugins = pluginMgr()) plugins->ForEachPluginDo([](KTPlugin& p) { p.OnGamePlayerLogout(); });
}

void PivotraContext::OnPause(bool pauseStatus) {
    if (auto plugins = pluginMgr()) plugins->ForEachPluginDo([=](KTPlugin& p) { p.OnAppPause(pauseStatus); });
}

void PivotraContext::OnFocus(bool focusState) {
    if (auto plugins = pluginMgr()) plugins->ForEachPluginDo([=](KTPlugin& p) { p.OnAppFocus(focusState); });
}

// The engine destroys objects only at the end of a frame, and a quitting engine runs no
// more frames: the component's destroy callback runs here, at once, and the holder goes
// after it.
void PivotraContext::OnQuit() {
    // The destroy hook below may release the last owner.
    auto keep = shared_from_this();
    // Requests end before the destroy callback below, which cancels the worker's token; the
    // waiting loop comes last, since the worker can finish only once both are done.
    KTHttpClient::Quit();
    engine::GameObject* holder = holder_.get();
    if (auto* observer = lifecycleObserver()) observer->OnDestroy();
    if (holder) engine::Destroy(holder);
    // No frame follows: cancelled delays would end only at the next frame's tick, and
    // engine-thread steps the worker waits on would never run. Do both here, and cancel
    // the delays the worker starts while it unwinds, so its frame (holding the session)
    // is not left suspended at exit.
    const bool onEngineThread = AsyncUtils::IsInEngineThread();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    for (;;) {
        // Runs before the exit test, so delays are cancelled at least once even when no worker was
        // started; in that case the loop ends in its first round without sleeping.
        TaskDelay::CancelAll();
        if (!worker_.valid() || worker_.IsCompleted() || std::chrono::steady_clock::now() >= deadline) break;
        // Only the engine thread may run its queue. Called from another thread, the loop just
        // polls every millisecond until the worker ends or two seconds have passed.
        if (onEngineThread) engine::MainThreadQueue::Main().Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (worker_.valid() && !worker_.IsCompleted()) Logger().Warn("session worker still running at shutdown");
}

void PivotraContext::Shutdown() {
    if (auto current = Current()) current->OnQuit();
}

void PivotraContext::OnDestroyHook() {
    if (destroyed_) return;
    destroyed_ = true;
    // Clearing the instance below may release the last owner.
    auto keep = shared_from_this();
    // Cancelling comes first so the worker starts to unwind early. Plugins are destroyed while the
    // members are still set, and outside mutex_, so they can still reach the context's state as
    // they go.
    mainCancellationTokenSource_.Cancel();
    if (auto plugins = pluginMgr()) plugins->Destroy();
    {
        std::lock_guard lock(mutex_);
        config_.reset();
        pluginMgr_.reset();
        lifecycleObserver_ = nullptr;
        sessionMgr_.reset();
    }
    actionQueue_.Clear();
    // Has an effect only when the deferred set-up never finished, for instance because Clear just
    // dropped it from the queue.
    setUpDone_.TrySetCanceled();
    // Released before `keep`, which was declared earlier, so the context's destructor never runs
    // under this lock.
    std::lock_guard lock(g_instanceLock);
    if (g_instance.get() == this) g_instance.reset();
}

void PivotraContext::WakeUpdate() {
    if (auto current = Current())
        if (auto* lifecycle = current->lifecycleObserver()) lifecycle->WakeUpdate();
}

void PivotraContext::RunOnMainThreadLimited(std::function<void()> action) {
    if (!action) return;
    // Running at once means an action given on the engine thread can overtake ones that other
    // threads queued earlier.
    if (AsyncUtils::IsInEngineThread()) {
        try {
            action();
        } catch (const std::exception& e) {
            Logger().Warn(e);
        } catch (...) {
            Logger().Warn("unknown exception in an engine-thread action");
        }
        return;
    }
    // Current() rather than Instance(): creating the holder object from this thread would break
    // the rule that first use is on the engine thread.
    if (auto current = Current()) {
        current->actionQueue_.Enqueue(std::move(action));
        return;
    }
    Logger().Warn("PivotraContext instance is null");
}

}  // namespace pivotra
