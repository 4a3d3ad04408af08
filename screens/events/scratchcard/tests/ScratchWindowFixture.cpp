#include "screens/events/scratchcard/tests/ScratchWindowFixture.h"

namespace game::test {

ScratchWindowTest::ScratchWindowTest() = default;

ScratchWindowTest::~ScratchWindowTest() = default;

void ScratchWindowTest::SetUp() {
    ScratchTest::SetUp();
    InstallPopupCurves();
    scratchcard::RegisterScratchCardPrefabs();
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::ui::RectTransform>();
    canvas_->AddComponent<engine::ui::Canvas>();
    made_.emplace_back(canvas_);
    auto& texts = LanguageController::Instance()->LanguageDict();
    for (const char* key :
         {"ScratchCard.TopTip.NeedScratchOver", "ScratchCard.Roll.RewardMax", "ScratchCard.Roll.Win",
          "ScratchCard.Process.Tips", "ScratchCard.Process.NoMore", "ScratchCard.QuickBuyTip0"})
        texts[key] = key;
    texts["ScratchCard.QuickBuyTip1"] = "Buy {0}";
    texts["ScratchCard.UIBuyMutiple.Tips"] = "{0} cards";
}

void ScratchWindowTest::TearDown() {
    for (const engine::Ref<engine::GameObject>& go : made_)
        if (go) engine::Destroy(go.get());
    engine().RunFrame();
    ScratchTest::TearDown();
}

void ScratchWindowTest::Seconds(float seconds) { engine().RunFor(seconds); }

}  // namespace game::test
