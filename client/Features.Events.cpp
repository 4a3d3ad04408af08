/*
 * Connects the timed events to the rest of the game at start-up. The Start functions register
 * prefabs and guides without touching the object they receive; the Add functions attach a manager
 * or peer component to it. Between them stand adapters that let other features reach an event
 * through a narrow interface found in Services. Some adapters keep a reference to their manager
 * and are made right after it, while others look it up at each call and can answer when it is
 * absent. Routines are either returned for the caller to run or started on the manager or the
 * coroutine proxy.
 */
#include "client/Features.Events.h"

#include "client/ClientPeers.h"
#include "client/NativeInterface.h"
#include "core/ProcessState.h"
#include "core/Services.h"
#include "engine/assets/Prefab.h"
#include "engine/GameObject.h"
#include "features/adverts/IFreeDrawCakes.h"
#include "assets/IDungeon.h"
#include "core/CoroutineProxy.h"
#include "features/chat/IChatDungeon.h"
#include "features/chat/message/IDungeonMessages.h"
#include "features/hud/JumpInfoHelper.h"
#include "features/events/bossraid/DungeonInviteGuide.h"
#include "features/events/bossraid/DungeonMgr.h"
#include "features/events/bossraid/DungeonNewGuide.h"
#include "features/events/bossraid/DungeonPrefabs.h"
#include "features/events/bossraid/DungeonSceneManager.h"
#include "features/adverts/IMinecraftExchangeLimit.h"
#include "features/adverts/IPuzzleRewardLimit.h"
#include "features/adverts/ISlingshotExchangeLimit.h"
#include "features/events/common/EventDispatch.h"
#include "features/events/lottery/HammyLotteryMgr.h"
#include "features/events/pass/PassMgr.h"
#include "features/events/slingshot/AngryBirdContext.h"
#include "features/events/slingshot/AngryBirdPlayGuide.h"
#include "features/events/mining/MinecraftGuide.h"
#include "features/events/mining/MinecraftMgr.h"
#include "features/events/mining/MinecraftTradeSource.h"
#include "features/reward/IMinecraftProps.h"
#include "features/social/trade/TradeSystemMgr.h"
#include "features/events/ordermission/IndentMissionMgr.h"
#include "features/events/ordermission/IndentMissionGuide.h"
#include "features/events/puzzle/PuzzleData.h"
#include "features/events/puzzle/PuzzleMgr.h"
#include "features/events/puzzle/PuzzleNewGuide.h"
#include "features/events/cashout/EarningOnlineMgr.h"
#include "features/events/cashout/EarningOnlineEntranceGuide.h"
#include "features/events/smasheggs/SmashEggsMgr.h"
#include "features/reward/IHammyLottery.h"
#include "features/reward/IRedCoins.h"
#include "features/events/scratchcard/ScratchCardGuide.h"
#include "features/events/scratchcard/ScratchCardMgr.h"
#include "features/attack/IRecruitEarnings.h"
#include "features/events/recruitment/RecruitmentGuide.h"
#include "features/events/recruitment/RecruitmentMgr.h"
#include "features/events/wishtree/WishTreeMgr.h"
#include "screens/events/bossraid/BossRaidWindowPrefabs.h"
#include "screens/events/bossraid/DungeonOverlayPrefabs.h"
#include "screens/events/bossraid/DungeonOverlayService.h"
#include "screens/events/lottery/LotteryPrefabs.h"
#include "screens/events/slingshot/AngryBirdGuide.h"
#include "screens/events/slingshot/SlingshotWindows.h"
#include "client/ClientPeers.h"
#include "screens/adverts/ISlingshotGuide.h"
#include "screens/union/ISlingshotData.h"
#include "screens/events/scratchcard/ScratchCardPrefabs.h"
#include "screens/events/pass/PassPrefabs.h"
#include "screens/events/mining/MiningPrefabs.h"
#include "screens/events/ordermission/UIIndentMission.h"
#include "screens/events/puzzle/PuzzlePrefabs.h"
#include "screens/events/puzzle/UIPuzzle.h"
#include "screens/events/recruitment/RecruitmentPrefabs.h"
#include "screens/events/wishtree/WishTreePrefabs.h"
#include "screens/events/cashout/CashoutPrefabs.h"
#include "screens/events/cashout/EarningOnlineNoviceGuide.h"
#include "features/events/treasurehunt/LunaTreasureHuntGuides.h"
#include "features/events/treasurehunt/LunaTreasureHuntMgr.h"
#include "features/reward/IPropIconFlights.h"
#include "features/reward/PropertyNames.h"
#include "screens/events/treasurehunt/TreasureHuntPrefabs.h"
#include "screens/events/treasurehunt/UITreasureHuntMainView.h"
#include "screens/events/smasheggs/SmashEggsPrefabs.h"
#include "ui/IVibration.h"

