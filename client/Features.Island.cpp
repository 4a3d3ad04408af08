/*
 * Connects the island, slot, reward, attack and map features to the client through small adapter
 * classes and two kinds of entry function. The Start functions ignore their game object: they
 * register prefabs and guides and provide services that need no component. The Add functions put a
 * manager component on the object they are given, and several then provide an adapter with that
 * component as the service's owner. The adapters look up their targets when called, so the order
 * of the entries matters less than having the target in place by the first call. Refreshing the
 * game needs the GameController on the same object that was passed to AddSlotMgr and AddBuildMgr.
 */
#include "client/Features.Island.h"

#include "client/GameController.h"
#include "client/IslandController.h"
#include "client/NativeInterface.h"
#include "core/KTDebug.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/GameObject.h"
#include "engine/assets/AssetBundle.h"
#include "features/attack/AttackController.h"
#include "features/attack/AttackFriendsGuide.h"
#include "features/attack/AttackMgr.h"
#include "features/attack/FriendHelpGuide.h"
#include "features/attack/FriendHelpMgr.h"
#include "features/attack/StealController.h"
#include "features/guide/island/IdleGuides.h"
#include "features/guide/island/NewUserWheelAndBuildGuide.h"
#include "features/island/TotalIslandConfig.h"
#include "features/island/build/BuildMgr.h"
#include "features/island/build/IBuildHost.h"
#include "features/island/build/PlanetUpgradeMgr.h"
#include "features/island/passage/FindNewIslandMgr.h"
#include "features/island/scene/BuildEffects.h"
#include "features/island/scene/Island.h"
#include "features/island/scene/IslandLoader.h"
#include "features/island/scene/IslandPushes.h"
#include "features/island/scene/IslandSceneHosts.h"
#include "features/island/scene/IslandScenePrefabs.h"
#include "features/main/IFlyTargets.h"
#include "features/main/IWheelButton.h"
#include "features/main/entrance/NotificationContext.h"
#include "features/map/IFindIslandPassage.h"
#include "features/map/MapServices.h"
#include "screens/reward/RewardCollectEffect.h"
#include "features/reward/RewardMgr.h"
#include "screens/reward/RewardPreviewPrefabs.h"
#include "features/reward/SpecialRewardWindows.h"
#include "features/guide/slot/BetGuides.h"
#include "features/slot/SlotMgr.h"
#include "features/slot/SlotPeers.h"
#include "features/guide/slot/WheelAutoPlayGuide.h"
#include "features/guide/protect/BrokeProtectGuide.h"
#include "screens/attack/AttackPanels.h"
#include "screens/attack/AttackPrefabs.h"
#include "screens/slot/SlotPrefabs.h"
#include "screens/slot/UIBet.h"
#include "screens/slot/UITestSlot.h"
#include "features/slot/WheelButtonMgr.h"
#include "screens/slot/BrokeProtectPrefabs.h"
#include "screens/reward/RewardPrefabs.h"
#include "screens/reward/RewardWidgets.h"
#include "features/rank/BeyondFriendController.h"
#include "screens/island/BuildPrefabs.h"
#include "screens/island/PassagePrefabs.h"
#include "screens/island/UIBuild.h"
#include "screens/map/MapScreens.h"
#include "state/IGameRefresh.h"
#include "state/Global.h"
#include "features/shop/ShortCutManager.h"
#include "report.pb.h"

