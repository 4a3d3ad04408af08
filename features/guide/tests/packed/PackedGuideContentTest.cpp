// The guide's packed content as the client ships it: the three tables in their bundle,
// read through the default source.

#include "engine/GameObject.h"
#include "features/guide/GuideConfig.h"
#include "features/guide/GuideMgr.h"
#include "features/guide/tests/packed/PackedGuideFixture.h"

namespace game::test {
namespace {

using PackedGuideContentTest = PackedGuideTest;

// Checks the rows by id, so a table shipped without one of them fails here and not in the middle
// of a guide.
TEST_F(PackedGuideContentTest, TheTablesHoldTheStoryLinesAndTheRegisteredTargets) {
    // SetUp has packed the tables' bundle and loaded its manifest by now, which the lookups below
    // need.
    GuideConfig& config = GuideConfig::Instance();
    for (int id : {1014, 1015}) {
        // Fatal on purpose, because the next lines dereference the row. The streamed id names the
        // line that is missing.
        ASSERT_NE(config.GetDialogConfigItem(id), nullptr) << id;
        EXPECT_EQ(config.GetDialogConfigItem(id)->type, GuideID::Story);
        EXPECT_FALSE(config.GetDialogConfigItem(id)->Context.empty());
    }
    // The targets the windows and the overlay register.
    for (GuideTargetID id : {GuideTargetID::Wheel, GuideTargetID::NaviWheel, GuideTargetID::NaviBuild, GuideTargetID::UnionButton,
                             GuideTargetID::MainGuardCardBtn,
                             GuideTargetID::HandbookReward, GuideTargetID::DungeonClickOpenBtn, GuideTargetID::RingRect,
                             GuideTargetID::BetMultipleButton, GuideTargetID::ActivityUnlockBtn,
                             GuideTargetID::GuideIntroduceConfirmBtn, GuideTargetID::UnionDotationEntrance,
                             // The core loop's guides: the HUD, the coin mine, the activity
                             // centre, the attack and the raid, the slot.
                             GuideTargetID::UIMainCoinArea, GuideTargetID::UIMainStarArea, GuideTargetID::Money,
                             GuideTargetID::SavingPot, GuideTargetID::ActionActivityEntrance, GuideTargetID::AttackSelect,
                             GuideTargetID::ConfirmButton, GuideTargetID::StealSelect, GuideTargetID::CashKing,
                             GuideTargetID::SlotResultArea}) {
        auto item = config.GetTargetConfigItem(id);
        // Stops the test at the first missing row and prints the target's name. Rows after it in
        // the list are not checked in that run.
        ASSERT_NE(item, nullptr) << pivotra::EnumExtensions::GetName(id);
        // A row can exist with its scale left at zero, which a check for null alone would let
        // through.
        EXPECT_GT(item->ScaleX, 0);
    }
    // This target is under the window watch, unlike those in the tests below that expect the flag
    // to be false.
    EXPECT_TRUE(config.GetTargetConfigItem(GuideTargetID::DungeonClickOpenBtn)->IsNeedWin);
}

TEST_F(PackedGuideContentTest, TheFeatureGuidesFindTheirLinesAndTheTargetsTheirOwnersRegister) {
    GuideConfig& config = GuideConfig::Instance();
    // A dialog line's id and the guide its row must belong to.
    struct Line {
        int id;
        GuideID guide;
    };
    // The ids run in blocks: 151 for the bet guide, 210 to 215 for the guard cards, 222 and 223
    // for the new user's wheel and build guide.
    for (const Line& line : {Line{151, GuideID::Bet}, Line{210, GuideID::GuardCard}, Line{211, GuideID::GuardCard},
                             Line{212, GuideID::GuardCard}, Line{213, GuideID::GuardCard}, Line{214, GuideID::GuardCard},
                             Line{215, GuideID::GuardCard}, Line{222, GuideID::NewUserWheelAndBuild},
                             Line{223, GuideID::NewUserWheelAndBuild}}) {
        auto item = config.GetDialogConfigItem(line.id);
        ASSERT_NE(item, nullptr) << line.id;
        // Existence is not enough: an id reused for another guide's line would still be found, and
        // only the type shows that the row has changed hands.
        EXPECT_EQ(item->type, line.guide) << line.id;
        EXPECT_FALSE(item->Context.empty()) << line.id;
    }
    for (GuideTargetID id : {GuideTargetID::BuildButton, GuideTargetID::PetOctopus, GuideTargetID::MapGoldUpgradeEnsureBtn,
                             GuideTargetID::MapGoldUpgradeLevelBtn, GuideTargetID::MapGoldClaimBtnn,
                             GuideTargetID::GuardCardFirstGroup, GuideTargetID::GuardCardGroupReward}) {
        auto item = config.GetTargetConfigItem(id);
        ASSERT_NE(item, nullptr) << pivotra::EnumExtensions::GetName(id);
        EXPECT_GT(item->ScaleX, 0);
        // Setting the flag in a row would put its target under the window watch, and a step on it
        // could then end because of the window on top.
        EXPECT_FALSE(item->IsNeedWin) << "no window watch: " << pivotra::EnumExtensions::GetName(id);
    }
}

TEST_F(PackedGuideContentTest, TheFriendHelpBrokeProtectAndPetGuidesLinesAndTargetsAreShipped) {
    GuideConfig& config = GuideConfig::Instance();
    // Pairs an id with its guide as in the test above. The struct is local to the test, so the two
    // lists can change separately.
    struct Line {
        int id;
        GuideID guide;
    };
    // The friend help's, the broke protection's first levels and the pets' unlock guide's.
    for (const Line line : {Line{192, GuideID::HelpUnlock}, Line{193, GuideID::HelpUnlock}, Line{194, GuideID::HelpUnlock},
                            Line{195, GuideID::HelpUnlock}, Line{196, GuideID::HelpUnlock}, Line{197, GuideID::HelpUnlock},
                            Line{198, GuideID::HelpUnlock}, Line{61, GuideID::BrokeProtect}, Line{62, GuideID::BrokeProtect},
                            Line{63, GuideID::BrokeProtect}, Line{35, GuideID::Pet}, Line{30, GuideID::Pet},
                            Line{32, GuideID::Pet}, Line{33, GuideID::Pet}, Line{34, GuideID::Pet}}) {
        auto item = config.GetDialogConfigItem(line.id);
        ASSERT_NE(item, nullptr) << line.id;
        // Covers 192 to 198 for the friend help, 61 to 63 for the broke protection, and 30 and 32
        // to 35 for the pets. Id 31 is not asked for.
        EXPECT_EQ(item->type, line.guide) << line.id;
        EXPECT_FALSE(item->Context.empty()) << line.id;
    }
    // Only the row and its scale are checked for these targets. Their window flag is left open, so
    // changing it in the table does not fail this test.
    for (GuideTargetID id : {GuideTargetID::HelpCard, GuideTargetID::HelpCardMiddle, GuideTargetID::SelectSharkSkill,
                             GuideTargetID::PetButton, GuideTargetID::PetCarryArea, GuideTargetID::PetClickPet,
                             GuideTargetID::PetEngery, GuideTargetID::PetEngeryBtn, GuideTargetID::PetPatch,
                             GuideTargetID::PetLeveUp}) {
        auto item = config.GetTargetConfigItem(id);
        ASSERT_NE(item, nullptr) << pivotra::EnumExtensions::GetName(id);
        EXPECT_GT(item->ScaleX, 0);
    }
}

// The targets the novice tutorial waits for and the friends window registers: without a
// row each registration is refused with an error and the tutorial's step never comes.
TEST_F(PackedGuideContentTest, TheTutorialsAndTheFriendsWindowsTargetsHaveTheirRows) {
    GuideConfig& config = GuideConfig::Instance();
    for (GuideTargetID id : {GuideTargetID::BuyBuilding, GuideTargetID::RevengeTab, GuideTargetID::UIInformConfirmBtn,
                             GuideTargetID::SendEnergyWiget}) {
        auto item = config.GetTargetConfigItem(id);
        // The name in the message matters here, because the loop gives no other hint which of the
        // four registrations would be refused.
        ASSERT_NE(item, nullptr) << pivotra::EnumExtensions::GetName(id);
        EXPECT_GT(item->ScaleX, 0);
        // These four targets are also expected to stay outside the window watch.
        EXPECT_FALSE(item->IsNeedWin) << pivotra::EnumExtensions::GetName(id);
    }
}

}  // namespace
}  // namespace game::test
