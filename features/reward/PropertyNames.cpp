/*
 * Answers membership questions about property keys from two fixed lists, comparing the key's text
 * and not the constant's name: "dungeongun" is known, "Shell" is not.
 */
#include "features/reward/PropertyNames.h"

#include <algorithm>
#include <array>

namespace game {

const std::vector<std::string>& PropertyNames::GetPropertyNames() {
    static const std::vector<std::string> names = {
        Heart, PetExp, Pet, Money, Diamond, Energy, Summon, Shell, Piece, MiniShield,
        ShotBird, MagicStick, PowPic, ShotBirdProp, RandomProp, RandomPiece, UnionContribution,
        UnionTargetScore, GuardCard, GuardCardBox, Custom, WishBall, Star, IndentProp,
        UniversalCard, PassBoostItem, PassItem, ScratchCard, HammyGoods, HeadFrame, LuckyBox,
        THBCoin, ActionCard, LimitCardBox, TreasureHuntScore, MinecraftBomb, MinecraftFirework,
        MinecraftShovel, MinecraftPiece, PetTrialCard,
    };
    return names;
}

bool PropertyNames::IsKnown(std::string_view propertyKey) {
    const auto& names = GetPropertyNames();
    return std::find(names.begin(), names.end(), propertyKey) != names.end();
}

bool PropertyNames::IsKeptByUserData(std::string_view propertyKey) {
    // The size has to equal the number of entries: a larger one would pad the array with empty
    // views, so an empty key would count as kept, and a smaller one would not compile.
    static constexpr std::array<std::string_view, 22> kept = {
        Heart, PetExp, Money, Diamond, Energy, Summon, Shell, MiniShield, ShotBird, MagicStick, PowPic,
        UnionContribution, UnionTargetScore, WishBall, Star, UniversalCard, PassBoostItem, PassItem,
        ScratchCard, HammyGoods, THBCoin, TreasureHuntScore,
    };
    return std::find(kept.begin(), kept.end(), propertyKey) != kept.end();
}

}  // namespace game
