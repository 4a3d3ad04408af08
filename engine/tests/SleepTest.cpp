#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Sleep.h"
#include "engine/tests/EngineFixture.h"

namespace engine::test {
namespace {

using Log = std::vector<std::string>;

// Records its per-frame hooks as "id:Hook@frame"; `onUpdate` runs inside Update.
class Ticker : public Component {
public:
    Ticker(std::string id, Log& log) : id_(std::move(id)), log_(&log) {}
    void OnEnable() override { log_->push_back(id_ + ":OnEnable"); }
    void OnDisable() override { log_->push_back(id_ + ":OnDisable"); }
    void OnDestroy() override { log_->push_back(id_ + ":OnDestroy"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }

    std::function<void(Ticker&)> onUpdate;

private:
    void Note(const char* hook) { log_->push_back(id_ + ":" + hook + "@" + std::to_string(Time::frameCount())); }
    std::string id_;
    Log* log_;
};

class SleepTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Time::set_fixedDeltaTime(1.0f / 60);  // one fixed step a frame
    }
    Ticker* Add(const std::string& id, GameObject* go = nullptr) {
        if (!go) go = GameObject::Create(id);
        return go->AddComponent<Ticker>(id, log);
    }
    // Runs frames and keeps only the Update lines, as "id@frame".
    std::vector<std::string> Updates(int frames) {
        log.clear();
        engine().RunFrames(frames);
        std::vector<std::string> out;
        for (const std::string& line : log) {
            const auto at = line.find(":Update@");
            if (at != std::string::npos) out.push_back(line.substr(0, at) + "@" + line.substr(at + 8));
        }
        return out;
    }
    Log Take() { return std::exchange(log, {}); }
    Log log;
};

// Frame k of a 60-frames-a-second virtual clock has game time (k + 1) / 60.
TEST_F(SleepTest, PerFrameHooksPauseUntilTheFirstFrameAtTheDueTime) {
    struct Case {
        const char* name;
        std::function<void(Ticker&)> sleep;  // called inside frame 1's Update
        int wakesIn;                         // the frame its hooks run in again
    };
    const Case cases[] = {
        {"until a frame's exact time", [](Ticker& t) { SleepUntil(t, 11.0 / 60); }, 10},
        {"until between two frames", [](Ticker& t) { SleepUntil(t, 10.5 / 60); }, 10},
        {"for half a second", [](Ticker& t) { SleepFor(t, 0.5); }, 31},
        {"until a time already past", [](Ticker& t) { SleepUntil(t, 0); }, 2},
        {"longer, then shorter", [](Ticker& t) {
             SleepFor(t, 10);
             SleepUntil(t, 6.0 / 60);
         }, 5},
    };
    for (const Case& c : cases) {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        Time::set_fixedDeltaTime(1.0f / 60);
        Ticker* t = Add("t");
        engine().RunFrame();  // frame 0: starts
        t->onUpdate = [&](Ticker& self) {
            c.sleep(self);
            self.onUpdate = nullptr;  // last: it destroys this lambda
        };
        Take();
        engine().RunFrame();  // frame 1: goes to sleep inside Update, so no LateUpdate
        EXPECT_EQ(Take(), (Log{"t:FixedUpdate@1", "t:Update@1"})) << c.name;
        EXPECT_TRUE(IsAsleep(*t)) << c.name;
        engine().RunFrames(c.wakesIn - 2);
        EXPECT_EQ(Take(), Log{}) << c.name;
        engine().RunFrame();
        const std::string f = std::to_string(c.wakesIn);
        EXPECT_EQ(Take(), (Log{"t:FixedUpdate@" + f, "t:Update@" + f, "t:LateUpdate@" + f})) << c.name;
        EXPECT_FALSE(IsAsleep(*t)) << c.name;
    }
}

// Work done every so many frames sleeps until the next of them.
TEST_F(SleepTest, UntilAFrameNumber) {
    Ticker* t = Add("t");
    t->onUpdate = [](Ticker& self) {
        const int frame = Time::frameCount();
        SleepUntilFrame(self, frame - frame % 4 + 4);
    };
    EXPECT_EQ(Updates(13), (std::vector<std::string>{"t@0", "t@4", "t@8", "t@12"}));
    EXPECT_TRUE(IsAsleep(*t));
    // A number already passed: the next frame.
    t->onUpdate = nullptr;
    SleepUntilFrame(*t, 3);
    EXPECT_EQ(Updates(2), (std::vector<std::string>{"t@13", "t@14"}));
    // Waking early, and disabling, end a frame sleep as they end a timed one.
    SleepUntilFrame(*t, 100);
    Wake(*t);
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"t@15"}));
    SleepUntilFrame(*t, 100);
    t->set_enabled(false);
    t->set_enabled(true);
    EXPECT_FALSE(IsAsleep(*t));
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"t@16"}));
}

