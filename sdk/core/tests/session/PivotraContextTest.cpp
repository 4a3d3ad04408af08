#include "sdk/core/PivotraContext.h"

#include <memory>
#include <thread>

#include "engine/Application.h"
#include "engine/Sleep.h"
#include "sdk/core/PivotraSessionMgr.h"
#include "sdk/core/TaskDelay.h"
#include "sdk/core/tests/session/SessionFixture.h"

namespace pivotra::test {
namespace {

using Entries = std::vector<std::string>;

struct Derived : PluginA {};

TEST_F(SessionTest, PluginHooksRunInSlotOrderAndAFailingPluginIsIsolated) {
    Context().AddPlugin<PluginA>();
    Context().AddPlugin<PluginB>();  // fails in every hook
    Context().AddPlugin<PluginC>();
    Context().StartUp();
    RunSeconds(10 + 1);
    ASSERT_EQ(Count("pull"), 1u);
    ASSERT_TRUE(Context().sessionMgr()->isLoggedIn());
    Context().OnGamePlayerLogin("10001", {{"Platform", "gp"}, {"Environment", "test"}});
    engine().SetPaused(true);
    Context().OnGamePlayerLogout();
    engine::Destroy(&Context().lifecycleObserver()->gameObject());
    engine().RunFrame();

    const Entries hooks = {"Initialize",        "OnStartUp",          "OnPivotraLoginParam",     "OnPivotraLoginRsp 0",
                           "OnPivotraPullParam", "OnPivotraPullRsp 0", "OnGamePlayerLogin 10001 gp", "OnAppPause true",
                           "OnGamePlayerLogout", "Destroy"};
    for (const char* name : {"A", "B", "C"}) {
        Entries expected;
        for (auto& h : hooks) expected.push_back(std::string(name) + ":" + h);
        EXPECT_EQ(Journal::Get().Of(std::string(name) + ":"), expected) << name;
    }
    // One plugin after the other, in the order added; Destroy last added first.
    auto all = Journal::Get().Entries();
    auto at = [&](const std::string& e) { return std::find(all.begin(), all.end(), e) - all.begin(); };
    EXPECT_LT(at("A:OnPivotraLoginRsp 0"), at("B:OnPivotraLoginRsp 0"));
    EXPECT_LT(at("B:OnPivotraLoginRsp 0"), at("C:OnPivotraLoginRsp 0"));
    EXPECT_LT(at("C:Destroy"), at("B:Destroy"));
    EXPECT_LT(at("B:Destroy"), at("A:Destroy"));
    std::size_t errors = 0;
    for (auto& l : output_->Lines())
        if (l.level == KTLogLevel::ERROR && l.text.find("B fails in") != std::string::npos) ++errors;
    EXPECT_EQ(errors, hooks.size());
}

TEST_F(SessionTest, APluginTypeIsAddedOnceAndFoundThroughItsBases) {
    auto first = Context().AddPlugin<Derived>();
    EXPECT_EQ(Context().AddPlugin<Derived>(), first);
    EXPECT_EQ(Context().AddPlugin<PluginA>(), first);  // a base finds the subclass
    EXPECT_EQ(Context().GetPlugin<RecordingPlugin>(), first);
    EXPECT_EQ(Context().GetPlugin<PluginC>(), nullptr);
    EXPECT_EQ(LinesContaining("Add plugin ").size(), 1u);
    EXPECT_EQ(LinesContaining("Add plugin Derived").size(), 1u);
}

TEST_F(SessionTest, StartUpBeforeTheFirstFrameStartsPluginsRightAfterInitialize) {
    Context().AddPlugin<PluginA>();
    Context().StartUp();
    EXPECT_TRUE(Journal::Get().Entries().empty());
    EXPECT_EQ(LinesContaining("Plugin not initialized. Set isStartUpRequested to true").size(), 1u);
    // The worker did not wait for the frame: the verification is already under way.
    engine().RunFrame();
    auto seen = Journal::Get().Entries();
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(Entries(seen.begin(), seen.begin() + 2), (Entries{"A:Initialize", "A:OnStartUp"}));
    EXPECT_EQ(Count("verify_device"), 1u);
}

TEST_F(SessionTest, APluginAddedLateCatchesUpAtOnce) {
    Context().AddPlugin<PluginA>();
    engine().RunFrame();
    Context().AddPlugin<PluginC>();
    EXPECT_EQ(Journal::Get().Of("C:"), Entries{"C:Initialize"});
    Context().StartUp();
    Context().AddPlugin<Derived>();  // found as PluginA: nothing new
    Journal::Get().Clear();
    struct Late : RecordingPlugin {
        Late() : RecordingPlugin("L") {}
    };
    Context().AddPlugin<Late>();
    EXPECT_EQ(Journal::Get().Entries(), (Entries{"L:Initialize", "L:OnStartUp"}));
}

TEST_F(SessionTest, ASecondStartUpStartsNoSecondWorker) {
    Context().AddPlugin<PluginA>();
    engine().RunFrame();
    Context().StartUp();
    Context().StartUp();
    RunSeconds(10 + 20 + 1);
    EXPECT_EQ(LinesContaining("[Event][Pivotra][PivotraContext] StartUp").size(), 2u);
    EXPECT_EQ(LinesContaining("StartUpPlugins already done").size(), 1u);
    EXPECT_EQ(Journal::Get().Of("A:OnStartUp").size(), 1u);
    EXPECT_EQ(Count("login"), 1u);
    EXPECT_EQ(Count("pull"), 2u);  // one worker's schedule
}

TEST_F(SessionTest, TheConfigurationLoadsInTheFirstFrameAndPrintsNoSecret) {
    auto& ctx = Context();
    EXPECT_FALSE(ctx.config());
    engine().RunFrame();
    ASSERT_TRUE(ctx.config());
    EXPECT_EQ(ctx.config()->appId, kAppId);
    EXPECT_EQ(PivotraCoreConfig::APPLICATION_PERSISTENT_DATA_PATH(), engine::Application::persistentDataPath());
    EXPECT_EQ(LinesContaining(R"(PivotraCoreConfig:[appId:"island-test", appSecret:"******"])").size(), 1u);
}

TEST_F(SessionTest, AMissingConfigurationIsOneErrorAndNoConfigurationText) {
    std::filesystem::remove(root_ / "packed" / "PivotraCoreConfig.json");
    auto& ctx = Context();
    engine().RunFrames(2);
    EXPECT_FALSE(ctx.config());
    EXPECT_EQ(LinesContaining("PivotraCoreConfig not found!").size(), 1u);
    EXPECT_TRUE(LinesContaining("PivotraCoreConfig:[").empty());
}

TEST_F(SessionTest, RunOnMainThreadLimitedRunsHereQueuesFromPoolsAndNeverMakesAContext) {
    // From a pool thread with no context: dropped with a warning.
    bool ran = false;
    std::thread([&] { PivotraContext::RunOnMainThreadLimited([&] { ran = true; }); }).join();
    EXPECT_FALSE(PivotraContext::HasInstance());
    EXPECT_EQ(LinesContaining("PivotraContext instance is null").size(), 1u);

    // On the engine thread: at once; a failure is a warning and the caller goes on.
    PivotraContext::RunOnMainThreadLimited([] { throw std::runtime_error("action fails"); });
    bool warned = false;
    for (auto& l : output_->Lines()) warned |= l.level == KTLogLevel::WARN && l.text.find("action fails") != std::string::npos;
    EXPECT_TRUE(warned);

    // From a pool thread with a context: in a later frame, on the engine thread.
    Context();
    std::thread::id where;
    std::thread([&] { PivotraContext::RunOnMainThreadLimited([&] { where = std::this_thread::get_id(); }); }).join();
    EXPECT_EQ(where, std::thread::id{});
    engine().RunFrame();
    EXPECT_EQ(where, std::this_thread::get_id());
    EXPECT_FALSE(ran);
}

TEST_F(SessionTest, WithNoThrottledActionTheLifecycleSleepsAndAnEnqueueWakesIt) {
    Context();
    engine().RunFrames(2);  // the deferred set-up ran: the queue is empty
    auto* lifecycle = Context().lifecycleObserver();
    ASSERT_TRUE(engine::IsAsleep(*lifecycle));

    // From another thread: the next frame runs it.
    int ran = 0;
    std::thread([&] { Context().RunOnEngineThreadActionQueue().Enqueue([&] { ++ran; }); }).join();
    engine().RunFrame();
    EXPECT_EQ(ran, 1);
    engine().RunFrame();
    EXPECT_TRUE(engine::IsAsleep(*lifecycle));

    // On the engine thread, before the component's turn: this very frame.
    Context().RunOnEngineThreadActionQueue().Enqueue([&] { ++ran; });
    EXPECT_FALSE(engine::IsAsleep(*lifecycle));
    engine().RunFrame();
    EXPECT_EQ(ran, 2);
}

TEST_F(SessionTest, QuitShutsTheHttpClientBeforeThePluginsAndDropsQueuedActions) {
    struct Probe : RecordingPlugin {
        Probe() : RecordingPlugin("P") {}
        void Destroy() override {
            // Quit came first: a request now ends at once without a response.
            bool answered = true;
            KTHttpClient::Post("http://127.0.0.1:1/", "", [&](const KTHttpResponse* r) { answered = r != nullptr; });
            Journal::Get().Add(answered ? "P:Destroy after a live client" : "P:Destroy after quit");
        }
    };
    Context().AddPlugin<Probe>();
    engine().RunFrame();
    bool ran = false;
    Context().RunOnEngineThreadActionQueue().Enqueue([&] { ran = true; });
    Context().lifecycleObserver()->OnApplicationQuit();  // as the engine delivers it
    engine().RunFrame();
    EXPECT_EQ(Journal::Get().Of("P:Destroy"), Entries{"P:Destroy after quit"});
    EXPECT_FALSE(ran);
    EXPECT_FALSE(PivotraContext::HasInstance());
}

TEST_F(SessionTest, ShutdownEndsTheSuspendedWorkerWithoutAnotherFrame) {
    Context().AddPlugin<PluginA>();
    engine().RunFrame();
    Context().StartUp();
    RunSeconds(15);  // signed in; the worker waits for its next pull
    ASSERT_GT(TaskDelay::PendingCount(), 0u);
    std::weak_ptr<PivotraSessionMgr> session = Context().sessionMgr();
    PivotraContext::Shutdown();  // as at process exit: no frame follows
    EXPECT_FALSE(PivotraContext::HasInstance());
    EXPECT_EQ(TaskDelay::PendingCount(), 0u);
    EXPECT_TRUE(session.expired()) << "the worker's frame still holds the session";
    EXPECT_EQ(LinesContaining("session worker still running at shutdown").size(), 0u);
    PivotraContext::Shutdown();  // nothing left: harmless
}

// At process exit the worker may be between steps that run on the engine thread, and no
// frame follows to run them: the shutdown runs them itself instead of waiting it out.
TEST_F(SessionTest, ShutdownRightAfterStartUpEndsTheWorkerAtOnce) {
    Context().AddPlugin<PluginA>();
    engine().RunFrame();
    Context().StartUp();
    std::weak_ptr<PivotraSessionMgr> session = Context().sessionMgr();
    PivotraContext::Shutdown();
    EXPECT_TRUE(session.expired()) << "the worker's frame still holds the session";
    EXPECT_EQ(LinesContaining("session worker still running at shutdown").size(), 0u);
}

}  // namespace
}  // namespace pivotra::test
