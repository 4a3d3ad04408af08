#include "sdk/core/PivotraLifecycleObserver.h"

#include <functional>

#include "engine/GameObject.h"
#include "sdk/core/tests/SdkFixture.h"

namespace pivotra::test {
namespace {

struct Observer : IOnUpdateObserver {
    int calls = 0;
    std::function<void()> onFirstCall;
    bool throws = false;
    void OnUpdate() override {
        if (++calls == 1 && onFirstCall) onFirstCall();
        if (throws) throw std::runtime_error("observer fails");
    }
};

class LifecycleTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        KTLogger::SetLevel(KTLogLevel::DEBUG);
        holder_ = engine::GameObject::Create("holder");
        lifecycle_ = holder_->AddComponent<PivotraLifecycleObserver>();
    }

    engine::GameObject* holder_ = nullptr;
    PivotraLifecycleObserver* lifecycle_ = nullptr;
};

TEST_F(LifecycleTest, ChangesMadeDuringAPassApplyAfterItAdditionsBeforeRemovals) {
    struct Case {
        const char* name;
        bool bRegistered;                                                 // before the first pass
        std::function<void(PivotraLifecycleObserver&, Observer&, Observer&)> inPass;  // run by A's first call
        int aCalls, bCalls;                                               // after three frames
    } cases[] = {
        {"A unschedules itself", false, [](auto& l, auto& a, auto&) { l.UnscheduleUpdate(&a); }, 1, 0},
        {"A schedules B: B starts next frame", false, [](auto& l, auto&, auto& b) { l.ScheduleUpdate(&b); }, 3, 2},
        {"B scheduled then unscheduled", false,
         [](auto& l, auto&, auto& b) {
             l.ScheduleUpdate(&b);
             l.UnscheduleUpdate(&b);
         },
         3, 0},
        {"B unscheduled then scheduled again", true,
         [](auto& l, auto&, auto& b) {
             l.UnscheduleUpdate(&b);
             l.ScheduleUpdate(&b);
         },
         3, 3},
        {"B unscheduled before it was reached is still called", true,
         [](auto& l, auto&, auto& b) { l.UnscheduleUpdate(&b); }, 3, 1},
        {"A scheduled twice stays once", false,
         [](auto& l, auto& a, auto&) {
             l.ScheduleUpdate(&a);
             l.ScheduleUpdate(&a);
         },
         3, 0},
    };
    for (auto& c : cases) {
        Observer a, b;
        a.onFirstCall = [&] { c.inPass(*lifecycle_, a, b); };
        lifecycle_->ScheduleUpdate(&a);
        if (c.bRegistered) lifecycle_->ScheduleUpdate(&b);
        engine().RunFrames(3);
        EXPECT_EQ(a.calls, c.aCalls) << c.name;
        EXPECT_EQ(b.calls, c.bCalls) << c.name;
        lifecycle_->UnscheduleUpdate(&a);
        lifecycle_->UnscheduleUpdate(&b);
    }
}

TEST_F(LifecycleTest, RegistrationOutsideAPassIgnoresDuplicatesAndStrangers) {
    Observer a, stranger;
    lifecycle_->ScheduleUpdate(&a);
    lifecycle_->ScheduleUpdate(&a);
    lifecycle_->UnscheduleUpdate(&stranger);
    engine().RunFrames(2);
    EXPECT_EQ(a.calls, 2);
    EXPECT_EQ(stranger.calls, 0);
}

TEST_F(LifecycleTest, AFailingObserverIsLoggedEveryFrameAndTheOthersStillRun) {
    Observer failing, after;
    failing.throws = true;
    lifecycle_->ScheduleUpdate(&failing);
    lifecycle_->ScheduleUpdate(&after);
    engine().RunFrames(3);
    EXPECT_EQ(after.calls, 3);
    int errors = 0;
    for (auto& l : output_->Lines())
        if (l.level == KTLogLevel::ERROR && l.text.find("observer fails") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 3);
}

TEST_F(LifecycleTest, EngineCallbacksBecomeEventsAndLogLines) {
    std::vector<std::string> seen;
    lifecycle_->StartEvent += [&] { seen.push_back("start"); };
    lifecycle_->OnAppFocusEvent += [&](bool f) { seen.push_back(std::string("focus ") + (f ? "1" : "0")); };
    lifecycle_->DestroyEvent += [&] { seen.push_back("destroy"); };
    engine().RunFrame();
    engine().SetPaused(true);  // no subscriber: only the log line
    engine().SetFocused(false);
    engine::Destroy(holder_);
    engine().RunFrame();

    EXPECT_EQ(seen, (std::vector<std::string>{"start", "focus 0", "destroy"}));
    auto all = lines();
    auto has = [&](const std::string& text) {
        return std::any_of(all.begin(), all.end(), [&](auto& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("[Event][Pivotra][PivotraLifecycleObserver] OnApplicationPause: True"));
    EXPECT_TRUE(has("[Event][Pivotra][PivotraLifecycleObserver] OnApplicationFocus: False"));
    EXPECT_TRUE(has("[Info][Pivotra][PivotraLifecycleObserver] OnDestroy"));
}

TEST_F(LifecycleTest, ObserversNeverOutliveTheComponent) {
    Observer a;
    lifecycle_->ScheduleUpdate(&a);
    engine().RunFrame();
    engine::Destroy(holder_);
    engine().RunFrames(3);
    EXPECT_EQ(a.calls, 2);  // the object goes at the end of the next frame
}

}  // namespace
}  // namespace pivotra::test
