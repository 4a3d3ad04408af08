#include "screens/events/treasurehunt/tests/TreasureHuntWindowsFixture.h"

namespace game::test {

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
    LoadedBundle("dynamicmodules_guardcard", {{"UILuckyBox", "DynamicModules/GuardCard/UILuckyBox"},
                                              {"GuardCardCompleteTips", GuardCardCompleteTips::AssetPath}});
    LoadedBundle("dynamicmodules_luna",
                 {{"UITreasureHuntCardGroupPanel", treasurehunt::UITreasureHuntCardGroupPanel::AssetPath}});
    // The event's guides count as done and today's map has been seen: the opening
    // queues no guide and opens no window over the view.
    std::int64_t done = 0;
    for (GuideID id : {GuideID::LunaTreasureHuntIntroduce, GuideID::LunaTreasureHuntFirstGetCard,
                       GuideID::LunaTreasureHuntFirstUpgradeBet})
        done |= std::int64_t{1} << (static_cast<int>(id) - 1);
    GuideMgr::Instance().InitGuideFinishData(done);
    DaySignUtils::Instance()->SetFinishDay(DaySignKey::LunaTreasureHuntMainView);
    auto& texts = LanguageController::Instance()->LanguageDict();
    texts["ActionCard.GroupName_7"] = "Harbour";
    texts["ActionCard.TipsNew.GroupReward"] = "complete for";
    texts["ActionCard.TipsNew.GroupRewardHasGet"] = "received";
}

void TreasureHuntWindowsTest::TearDown() {
    for (const engine::Ref<engine::GameObject>& go : made_)
        if (go) engine::Destroy(go.get());
    engine().RunFrame();
    engine::Destroy(gameManager_);
    engine().RunFrame();
    TreasureHuntTest::TearDown();
}

void TreasureHuntWindowsTest::LoadedBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& prefabs) {
    engine::assets::BundleSource source;
    source.name = name;
    for (const auto& [asset, path] : prefabs) source.assets.push_back({asset, engine::assets::AssetKind::Prefab, path, {}});
    AssetBundleManager::SetLoadedAssetBundles(name, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
}

treasurehunt::UITreasureHuntMainView* TreasureHuntWindowsTest::OpenView() {
    engine::GameObject* asset =
        engine::assets::PrefabRegistry::BuildTemplate(treasurehunt::UITreasureHuntMainView::AssetPath, "Window", {});
    EXPECT_NE(asset, nullptr);
    if (!asset) return nullptr;
    engine::GameObject* go = engine::Instantiate(*asset);
    made_.emplace_back(go);
    engine().RunFrame();
    auto* view = go->GetComponent<treasurehunt::UITreasureHuntMainView>();
    if (view) view->Open({}, {});
    engine().RunFrame();
    GameStateMgr::Instance()->ContentEnabled().SetValue(true, GameStateChannel::Game);
    return view;
}

}  // namespace game::test