namespace game::features {

namespace {

// The free-draw subsidy's cakes join the board's count.
class FreeDrawCakes final : public IFreeDrawCakes {
public:
    explicit FreeDrawCakes(lottery::HammyLotteryMgr& mgr) : mgr_(mgr) {}
    std::int32_t CakeNum() override { return mgr_.CakeNum(); }
    void UpdateCakeNum(std::int32_t num) override { mgr_.UpdateCakeNum(num); }

private:
    // A bare reference that keeps nothing alive: the manager belongs to the game object it was
    // attached to, so the adapter may be used only while that component exists. The other adapters
    // that hold a manager follow the same rule.
    lottery::HammyLotteryMgr& mgr_;
};

// Where flying cakes land.
class HammyLotteryTarget final : public IHammyLottery {
public:
    explicit HammyLotteryTarget(lottery::HammyLotteryMgr& mgr) : mgr_(mgr) {}
    // The target is fetched from the manager on each call and not stored, because the current one
    // can change between flights.
    engine::Transform* GetCurEffectTarget() override { return mgr_.GetCurEffectTarget(); }

private:
    lottery::HammyLotteryMgr& mgr_;
};

// What the dolphins and the guides ask of the boss raid.
class DungeonService final : public IDungeon {
public:
    // Asks whether the raid's scene manager exists, which is a different question from IsInBattle
    // below: that one needs the raid manager and its own view of the battle.
    bool HasBattleView() override { return dungeon::DungeonSceneManager::Instance() != nullptr; }
    // The manager is looked up at each call instead of being held, so the question can be asked at
    // any time; with no manager the answer is false.
    bool IsGuiding() override {
        const dungeon::DungeonMgr* mgr = dungeon::DungeonMgr::Instance();
        return mgr && mgr->Data.isGuiding;
    }
    bool IsInBattle() override {
        const dungeon::DungeonMgr* mgr = dungeon::DungeonMgr::Instance();
        return mgr && mgr->IsInBattle();
    }
};

// The slingshot game: started by the game controller's first loading phase; the
// scene-subsidy entrances ask whether it still guides.
class SlingshotPeer final : public ISlingshot, public ISlingshotGuide, public ISlingshotData,
                            public ISlingshotExchangeLimit {
public:
    // The limit lives in the context's data, and the setter below writes through the same data, so
    // a raised limit shows up in the next read. The peer has no copy that could fall out of step.
    std::int32_t MaxExchangeGiftCount() override {
        return slingshot::AngryBirdContext::Instance()->Data.MaxExchangeGiftCount;
    }
    void SetExchangeLimit(std::int32_t max) override { slingshot::AngryBirdContext::Instance()->Data.SetExchangeLimit(max); }
    void Initialize() override { slingshot::AngryBirdContext::Instance()->Initialize(); }
    // HasInstance is tested first, and the short circuit keeps Instance from being called when
    // there is no context. The entrances can therefore ask at any moment, and no context counts as
    // no guide to play.
    bool NeedGuidePlay() override {
        return slingshot::AngryBirdContext::HasInstance() && slingshot::AngryBirdContext::Instance()->Data.NeedGuidePlay();
    }
    bool IsDataBack() override { return slingshot::AngryBirdContext::Instance()->Data.IsDataBack; }
    // The peer is a plain object and cannot run routines itself, so the request is started on the
    // coroutine proxy. The call returns without waiting for the reply; a caller learns of its
    // arrival through IsDataBack.
    void RequestData() override { CoroutineProxy::Start(slingshot::AngryBirdContext::Instance()->RequestData(true)); }
};

// The mine's pieces and icons for the property helpers and the union's rows.
class MinecraftProps final : public IMinecraftProps {
public:
    explicit MinecraftProps(mining::MinecraftMgr& mgr) : mgr_(mgr) {}
    bool IsDataBack() override { return mgr_.IsDataBack; }
    // Hands back the manager's routine without starting it: the caller has to await it or start
    // it. The callback is moved on, so it is passed along without a copy.
    engine::Routine Init(std::function<void()> callback) override { return mgr_.Init(std::move(callback)); }
    std::int32_t GetPieceNum(std::int32_t subKey) override { return mgr_.GetPieceNum(subKey); }
    engine::Routine LoadIconAssets() override { return mgr_.LoadIconAssets(); }
    std::shared_ptr<engine::assets::Sprite> GetPropIcon(const std::string& propName) override {
        return mgr_.GetPropIcon(propName);
    }
    std::shared_ptr<engine::assets::Sprite> GetPieceIcon(std::int32_t subKey) override { return mgr_.GetPieceIcon(subKey); }
    // Forwards to the manager like the rest of this adapter, so the dig count has a single source.
    std::int32_t CacheDigCount() override { return mgr_.CacheDigCount(); }

private:
    mining::MinecraftMgr& mgr_;
};

// The cash-out event: the start-up's entrance guide, and the red coins, money and fly
// target of the property texts and the fly effect.
class EarningOnlinePeers final : public IEarningOnline, public IRedCoins {
public:
    explicit EarningOnlinePeers(cashout::EarningOnlineMgr& mgr) : mgr_(mgr) {}
    void ActiveEntranceGuide() override { mgr_.ActiveEntranceGuide(); }
    // The amount comes from a static function of the manager class, unlike the formatting below,
    // which needs the instance.
    std::int64_t THBNum() override { return cashout::EarningOnlineMgr::THBNum(); }
    std::string FormatCurrency(std::int64_t num) override { return mgr_.FormatCurrency(num); }
    engine::Transform* GetCurEffectTarget() override { return mgr_.GetCurEffectTarget(); }
    // An unknown skin name, or a skin not at hand, gives a null prefab, and that is passed on as a
    // null object rather than dereferenced. The result is a plain pointer without ownership, so
    // the caller must check it and must not delete it.
    engine::GameObject* GetSkinPrefab(const std::string& name) override {
        const auto prefab = mgr_.EarningSkinMgr.GetPrefab(name);
        return prefab ? prefab->gameObject() : nullptr;
    }

private:
    cashout::EarningOnlineMgr& mgr_;
};

// The exchange limit the "minecraftRewardLimit" subsidy raises.
class MinecraftExchangeLimit final : public IMinecraftExchangeLimit {
public:
    explicit MinecraftExchangeLimit(mining::MinecraftMgr& mgr) : mgr_(mgr) {}
    std::int32_t MaxExchangeGiftCount() override { return mgr_.exchangeData.MaxExchangeGiftCount; }
    // The write goes through the exchange data's own setter, while the getter above reads the
    // field directly.
    void SetMaxExchangeCount(std::int32_t max) override { mgr_.exchangeData.SetMaxExchangeCount(max); }

private:
    mining::MinecraftMgr& mgr_;
};

// The attack result's recruit earnings.
class RecruitEarnings final : public IRecruitEarnings {
public:
    explicit RecruitEarnings(recruitment::RecruitmentMgr& mgr) : mgr_(mgr) {}
    // The caller receives a routine and has to run it for the earnings to be handled. The JSON is
    // shared and read-only; moving the pointer passes this reference on to the routine.
    engine::Routine ParaseEarnings(std::shared_ptr<const Json> json, float showTime) override {
        return mgr_.ParaseEarnings(std::move(json), showTime);
    }

private:
    recruitment::RecruitmentMgr& mgr_;
};

// The message centre's invitation mark and the entries of its two raid messages.
class DungeonMessages final : public IDungeonMessages {
public:
    explicit DungeonMessages(dungeon::DungeonMgr& mgr) : mgr_(mgr) {}
    // Only raises the mark. Nothing in this adapter lowers it, so repeated invitations leave it as
    // it is.
    void MarkDungeonInvite() override { mgr_.hasDungeonInvite = true; }
    // Entering is a routine, started here on the manager, which is a component and can run it. The
    // call returns while the entry is still under way, so the message centre must not assume the
    // raid is open by then.
    void EnterDungeon(std::int32_t type) override { mgr_.StartRoutine(mgr_.EnterDungeon(type)); }

private:
    dungeon::DungeonMgr& mgr_;
};

// A win on a scratch card shakes the phone.
class PhoneVibration final : public IVibration {
public:
    void VibrateShort() override { NativeInterface::VibrateShort(); }
};

// A union member's call for help in the chat takes the jump to the raid's friend list.
class ChatDungeon final : public IChatDungeon {
public:
    // Uses the general jump instead of calling the raid directly, so the chat needs no knowledge
    // of the raid's windows. The jump is a routine and this adapter is no component, hence the
    // proxy.
    void OpenDungeonHelp() override { CoroutineProxy::Start(JumpInfoHelper::Jump(JumpType::DungeonFriendList)); }
};

// The treasure hunt's score icons fly where its manager says.
class LunaScoreFlights final : public IPropIconFlights {
public:
    explicit LunaScoreFlights(treasurehunt::LunaTreasureHuntMgr& mgr) : mgr_(mgr) {}
    std::optional<PropIconFlight> GetPropIconFlyParam(const std::string& propertyKey, std::int64_t rewardNum) override {
        // Only the hunt's score key is answered; for another property the empty result tells the
        // caller that this adapter has no special flight. A score reward of 50 passes the key test
        // and hands 50 to the manager, while 50 of another property stops here.
        if (propertyKey != PropertyNames::TreasureHuntScore) return std::nullopt;
        return mgr_.GetPropertyIconFlyParam(rewardNum);
    }

private:
    treasurehunt::LunaTreasureHuntMgr& mgr_;
};

}  // namespace

void StartLotteryPrefabs(engine::GameObject*) { lottery::RegisterLotteryPrefabs(); }
// The guide is registered along with the windows, a pairing that several Start functions below
// repeat.
void StartMiningPrefabs(engine::GameObject*) {
    mining::RegisterMiningPrefabs();
    mining::MinecraftGuide::Register();
}

// The cash-out event has two separate guides, one for its entrance and one for the novice, and
// each needs its own registration.
void StartCashoutPrefabs(engine::GameObject*) {
    cashout::RegisterCashoutPrefabs();
    cashout::EarningOnlineEntranceGuide::Register();
    cashout::EarningOnlineNoviceGuide::Register();
}

// Before the events' managers, which register their broadcasts and jumps with it.
void AddEventDispatch(engine::GameObject* go) { go->AddComponent<EventDispatchHost>(); }

// Two adapters over one manager keep its users apart: the subsidy sees only the cake count, the
// fly effect only the landing place. The manager comes first because both adapters take a
// reference to it and both entries name it as owner.
void AddHammyLotteryMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<lottery::HammyLotteryMgr>();
    Services::Provide<IFreeDrawCakes>(std::make_shared<FreeDrawCakes>(*mgr), mgr);
    Services::Provide<IHammyLottery>(std::make_shared<HammyLotteryTarget>(*mgr), mgr);
}