namespace game::features {

namespace {

// The reward windows wait while the spin button is in auto-play; the button belongs to
// the wheel page, and the wheel page and the reward feature do not use each other.
class WheelAutoPlay final : public IWheelAutoPlay {
public:
    // The button is looked up on each call, so this adapter can be provided before the wheel
    // button is; the button's service has to be there by the first question.
    bool IsAutoPlay() override { return Services::Get<IWheelButton>().IsAutoPlay(); }
};

// The main page's counters are the reward collect effect's fly targets.
class FlyTargets final : public IFlyTargets {
public:
    void RegisterTarget(const std::string& propName, engine::Transform* trans,
                        std::function<void()> arriveAction) override {
        // Nothing is kept here: the callback is moved on to the collect effect, which holds the
        // targets for the whole class and not per adapter.
        RewardCollectEffect::RegisterTarget(propName, trans, std::move(arriveAction));
    }
};

// The game controller's refresh of coins, shields and buildings from the server: for a
// spin whose reply was lost, and for the build manager.
class GameRefresh final : public IGameRefresh {
public:
    // Takes the object and not its GameController, so the controller may be added after the
    // manager that creates this adapter.
    explicit GameRefresh(engine::GameObject* controller) : controller_(controller) {}
    engine::Routine UpdateGame() override {
        // The component is looked up at each refresh. With an empty reference or no controller on
        // the object the routine simply finishes, so a caller that awaited it cannot tell that
        // nothing was refreshed.
        GameController* game = controller_ ? controller_->GetComponent<GameController>() : nullptr;
        if (game) co_await game->UpdateGame();
    }

private:
    engine::Ref<engine::GameObject> controller_;
};

// The build manager's neighbours above it: the game controller's data refresh, the
// passage, and the player's island scene with its window bundle.
class BuildHost final : public island::IBuildHost {
public:
    explicit BuildHost(engine::GameObject* controller) : refresh_(controller) {}
    // Hands back the inner routine itself. That routine reads controller_ through refresh_ when
    // its body runs, so this host must still be alive then.
    engine::Routine UpdateGame() override { return refresh_.UpdateGame(); }
    void TryFindNewIsland(std::shared_ptr<const pb::PlanetOperationRsp> reply) override {
        // Without a passage manager the reply is dropped and no passage starts; the build itself
        // is not told.
        if (auto* passage = island::FindNewIslandMgr::Instance()) passage->TryFindNewIsland(std::move(reply));
    }
    engine::Routine CreatBuilding(std::int32_t index) override {
        // The island is checked when the routine's body runs, not when the caller asked. With no
        // island scene the routine ends at once, and an awaiting build flow carries on without a
        // new building to show.
        if (Global::selfIsland) co_await Global::selfIsland->CreatBuilding(index, true);
    }
    engine::Routine UpdateBuildings() override {
        if (Global::selfIsland) co_await Global::selfIsland->UpdateBuildings();
    }
    void PlayShieldInsetEffect(std::int32_t index) override {
        if (Global::selfIsland) Global::selfIsland->PlayShieldInsetEffect(index);
    }
    // Asks for the island itself, while GetBuildingIcon asks for its UI bundle; a yes here does
    // not promise that an icon can be found.
    bool IsIslandLoaded(std::int32_t islandId) override { return IslandLoader::GetLoadedIsland(islandId) != nullptr; }
    std::string GetIslandNameById(std::int32_t islandId) override { return Island::GetIslandNameById(islandId); }
    // Gives null in two cases, the island's UI bundle not being loaded and the bundle having no
    // asset of that name, so callers must be ready for a missing icon. Nothing is loaded from
    // outside the bundle to make up for it.
    std::shared_ptr<engine::assets::Sprite> GetBuildingIcon(std::int32_t islandId, const std::string& name) override {
        auto bundle = IslandLoader::GetLoadedIslandUI(islandId);
        if (!bundle || !bundle->Contains(name)) return nullptr;
        return bundle->LoadAsset<engine::assets::Sprite>(name);
    }

private:
    GameRefresh refresh_;
};

// What may follow a build: the coin shortcut when coins are short (not in the novice
// tutorial), the push-permission prompt and the passed-a-friend popup.
class BuildOffers final : public island::IBuildOffers {
public:
    void OfferCoins(std::int64_t price) override {
        // Only a player known to be in the tutorial is turned away; while userData is still null
        // the offer goes ahead.
        if (Global::userData && Global::userData->IsOnNoviceGuide()) return;
        auto shortcut = ShortCutManager::Instance();
        // The price has to be set before Show, which receives the trade type and the report module
        // but no amount. For a price of 5000 outside the tutorial, 5000 is stored first and the
        // quick purchase then opens, reported under the build module.
        shortcut->SetQuickPayMoney(price);
        shortcut->Show(pb::TradeTypeFastPayMoney, ReportModules(pb::ReportMod1Build));
    }
    void ShowNotification(std::int32_t level) override { NotificationContext::Instance().ShowNotification(level); }
    void ShowBeyondFriendRank() override { BeyondFriendController::Instance()->ShowBeyondFriendRank(); }
};

}  // namespace

// ---- start-up ----

void StartTotalIslandConfig(engine::GameObject*) { island::TotalIslandConfig::Provide(); }
void StartSlotPrefabs(engine::GameObject*) {
    // Only the address matters: it serves as the owner key for the services below. A static keeps
    // that address valid until the program ends and distinct from the owner in the other Start
    // functions; its value is not read here.
    static const int owner = 0;
    slot::RegisterSlotPrefabs();
    slot::ProvideTestSlotPanel(&owner);
    slot::ProvideBetTips(&owner);
    BetNewGuide::Register();
    BetUnlockMultipleGuide::Register();
    WheelAutoPlayGuide::Register();
}

void StartBuildPrefabs(engine::GameObject*) {
    static const int owner = 0;
    island::RegisterBuildPrefabs();
    island::UIBuild::ProvideBuildPage(&owner);
    // The slot's broke-protect prefabs and their guide are registered with the build entry, not in
    // StartSlotPrefabs, so leaving this entry out of the list loses them too.
    slot::RegisterBrokeProtectPrefabs();
    NewUserWheelAndBuildGuide::Register();
    ToBuildGuide::Register();
    ToPlayWheelGuide::Register();
    BrokeProtectGuide::Register();
}

// The reward windows, the collect effect and the reward models.
void StartRewardPrefabs(engine::GameObject*) { RegisterRewardPrefabs(); }

void StartRewardPreviewPrefabs(engine::GameObject*) { RegisterRewardPreviewPrefabs(); }

void StartWheelPageServices(engine::GameObject*) {
    // Both adapters are static because Services is given references to them, with their own
    // addresses as owners; locals would dangle once this function returned.
    static WheelAutoPlay autoPlay;
    static FlyTargets flyTargets;
    // The initialiser runs once however often this function is called, so the callback is joined a
    // single time. The callback assigns fresh values in place, which keeps the addresses already
    // given to Services valid.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Features StartWheelPageServices", [] { autoPlay = {}; flyTargets = {}; });
    // An implementation already provided stays, so calling this entry again does not provide the
    // adapter twice.
    if (!Services::Has<IWheelAutoPlay>()) Services::Provide<IWheelAutoPlay>(autoPlay, &autoPlay);
    if (!Services::Has<IFlyTargets>()) Services::Provide<IFlyTargets>(flyTargets, &flyTargets);
}

namespace {

class SelfIslandHost final : public ISelfIslandHost {
public:
    void Decorate(engine::GameObject& island) override {
        // The canvas is made as a child of the island. The controller's canvas field is set only
        // after AddComponent returns, so code the controller runs while being added cannot count
        // on it.
        engine::GameObject* canvas = engine::GameObject::Create("Canvas", &island.transform());
        island.AddComponent<IslandController>()->canvas = &canvas->transform();
    }
    void VibrateShort() override { NativeInterface::VibrateShort(); }
};

class FindIslandPassage final : public map::IFindIslandPassage {
public:
    // Without a passage manager the answer is false, so the map sees no passage playing.
    bool IsPlayingFindIsland() override {
        auto* passage = island::FindNewIslandMgr::Instance();
        return passage && passage->IsPlayingFindIsland();
    }
};

}  // namespace

// The island scene's assets; the main scene's own island carries the client's island
// controller, and attack pushes vibrate through the native bridge.
void StartIslandScene(engine::GameObject*) {
    // Follows the pattern of StartWheelPageServices: a static adapter, one joined reset, and a
    // service provided only if none is there yet.
    static SelfIslandHost host;
    [[maybe_unused]] static const bool joined = ProcessState::Join("Features StartIslandScene", [] { host = {}; });
    IslandScenePrefabs::Register();
    if (!Services::Has<ISelfIslandHost>()) Services::Provide<ISelfIslandHost>(host, &host);
}

// The attack's and the friend help's assets and their guides.
void StartAttackPrefabs(engine::GameObject*) {
    RegisterAttackPrefabs();
    AttackFriendsGuide::Register();
    FriendHelpGuide::Register();
    FriendHelpUseGuide::Register();
}

// The world map: its assets and window, the visit island, the theme range the asset layer
// hands down.
void StartMapServices(engine::GameObject*) {
    static const int owner = 0;
    map::RegisterMapScreens();
    map::ProvideVisitIsland(&owner);
    map::ProvideMapServices(&owner);
    map::ProvideWorldMap(&owner);
    // Registers the passage's assets only; the manager that plays it comes from
    // AddFindNewIslandMgr.
    island::RegisterPassagePrefabs();
}

// ---- managers ----

void AddSlotMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<slot::SlotMgr>();
    // The refresh keeps go, so go must be the object that carries the GameController. The adapter
    // is held by shared pointer and provided with the slot manager as owner, unlike the static
    // ones above.
    Services::Provide<IGameRefresh>(std::make_shared<GameRefresh>(go), mgr);
}
void AddWheelButtonMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<slot::WheelButtonMgr>();
    Services::Provide<slot::IAutoPlayGuide>(WheelAutoPlayGuide::Starter(), mgr);
}

void AddBuildMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<island::BuildMgr>();
    // The host builds its own GameRefresh from go, so the build manager's refresh does not depend
    // on the service provided in AddSlotMgr.
    Services::Provide<island::IBuildHost>(std::make_shared<BuildHost>(go), mgr);
    Services::Provide<island::IBuildOffers>(std::make_shared<BuildOffers>(), mgr);
}

// The passage to the next island; the map's IIsland answers its flag.
void AddFindNewIslandMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<island::FindNewIslandMgr>();
    Services::Provide<map::IFindIslandPassage>(std::make_shared<FindIslandPassage>(), mgr);
}

void AddAttackPanels(engine::GameObject* go) { go->AddComponent<AttackPanels>(); }
void AddAttackMgr(engine::GameObject* go) { go->AddComponent<AttackMgr>(); }
void AddStealController(engine::GameObject* go) { go->AddComponent<StealController>(); }
void AddAttackController(engine::GameObject* go) { go->AddComponent<AttackController>(); }
void AddRewardMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<RewardMgr>();
    // The widgets are provided with the manager as argument, so the component has to be added
    // first.
    ProvideRewardWidgets(mgr);
}
void AddFriendHelpMgr(engine::GameObject* go) { go->AddComponent<FriendHelpMgr>(); }
void AddIslandBuildEffect(engine::GameObject* go) { go->AddComponent<IslandBuildEffect>(); }
void AddIslandPushes(engine::GameObject* go) { go->AddComponent<IslandPushes>(); }
void AddPlanetUpgradeMgr(engine::GameObject* go) { go->AddComponent<island::PlanetUpgradeMgr>(); }

}  // namespace game::features
