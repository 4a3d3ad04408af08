#include "client/Features.Events.h"

#include "core/Services.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "assets/IDungeon.h"
#include "core/CoroutineProxy.h"
#include "features/chat/IChatDungeon.h"
#include "features/chat/message/IDungeonMessages.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonPrefabs.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "screens/events/bossraid/BossRaidWindowPrefabs.h"
#include "screens/events/lottery/LotteryPrefabs.h"

namespace game::features {

namespace {

// The free-draw subsidy's cakes join the board's count.
class FreeDrawCakes final : public IFreeDrawCakes {
public:
    explicit FreeDrawCakes(lottery::HammyLotteryMgr& mgr) : mgr_(mgr) {}
    std::int32_t CakeNum() override { return mgr_.CakeNum(); }
    void UpdateCakeNum(std::int32_t num) override { mgr_.UpdateCakeNum(num); }

private:
    lottery::HammyLotteryMgr& mgr_;
};

// What the dolphins and the guides ask of the boss raid.
class DungeonService final : public IDungeon {
public:
    bool HasBattleView() override { return dungeon::DungeonSceneManager::Instance() != nullptr; }
    bool IsGuiding() override {
        const dungeon::DungeonMgr* mgr = dungeon::DungeonMgr::Instance();
        return mgr && mgr->Data.isGuiding;
    }
};

// The message centre's invitation mark and the entries of its two raid messages.
class DungeonMessages final : public IDungeonMessages {
public:
    explicit DungeonMessages(dungeon::DungeonMgr& mgr) : mgr_(mgr) {}
    void MarkDungeonInvite() override { mgr_.hasDungeonInvite = true; }
    void EnterDungeon(std::int32_t type) override { mgr_.StartRoutine(mgr_.EnterDungeon(type)); }

private:
    dungeon::DungeonMgr& mgr_;
};

// A union member's call for help in the chat takes the jump to the raid's friend list.
class ChatDungeon final : public IChatDungeon {
public:
    void OpenDungeonHelp() override { CoroutineProxy::Start(JumpInfoHelper::Jump(JumpType::DungeonFriendList)); }
};

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
}

void StartDungeonPrefabs(engine::GameObject*) {
    dungeon::RegisterDungeonPrefabs();
    dungeon::RegisterBossRaidWindowPrefabs();
}

void AddDungeonMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<dungeon::DungeonMgr>();
    Services::Provide<IDungeon>(std::make_shared<DungeonService>(), mgr);
    Services::Provide<IDungeonMessages>(std::make_shared<DungeonMessages>(*mgr), mgr);
    Services::Provide<IChatDungeon>(std::make_shared<ChatDungeon>(), mgr);
}

}  // namespace game::features