void AddPassMgr(engine::GameObject* go) { go->AddComponent<pass::PassMgr>(); }
void StartPassPrefabs(engine::GameObject*) { pass::RegisterPassPrefabs(); }

void StartDungeonPrefabs(engine::GameObject*) {
    // Serves as an owner key by its address alone. There is no manager at hand in a Start
    // function, so a static takes that role.
    static const int owner = 0;
    dungeon::RegisterDungeonPrefabs();
    dungeon::DungeonNewGuide::Register();
    dungeon::DungeonInviteNewGuide::Register();
    dungeon::RegisterBossRaidWindowPrefabs();
    dungeon::RegisterDungeonOverlayPrefabs();
    // Provided after the overlay prefabs are registered, so the service is not on offer before the
    // prefabs of its overlays are known.
    dungeon::ProvideDungeonOverlays(&owner);
}

// Of the three adapters only the messages one takes the manager by reference, because it writes to
// it and starts its routine. The other two look up what they need when called, yet all three
// entries have the manager as owner.
void AddDungeonMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<dungeon::DungeonMgr>();
    Services::Provide<IDungeon>(std::make_shared<DungeonService>(), mgr);
    Services::Provide<IDungeonMessages>(std::make_shared<DungeonMessages>(*mgr), mgr);
    Services::Provide<IChatDungeon>(std::make_shared<ChatDungeon>(), mgr);
}

