/*
 * Turns a property key and its sub-key into what the screens show: names and descriptions, icons,
 * amounts, the owned count and whether the prop's event is on. IsDifferentPropBySubKey decides
 * whether a sub-key becomes part of the text key or is filled into the text. Icons go through
 * SetPropertyIcon, which asks the lucky box and mine services for theirs and IconSprite for the
 * rest. Nothing is cached here: services, sprites and texts are looked up at each call.
 */
#include "features/reward/PropertyUtils.h"

#include <array>

#include "assets/GlobalAssets.h"
#include "assets/IActivity.h"
#include "assets/SpriteCache.h"
#include "core/Language.h"
#include "core/Services.h"
#include "core/UserPropertyData.h"
#include "core/Utils.Money.h"
#include "features/reward/ILuckyBoxes.h"
#include "features/reward/IMinecraftProps.h"
#include "features/reward/IRedCoins.h"
#include "features/reward/PropertyNames.h"
#include "features/reward/RewardData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/assets/Asset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "state/Global.h"
#include "ui/SkinUIMgr.h"

namespace game {

namespace {

// The pattern "<prefix>{0}{1}" for keys named per variant, else "<prefix>" + key with
// the sub-key as {0}.
std::string SubKeyText(std::string_view prefix, const std::string& key, std::int32_t subKey) {
    // "pet" with sub-key 3 reads the text "PropName.pet3" when the prefix is "PropName.", while
    // "heart" with 3 reads "PropName.heart" and fills in the 3.
    if (PropertyUtils::IsDifferentPropBySubKey(key))
        return PropertyUtils::GetText(std::string(prefix) + key + std::to_string(subKey));
    return PropertyUtils::Fill(PropertyUtils::GetText(std::string(prefix) + key), subKey);
}

// Here the sub-key is appended for every key, not just the ones named per variant, but only from 1
// up: "UI.shop.name." with "heart" gives "UI.shop.name.heart2" for 2 and "UI.shop.name.heart" for
// 0 or a negative value.
std::string KeyAndPositiveSubKey(std::string_view prefix, const std::string& key, std::int32_t subKey) {
    return PropertyUtils::GetText(std::string(prefix) + key + (subKey >= 1 ? std::to_string(subKey) : std::string()));
}

// The separator is itself a translated text and goes between all parts, so three parts carry it
// twice. An empty list returns before the text is looked up.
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

using SpritePtr = std::shared_ptr<engine::assets::Sprite>;

// Null when the reward assets are not there; callers take null as "no sprite" and fall back or
// pass it on.
SpritePtr RewardSprite(const std::string& name) {
    SpriteCache* cache = Global::Assets().RewardAssets();
    return cache ? cache->Get(name) : nullptr;
}

SpritePtr SkinSprite(const std::string& group, const std::string& name) {
    SkinUIMgr* skins = SkinUIMgr::Instance();
    return skins ? skins->GetSprite(group, name) : nullptr;
}

// The skin's sprite wins, and the reward sprite of the same name is the fallback for when the skin
// has none or there is no skin manager.
SpritePtr SkinOrRewardSprite(const std::string& group, const std::string& name) {
    if (SpritePtr skin = SkinSprite(group, name)) return skin;
    return RewardSprite(name);
}

// Sprite names put an underscore before the sub-key ("pet_3"), unlike text keys ("pet3").
std::string KeyAndSubKey(const std::string& key, std::int32_t subKey) { return key + "_" + std::to_string(subKey); }

// The sprite of a key by the table of icons; the keys whose icons come from features
// that keep their own assets (head frames, the cash-out event, the puzzle's pieces) get
// none from here; the lucky boxes' and the mine's come from their services.
SpritePtr IconSprite(const std::string& key, std::int32_t subKey) {
    if (key == "lunaScore") {
        if (SpritePtr skin = SkinSprite("luna", key)) return skin;
        return RewardSprite(key);
    }
    // The sprite name does not start with the key here: sub-key 2 gives "BirdProp_2".
    if (key == "baby") return RewardSprite("BirdProp_" + std::to_string(subKey));
    if (key == "limitCardBox") return RewardSprite("limitCardBox_" + std::to_string(subKey));
    if (key == "hammy") return SkinOrRewardSprite("hammyParty", "hammy_" + std::to_string(subKey));
    if (key == "fruit") return SkinOrRewardSprite("fruit", KeyAndSubKey(key, subKey));
    if (key == "pet" || key == "petTrialCard" || key == "guardCardBox") return RewardSprite(KeyAndSubKey(key, subKey));
    // All pieces share one picture, whatever their sub-key.
    if (key == "piece") return RewardSprite("RandomPiece");
    if (key == "thb" || key == "phoneCard" || key == "avatarFrame")
        return nullptr;
    // The remaining keys have one sprite named by the key alone, so the sub-key is ignored.
    return RewardSprite(key);
}

}  // namespace

std::string PropertyUtils::GetText(const std::string& key) { return Language::GetText(key); }

// True for keys whose sub-keys are separate props with a text of their own. SubKeyText and
// GetRewardDescription build their text keys by this answer, so adding a key here needs texts for
// each of its sub-keys.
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

// Builds one phrase per reward entry and joins them; null gives an empty string. Entries whose key
// is not in PropertyNames' list are left out.
std::string PropertyUtils::GetRewardDescription(const RewardData* rewardData) {
    if (!rewardData) return {};
    std::vector<std::string> parts;
    for (int i = 0; i < rewardData->RewardCount(); ++i) {
        const RewardDetailPtr entry = rewardData->GetRewardByIndex(i);
        if (!PropertyNames::IsKnown(entry->PropertyKey())) continue;
        // An amount below 1 is shown as a question mark instead of a number.
        const std::string amount = entry->Num() < 1 ? std::string("?") : Utils::FormatNum(entry->Num());
        // A key named per variant already carries the sub-key, so its text gets just the amount as
        // {0}; other texts get the amount as {0} and the sub-key as {1}.
        std::string text =
            IsDifferentPropBySubKey(entry->PropertyKey())
                ? Fill(GetText("UI.actionBonus." + entry->PropertyKey() + std::to_string(entry->SubKey())), amount)
                : Fill(GetText("UI.actionBonus." + entry->PropertyKey()), amount, entry->SubKey());
        // Skipping empty texts keeps Join from putting two separators in a row.
        if (!text.empty()) parts.push_back(std::move(text));
    }
    return Join(parts);
}

// Unlike GetRewardDescription this keeps unknown keys and empty names, so each item gives one
// part.
std::string PropertyUtils::GetNameText(const std::vector<PropertyItem>& items) {
    std::vector<std::string> parts;
    for (const PropertyItem& item : items) parts.push_back(GetPropertyNameText(item.Key, item.SubKey));
    return Join(parts);
}

// None stands for every key without a trade source listed here.
TradeSource PropertyUtils::GetPropTradeType(std::string_view propertyName) {
    if (propertyName == "piece") return TradeSource::Puzzle;
    if (propertyName == "baby") return TradeSource::AngryBird;
    if (propertyName == "guardCard") return TradeSource::GuardCard;
    if (propertyName == "fruit") return TradeSource::IndentMission;
    if (propertyName == "minePiece") return TradeSource::Minecraft;
    return TradeSource::None;
}

PropertyUtils::ChangeEventName PropertyUtils::GetPropertyChangeEventName(std::string_view propertyName) {
    return UserPropertyData::GetPropertyChangeEventName(propertyName);
}

// Probes the reward sprites for the variant's name first, such as "pet_3", and falls back to the
// plain key. Without reward assets the probe fails, so the plain key comes back.
std::string PropertyUtils::GetPropIconName(const RewardDetailData& reward) {
    std::string name = KeyAndSubKey(reward.PropertyKey(), reward.SubKey());
    if (RewardSprite(name)) return name;
    return reward.PropertyKey();
}

// The key is taken by value because the routine can be suspended while assets load, after the
// caller's string is gone. The image is held through a reference that is tested again after the
// wait, since its window may have closed by then.
engine::Routine PropertyUtils::SetPropertyIcon(engine::ui::Image* image, std::string propertyKey,
                                               std::int32_t subItemKey, std::string /*specialImg*/) {
    // The icons of the cash-out event's props are named by the special image; that event
    // keeps them, so only the other keys are served here.
    engine::Ref<engine::ui::Image> target(image);
    if (!target) co_return;
    if (propertyKey == PropertyNames::LuckyBox) {
        // The service sets the sprite on the image itself, so neither a sprite nor a size is set
        // here.
        Services::Get<ILuckyBoxes>().SetLuckyBoxIconSprite(target.get(), subItemKey);
        co_return;
    }
    if (propertyKey == PropertyNames::MinecraftPiece || propertyKey == PropertyNames::MinecraftBomb ||
        propertyKey == PropertyNames::MinecraftShovel || propertyKey == PropertyNames::MinecraftFirework) {
        IMinecraftProps& mine = Services::Get<IMinecraftProps>();
        // The icons are requested only after this wait, which gives the service time to load them.
        co_await mine.LoadIconAssets();
        if (!target) co_return;
        SpritePtr sprite;
        if (propertyKey == PropertyNames::MinecraftPiece) {
            sprite = mine.GetPieceIcon(subItemKey);
            // A skin's piece overrides the service's one. Its name has no underscore: sub-key 3
            // looks for "minePiece3" in the group "minecraft".
            if (SpritePtr skin = SkinSprite("minecraft", std::string(PropertyNames::MinecraftPiece) + std::to_string(subItemKey)))
                sprite = std::move(skin);
        } else {
            sprite = mine.GetPropIcon(propertyKey);
        }
        target->set_sprite(std::move(sprite));
        target->SetNativeSize();
        co_return;
    }
    SpritePtr sprite = IconSprite(propertyKey, subItemKey);
    if (!target) co_return;
    target->set_sprite(std::move(sprite));
    // Has to follow set_sprite, because the native size is taken from the sprite now set.
    target->SetNativeSize();
}

// Not a coroutine itself: it copies the reward's values into SetPropertyIcon's parameters and
// returns that routine, so the reward need not outlive this call. A null reward goes the same way
// with an empty key and sub-key 0.
engine::Routine PropertyUtils::SetRewardIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> reward) {
    if (!reward) return SetPropertyIcon(image, {}, 0, {});
    return SetPropertyIcon(image, reward->PropertyKey(), reward->SubKey(), reward->SpecialImg());
}

