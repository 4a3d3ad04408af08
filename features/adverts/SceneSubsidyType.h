#pragma once
// The scene subsidies' vocabulary: the 26 scene keys (the "name" of every subsidy
// request, the key of the scene records and of the texts "SceneSubsidy.RewardTips.{0}"),
// their share kinds, the two ways an offer is earned and the pet-energy scene's report
// parameters. Keys compare exactly: "FreeHammyLottery" is the one capitalised key.

#include <cstdint>
#include <string_view>

#include "ui/ShareTypes.h"

namespace game {

struct SceneSubsidyType {
    static constexpr const char* DungeonShell = "dungeon";
    static constexpr const char* ShotBird = "slingshot";
    static constexpr const char* StealLittle = "steal";
    static constexpr const char* RepeatedShield = "attack";
    static constexpr const char* WheelMinMoney = "zhuanpan3";
    static constexpr const char* RepeatedPiece = "pic";
    static constexpr const char* NoEnergy = "tili";
    static constexpr const char* DefeatBoss = "boss";
    static constexpr const char* NoSpeaker = "worldChat";
    static constexpr const char* RecoverPetEnergy = "petSp";
    static constexpr const char* PuzzleExchangeChance = "picRewardLimit";
    static constexpr const char* ShotBirdExchangeChance = "slingshotRewardLimit";
    static constexpr const char* Lottery = "lottery";
    static constexpr const char* GuardCardNormalBox = "mallGuardCardBox";
    static constexpr const char* SuperGuardCardBox = "superGuardCardBox";
    static constexpr const char* RepairBuilding = "repairBuild";
    static constexpr const char* GuessRevive = "guessRevive";
    static constexpr const char* RepeatedFruit = "fruitSubsidy";
    static constexpr const char* FreeScratchCard = "scratchCard";
    static constexpr const char* FreeHammyLottery = "FreeHammyLottery";
    static constexpr const char* ShopADGiftBox1 = "shopADGiftBox1";
    static constexpr const char* ShopADGiftBox2 = "shopADGiftBox2";
    static constexpr const char* EarningOnline = "earningOnline";
    static constexpr const char* LunaTreasureHunt = "luna";
    static constexpr const char* Minecraft = "minecraft";
    static constexpr const char* MinecraftExchangeChance = "minecraftRewardLimit";

    // The share kind of a key; None for any other text.
    static ShareType MapToShareType(std::string_view sceneSubsidyType);
};

enum class SceneSubsidyWay : std::int32_t { None = 0, Advertising = 1, Share = 2 };

struct SceneSubsidyExtraParamKey {
    static constexpr const char* Attack = "fire";
    static constexpr const char* Steal = "steal";
};

}  // namespace game
