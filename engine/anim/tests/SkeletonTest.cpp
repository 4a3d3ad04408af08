/*
 * Drives a skeleton component through its animation state and checks what its listeners hear and
 * on which frame. Data() decodes one small asset from JSON, and Make() puts it on a new object and
 * records the callbacks as text in log. Running frames advances the tracks, which raise start,
 * event, complete and end in an order the tests compare as a whole. Expected frames follow from 60
 * frames a second and the product of the component's and the entry's time scales.
 */
#include <gtest/gtest.h>

#include "engine/anim/Skeleton.h"
#include "engine/anim/tests/AnimFixture.h"

namespace engine::anim::test {
namespace {

using nlohmann::json;

// The lengths and event times here fix the frame numbers expected below: "show" lasts 60 frames
// with its event at 30, "loop" 30 with its beat at 15, and "hide" 15 with no event, all at normal
// speed.
std::shared_ptr<SkeletonData> Data() {
    json j = {{"animations",
               {{"show", {{"duration", 1.0}, {"events", {{{"time", 0.5}, {"name", "go_1"}, {"int", 3}}}}}},
                {"loop", {{"duration", 0.5}, {"events", {{{"time", 0.25}, {"name", "beat"}}}}}},
                {"hide", {{"duration", 0.25}}}}},
              {"slots", {{{"name", "logo"}, {"attachment", "logo"}}, {{"name", "fx"}}}},
              {"skins", {{"default", {{"logo", {"logo", "logo_big"}}}}, {"gold", {{"logo", {"logo_gold"}}}}}}};
    std::string text = j.dump();
    std::vector<std::uint8_t> bytes(text.begin(), text.end());
    assets::Payload p{"Login", assets::AssetKind::SkeletonData, {}, bytes, nullptr};
    return std::static_pointer_cast<SkeletonData>(SkeletonData::Type().decode(p));
}

class SkeletonTest : public AnimTest {
protected:
    // The data asset and starting animation must be set before Initialize, which creates the
    // animation state the listeners attach to. They attach after it, so the start of a starting
    // animation is not in log, while one set later through SetAnimation is.
    SkeletonGraphic* Make(std::string start = "", bool loop = false) {
        auto* g = GameObject::Create("Spine")->AddComponent<SkeletonGraphic>();
        g->set_skeletonDataAsset(Data());
        g->startingAnimation = std::move(start);
        g->startingLoop = loop;
        g->Initialize(true);
        auto* st = g->animationState();
        st->onComplete += [this](TrackEntry& e) { log.push_back("complete " + e.name() + "@" + std::to_string(Frame())); };
        st->onEvent += [this](TrackEntry&, const SkeletonEvent& ev) {
            log.push_back(ev.name + "(" + std::to_string(ev.intValue) + ")@" + std::to_string(Frame()));
        };
        st->onEnd += [this](TrackEntry& e) { log.push_back("end " + e.name()); };
        st->onStart += [this](TrackEntry& e) { log.push_back("start " + e.name()); };
        return g;
    }
    std::vector<std::string> log;
};

TEST_F(SkeletonTest, CompleteComesAfterHalfTheDurationAtTimeScaleTwo) {
    SkeletonGraphic* g = Make();
    // At double speed the event at 0.5 s is reached after 0.25 s, frame 15, and the 1 s end after
    // 0.5 s, frame 30.
    g->timeScale = 2;
    g->animationState()->SetAnimation(0, "show", false);
    engine().RunFrames(40);
    EXPECT_EQ(log, (std::vector<std::string>{"start show", "go_1(3)@15", "complete show@30"}));
    // Skeleton time runs on past the end of an animation that does not loop: 40 frames at double
    // speed is 1.33 s, though "show" lasts 1 s.
    EXPECT_NEAR(g->skeleton()->time(), 40 / 30.0f, 1e-4f);
    EXPECT_TRUE(g->animationState()->GetCurrent(0)->IsComplete());
}

// Posing waits for nobody: a skeleton keeps frames at rest due only while a listener
// would hear what its next update raises.
TEST_F(SkeletonTest, ASkeletonNobodyHearsKeepsNoFrameDue) {
    auto* g = GameObject::Create("Spine")->AddComponent<SkeletonGraphic>();
    g->set_skeletonDataAsset(Data());
    g->startingAnimation = "loop";
    g->startingLoop = true;
    g->Initialize(true);
    std::vector<std::string> heard;
    engine().RunFrames(2);
    EXPECT_GT(engine().FramesAtRest(), 0) << "nobody listens";
    g->animationState()->onEvent += [&heard](TrackEntry&, const SkeletonEvent& e) { heard.push_back(e.name); };
    engine().RunFrame();
    EXPECT_EQ(engine().FramesAtRest(), 0) << "its beat is heard";
    // "hide" has no events, so the onEvent listener has nothing to wait for, and frames at rest
    // need not be run on time.
    g->animationState()->SetAnimation(0, "hide", true);
    engine().RunFrame();
    EXPECT_GT(engine().FramesAtRest(), 0) << "a loop with no events, the event's listener left alone";
    g->animationState()->AddAnimation(0, "show", false, 0.1f);
    engine().RunFrame();
    EXPECT_EQ(engine().FramesAtRest(), 0) << "an entry queued behind starts on time";
}

TEST_F(SkeletonTest, LoopingEntriesCompleteEveryLoopAndEntryScalesMultiply) {
    SkeletonGraphic* g = Make("loop", true);
    g->animationState()->GetCurrent(0)->set_timeScale(0.5f);  // 1 s per loop
    engine().RunFrames(121);
    EXPECT_EQ(log, (std::vector<std::string>{"beat(0)@30", "complete loop@60", "beat(0)@90", "complete loop@120"}));
}

TEST_F(SkeletonTest, QueuedEntriesFollowAndCallbacksMayChangeTheTrack) {
    SkeletonGraphic* g = Make();
    AnimationState* st = g->animationState();
    st->SetAnimation(0, "hide", false);
    // With a delay of 0 the entry starts when "hide" completes on frame 15, so its event comes at
    // 15 + 30 = 45 and its end at 75.
    st->AddAnimation(0, "show", false, 0);
    // Chaining from a completion callback, as list playback does.
    bool chained = false;
    st->onComplete += [&](TrackEntry& e) {
        if (e.name() == "show" && !chained) {
            chained = true;
            // Replaces the current entry while its own completion is being raised. The log must
            // still show "end show" before "start loop".
            st->SetAnimation(0, "loop", true);
        }
    };
    engine().RunFrames(76);
    const std::vector<std::string> expected = {"start hide", "complete hide@15", "end hide", "start show",
                                               "go_1(3)@45", "complete show@75", "end show", "start loop"};
    EXPECT_EQ(log, expected);
    EXPECT_EQ(st->GetCurrent(0)->name(), "loop");
}

TEST_F(SkeletonTest, UnknownAnimationsSkinsAndAttachments) {
    SkeletonGraphic* g = Make("show");
    EXPECT_EQ(g->animationState()->SetAnimation(0, "fly", false), nullptr);
    ASSERT_FALSE(errors_.empty());
    EXPECT_EQ(errors_.back(), "Animation not found: fly");
    // A failed SetAnimation returns null, logs an error and leaves the current entry playing.
    EXPECT_EQ(g->animationState()->GetCurrent(0)->name(), "show");

    Skeleton* s = g->skeleton();
    EXPECT_EQ(s->FindSlot("logo")->attachment->name, "logo");
    EXPECT_FALSE(s->FindSlot("fx")->attachment);
    EXPECT_FALSE(s->SetSkin("silver"));
    EXPECT_TRUE(s->SetSkin("gold"));
    EXPECT_TRUE(s->SetAttachment("logo", "logo_gold"));
    EXPECT_TRUE(s->SetAttachment("logo", "logo_big"));  // the default skin backs every skin
    // "nothing" is in neither the gold nor the default skin, and "ghost" is not a slot; both must
    // be refused.
    EXPECT_FALSE(s->SetAttachment("logo", "nothing"));
    EXPECT_FALSE(s->SetAttachment("ghost", "logo"));
}

TEST_F(SkeletonTest, FrozenSkeletonsStandStillAndClearingInACallbackIsSafe) {
    SkeletonGraphic* g = Make("show");
    g->freeze = true;
    engine().RunFrames(90);
    EXPECT_EQ(g->skeleton()->time(), 0);
    g->freeze = false;
    // Clears the component from inside an event that its own state is raising. The event falls on
    // the 30th frame after the freeze ends, so 40 frames also cover updates of the cleared
    // component.
    g->animationState()->onEvent += [g](TrackEntry&, const SkeletonEvent&) { g->Clear(); };
    engine().RunFrames(40);
    EXPECT_FALSE(g->IsValid());
}

}  // namespace
}  // namespace engine::anim::test