// Money is shortened, a random prop shows no number at all, and the rest use the normal number
// format. A null text is ignored.
void PropertyUtils::SetPropertyNumText(engine::ui::Text* text, std::string_view propertyKey, std::int64_t num,
                                       const std::string& numFormat) {
    if (!text) return;
    if (propertyKey == "money")
        text->set_text(Fill(numFormat, Utils::ShortenMoney(num)));
    else if (propertyKey == "propRand")
        text->set_text("");
    else
        text->set_text(Fill(numFormat, Utils::FormatNum(num)));
}

void PropertyUtils::SetRewardNumText(engine::ui::Text* text, const RewardDetailData& reward,
                                     const std::string& numFormat) {
    if (!text) return;
    // Shows the object again in case an earlier use hid it; an empty value below leaves it active
    // but blank.
    text->gameObject().SetActive(true);
    const std::string& key = reward.PropertyKey();
    // The amount is built in two steps: this pattern joins the bounds, then numFormat wraps the
    // result. A range from 5 to 10 becomes "5~10", and "x{0}" makes that "x5~10". Without a range
    // the pattern has no {1}, so maxNum is not shown.
    const std::string pattern = reward.IsRangeValue() ? "{0}~{1}" : "{0}";
    std::string value;
    // A negative minimum shows a question mark, a positive one the plain number, and 0 leaves the
    // text empty.
    if (key == "propRand") {
        if (reward.minNum < 0)
            value = Fill(numFormat, "?");
        else if (reward.minNum > 0)
            value = Fill(numFormat, std::to_string(reward.minNum));
    } else if (key == "chestBox" || key == "guardCardBox") {
        // A single box shows no number. Larger counts appear as bare digits, because numFormat is
        // not applied to boxes.
        if (reward.minNum != 1) value = std::to_string(reward.minNum);
    } else if (key == "thb" || key == "phoneCard") {
        // The cash-out event formats its own currency.
        value = Services::Get<IRedCoins>().FormatCurrency(reward.minNum);
    } else if (key == "money" || key == "petExp") {
        value = Fill(numFormat, Fill(pattern, Utils::ShortenMoney(reward.minNum), Utils::ShortenMoney(reward.maxNum)));
    } else {
        value = Fill(numFormat, Fill(pattern, Utils::FormatNum(reward.minNum), Utils::FormatNum(reward.maxNum)));
    }
    text->set_text(value);
}

