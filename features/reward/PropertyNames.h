#pragma once
// The property keys of rewards: every key the client knows (GetPropertyNames, in its
// fixed order) and the ones whose totals the player's record keeps. "thb" and
// "phoneCard" stand outside the list, so reward parsers drop them.

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PropertyNames {
    static constexpr const char* Heart = "heart";
    static constexpr const char* PetExp = "petExp";
    static constexpr const char* Pet = "pet";
    static constexpr const char* Money = "money";
    static constexpr const char* Diamond = "diamond";
    static constexpr const char* Energy = "tili";
    static constexpr const char* Summon = "summon";
    static constexpr const char* Shell = "dungeongun";
    static constexpr const char* Piece = "piece";
    static constexpr const char* MiniShield = "miniShield";
    static constexpr const char* ShotBird = "snowBall";
    static constexpr const char* MagicStick = "magicBottle";
    static constexpr const char* PowPic = "powPic";
    static constexpr const char* ShotBirdProp = "baby";
    static constexpr const char* RandomProp = "propRand";
    static constexpr const char* RandomPiece = "RandomPiece";
    static constexpr const char* UnionContribution = "contribution";
    static constexpr const char* UnionTargetScore = "familyTreeWater";
    static constexpr const char* GuardCard = "guardCard";
    static constexpr const char* GuardCardBox = "guardCardBox";
    static constexpr const char* Custom = "custom";
    static constexpr const char* WishBall = "wishBall";
    static constexpr const char* Star = "star";
    static constexpr const char* IndentProp = "fruit";
    static constexpr const char* UniversalCard = "guardCardGod";
    static constexpr const char* PassBoostItem = "passBoostItem";
    static constexpr const char* PassItem = "passMedal";
    static constexpr const char* ScratchCard = "scratchCard";
    static constexpr const char* HammyGoods = "hammy";
    static constexpr const char* HeadFrame = "avatarFrame";
    static constexpr const char* LuckyBox = "chestBox";
    static constexpr const char* THBCoin = "redCoin";
    static constexpr const char* ActionCard = "actionCard";
    static constexpr const char* LimitCardBox = "limitCardBox";
    static constexpr const char* TreasureHuntScore = "lunaScore";
    static constexpr const char* MinecraftBomb = "mineBomb";
    static constexpr const char* MinecraftFirework = "mineFirework";
    static constexpr const char* MinecraftShovel = "mineShovel";
    static constexpr const char* MinecraftPiece = "minePiece";
    static constexpr const char* PetTrialCard = "petTrialCard";
    static constexpr const char* ThaiBaht = "thb";
    static constexpr const char* PhoneCard = "phoneCard";

    // The 40 known keys, built once; the same list every call.
    static const std::vector<std::string>& GetPropertyNames();
    static bool IsKnown(std::string_view propertyKey);
    // One of the 22 keys whose totals the player's record keeps.
    static bool IsKeptByUserData(std::string_view propertyKey);
};

}  // namespace game
