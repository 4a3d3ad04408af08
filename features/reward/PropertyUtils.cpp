#include "features/reward/PropertyUtils.h"

#include <array>

#include "core/Language.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"

namespace game {

namespace {

// The pattern "<prefix>{0}{1}" for keys named per variant, else "<prefix>" + key with
// the sub-key as {0}.
std::string SubKeyText(std::string_view prefix, const std::string& key, std::int32_t subKey) {
    if (PropertyUtils::IsDifferentPropBySubKey(key))
        return PropertyUtils::GetText(std::string(prefix) + key + std::to_string(subKey));
    return PropertyUtils::Fill(PropertyUtils::GetText(std::string(prefix) + key), subKey);
}

std::string KeyAndPositiveSubKey(std::string_view prefix, const std::string& key, std::int32_t subKey) {
    return PropertyUtils::GetText(std::string(prefix) + key + (subKey >= 1 ? std::to_string(subKey) : std::string()));
}

std::string Join(const std::vector<std::string>& parts) {
    std::string out;
    if (parts.empty()) return out;
    const std::string separator = PropertyUtils::GetText("UI.actionBonus.and");
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

}  // namespace

std::string PropertyUtils::GetText(const std::string& key) { return Language::GetText(key); }

bool PropertyUtils::IsDifferentPropBySubKey(std::string_view propertyKey) {
    static constexpr std::array<std::string_view, 8> keys = {"guardCardBox", "pet", "avatarFrame", "chestBox",
                                                             "guardCard", "actionCard", "limitCardBox", "minePiece"};
    for (std::string_view k : keys)
        if (k == propertyKey) return true;
    return false;
}

bool PropertyUtils::IsPropKeepByUserData(std::string_view propertyKey) {
    return PropertyNames::IsKeptByUserData(propertyKey);
}

std::string PropertyUtils::GetPropertyNameText(const std::string& propertyKey, std::int32_t subKey) {
    return SubKeyText("PropName.", propertyKey, subKey);
}

std::string PropertyUtils::GetPropDesc(const std::string& propertyKey, std::int32_t subKey) {
    return SubKeyText("PropDesc.", propertyKey, subKey);
}

std::string PropertyUtils::GetPropertyDescription(const std::string& propertyKey, std::int32_t subKey) {
    return KeyAndPositiveSubKey("UI.actionBonusExplain.", propertyKey, subKey);
}

std::string PropertyUtils::GetShopProductName(const std::string& propertyKey, std::int32_t subKey) {
    return KeyAndPositiveSubKey("UI.shop.name.", propertyKey, subKey);
}

std::string PropertyUtils::GetShopProductDescription(const std::string& propertyKey, std::int32_t subKey) {
    return KeyAndPositiveSubKey("UI.shop.desc.", propertyKey, subKey);
}

std::string PropertyUtils::GetRewardDescription(const RewardData* rewardData) {
    if (!rewardData) return {};
    std::vector<std::string> parts;
    for (int i = 0; i < rewardData->RewardCount(); ++i) {
        const RewardDetailPtr entry = rewardData->GetRewardByIndex(i);
        if (!PropertyNames::IsKnown(entry->PropertyKey())) continue;
        const std::string amount = entry->Num() < 1 ? std::string("?") : Utils::FormatNum(entry->Num());
        std::string text =
            IsDifferentPropBySubKey(entry->PropertyKey())
                ? Fill(GetText("UI.actionBonus." + entry->PropertyKey() + std::to_string(entry->SubKey())), amount)
                : Fill(GetText("UI.actionBonus." + entry->PropertyKey()), amount, entry->SubKey());
        if (!text.empty()) parts.push_back(std::move(text));
    }
    return Join(parts);
}

std::string PropertyUtils::GetNameText(const std::vector<PropertyItem>& items) {
    std::vector<std::string> parts;
    for (const PropertyItem& item : items) parts.push_back(GetPropertyNameText(item.Key, item.SubKey));
    return Join(parts);
}

TradeSource PropertyUtils::GetPropTradeType(std::string_view propertyName) {
    if (propertyName == "piece") return TradeSource::Puzzle;
    if (propertyName == "baby") return TradeSource::AngryBird;
    if (propertyName == "guardCard") return TradeSource::GuardCard;
    if (propertyName == "fruit") return TradeSource::IndentMission;
    if (propertyName == "minePiece") return TradeSource::Minecraft;
    return TradeSource::None;
}

std::string PropertyUtils::GetPropertyChangeEventName(std::string_view propertyName) {
    return UserPropertyData::GetPropertyChangeEventName(propertyName);
}

}  // namespace game