// A prop tied to an event counts as online while that event is shown; "baby", for instance, asks
// for "slingshot". Props outside the table belong to no event and are always online.
bool PropertyUtils::IsPropActivityOnline(std::string_view propertyName) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> activities = {{
        {"piece", "pic"}, {"baby", "slingshot"}, {"fruit", "fruit"}, {"minePiece", "minecraft"},
        {"redCoin", "earningOnline"},
    }};
    for (const auto& [prop, activity] : activities)
        if (prop == propertyName) return Services::Get<IActivity>().IsActivityShow(activity, false);
    return true;
}

// The event props are handled before the player's record is asked. "redCoin" depends on that
// order: it is also among the keys the record keeps, but its count comes from the service. The
// sub-key matters for mine pieces alone.
std::int64_t PropertyUtils::GetPropOwnNum(const std::string& propertyName, std::int32_t subKey) {
    if (propertyName == PropertyNames::MinecraftPiece) return Services::Get<IMinecraftProps>().GetPieceNum(subKey);
    if (propertyName == "redCoin") return Services::Get<IRedCoins>().THBNum();
    // The other event props' counts live in their events' data, which is not here yet.
    static constexpr std::array<std::string_view, 3> eventProps = {"piece", "baby", "fruit"};
    for (std::string_view prop : eventProps)
        if (prop == propertyName) return 0;
    // Needs Global::userData to be set and to return an entry for the key, as both are
    // dereferenced unchecked.
    return Global::userData->GetUserPropertyData(propertyName)->Value();
}

}  // namespace game
