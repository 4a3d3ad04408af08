/*
 * Prepares the scratch-card window tests: SetUp lets the base fixtures go first, then registers
 * the prefabs, makes a canvas and supplies texts, while Seconds moves the test engine forward.
 */
#include "screens/events/scratchcard/tests/ScratchWindowFixture.h"

namespace game::test {

ScratchWindowTest::ScratchWindowTest() = default;

ScratchWindowTest::~ScratchWindowTest() = default;

void ScratchWindowTest::SetUp() {
    PrefabWindowTest::SetUp();
    scratchcard::RegisterScratchCardPrefabs();
    MakeCanvas();
    TextsAsKeys({"ScratchCard.TopTip.NeedScratchOver", "ScratchCard.Roll.RewardMax", "ScratchCard.Roll.Win",
                 "ScratchCard.Process.Tips", "ScratchCard.Process.NoMore", "ScratchCard.QuickBuyTip0"});
    // Real patterns, so that the formatted number appears in the text.
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["ScratchCard.QuickBuyTip1"] = "Buy {0}";
    texts["ScratchCard.UIBuyMutiple.Tips"] = "{0} cards";
}

void ScratchWindowTest::Seconds(float seconds) { engine().RunFor(seconds); }

}  // namespace game::test
