#include "client/Features.Union.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/hud/IUnionJumps.h"
#include "features/main/INavigationPageContent.h"
#include "features/social/profile/IUnionInfoPanel.h"
#include "features/union/UnionGuide.h"
#include "features/union/UnionManager.h"
#include "features/union/championship/UnionChampionshipMgr.h"
#include "features/union/donate/UnionDotationGuide.h"
#include "features/union/target/UnionTargetSession.h"
#include "features/union/target/UnionTaskGuide.h"
#include "screens/union/UIUnionChatArea.h"
#include "screens/union/UIUnionInfoPanel.h"
#include "screens/union/UIUnionRequestDotation.h"
#include "screens/union/UnionChampionshipWindows.h"
#include "screens/union/UnionDonatePrefabs.h"
#include "screens/union/UnionHelpPrefabs.h"
#include "screens/union/UnionStorePrefabs.h"
#include "screens/union/UnionTargetPrefabs.h"
#include "screens/union/UnionUIManager.h"
#include "screens/union/UnionUIPrefabs.h"

namespace game::features {

namespace {

// The profile cards' union block opens the union-life window.
class UnionInfoPanel final : public IUnionInfoPanel {
public:
    void ShowUnionInfo(std::int32_t unionID, std::shared_ptr<UnionInfoData> unionData, bool needFreshInfo) override {
        UIUnionInfoPanel::ShowUnionInfo(unionID, std::move(unionData), needFreshInfo);
    }
};

// The jump helper's way into the union.
class UnionJumps final : public IUnionJumps {
public:
    bool IsUnionPanel() override {
        UnionManager* mgr = UnionManager::Instance();
        return mgr && mgr->IsUnionPanel();
    }
    engine::Routine EnterUnion() override {
        if (UnionManager* mgr = UnionManager::Instance()) co_await mgr->EnterUnion();
    }
    void ShowOwnUnionInfo() override { UIUnionInfoPanel::ShowUnionInfo(-1, nullptr, false); }
};

// The union page holds the union window, or the finder for a player without a union.
class UnionPage final : public IUnionPage {
public:
    void ShowUnionPage() override {
        if (UnionManager* mgr = UnionManager::Instance()) mgr->Add2Navigation();
    }
};

}  // namespace

// ---- start-up ----

void StartUnionPrefabs(engine::GameObject*) { RegisterUnionUIPrefabs(); }

// The union championship's windows, the union level-up and help windows, the union guide.
void StartUnionChampionshipPrefabs(engine::GameObject*) {
    RegisterUnionChampionshipPrefabs();
    RegisterUnionHelpPrefabs();
    UnionGuide::Register();
}

// The union donations' windows (request 66, received 67), their guide, the union chat area.
void StartUnionDonatePrefabs(engine::GameObject*) {
    RegisterUnionRequestDotationPrefab();
    RegisterUnionDonatePrefabs();
    RegisterUnionChatAreaPrefabs();
    UnionDotationGuide::Register();
}

// The union page's tree tab, the tree's ranking window and score tip.
void StartUnionTargetPrefabs(engine::GameObject*) {
    RegisterUnionTargetPrefabs();
    UnionTaskGuide::Register();
}

// The union page's store tab, the exchange window and the members' contribution ranking.
void StartUnionStorePrefabs(engine::GameObject*) { RegisterUnionStorePrefabs(); }

// ---- managers ----

void AddUnionManager(engine::GameObject* go) {
    auto* mgr = go->AddComponent<UnionManager>();
    Services::Provide<IUnionPage>(std::make_shared<UnionPage>(), mgr);
    Services::Provide<IUnionJumps>(std::make_shared<UnionJumps>(), mgr);
}

void AddUnionUIManager(engine::GameObject* go) {
    auto* mgr = go->AddComponent<UnionUIManager>();
    Services::Provide<IUnionInfoPanel>(std::make_shared<UnionInfoPanel>(), mgr);
    Services::Provide<IUnionWindows>(*mgr, mgr);
}

void AddUnionTargetMgr(engine::GameObject* go) { go->AddComponent<UnionTargetSession>(); }
void AddUnionChampionshipMgr(engine::GameObject* go) { go->AddComponent<UnionChampionshipMgr>(); }

}  // namespace game::features
