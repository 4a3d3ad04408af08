#include "screens/events/smasheggs/tests/SmashEggsWindowFixture.h"

namespace game::test {

SmashEggsWindowTest::SmashEggsWindowTest() = default;

SmashEggsWindowTest::~SmashEggsWindowTest() = default;

void SmashEggsWindowTest::SetUp() {
    SmashEggsTest::SetUp();
    InstallPopupCurves();
    smasheggs::RegisterSmashEggsPrefabs();
    canvas_ = engine::GameObject::Create("Canvas");
    canvas_->AddComponent<engine::ui::RectTransform>();
    canvas_->AddComponent<engine::ui::Canvas>();
    made_.emplace_back(canvas_);
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["SmashEggs.ExitConfirm.ExitLoseRewardsTips"] = "You lose the rewards";
    texts["SmashEggs.ExitConfirm.Tips"] = "{0} levels to the gold eggs";
    texts["SmashEggs.Revive.TipsNew"] = "Gold eggs in {0}";
}

void SmashEggsWindowTest::TearDown() {
    for (const engine::Ref<engine::GameObject>& go : made_)
        if (go) engine::Destroy(go.get());
    engine().RunFrame();
    SmashEggsTest::TearDown();
}

std::any SmashEggsWindowTest::Model() { return std::any(&Data()); }

}  // namespace game::test
