// The player's shots against the devserver: a pull of exactly 0.25 shoots, a weaker one
// only springs back with its sound (at most 0.1, silently), the landing decides the
// "boxId", the reply updates the counts, the next bird loads, and a guided shot that hits
// nothing is not sent.

#include <gtest/gtest.h>

#include "assets/tests/PlayedSounds.h"
#include "engine/Screen.h"
#include "features/events/slingshot/AngryBirdMainUI.h"
#include "features/events/slingshot/tests/SlingshotFixture.h"
#include "net/ReadBacks.h"
#include "tools/devserver/LostReplies.h"

namespace game::test {
namespace {

using namespace slingshot;
using engine::Vector2;

class SlingshotShotTest : public SlingshotTest {
protected:
    Slingshot& Sling() { return *ctx_->View->slingshot; }
    void Ready() {
        Enter();
        ASSERT_TRUE(ctx_->View);
        RunUntil([&] { return Sling().LoadedBird(); });
    }
    // The screen point over a point of the slingshot's frame.
    Vector2 Screen(Vector2 frame) {
        const Vector2 res{static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
        if (res.x <= 0 || res.y <= 0) return frame;
        return Vector2{frame.x * res.x / Sling().viewWidth, frame.y * res.y / Sling().viewHeight} + res / 2;
    }
    // Presses the pouch at rest, drags it `down` below and lets go.
    void Pull(float down) {
        const Vector2 rest = Sling().wrapperRest;
        Sling().OnPress(Screen(rest));
        Sling().OnDragTo(Screen(rest - Vector2{0, down}));
        Sling().OnRelease();
    }
    std::vector<std::string> Boxes() {
        std::vector<std::string> boxes;
        for (const auto& call : Calls())
            if (call["path"] == "slingshot/shot/") boxes.push_back(call["boxId"].get<std::string>());
        return boxes;
    }
};

TEST_F(SlingshotShotTest, PullReleaseAndTheBoxSent) {
    StartGame();
    Ready();
    PlayedSounds sounds;
    sounds.clear();
    Pull(16);  // 0.1: silent
    EXPECT_EQ(sounds.Count("AngryBirdWrapperBack.mp3"), 0);
    Pull(39);  // below 0.25: springs only
    EXPECT_EQ(sounds.Count("AngryBirdWrapperBack.mp3"), 1);
    engine().RunFor(1.0f);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_TRUE(Sling().LoadedBird());

    // 0.25 lands 325 above the pouch, on gift 1 (the art's gifts sit at the frame's origin here).
    Pull(40);
    EXPECT_FALSE(Sling().LoadedBird());
    RunUntil([&] { return Sling().ShotsAnswered() == 1 && Sling().LoadedBird(); });
    // A full pull flies beyond the windbell: a miss.
    Pull(400);
    RunUntil([&] { return Sling().ShotsAnswered() == 2 && Sling().LoadedBird(); });
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"1", "-1"}));
    EXPECT_EQ(ctx_->Data.ShotBirdCount(), 3);
    EXPECT_FALSE(ctx_->Data.selfWindbellData().windbellGifts[0]);
    EXPECT_FALSE(ctx_->View->windbell->GetGiftActive(0));
    EXPECT_EQ(Calls().front()["target"], nullptr);  // the detail carries no target
    EXPECT_EQ(Calls().back()["target"], std::to_string(ctx_->Data.selfWindbellData().UserId()));
}

TEST_F(SlingshotShotTest, NoPressWithoutShotsOrWhileBlocked) {
    StartGame({{"snowBall", 1}});
    Ready();
    ctx_->View->SetInteractable(false);
    Pull(40);
    EXPECT_TRUE(Sling().LoadedBird());
    ctx_->View->SetInteractable(true);
    Pull(40);
    RunUntil([&] { return Sling().ShotsAnswered() == 1; });
    engine().RunFor(2.0f);
    EXPECT_EQ(ctx_->Data.ShotBirdCount(), 0);
    EXPECT_FALSE(Sling().LoadedBird());  // no shots left: no bird
    Pull(40);
    EXPECT_EQ(Boxes().size(), 1u);
}

TEST_F(SlingshotShotTest, GuidedMissIsNotSent) {
    StartGame({{"newbie", 1}});
    Ready();
    Pull(400);
    engine().RunFor(1.5f);
    RunUntil([&] { return Sling().LoadedBird(); });
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(ctx_->Data.guideLeftTimes, 1);
    Pull(40);  // a gift: sent, and the guided shot is used once the bird has landed
    RunUntil([&] { return Sling().ShotsAnswered() == 1; });
    engine().RunFor(1.5f);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"1"}));
    EXPECT_EQ(ctx_->Data.guideLeftTimes, 0);
    EXPECT_FALSE(ctx_->Data.NeedGuidePlay());
}

// The last guided shot, its reply lost: the server counted it, and once the read-back
// shows that, the guide ends as the reply would have ended it; the player's next miss is
// a shot like any other, sent.
TEST_F(SlingshotShotTest, ALostGuidedShotTheServerCountedEndsTheGuide) {
    for (devserver::LostReply fault : devserver::kLostReplies) {
        SCOPED_TRACE(devserver::Name(fault));
        StartGame({{"newbie", 1}});
        Ready();
        ASSERT_TRUE(ctx_->Data.NeedGuidePlay());
        ASSERT_FALSE(ctx_->View->mainUI->Shown("Exchange"));
        const std::size_t sent = Boxes().size();
        devserver::LoseNextReply(*api_, "slingshot/shot/", fault);
        Pull(40);
        RunUntil([&] { return Sling().ShotsAnswered() == 1 && !ReadBacks::Running(); }, 6000);
        api_->SetDeduplication(true);
        engine().RunFor(2.0f);
        EXPECT_EQ(Boxes().size(), sent + 1);
        EXPECT_FALSE(ctx_->Data.NeedGuidePlay());
        EXPECT_TRUE(ctx_->View->mainUI->Shown("Exchange")) << "the side buttons come back with the guide's end";
        RunUntil([&] { return Sling().LoadedBird(); });
        Pull(400);
        RunUntil([&] { return Sling().ShotsAnswered() == 2; }, 6000);
        EXPECT_EQ(Boxes().back(), "-1");
        // Out again for the next fault's entry.
        Run(ctx_->Exit());
    }
}

TEST_F(SlingshotShotTest, AGiftGoneLeavesTheNextOneToHit) {
    StartGame();
    Ready();
    Pull(40);
    RunUntil([&] { return Sling().ShotsAnswered() == 1 && Sling().LoadedBird(); });
    Pull(40);  // gift 1 has gone: gift 2 is next at the same place
    RunUntil([&] { return Sling().ShotsAnswered() == 2 && Sling().LoadedBird(); });
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"1", "2"}));
    EXPECT_FALSE(ctx_->View->windbell->GetGiftActive(1));
    EXPECT_TRUE(ctx_->View->windbell->GetGiftActive(2));
}

}  // namespace
}  // namespace game::test
