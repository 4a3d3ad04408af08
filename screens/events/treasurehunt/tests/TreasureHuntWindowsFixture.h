#pragma once
// The treasure hunt's windows with the window manager: the manager's fixture with the
// card collection on the game controller, the window manager and its asset loader, the
// module bundles the windows and the card summary come from made here, and the main view
// made from its code-built asset and opened by hand.

#include <string>
#include <vector>

#include "assets/AssetBundleManager.h"
#include "assets/GameAssets.h"
#include "core/DaySignKey.h"
#include "core/DaySignUtils.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFile.h"
#include "engine/assets/Prefab.h"
#include "features/card/GuardCardMgr.h"
#include "features/events/treasurehunt/tests/TreasureHuntFixture.h"
#include "features/guide/GuideMgr.h"
#include "screens/card/CardPrefabs.h"
#include "screens/card/UIGuardCardGroup.h"
#include "screens/events/treasurehunt/TreasureHuntPrefabs.h"
#include "screens/events/treasurehunt/UITreasureHuntCardGroupPanel.h"
#include "screens/events/treasurehunt/UITreasureHuntMainView.h"
#include "screens/reward/RewardPrefabs.h"
#include "state/GameStateMgr.h"
#include "ui/WindowManager.h"
#include "ui/tests/PopupCurves.h"

namespace game::test {

class TreasureHuntWindowsTest : public TreasureHuntTest {
protected:
    void SetUp() override {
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
    void TearDown() override {
        for (const engine::Ref<engine::GameObject>& go : made_)
            if (go) engine::Destroy(go.get());
        engine().RunFrame();
        engine::Destroy(gameManager_);
        engine().RunFrame();
        GameAssets::Reset();
        AssetBundleManager::Reset();
        TreasureHuntTest::TearDown();
    }

    // A module bundle of prefabs (name, asset path), as loaded from the bundle CDN.
    static void LoadedBundle(const std::string& name, const std::vector<std::pair<std::string, std::string>>& prefabs) {
        engine::assets::BundleSource source;
        source.name = name;
        for (const auto& [asset, path] : prefabs) source.assets.push_back({asset, engine::assets::AssetKind::Prefab, path, {}});
        AssetBundleManager::SetLoadedAssetBundles(name, engine::assets::AssetBundle::LoadFromMemory(engine::assets::WriteBundle(source)));
    }

    treasurehunt::UITreasureHuntMainView* OpenView() {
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

    GuardCardMgr* cards_ = nullptr;
    engine::GameObject* gameManager_ = nullptr;
    UIManager* ui_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> made_;
};

}  // namespace game::test