void StartSlingshot(engine::GameObject*) {
    static const int owner = 0;
    slingshot::RegisterSlingshotPrefabs();
    slingshot::AngryBirdGuide::Register();
    slingshot::AngryBirdPlayGuide::Register();
    // One object stands behind all four interfaces. Each entry is given a pointer converted to its
    // own interface, and these share a single ownership count, so the peer lives as long as one of
    // them is held. It has no fields, so sharing it mixes no state.
    auto peer = std::make_shared<SlingshotPeer>();
    Services::Provide<ISlingshot>(peer, &owner);
    Services::Provide<ISlingshotGuide>(peer, &owner);
    Services::Provide<ISlingshotData>(peer, &owner);
    Services::Provide<ISlingshotExchangeLimit>(peer, &owner);
}

void AddMinecraftMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<mining::MinecraftMgr>();
    Services::Provide<IMinecraftProps>(std::make_shared<MinecraftProps>(*mgr), mgr);
    Services::Provide<IMinecraftExchangeLimit>(std::make_shared<MinecraftExchangeLimit>(*mgr), mgr);
    // The mine also joins the trade system, which has its own registry beside Services; the source
    // works on the same manager and names it as owner.
    TradeSystemMgr::RegisterSource(TradeSource::Minecraft, std::make_shared<mining::MinecraftTradeSource>(*mgr), mgr);
}

