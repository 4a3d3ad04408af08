/*
 * Runs tweens and sequences at 60 frames a second and compares their values, callbacks and handle
 * states with results worked out by hand. A tween made between frames moves in the next frame, so
 * after n frames it has advanced n/60 s times its time scales. Live tweens are kept in state
 * shared by the whole program, which the fixture resets around each test. Setters and callbacks
 * often write to locals captured by reference, so inside the case loops a tween has to end or be
 * killed before its iteration does.
 */
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/tests/AnimFixture.h"

namespace engine::anim::test {
namespace {

using TweenTest = AnimTest;

TEST_F(TweenTest, EasedValuesAtChosenFramesAndCompletionOnTheLastFrame) {
    struct Case {
        Ease ease;
        float at15, at30, at45;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.5f, 0.75f},
        {Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
        {Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
        {Ease::Unset, 0.4375f, 0.75f, 0.9375f},  // the default is OutQuad
        {Ease::InOutSine, 0.14644661f, 0.5f, 0.85355339f},
        {Ease::OutBounce, 0.47265625f, 0.765625f, 0.97265625f},
        {Ease::OutBack, 0.8174111f, 1.0876975f, 1.0641366f},
        {Ease::InCubic, 0.015625f, 0.125f, 0.421875f},
    };
    // The cases run one after another in the same engine, so frame numbers keep growing;
    // completion is counted from first, the frame about to run, which makes the tween's first
    // frame 1.
    for (const Case& c : cases) {
        float value = 0;
        int completedAt = 0;
        const int first = Frame();
        Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(c.ease)
            .OnComplete([&] { completedAt = Frame() - first + 1; });
        const float expect[] = {c.at15, c.at30, c.at45};
        for (int k = 0; k < 3; ++k) {
            engine().RunFrames(15);
            EXPECT_NEAR(value, expect[k], 2e-4f) << "ease " << int(c.ease) << " frame " << 15 * (k + 1);
        }
        // Reaches frame 59, one short of the 1 s duration, so completion may be neither early nor
        // late.
        engine().RunFrames(14);
        EXPECT_EQ(completedAt, 0);
        engine().RunFrame();
        EXPECT_EQ(completedAt, 60) << int(c.ease);
        // An exact comparison: the last step must land on the end value itself, with no rounding
        // left over from the ease.
        EXPECT_EQ(value, 1.0f);
        EXPECT_EQ(Tweens::TotalActiveTweens(), 0);  // killed once complete
    }
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    float value = 0;
    std::vector<int> started;
    Tween t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 0.5f)
                  .SetDelay(0.5f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { started.push_back(Frame()); });
    engine().RunFrames(10);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FALSE(t.IsDelayComplete());
    value = 4;  // moved by someone else during the delay
    engine().RunFrames(20);
    EXPECT_EQ(started, std::vector<int>{30});
    // Halfway through the 0.5 s that follow the delay. The start value was read as 4 when the
    // delay ended, so the tween is at 4 + (10 - 4) / 2 = 7; a start read at creation would give 5.
    engine().RunFrames(15);
    EXPECT_NEAR(value, 7.0f, 1e-3f);
    engine().RunFrames(15);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndAddUp) {
    struct Case {
        LoopType type;
        float at30, at60, at90, end;
    } cases[] = {
        {LoopType::Restart, 5, 0, 5, 10},  // the second loop starts over on frame 60
        {LoopType::Yoyo, 5, 10, 5, 0},
        {LoopType::Incremental, 5, 10, 15, 20},
    };
    // Two loops of 60 frames each. In the second, Restart runs 0 to 10 again, Yoyo 10 back to 0,
    // and Incremental 10 on to 20, which gives the values at frame 90 and at the end.
    for (const Case& c : cases) {
        float value = 0;
        int steps = 0;
        Tween t = Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetLoops(2, c.type)
                      .OnStepComplete([&] { ++steps; });
        const float expect[] = {c.at30, c.at60, c.at90};
        for (float e : expect) {
            engine().RunFrames(30);
            EXPECT_NEAR(value, e, 1e-3f) << int(c.type);
        }
        engine().RunFrames(30);
        EXPECT_NEAR(value, c.end, 1e-4f) << int(c.type);
        EXPECT_EQ(steps, 2);
        EXPECT_EQ(t.CompletedLoops(), 2);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, SequenceCallbacksFireOnTheirFrames) {
    GameObject* go = GameObject::Create("Mover");
    std::vector<std::pair<std::string, int>> log;
    // Copies the label into the callback, as the argument is gone by the time it fires, and holds
    // log by reference.
    auto note = [&](std::string what) { return [&log, what] { log.emplace_back(what, Frame()); }; };
    Sequence s = Tweens::NewSequence();
    s.Append(TweenLocalMoveX(go->transform(), 10, 0.5f).SetEase(Ease::Linear).OnComplete(note("first done")))
        .AppendCallback(note("after first"))
        .AppendInterval(0.25f)
        .Append(TweenLocalMoveX(go->transform(), 20, 0.5f).SetEase(Ease::Linear))  // starts from 10
        .InsertCallback(0.1f, note("at 0.1"))
        .InsertCallback(0, note("at 0"))
        .OnComplete(note("sequence done"));
    // 0.5 + 0.25 + 0.5 s; callbacks, appended or inserted, add no length.
    EXPECT_FLOAT_EQ(s.Duration(), 1.25f);
    engine().RunFrames(45);
    EXPECT_NEAR(go->transform().localPosition().x, 10, 1e-4f);  // in the interval
    // Frame 60 is 1.0 s, halfway through the second move, which runs from 0.75 to 1.25 s: 10 + 10
    // / 2 = 15.
    engine().RunFrames(15);
    EXPECT_NEAR(go->transform().localPosition().x, 15, 1e-3f);
    engine().RunFrames(15);
    EXPECT_NEAR(go->transform().localPosition().x, 20, 1e-4f);
    // Ordered by time, not by when the callbacks were added. On frame 30 the child's own
    // completion comes before the callback appended behind it.
    const std::vector<std::pair<std::string, int>> expected = {
        {"at 0", 1}, {"at 0.1", 6}, {"first done", 30}, {"after first", 30}, {"sequence done", 75}};
    EXPECT_EQ(log, expected);
}

TEST_F(TweenTest, LoopingSequencesReplayTheirCallbacksAndValues) {
    float v = 0;
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++calls; })
        .SetLoops(3);
    // 0.75 s is one and a half loops of 0.5 s, so the callback at the end of a loop has fired
    // once.
    engine().RunFrames(45);  // halfway through the second loop
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    EXPECT_EQ(calls, 1);
    engine().RunFrames(45);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(s.IsComplete());
}

TEST_F(TweenTest, KillAndCompleteByTarget) {
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    bool aDone = false;
    TweenLocalMoveX(a->transform(), 10, 1).OnComplete([&] { aDone = true; });
    TweenScale(a->transform(), 2, 1);
    TweenLocalMoveX(b->transform(), 10, 1);
    engine().RunFrames(30);
    EXPECT_TRUE(Tweens::IsTweening(&a->transform()));
    // Tweens are found by the transform they act on, not by the GameObject. The count covers the
    // move and the scale, and leaves the tween on b running.
    EXPECT_EQ(Tweens::Kill(&a->transform()), 2);
    EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
    const float aStopped = a->transform().localPosition().x;
    engine().RunFrames(30);
    // A plain Kill leaves the value where it was and does not call OnComplete.
    EXPECT_EQ(a->transform().localPosition().x, aStopped);
    EXPECT_FALSE(aDone);
    EXPECT_EQ(b->transform().localPosition().x, 10);

    TweenLocalMoveX(a->transform(), -5, 1).OnComplete([&] { aDone = true; });
    engine().RunFrame();
    // With true, the tween jumps to its end value and calls OnComplete before it goes, all within
    // this call.
    EXPECT_EQ(Tweens::Kill(&a->transform(), true), 1);
    EXPECT_TRUE(aDone);
    EXPECT_EQ(a->transform().localPosition().x, -5);
}

TEST_F(TweenTest, ATweenOnADestroyedObjectEndsQuietly) {
    GameObject* go = GameObject::Create("Doomed");
    bool completed = false, updated = false;
    Tween t = TweenLocalMoveX(go->transform(), 10, 1).OnComplete([&] { completed = true; });
    engine().RunFrames(5);
    Destroy(go);
    engine().RunFrame();  // destroyed at the end of this frame
    // Added after the object is gone: the handle must still accept a callback, and that callback
    // must not fire.
    t.OnUpdate([&] { updated = true; });
    engine().RunFrames(60);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FALSE(updated);
}

// Makes one tween in its first Update and records the frame it was made in and the frame of its
// first update. Frame numbers start at 1, so 0 in firstUpdate means not yet. The callbacks hold
// this, so the component must outlive the tween.
class Starter : public Component {
public:
    void Update() override {
        if (made) return;
        made = true;
        madeIn = Time::frameCount() + 1;
        Tweens::To<float>([this] { return value; }, [this](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnUpdate([this] {
                if (firstUpdate == 0) firstUpdate = Time::frameCount() + 1;
            });
    }
    bool made = false;
    int madeIn = 0, firstUpdate = 0;
    float value = 0;
};

TEST_F(TweenTest, ATweenMadeDuringAFrameStartsInTheNext) {
    // The runner exists before the component, so it runs after it in the frame.
    Tweens::Value<float>(0, 1, 10, [](float) {});
    auto* s = GameObject::Create("S")->AddComponent<Starter>();
    engine().RunFrames(3);
    EXPECT_EQ(s->firstUpdate, s->madeIn + 1);
    // Made in the first of the three frames, it has moved in two.
    EXPECT_NEAR(s->value, 2 / 60.0f, 1e-5f);
}

TEST_F(TweenTest, RotationsTurnTheWayTheirModeSays) {
    struct Case {
        RotateMode mode;
        float from, to;
        float half;  // z at half time, in [0, 360)
    } cases[] = {
        {RotateMode::Fast, 350, 10, 0},
        {RotateMode::FastBeyond360, 0, 720, 0},
        {RotateMode::FastBeyond360, 0, 270, 135},
        {RotateMode::LocalAxisAdd, 90, 90, 135},
    };
    // Fast takes the short way, 350 to 10 through 0. FastBeyond360 turns by the full difference:
    // 720 is at 360, that is 0, halfway, and 270 is at 135, where the short way would give 315.
    // LocalAxisAdd adds to the start: 90 + 45 = 135.
    for (const Case& c : cases) {
        GameObject* go = GameObject::Create("R");
        go->transform().set_localEulerAngles({0, 0, c.from});
        TweenLocalRotate(go->transform(), {0, 0, c.to}, 1, c.mode).SetEase(Ease::Linear);
        engine().RunFrames(30);
        float z = go->transform().localEulerAngles().z;
        // Compares along the circle, so 359.99 counts as close to 0.
        float d = std::fabs(Mathf::DeltaAngle(z, c.half));
        EXPECT_LT(d, 0.05f) << int(c.mode) << " " << c.to << " gave " << z;
    }
    // An endless spin keeps adding up: -360 degrees every 2 s.
    GameObject* spin = GameObject::Create("Spin");
    Tween t = TweenLocalRotate(spin->transform(), {0, 0, -360}, 2, RotateMode::FastBeyond360)
                  .SetRelative()
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Incremental);
    // 5.5 s at -180 degrees a second is -990, which is 90 after adding three turns.
    engine().RunFrames(60 * 5 + 30);  // 5.5 s
    EXPECT_LT(std::fabs(Mathf::DeltaAngle(spin->transform().localEulerAngles().z, 90)), 0.05f);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScaleAndPausedOnesWait) {
    float scaled = 0, unscaled = 0, paused = 0;
    Time::set_timeScale(0);
    Tweens::Value<float>(0, 1, 1, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Value<float>(0, 1, 1, [&](float v) { unscaled = v; }).SetEase(Ease::Linear).SetUpdate(true);
    // Unscaled like the one above, so only the pause can hold it at 0.
    Tween p = Tweens::Value<float>(0, 1, 1, [&](float v) { paused = v; }).SetEase(Ease::Linear).SetUpdate(true);
    p.Pause();
    engine().RunFrames(30);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
    EXPECT_EQ(paused, 0);
    EXPECT_FALSE(p.IsPlaying());
    p.Play();
    engine().RunFrames(30);
    EXPECT_NEAR(paused, 0.5f, 1e-3f);
}

TEST_F(TweenTest, ATweensOwnTimeScaleMultipliesTheGamesAndSequencesSetTheirChildren) {
    struct Case {
        float own, game;
        bool unscaled;
        float after30;  // 30 frames of 1/60 s into a 1 s linear tween
    } cases[] = {
        {1, 1, false, 0.5f},   {2, 1, false, 1.0f},  {0.5f, 1, false, 0.25f}, {0.5f, 2, false, 0.5f},
        {0, 1, false, 0.0f},   {-3, 1, false, 0.0f}, {2, 0, true, 1.0f},      {0.5f, 0, true, 0.25f},
    };
    // The expected value is 0.5 * own * game, with game left out when unscaled and own held at 0
    // or above: own 0.5 in a game at 2 gives 0.5, and own -3 gives 0.
    for (const Case& c : cases) {
        Time::set_timeScale(c.game);
        float value = 0;
        Tween t = Tweens::Value<float>(0, 1, 1, [&](float v) { value = v; }).SetEase(Ease::Linear).SetAutoKill(false);
        t.SetUpdate(c.unscaled).SetTimeScale(c.own);
        EXPECT_EQ(t.timeScale(), std::max(0.0f, c.own));
        engine().RunFrames(30);
        EXPECT_NEAR(value, c.after30, 1e-3f) << "own " << c.own << " game " << c.game;
        // With auto-kill off the tween would stay alive and keep a setter that refers to this
        // iteration's value.
        t.Kill();
    }
    Time::set_timeScale(1);

    // A child's own scale is the sequence's business; the sequence's scale drives both.
    float child = 0;
    Tween inner = Tweens::Value<float>(0, 1, 1, [&](float v) { child = v; }).SetEase(Ease::Linear).SetTimeScale(4);
    Sequence seq = Tweens::NewSequence();
    seq.Append(inner);
    seq.SetTimeScale(0.5f);
    engine().RunFrames(60);
    // 1 s at the sequence's 0.5 is half the child's way. Had the child's own 4 counted as well, it
    // would have reached 1.
    EXPECT_NEAR(child, 0.5f, 1e-3f);
    EXPECT_EQ(Tween().timeScale(), 1.0f);  // an empty handle reads as normal speed
}

TEST_F(TweenTest, AThrowingCallbackIsLoggedAndTheTweenGoesOn) {
    int updates = 0;
    bool done = false;
    // The setter throws every time it is called. 0.1 s is 6 frames, so at least 6 updates show
    // that one throw does not end the tween, and it must still complete.
    Tweens::Value<float>(0, 1, 0.1f, [&](float) {
        ++updates;
        throw std::runtime_error("setter broke");
    }).OnComplete([&] { done = true; });
    engine().RunFrames(10);
    EXPECT_TRUE(done);
    EXPECT_GE(updates, 6);
    ASSERT_FALSE(errors_.empty());
    EXPECT_NE(errors_[0].find("setter broke"), std::string::npos);
}

TEST_F(TweenTest, RestartGotoAndIntegerValues) {
    std::int64_t n = 0;
    // Auto-kill must be off, or the finished tween would be gone before Goto and Restart could use
    // it.
    Tween t = Tweens::Value<std::int64_t>(0, 1000, 1, [&](std::int64_t v) { n = v; }).SetEase(Ease::Linear).SetAutoKill(false);
    engine().RunFrames(60);
    EXPECT_EQ(n, 1000);
    EXPECT_TRUE(t.IsComplete());
    EXPECT_TRUE(t.IsActive());  // kept: auto-kill is off
    // Goto takes seconds and, like Restart, sets the value at once, without a frame being run.
    t.Goto(0.25f);
    EXPECT_EQ(n, 250);
    t.Restart();
    EXPECT_EQ(n, 0);
    engine().RunFrames(30);
    EXPECT_EQ(n, 500);
}

// With no tween alive the runner is off the frame, so nothing keeps a frame due; a new
// tween brings it back and moves from the next frame as before.
TEST_F(TweenTest, TheRunnerRestsWithNoTweenAndComesBackForANewOne) {
    float value = 0;
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 1.0f, 0.1f);
    // The tween ends on the 6th of these frames; one more is run below before the engine is asked
    // how long it may rest.
    engine().RunFrames(10);
    ASSERT_FLOAT_EQ(value, 1.0f);
    engine().RunFrame();
    EXPECT_GT(engine().FramesAtRest(), 60);
    Tweens::To<float>([&] { return value; }, [&](float v) { value = v; }, 2.0f, 0.1f).SetEase(Ease::Linear);
    // Making a tween is enough to make frames due again, before any has run.
    EXPECT_EQ(engine().FramesAtRest(), 0);
    engine().RunFrame();  // it moves in the first frame after it was made, as before
    // One of 6 frames on the way from 1 to 2, about 1.17: it has moved, but not jumped to the end
    // as it would if the time at rest counted.
    EXPECT_GT(value, 1.0f);
    EXPECT_LT(value, 2.0f);
    engine().RunFrames(6);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

}  // namespace
}  // namespace engine::anim::test
