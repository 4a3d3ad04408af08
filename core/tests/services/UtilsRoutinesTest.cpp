/*
 * Runs the delay, timer, interpolation and line-drawing routines of Utils on simulated game time.
 * Each case starts a routine through CoroutineProxy, advances the engine by frames or seconds, and
 * then inspects what the callbacks recorded or which objects were created. Callbacks write to
 * locals captured by reference, so a routine has to finish or be stopped before those locals go
 * out of scope. Timing checks allow for frame steps, since a routine can only resume on a frame.
 */
#include "core/Utils.Routines.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/CoroutineProxy.h"
#include "core/tests/services/ServicesFixture.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace game::test {
namespace {

// A straight curve from `from` to `to`.
class LineCurve : public engine::Component {
public:
    engine::Vector3 from, to;
    float length() const { return (to - from).magnitude(); }
    // Linear in t, so equal steps of t are equal distances: t = 0 gives from, 1 gives to and 0.5
    // the middle.
    engine::Vector3 GetPointAt(float t) const { return from + (to - from) * t; }
};

class UtilsRoutinesTest : public ServicesTest {
protected:
    // Game seconds from the start of the routine to `done`.
    double SecondsUntil(engine::Routine routine, const bool& done) {
        const double start = engine::Time::timeAsDouble();
        CoroutineProxy::Start(std::move(routine));
        // done is a reference, so the loop sees the callback change it. The cap of 1000 frames,
        // about 16.7 s at kFrame, ends the wait for a routine that never finishes; callers check
        // done or the steps taken to tell the two apart.
        for (int i = 0; i < 1000 && !done; ++i) engine().RunFrame();
        return engine::Time::timeAsDouble() - start;
    }
    static constexpr double kFrame = 1.0 / 60;
};

TEST_F(UtilsRoutinesTest, RandomDelaysAreWholeSecondsBelowTheUpperBound) {
    struct Case {
        int min, max;
        double seconds;
    };
    // Equal bounds give that very number, while 1..2 can only give 1 because the upper bound is
    // excluded. That case runs twice, as an inclusive bound would show up only in some draws.
    for (const Case& c : {Case{3, 3, 3}, Case{1, 2, 1}, Case{1, 2, 1}, Case{2, 3, 2}}) {
        bool done = false;
        double waited = SecondsUntil(Utils::RandomDelayInvoke([&] { done = true; }, c.min, c.max), done);
        EXPECT_TRUE(done);
        EXPECT_NEAR(waited, c.seconds, kFrame) << c.min << ".." << c.max;
    }
}

TEST_F(UtilsRoutinesTest, GameStartDelaysSpreadOverOneToFourSeconds) {
    std::vector<int> seen(6, 0);
    for (int i = 0; i < 40; ++i) {
        bool done = false;
        // A wait can overshoot by part of a frame, so it is rounded before it serves as an index:
        // 2.0167 becomes 2.
        int seconds =
            static_cast<int>(std::lround(SecondsUntil(Utils::RandomDelayInvoke([&] { done = true; }, 1, 5), done)));
        // These must abort rather than just report, because seconds indexes a vector of six
        // entries on the next step.
        ASSERT_GE(seconds, 1);
        ASSERT_LE(seconds, 4);
        ++seen[seconds];
    }
    // If the four delays are equally likely, 40 draws miss a given one with probability 0.75^40,
    // about 1 in 100,000.
    for (int s = 1; s <= 4; ++s) EXPECT_GT(seen[s], 0) << s;
}

TEST_F(UtilsRoutinesTest, RoutineFormRunsTheNestedRoutineToItsEnd) {
    int steps = 0;
    bool done = false;
    // The coroutine reaches its captures through this lambda object, so the lambda needs a name
    // that outlives the run; a temporary would be gone at the first resume.
    auto nested = [&]() -> engine::Routine {
        ++steps;
        co_await engine::NextFrame{};
        ++steps;
        done = true;
    };
    double waited = SecondsUntil(Utils::RandomDelayInvoke(nested(), 2, 2), done);
    EXPECT_EQ(steps, 2);
    // The nested routine waits one frame between its two steps, so done is set a frame after the
    // two-second delay.
    EXPECT_NEAR(waited, 2 + kFrame, kFrame);

    auto handle = CoroutineProxy::Start(Utils::RandomDelayInvoke(engine::Routine{}, 1, 1));
    // An empty routine does not shorten the delay: the handle is still running at 0.9 s and
    // finished at 1.1 s.
    engine().RunFor(0.9);
    EXPECT_TRUE(handle.IsRunning());
    engine().RunFor(0.2);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(UtilsRoutinesTest, DelayInvokeWithoutActionJustWaits) {
    auto handle = CoroutineProxy::Start(Utils::DelayInvoke(nullptr, 0.5f));
    engine().RunFor(0.6);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(errors_.empty());
}

TEST_F(UtilsRoutinesTest, StoppedDelayNeverRuns) {
    bool ran = false;
    auto handle = CoroutineProxy::Start(Utils::DelayInvoke([&] { ran = true; }, 1));
    engine().RunFor(0.5);
    CoroutineProxy::Stop(handle);
    // Runs on to 1.5 s, past the moment the action was due, so a stop that had no effect would be
    // noticed.
    engine().RunFor(1);
    EXPECT_FALSE(ran);
}

TEST_F(UtilsRoutinesTest, CallbackTimerReportsZeroThenFractionsThenOneOnce) {
    engine().RunFrame();  // frames of 1/60 s from here
    std::vector<float> progress;
    CoroutineProxy::Start(Utils::CallbackTimer(0.5f, [&](float p) { progress.push_back(p); }));
    engine().RunFor(1);
    ASSERT_GE(progress.size(), 30u);
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(std::count(progress.begin(), progress.end(), 1.0f), 1);
    // Skips the first and last entries, which are checked above; those between must rise strictly
    // and stay below 1.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
        EXPECT_GT(progress[i], progress[i - 1]);
        EXPECT_LT(progress[i], 1.0f);
    }

    std::vector<float> instant;
    CoroutineProxy::Start(Utils::CallbackTimer(0, [&](float p) { instant.push_back(p); }));
    // No frame has run since Start, so a zero duration must report 1 at once, with no leading 0.
    EXPECT_THAT(instant, ::testing::ElementsAre(1.0f));
}

TEST_F(UtilsRoutinesTest, LerpLongReportsEveryThirdFrameAndNeverTheTarget) {
    std::vector<std::pair<int, std::int64_t>> reports;
    auto handle = CoroutineProxy::Start(Utils::LerpLong(
        0, 300, [&](std::int64_t v) { reports.emplace_back(engine::Time::frameCount(), v); }, 1.0f));
    engine().RunFor(1.2);
    EXPECT_FALSE(handle.IsRunning());
    // One second is 60 frames, and every third gives about 20 reports; 18 leaves room for where
    // the start falls among the frame numbers.
    ASSERT_GE(reports.size(), 18u);
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].first % 3, 0);
        EXPECT_LT(reports[i].second, 300);
        if (i > 0) {
            EXPECT_GT(reports[i].second, reports[i - 1].second);
        }
    }

    reports.clear();
    CoroutineProxy::Start(Utils::LerpLong(
        0, 300, [&](std::int64_t v) { reports.emplace_back(0, v); }, 0));
    // Three consecutive frames include one whose number divides by 3, so a report would have had
    // its chance to appear.
    engine().RunFrames(3);
    EXPECT_TRUE(reports.empty());
}

