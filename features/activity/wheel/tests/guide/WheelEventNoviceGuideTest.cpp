// The wheel event's novice guide: the main screen's interface off on the event's channel
// for one frame of the script, then on again, and the forced guide's blocks gone after.

#include "features/activity/wheel/WheelEventNoviceGuide.h"
#include "features/guide/tests/GuideScriptFixture.h"

namespace game::test {
namespace {

class WheelEventNoviceGuideTest : public GuideScriptTest {};

TEST_F(WheelEventNoviceGuideTest, TheMainInterfaceHidesForAFrameOnTheEventsChannelAndComesBack) {
    activity::WheelEventNoviceGuide::Register();
    mgr_->ActiveGuide(GuideID::WheelEventNovice);
    EXPECT_FALSE(states_->UIMainVisible().GetChannelValue(GameStateChannel::WheelEvent)) << "the script's first step";
    Frames(1);
    EXPECT_TRUE(states_->UIMainVisible().GetChannelValue(GameStateChannel::WheelEvent));
    RunUntil([&] { return Idle(); }, 10);
    EXPECT_TRUE(states_->UIMainVisible().GetChannelValue(GameStateChannel::WheelEvent));
    EXPECT_FALSE(GuideChannelBlocks());
}

}  // namespace
}  // namespace game::test
