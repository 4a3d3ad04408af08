// The slingshot's geometry without the art: the pull and its release, landing points and
// what they hit, the windbell's gift prediction, the dragon's path and its reward steps.

#include <cmath>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/tests/ProcessFixture.h"
#include "features/events/slingshot/SlingshotParts.h"

namespace game::test {
namespace {

using namespace slingshot;
using engine::Vector2;

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(SlingshotDrag, HeldInsideTheCircle) {
    struct Case {
        const char* name;
        Vector2 finger, pouch;
    } cases[] = {
        {"straight down beyond the radius", {0, -400}, {0, -160}},
        {"sideways right", {300, 0}, {160, 0}},
        {"sideways left", {-300, 0}, {-160, 0}},
        {"upwards is no pull", {50, 120}, {50, 0}},
        // y is held at -160 first, then the whole pull is scaled to the radius.
        {"diagonal scaled to the radius", {-300, -400}, {-300 * 160 / 340.0f, -160 * 160 / 340.0f}},
        {"inside the circle as it is", {30, -40}, {30, -40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(Slingshot::Drag(c.finger), c.pouch);
    }
}

TEST(SlingshotRelease, PullDecidesShotSpringOrSilence) {
    EXPECT_EQ(Slingshot::ReleaseOf(0.25f), Slingshot::Release::Shoot);
    EXPECT_EQ(Slingshot::ReleaseOf(0.9f), Slingshot::Release::Shoot);
    EXPECT_EQ(Slingshot::ReleaseOf(0.2499f), Slingshot::Release::Spring);
    EXPECT_EQ(Slingshot::ReleaseOf(0.1001f), Slingshot::Release::Spring);
    EXPECT_EQ(Slingshot::ReleaseOf(0.1f), Slingshot::Release::Silent);
    EXPECT_EQ(Slingshot::ReleaseOf(0.0f), Slingshot::Release::Silent);
}

class SlingshotLandTest : public ProcessTest {
protected:
    // From (0, -300) pulled straight down: the bird flies straight up.
    Slingshot::Struck Up(float pull, Slingshot::Targets t) { return Slingshot::Land({0, -300}, {0, -60 - 160 * pull}, pull, t); }
};

TEST_F(SlingshotLandTest, LandingPointsAndHits) {
    Slingshot::Targets none;
    // L = pull × 580 + 180.
    const auto miss = Up(0.25f, none);
    ExpectNear(miss.landing, {0, 25});
    EXPECT_TRUE(miss.hitWindbell);  // inside the windbell's rect, no gift hangs there
    EXPECT_EQ(miss.gift, -1);
    EXPECT_FLOAT_EQ(miss.flight.rise, 0.48f);

    const auto far = Up(1.0f, none);
    ExpectNear(far.landing, {0, 460});
    EXPECT_FALSE(far.hitWindbell);
    EXPECT_EQ(far.gift, -1);
    EXPECT_FLOAT_EQ(far.flight.fall, 0.72f);
    EXPECT_FLOAT_EQ(far.flight.landingScale, 0.0f);

    // A gift 30 away from the landing point, predicted rise + fall = 0.96 s ahead.
    Slingshot::Targets gifts;
    gifts.gifts[4] = true;
    float asked = -1;
    gifts.giftPosition = [&](int index, float dt) {
        asked = dt;
        return index == 4 ? Vector2{30, 25} : Vector2{900, 900};
    };
    const auto hit = Up(0.25f, gifts);
    EXPECT_EQ(hit.gift, 5);
    EXPECT_TRUE(hit.hitWindbell);
    EXPECT_FLOAT_EQ(asked, 0.96f);
    // The same gift no longer hanging: the windbell itself.
    gifts.gifts[4] = false;
    EXPECT_EQ(Up(0.25f, gifts).gift, -1);
}

TEST_F(SlingshotLandTest, DragonBehindTheWindbellIsCovered) {
    Slingshot::Targets t;
    t.isDragon = true;
    t.dragonAhead = {10, 25};
    t.dragonInFront = false;
    const auto covered = Up(0.25f, t);
    EXPECT_EQ(covered.gift, -1);
    EXPECT_TRUE(covered.hitWindbell);
    t.dragonInFront = true;
    const auto hit = Up(0.25f, t);
    EXPECT_EQ(hit.gift, Slingshot::HitDragon);
    EXPECT_FALSE(hit.hitWindbell);
    // Outside the windbell's rect the dragon is hit wherever it flies.
    t.dragonInFront = false;
    t.dragonAhead = {0, 460};
    EXPECT_EQ(Up(1.0f, t).gift, Slingshot::HitDragon);
    // Without its shell it cannot be hit.
    t.isDragon = false;
    EXPECT_EQ(Up(1.0f, t).gift, -1);
}

TEST(WindbellSwing, HitRestartsTheSwingAfterItsDuration) {
    EXPECT_FLOAT_EQ(Windbell::SwingTime("hit", 0.4f, 0.96f), 0.0f);
    EXPECT_NEAR(Windbell::SwingTime("hit", 1.2f, 0.96f), 0.66f, 1e-5f);
    EXPECT_NEAR(Windbell::SwingTime("loop", 0.5f, 0.96f), 1.46f, 1e-5f);
    EXPECT_FLOAT_EQ(Windbell::SwingTime("shuaxin", 0.5f, 0.96f), 0.0f);
}

class WindbellTimelineTest : public ProcessTest {
protected:
    void SetUp() override {
        ProcessTest::SetUp();
        Windbell::ResetTimeline();
    }
    void TearDown() override {
        Windbell::ResetTimeline();
        ProcessTest::TearDown();
    }
};

TEST_F(WindbellTimelineTest, BlendsTheSampledSwing) {
    EXPECT_EQ(Windbell::TimelinePosition(0, 0.3f, 2.5f), Vector2::zero());  // no table yet
    // Gift g at sample i sits at (g, i).
    Windbell::BuildTimeline([](int g, int i) { return Vector2{static_cast<float>(g), static_cast<float>(i)}; });
    ExpectNear(Windbell::TimelinePosition(3, 0.0f, 2.5f), {3, 0});
    ExpectNear(Windbell::TimelinePosition(3, 0.15f, 2.5f), {3, 1.5f});  // f = 1.5
    // The last sample blends back to the first.
    ExpectNear(Windbell::TimelinePosition(3, 2.45f, 2.5f), {3, 24 * 0.5f});
    // A second swing reads as the first; indexes are clamped.
    ExpectNear(Windbell::TimelinePosition(0, 2.6f, 2.5f), {0, 1});
    ExpectNear(Windbell::TimelinePosition(12, 0.0f, 2.5f), {11, 0});
    ExpectNear(Windbell::TimelinePosition(-1, 0.0f, 2.5f), {0, 0});
}

TEST_F(WindbellTimelineTest, SuperGiftMarker) {
    engine::GameObject* go = engine::GameObject::Create("Windbell");
    auto* bell = go->AddComponent<Windbell>();
    bell->SetSuperGift(0);
    EXPECT_FALSE(bell->SuperGift());
    bell->SetSuperGift(20);
    EXPECT_EQ(bell->SuperGift(), 11);
    bell->SetSuperGift(3);
    EXPECT_EQ(bell->SuperGift(), 2);
    engine::Destroy(go);
}

TEST(DragonPath, CrossesInSixteenSecondsWithFourBobs) {
    const float start = -740, end = 740, y = 100;
    ExpectNear(AngryBirdDragon::PathPosition(0, start, end, y), {start, y});
    ExpectNear(AngryBirdDragon::PathPosition(8, start, end, y), {0, y});
    ExpectNear(AngryBirdDragon::PathPosition(16, start, end, y), {end, y});
    ExpectNear(AngryBirdDragon::PathPosition(24, start, end, y), {0, y});
    ExpectNear(AngryBirdDragon::PathPosition(32, start, end, y), {start, y});
    // Half a bob (d = 0.5, warp 0.5) is back at the middle height.
    EXPECT_NEAR(AngryBirdDragon::PathPosition(2, start, end, y).y, y, 1e-3f);
    // d = 0.25 → w = 0.125; d = 0.125 → w = 0.0625.
    EXPECT_NEAR(AngryBirdDragon::PathPosition(1, start, end, y).y, y + 7.5f * std::sin(0.125f * 2 * 3.14159265f), 1e-3f);
    EXPECT_NEAR(AngryBirdDragon::PathPosition(0.5f, start, end, y).y, y + 7.5f * std::sin(0.0625f * 2 * 3.14159265f), 1e-3f);
}

TEST(DragonReward, StepsInGiftOrderWithShorterWaits) {
    const auto steps = Slingshot::DragonRewardSteps(nlohmann::ordered_json{{"7", 1}, {"2", 1}});
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].gift, 2);
    EXPECT_FLOAT_EQ(steps[0].delay, 1.2f);
    EXPECT_FLOAT_EQ(steps[0].timeScale, 1.4f);
    EXPECT_EQ(steps[1].gift, 7);
    EXPECT_NEAR(steps[1].delay, 1.0f, 1e-5f);
    EXPECT_NEAR(steps[1].timeScale, 1.6f, 1e-5f);

    nlohmann::ordered_json all;
    for (int g = 1; g <= 12; ++g) all[std::to_string(g)] = g;
    const auto every = Slingshot::DragonRewardSteps(all);
    ASSERT_EQ(every.size(), 12u);
    EXPECT_NEAR(every[3].delay, 0.6f, 1e-5f);
    EXPECT_NEAR(every[11].delay, 0.6f, 1e-5f);
    EXPECT_NEAR(every[4].timeScale, 2.0f, 1e-5f);
    EXPECT_NEAR(every[11].timeScale, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace game::test
