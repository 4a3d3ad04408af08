#pragma once
// Turns a jump type (carried by configuration records, bulletins, messages and menu
// entries) into the opening of a feature: a window, a navigation page, a camera view or
// a feature manager's entry. Touch input stays disabled until the target has finished
// opening. Stateless; engine thread only.

#include <any>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/Routine.h"
#include "features/main/ShopGroupType.h"
#include "ui/WindowRegistry.h"

namespace game {

enum class JumpType : std::int32_t {
    None = 0,
    InviteReward = 1,
    CheckSelfIsland = 2,
    Map = 3,
    UnionTask = 4,
    Union = 6,
    Island = 8,
    Wheel = 9,
    SendEnergy = 10,
    GoldIsland = 12,
    Dungeon = 13,
    Puzzle = 14,
    AngryBird = 15,
    Pet = 16,
    BuildIsland = 20,
    UnionInfo = 25,
    DungeonFriendList = 26,
    PlayBet = 28,
    CallBack = 33,
    TimeGiftBag = 34,
    Shop = 37,
    SuperGiftBag = 38,
    ActivityConsume = 49,
    WheelEvent = 50,
    GuardCardExchange = 53,
    PlanetUpgrade = 55,
    ShopEnergy = 56,
    ShopMoney = 57,
    ShopItem = 58,
    ShopGuardCardBox = 60,
    Recruitment = 63,
    IslandChampionship = 64,
    GuardCard = 70,
    UnionChampion = 71,
    ActivityPanel = 73,
    RecommendPanel = 74,
    RankList = 75,
    WishTree = 76,
    GrowBox = 77,
    NoticeBoard = 79,
    BonusExchange = 80,
    IndentMission = 82,
    GroupBanner = 83,
    TaskPanel = 86,
    SmashEggs = 89,
    GoldCardExchange = 90,
    BulletinPicture = 91,
    Pass = 92,
    ScratchCard = 93,
    MultiGiftBag = 95,
    AchieveGiftBag = 97,
    WheelEventDetails = 98,
    BigPack = 99,
    HammyLottery = 100,
    BindAccount = 101,
    LimitCardBox = 102,
    LunaTreasureHunt = 103,
    Minecraft = 104,
    MultiStagePack = 105,
};

class JumpInfoHelper {
public:
    static constexpr const char* LogTag = "JumpInfoHelper";

    // One row of the jump table: the target operation, and what it checks and opens.
    struct Target {
        JumpType type;
        std::string_view name;       // the target operation ("ToMap")
        std::string_view unlock;     // the feature-lock gate, or empty
        std::string_view activity;   // the activity gate, or empty
        bool closesPopups = false;
        WinID window = WinID::None;  // the window it opens, when it opens one
        // A timed event's target: the event that registered the type opens it.
        bool event = false;
    };

    // Runs the jump with touch input disabled until it has finished.
    static engine::Routine Jump(JumpType type, std::any param = {});
    static engine::Routine DoJump(JumpType type, std::any param = {});

    // The table; a type outside it does nothing.
    static std::span<const Target> Table();
    static const Target* Find(JumpType type);
    static ShopGroupType ShopGroupOf(JumpType type);

    static engine::Routine ToMap();
    // Union jumps: tab 0 is the union target tab, 1 the union information tab.
    static engine::Routine ToUnionPanelTab(std::int32_t tab);
    static engine::Routine ToIsland();
    static engine::Routine ToWheel(std::any param = {});
    static engine::Routine ToBuildIsland();
    static engine::Routine ToBet();
    static void ToGoldMine();
    static void ToGuardCard();
    static void ToShop(JumpType type);
    static engine::Routine ToRankList();
    static engine::Routine ToBindAccount();

private:
    static engine::Routine Run(const Target& target, JumpType type, std::any param);
};

}  // namespace game
