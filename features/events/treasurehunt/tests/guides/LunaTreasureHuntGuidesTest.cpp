// The treasure hunt's three guides on the guide engine: each is built under its id and
// reports its id finished as it exits, however it ends, so the view never starts it again.

#include <gtest/gtest.h>

#include "features/events/treasurehunt/LunaTreasureHuntGuides.h"
#include "features/guide/GuideRegistry.h"
#include "features/guide/tests/engine/GuideFixture.h"
#include "net/WebRequest.h"

namespace game::test {
namespace {

class LunaTreasureHuntGuidesTest : public GuideTest {
protected:
    std::string Reported() {
        return GetDev("/dev/guide/reported");
    }
    // Activates the guide, ends it wherever it stands and returns what was reported.
    std::string RunAndExit(GuideID id) {
        treasurehunt::RegisterLunaTreasureHuntGuides();
        EXPECT_TRUE(GuideRegistry::Builders().count(id));
        mgr_->ActiveGuide(id);
        Frames(30);
        if (mgr_->IsGuideing()) mgr_->ExitCurrentGuide();
        RunUntil([&] { return !mgr_->IsGuideing(); });
        Frames(60);
        return Reported();
    }
};

TEST_F(LunaTreasureHuntGuidesTest, TheIntroductionReportsItselfOnExit) {
    EXPECT_EQ(RunAndExit(GuideID::LunaTreasureHuntIntroduce).substr(0, 2), "51");
}

TEST_F(LunaTreasureHuntGuidesTest, TheCardGuideReportsItselfOnExit) {
    Target(GuideTargetID::LunaTreasureHuntCardEntranceBtn, true);
    EXPECT_EQ(RunAndExit(GuideID::LunaTreasureHuntFirstGetCard).substr(0, 2), "52");
}

TEST_F(LunaTreasureHuntGuidesTest, TheBetGuideReportsItselfOnExit) {
    EXPECT_EQ(RunAndExit(GuideID::LunaTreasureHuntFirstUpgradeBet).substr(0, 2), "53");
}

}  // namespace
}  // namespace game::test