void StartPuzzlePrefabs(engine::GameObject*) {
    puzzle::RegisterPuzzlePrefabs();
    puzzle::PuzzleNewGuide::Register();
}

// The puzzle's reward limit the "picRewardLimit" subsidy raises.
class PuzzleRewardLimit final : public IPuzzleRewardLimit {
public:
    // Empty means that no puzzle data is present, which is not the same as a limit of 0. A caller
    // has to tell the two apart.
    std::optional<std::int32_t> RewardLimit() override {
        if (const puzzle::PuzzleData* data = puzzle::PuzzleMgr::Data()) return data->rewardLimit;
        return std::nullopt;
    }
    void SetRewardLimit(std::int32_t limit) override {
        // Without data the new limit is not kept anywhere. Setting 5 before the data exists leaves
        // RewardLimit empty; setting 5 afterwards makes it return 5.
        if (puzzle::PuzzleData* data = puzzle::PuzzleMgr::Data()) data->rewardLimit = limit;
    }
};

// The limit adapter needs no reference, as it goes through the manager's static Data. The manager
// is passed only as owner.
void AddPuzzleMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<puzzle::PuzzleMgr>();
    Services::Provide<IPuzzleRewardLimit>(std::make_shared<PuzzleRewardLimit>(), mgr);
}

void AddPuzzleBoardPeer(engine::GameObject* go) { go->AddComponent<puzzle::PuzzleBoardPeer>(); }