TEST_F(UtilsRoutinesTest, DashedLineAlongACurve) {
    auto* curveObject = engine::GameObject::Create("Curve");
    auto* curve = curveObject->AddComponent<LineCurve>();
    curve->from = {0, 0, 0};
    curve->to = {95, 0, 0};
    auto* parent = engine::GameObject::Create("Dashes");
    auto* dash = engine::GameObject::CreateTemplate("Dash");

    auto handle = CoroutineProxy::Start(Utils::DrawLineRoutine(curve, &parent->transform(), dash, 0.1f, 10));
    // The first dash exists before any frame has run; the others follow as time passes.
    EXPECT_EQ(parent->transform().childCount(), 1);
    engine().RunFor(1.5);
    EXPECT_FALSE(handle.IsRunning());
    ASSERT_EQ(parent->transform().childCount(), 9);
    for (int i = 0; i < 9; ++i) {
        const engine::Transform* d = parent->transform().GetChild(i);
        // Length 95 at a spacing of 10 gives nine dashes, each at the middle of a ninth of the
        // curve: the first at about 5.28, the last at about 89.72.
        EXPECT_NEAR(d->position().x, 95.0f * (i + 0.5f) / 9, 1e-3);
        EXPECT_NEAR(d->localEulerAngles().z, 90.0f, 1e-3);  // a horizontal curve turns each dash upright
        EXPECT_TRUE(d->gameObject().activeSelf());
    }

    auto* single = engine::GameObject::Create("Single");
    // A spacing longer than the curve still yields one dash.
    CoroutineProxy::Start(Utils::DrawLineRoutine(curve, &single->transform(), dash, 0.1f, 200));
    ASSERT_EQ(single->transform().childCount(), 1);
    EXPECT_NEAR(single->transform().GetChild(0)->position().x, 47.5f, 1e-3);  // the middle

    auto* none = engine::GameObject::Create("None");
    // The curve type is spelled out because it cannot be deduced from nullptr.
    CoroutineProxy::Start(Utils::DrawLineRoutine<LineCurve>(nullptr, &none->transform(), dash, 0.1f, 10));
    EXPECT_EQ(none->transform().childCount(), 0);
}

TEST_F(UtilsRoutinesTest, DashedLineFollowsTheSlope) {
    auto* curve = engine::GameObject::Create("Curve")->AddComponent<LineCurve>();
    curve->to = {10, 10, 0};
    auto* parent = engine::GameObject::Create("Dashes");
    CoroutineProxy::Start(
        Utils::DrawLineRoutine(curve, &parent->transform(), engine::GameObject::CreateTemplate("Dash"), 0.1f, 100));
    ASSERT_EQ(parent->transform().childCount(), 1);
    // Rising 10 over 10 is 45 degrees, and the dash is turned a further 90, giving 135.
    EXPECT_NEAR(parent->transform().GetChild(0)->localEulerAngles().z, 135.0f, 1e-3);
}

}  // namespace
}  // namespace game::test
