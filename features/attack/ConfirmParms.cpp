/*
 * Prepares the text and share choice shown for an attack's result: the outcome picks a language
 * key, whose text is filled with the shortened target name and the reward. The building and level
 * are read as the shot left them, so the result must already be applied to the island, which the
 * AttackResultData constructor does.
 */
#include "features/attack/ConfirmParms.h"

#include <span>

#include "core/FormatArg.h"
#include "core/FormatOrText.h"
#include "core/IslandData.h"
#include "core/Language.h"
#include "core/LanguageController.h"
#include "core/Services.h"
#include "core/StringUtils.h"
#include "core/Utils.Money.h"
#include "core/Utils.Text.h"
#include "features/attack/AttackPets.h"
#include "features/attack/AttackRecords.h"

namespace game {

namespace {

bool IsAlphabetic() {
    auto language = LanguageController::Instance();
    return !language || language->IsCurrentAlphabeticLanguage();
}

}  // namespace

std::string ConfirmParms::MoneyText(std::int64_t amount) { return FormatOrText("[${0}]", Utils::FormatNum(amount)); }

std::string ConfirmParms::NickText(const std::string& name) { return Utils::ShortenNick(name, 6, IsAlphabetic()); }

std::string ConfirmParms::GetConfirmLanguageKey(const AttackResultData& result, bool usingPetTwo) {
    // The order decides: a mini shield wins over all else, and a turtle defends even against the
    // eel, while any other defence falls through to the building's state when the eel is in use.
    if (result.IsMiniShieldDefend()) return "AttackResult.miniShieldDefend";
    if (result.IsTurtleDefend() || (result.IsDefend() && !usingPetTwo)) return "AttackResult.defend";
    const auto& island = result.targetIslandData;
    const auto index = static_cast<std::size_t>(result.goalBuildingIndex);
    if (island && result.goalBuildingIndex >= 0 && index < island->buildingDataList.size() &&
        island->buildingDataList[index].IsDamaged())
        return "AttackResult.damage";
    return "AttackResult.destory";
}

ConfirmParms::ConfirmParms(const AttackResultData& result, bool isGuest, bool inNoviceGuide) {
    showDetailEnable = true;
    showShare = !isGuest && !inNoviceGuide;
    // The eel's skill lets a shielded shot through: with it chosen the text reads the building.
    const bool usingEel = Services::Get<IAttackPets>().IsUsingPet(IAttackPets::ElectricEelId);
    content = FormatOrText(Language::GetText(GetConfirmLanguageKey(result, usingEel)), NickText(result.AttackUserName),
                           MoneyText(result.TotalRewardMoney()));
    // Only a hit that leaves level 0 can be shared: 1 down to 0 qualifies, 2 down to 1 does not.
    if (result.IsDefend() || result.leftLevel > 0) {
        showShare = false;
    } else {
        shareType = ShareType::Destroyed;
    }
}

}  // namespace game