TEST_F(SleepTest, TheDueTimeIsGameTime) {
    Ticker* t = Add("t");
    engine().RunFrame();
    Time::set_timeScale(0.5f);
    SleepUntil(*t, Time::timeAsDouble() + 0.25);  // 30 frames at half speed
    EXPECT_EQ(Updates(29), std::vector<std::string>{});
    EXPECT_EQ(Updates(1), std::vector<std::string>{"t@30"});
}

// Woken, a component is called from its next turn, as if it had run and done nothing.
TEST_F(SleepTest, AWokenComponentRunsFromItsNextTurn) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    Ticker* c = Add("c");
    engine().RunFrame();
    SleepUntilWoken(*b);
    EXPECT_EQ(Updates(3), (std::vector<std::string>{"a@1", "c@1", "a@2", "c@2", "a@3", "c@3"}));
    for (const std::string& line : log) EXPECT_EQ(line.rfind("b:", 0), std::string::npos) << line;

    // By one before it in the Update pass: its own Update is still to come.
    a->onUpdate = [b](Ticker& self) {
        Wake(*b);
        self.onUpdate = nullptr;  // last: it destroys this lambda
    };
    log.clear();
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate@4", "c:FixedUpdate@4", "a:Update@4", "b:Update@4", "c:Update@4",
                           "a:LateUpdate@4", "b:LateUpdate@4", "c:LateUpdate@4"}));

    // By one after it: its Update has passed, its LateUpdate has not.
    SleepUntilWoken(*b);
    c->onUpdate = [b](Ticker& self) {
        Wake(*b);
        self.onUpdate = nullptr;  // last: it destroys this lambda
    };
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate@5", "c:FixedUpdate@5", "a:Update@5", "c:Update@5", "a:LateUpdate@5",
                           "b:LateUpdate@5", "c:LateUpdate@5"}));
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"a:FixedUpdate@6", "b:FixedUpdate@6", "c:FixedUpdate@6", "a:Update@6", "b:Update@6",
                           "c:Update@6", "a:LateUpdate@6", "b:LateUpdate@6", "c:LateUpdate@6"}));

    // By itself, nothing: a sleeper's hooks are not called. Between frames: all of the next.
    SleepUntilWoken(*b);
    engine().RunFrame();
    Take();
    Wake(*b);
    Wake(*b);  // waking one that is awake changes nothing
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"a@8", "b@8", "c@8"}));
}