void StartIndentMissionPrefabs(engine::GameObject*) {
    ordermission::RegisterIndentMissionPrefabs();
    ordermission::IndentMissionGuide::Register();
}

void AddIndentMissionMgr(engine::GameObject* go) { go->AddComponent<ordermission::IndentMissionMgr>(); }

void AddEarningOnlineMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<cashout::EarningOnlineMgr>();
    // The entrance guide and the red coins are two interfaces of one object, so both entries share
    // it and refer to the same manager.
    auto peers = std::make_shared<EarningOnlinePeers>(*mgr);
    Services::Provide<IEarningOnline>(peers, mgr);
    Services::Provide<IRedCoins>(peers, mgr);
}

// The scratch-card windows, their guide, and the phone's vibration on a win.
void StartScratchCardPrefabs(engine::GameObject*) {
    static const int owner = 0;
    scratchcard::RegisterScratchCardPrefabs();
    scratchcard::ScratchCardGuide::Register();
    static PhoneVibration vibration;
    // Runs once per process, as a static initialiser does. The function passed replaces the
    // object's content in place, so the reference that Services was given still points at a live
    // object.
    [[maybe_unused]] static const bool joined =
        ProcessState::Join("Features StartScratchCardPrefabs", [] { vibration = {}; });
    // A vibration service provided earlier keeps its place, and this one is then left unused.
    // Otherwise it is entered under the static owner key.
    if (!Services::Has<IVibration>()) Services::Provide<IVibration>(vibration, &owner);
}

void AddScratchCardMgr(engine::GameObject* go) { go->AddComponent<scratchcard::ScratchCardMgr>(); }

void AddIndentMissionPanelPeer(engine::GameObject* go) { go->AddComponent<ordermission::IndentMissionPanelPeer>(); }

// ---- wish tree and recruitment ----

void StartWishTreePrefabs(engine::GameObject*) { wishtree::RegisterWishTreePrefabs(); }

void AddWishTreeMgr(engine::GameObject* go) { go->AddComponent<wishtree::WishTreeMgr>(); }

void StartRecruitmentPrefabs(engine::GameObject*) {
    recruitment::RegisterRecruitmentPrefabs();
    recruitment::RecruitmentGuide::Register();
}

// The attack result reaches the recruitment event only through the adapter provided here, so the
// earnings service exists from the moment the manager does.
void AddRecruitmentMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<recruitment::RecruitmentMgr>();
    Services::Provide<IRecruitEarnings>(std::make_shared<RecruitEarnings>(*mgr), mgr);
}

void AddAngryBirdContextHost(engine::GameObject* go) { go->AddComponent<slingshot::AngryBirdContextHost>(); }

void AddSmashEggsMgr(engine::GameObject* go) { go->AddComponent<smasheggs::SmashEggsMgr>(); }

// ---- treasure hunt ----

void StartTreasureHuntPrefabs(engine::GameObject*) {
    // Prefabs first, then the hunt's guides, which have one registration function for all of them
    // instead of one call per guide.
    treasurehunt::RegisterTreasureHuntPrefabs();
    treasurehunt::RegisterLunaTreasureHuntGuides();
}

// The manager is needed by both steps that follow: the flights adapter keeps a reference to it,
// and the service entry and the jump both name it as owner. The jump itself ignores its argument
// and waits for the view's Show routine.
void AddLunaTreasureHuntMgr(engine::GameObject* go) {
    auto* mgr = go->AddComponent<treasurehunt::LunaTreasureHuntMgr>();
    Services::Provide<IPropIconFlights>(std::make_shared<LunaScoreFlights>(*mgr), mgr);
    // Jump 103 opens the main view, which lies above the manager.
    EventDispatch::RegisterJump(
        JumpType::LunaTreasureHunt, [](std::any) -> engine::Routine { co_await treasurehunt::UITreasureHuntMainView::Show(); },
        mgr);
}
void StartSmashEggsPrefabs(engine::GameObject*) { smasheggs::RegisterSmashEggsPrefabs(); }

}  // namespace game::features
