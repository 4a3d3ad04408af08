/*
 * Prepares managers, prefabs and texts for tests of the treasure hunt windows and opens the main
 * view for them. SetUp must run before OpenView, which records each window in made_ so that
 * TearDown can destroy it.
 */
#include "screens/events/treasurehunt/tests/TreasureHuntWindowsFixture.h"

namespace game::test {

void SkipMainViewOpeners() {
    std::int64_t done = 0;
    // Each finished guide sets bit id - 1, so id 5 sets the value 16. The one is widened to 64
    // bits before the shift, which leaves room for ids above 32.
    for (GuideID id : {GuideID::LunaTreasureHuntIntroduce, GuideID::LunaTreasureHuntFirstGetCard,
                       GuideID::LunaTreasureHuntFirstUpgradeBet})
        done |= std::int64_t{1} << (static_cast<int>(id) - 1);
    GuideMgr::Instance().InitGuideFinishData(done);
    DaySignUtils::Instance()->SetFinishDay(DaySignKey::LunaTreasureHuntMainView);
}

TreasureHuntWindowsTest::TreasureHuntWindowsTest() = default;

TreasureHuntWindowsTest::~TreasureHuntWindowsTest() = default;

void TreasureHuntWindowsTest::SetUp() {
    TreasureHuntTest::SetUp();
    InstallPopupCurves();
    treasurehunt::RegisterTreasureHuntPrefabs();
    RegisterCardPrefabs();
    RegisterRewardPrefabs();
    cards_ = managers_->AddComponent<GuardCardMgr>();
    gameManager_ = engine::GameObject::Create("GameManager");
    gameManager_->AddComponent<GameAssets>();
    ui_ = gameManager_->AddComponent<UIManager>();
    LoadedPrefabBundle("dynamicmodules_guardcard", {{"UILuckyBox", "DynamicModules/GuardCard/UILuckyBox"},
                                              {"GuardCardCompleteTips", GuardCardCompleteTips::AssetPath}});
    LoadedPrefabBundle("dynamicmodules_luna",
                       {{"UITreasureHuntMainView", treasurehunt::UITreasureHuntMainView::AssetPath},
                        {"UITreasureHuntCardGroupPanel", treasurehunt::UITreasureHuntCardGroupPanel::AssetPath}});
    SkipMainViewOpeners();
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["ActionCard.GroupName_7"] = "Harbour";
    texts["ActionCard.TipsNew.GroupReward"] = "complete for";
    texts["ActionCard.TipsNew.GroupRewardHasGet"] = "received";
}

// Windows go before the managers they use, and a frame is run after each step so that pending
// destruction completes.
void TreasureHuntWindowsTest::TearDown() {
    for (const engine::Ref<engine::GameObject>& go : made_)
        if (go) engine::Destroy(go.get());
    engine().RunFrame();
    engine::Destroy(gameManager_);
    engine().RunFrame();
    TreasureHuntTest::TearDown();
}

treasurehunt::UITreasureHuntMainView* TreasureHuntWindowsTest::OpenView() {
    engine::GameObject* asset =
        engine::assets::PrefabRegistry::BuildTemplate(treasurehunt::UITreasureHuntMainView::AssetPath, "Window", {});
    EXPECT_NE(asset, nullptr);
    // EXPECT_NE records a failure but doesn't stop the function, so the null case returns here.
    if (!asset) return nullptr;
    engine::GameObject* go = engine::Instantiate(*asset);
    made_.emplace_back(go);
    engine().RunFrame();
    auto* view = go->GetComponent<treasurehunt::UITreasureHuntMainView>();
    if (view) view->Open({}, {});
    engine().RunFrame();
    // Opening may leave content input locked; it is switched on here so that tests can act on the
    // view immediately.
    GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::Game);
    return view;
}

}  // namespace game::test
