/*
 * Turns the key of a subsidy scene into its share kind through one fixed table, so a new scene
 * needs both its key in the header and a row here.
 */
#include "features/adverts/SceneSubsidyType.h"

#include <utility>

namespace game {

ShareType SceneSubsidyType::MapToShareType(std::string_view key) {
    using S = ShareType;
    // The header's keys are plain char pointers; holding them as string_view makes the comparison
    // below go by text, not by address.
    static constexpr std::pair<std::string_view, ShareType> kTable[] = {
        {DungeonShell, S::DungeonShare},
        {ShotBird, S::AngryBird},
        {StealLittle, S::StealShare},
        {RepeatedShield, S::ShieldShare},
        {WheelMinMoney, S::WheelShare},
        {RepeatedPiece, S::PicPiece},
        {NoEnergy, S::FirstNoEnergy},
        {DefeatBoss, S::DefeatBossAd},
        {NoSpeaker, S::NoSpeakerAd},
        {RecoverPetEnergy, S::RecoverPetEnergyAd},
        {PuzzleExchangeChance, S::PuzzleExchangeChanceAd},
        {ShotBirdExchangeChance, S::ShotBirdExchangeChanceAd},
        {Lottery, S::LotteryAd},
        {GuardCardNormalBox, S::GuardCardNormalBoxAd},
        {SuperGuardCardBox, S::SuperGuardCardBox},
        {RepairBuilding, S::RepairBuildingAd},
        {GuessRevive, S::GuessRevive},
        {RepeatedFruit, S::RepeatedFruit},
        {FreeScratchCard, S::ScratchCard},
        {FreeHammyLottery, S::HammyLottery},
        {ShopADGiftBox1, S::ADGiftBox1},
        {ShopADGiftBox2, S::ADGiftBox2},
        {EarningOnline, S::EarningOnline},
        {LunaTreasureHunt, S::LunaTreasureHunt},
        {Minecraft, S::Minecraft},
        {MinecraftExchangeChance, S::MinecraftExchangeChanceAd},
    };
    // A linear scan that stops at the first match: "tili" gives FirstNoEnergy, while "Tili" or an
    // empty key matches no row and falls through to None.
    for (const auto& [name, type] : kTable)
        if (name == key) return type;
    return S::None;
}

}  // namespace game