// A component enabled during a pass is after every sleeper in the order, and not called
// by that pass; a sleeper woken in the same pass still is.
TEST_F(SleepTest, WokenAndNewlyEnabledInOnePass) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    Ticker* c = Add("c");
    engine().RunFrame();
    SleepUntilWoken(*b);
    SleepUntilWoken(*c);
    Ticker* d = nullptr;
    a->onUpdate = [&](Ticker& self) {
        d = Add("d", &self.gameObject());
        Wake(*c);
        Wake(*b);
        self.onUpdate = nullptr;  // last: it destroys this lambda
    };
    EXPECT_EQ(Updates(2), (std::vector<std::string>{"a@1", "b@1", "c@1", "a@2", "b@2", "c@2", "d@2"}));

    // One enabled and disabled again in the pass leaves a hole after the pass's end; the
    // last in the order, woken, still comes before it.
    SleepUntilWoken(*d);
    a->onUpdate = [&](Ticker& self) {
        Add("e", &self.gameObject())->set_enabled(false);
        Wake(*d);
        self.onUpdate = nullptr;  // last: it destroys this lambda
    };
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"a@3", "b@3", "c@3", "d@3"}));
}

TEST_F(SleepTest, SleepersKeepTheirPlaceInTheCallOrder) {
    std::vector<Ticker*> t;
    for (const char* id : {"a", "b", "c", "d", "e"}) t.push_back(Add(id));
    engine().RunFrame();
    // b wakes first, d second and at a later time, e is woken by c's Update.
    SleepFor(*t[3], 0.5);
    SleepFor(*t[1], 0.25);
    SleepUntilWoken(*t[4]);
    t[2]->onUpdate = [&](Ticker&) {
        if (Time::frameCount() == 20) Wake(*t[4]);
    };
    std::vector<std::string> all = Updates(40);
    const auto framesOf = [&](const std::string& frame) {
        std::vector<std::string> out;
        for (const std::string& u : all)
            if (u.substr(u.find('@') + 1) == frame) out.push_back(u.substr(0, u.find('@')));
        return out;
    };
    using Ids = std::vector<std::string>;
    EXPECT_EQ(framesOf("14"), (Ids{"a", "c"}));
    EXPECT_EQ(framesOf("15"), (Ids{"a", "b", "c"}));
    EXPECT_EQ(framesOf("19"), (Ids{"a", "b", "c"}));
    EXPECT_EQ(framesOf("20"), (Ids{"a", "b", "c", "e"}));
    EXPECT_EQ(framesOf("21"), (Ids{"a", "b", "c", "e"}));
    EXPECT_EQ(framesOf("29"), (Ids{"a", "b", "c", "e"}));
    EXPECT_EQ(framesOf("30"), (Ids{"a", "b", "c", "d", "e"}));
    EXPECT_EQ(framesOf("40"), (Ids{"a", "b", "c", "d", "e"}));
}

TEST_F(SleepTest, DisablingEndsTheSleepAndEnablingRunsTheHooksAsAlways) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    engine().RunFrame();
    Take();
    SleepFor(*a, 100);
    a->set_enabled(false);
    EXPECT_FALSE(IsAsleep(*a));
    EXPECT_EQ(Take(), Log{"a:OnDisable"});
    a->set_enabled(true);
    EXPECT_EQ(Take(), Log{"a:OnEnable"});
    // Enabled again it ticks from the next frame, after those enabled before it.
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"b@1", "a@1"}));

    // An inactive object likewise.
    SleepUntilWoken(*b);
    b->gameObject().SetActive(false);
    b->gameObject().SetActive(true);
    EXPECT_FALSE(IsAsleep(*b));
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"a@2", "b@2"}));
}

TEST_F(SleepTest, OnlyAnEnabledActiveComponentSleeps) {
    Ticker* a = Add("a");
    a->set_enabled(false);
    SleepFor(*a, 100);
    EXPECT_FALSE(IsAsleep(*a));
    a->set_enabled(true);
    EXPECT_EQ(Updates(1), std::vector<std::string>{"a@0"});

    GameObject* hidden = GameObject::Create("hidden");
    hidden->SetActive(false);
    Ticker* h = Add("h", hidden);
    SleepFor(*h, 100);
    hidden->SetActive(true);
    EXPECT_FALSE(IsAsleep(*h));
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"a@1", "h@1"}));
}

// Asleep at its first frame, a component still starts in it, and ticks once woken; one
// woken before its first frame starts and ticks in that frame.
TEST_F(SleepTest, ASleeperNotYetStartedTicksOnceWoken) {
    Add("a");
    Ticker* b = Add("b");
    SleepUntilWoken(*b);
    EXPECT_EQ(Updates(2), (std::vector<std::string>{"a@0", "a@1"}));
    Wake(*b);
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"a@2", "b@2"}));

    Ticker* c = Add("c");
    SleepUntilWoken(*c);
    Wake(*c);
    EXPECT_EQ(Updates(1), (std::vector<std::string>{"a@3", "b@3", "c@3"}));
}

TEST_F(SleepTest, DestroyingASleeperBehavesAsForAnyComponent) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    GameObject* parent = GameObject::Create("parent");
    Ticker* c = Add("c", GameObject::Create("child", &parent->transform()));
    Ref<Ticker> bRef(b);
    engine().RunFrame();
    SleepFor(*a, 0.1);
    SleepFor(*b, 0.1);
    SleepUntilWoken(*c);
    Destroy(b);
    Destroy(parent);
    Take();
    engine().RunFrame();
    EXPECT_EQ(Take(), (Log{"b:OnDisable", "b:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
    EXPECT_FALSE(bRef);
    // The due time passes with the destroyed one gone from the sleepers.
    EXPECT_EQ(Updates(10), (std::vector<std::string>{"a@6", "a@7", "a@8", "a@9", "a@10", "a@11"}));
}

TEST_F(SleepTest, WokenAndSleptAgainInOnePassRunsNothingMore) {
    Ticker* a = Add("a");
    Ticker* b = Add("b");
    engine().RunFrame();
    SleepUntilWoken(*b);
    a->onUpdate = [b](Ticker& self) {
        Wake(*b);
        SleepUntilWoken(*b);
        self.onUpdate = nullptr;  // last: it destroys this lambda
    };
    EXPECT_EQ(Updates(3), (std::vector<std::string>{"a@1", "a@2", "a@3"}));
    EXPECT_TRUE(IsAsleep(*b));
    for (const std::string& line : log) EXPECT_EQ(line.rfind("b:", 0), std::string::npos) << line;
}

// Timed waits are not looked at before their time; what resumes in one step still
// resumes in the order the routines started.
TEST_F(SleepTest, RoutinesReadyInOneStepResumeInStartOrder) {
    GameObject* go = GameObject::Create("host");
    Ticker* host = Add("host", go);
    std::vector<std::string> trace;
    bool flag = false;
    const auto timed = [&](std::string id, double seconds) -> Routine {
        co_await Seconds{seconds};
        trace.push_back(id + "@" + std::to_string(Time::frameCount()));
    };
    const auto polled = [&](std::string id) -> Routine {
        co_await Until{[&flag] { return flag; }};
        trace.push_back(id + "@" + std::to_string(Time::frameCount()));
    };
    const auto framed = [&](std::string id, int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        trace.push_back(id + "@" + std::to_string(Time::frameCount()));
    };
    const auto setter = [&]() -> Routine {
        co_await Seconds{0.5};
        flag = true;  // seen by the predicate after it in the same step
        trace.push_back("setter@" + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(polled("p1"));
    host->StartRoutine(timed("t1", 0.5));
    host->StartRoutine(framed("f1", 30));
    host->StartRoutine(setter());
    host->StartRoutine(polled("p2"));
    host->StartRoutine(timed("t2", 0.5));
    host->StartRoutine(timed("t3", 0.2));
    RoutineHandle stopped = host->StartRoutine(timed("stopped", 0.5));
    engine().RunFrames(5);
    stopped.Stop();
    engine().RunFrames(40);
    EXPECT_EQ(trace, (std::vector<std::string>{"t3@11", "t1@29", "f1@29", "setter@29", "p2@29", "t2@29", "p1@30"}));
}

}  // namespace
}  // namespace engine::test
