#pragma once
// Texts and small queries about properties and reward entries: names, descriptions,
// change-event names. Localised patterns come from the language packs; a malformed one
// gives its raw text rather than an error.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/EventNames.h"
#include "engine/EngineFwd.h"
#include "engine/Routine.h"
#include "features/reward/RewardDetailData.h"

namespace game {

class RewardData;

// Where a trade of the prop comes from (the exchange screens).
enum class TradeSource : std::int32_t { None = 0, Puzzle = 1, AngryBird = 2, GuardCard = 3, IndentMission = 4, Minecraft = 5 };

class PropertyUtils {
public:
    // What they carry: the property's new shown value.
    using ChangeEventName = TypedOwnedEventName<std::int64_t>;
    static inline const ChangeEventName MoneyChangeEventName = EventNames::AfterPropertyChanged.With("money");
    static inline const ChangeEventName StarChangeEventName = EventNames::AfterPropertyChanged.With("star");
    static inline const ChangeEventName EnergyChangeEventName = EventNames::AfterPropertyChanged.With("tili");

    // The keys whose variants carry names of their own.
    static bool IsDifferentPropBySubKey(std::string_view propertyKey);
    static bool IsPropKeepByUserData(std::string_view propertyKey);

    static std::string GetPropertyNameText(const std::string& propertyKey, std::int32_t subKey);
    static std::string GetPropDesc(const std::string& propertyKey, std::int32_t subKey);
    static std::string GetPropertyDescription(const std::string& propertyKey, std::int32_t subKey);
    static std::string GetShopProductName(const std::string& propertyKey, std::int32_t subKey);
    static std::string GetShopProductDescription(const std::string& propertyKey, std::int32_t subKey);
    // "" for no reward.
    static std::string GetRewardDescription(const RewardData* rewardData);
    static std::string GetNameText(const std::vector<PropertyItem>& items);
    static TradeSource GetPropTradeType(std::string_view propertyName);
    static ChangeEventName GetPropertyChangeEventName(std::string_view propertyName);

    // "<key>_<subKey>" when the reward sprites hold that name, else the key.
    static std::string GetPropIconName(const RewardDetailData& reward);
    // Ends when the image shows the property's icon at its native size; an image gone
    // meanwhile is left alone, and an icon nobody has leaves the image without a sprite.
    static engine::Routine SetPropertyIcon(engine::ui::Image* image, std::string propertyKey, std::int32_t subItemKey,
                                           std::string specialImg);
    static engine::Routine SetRewardIcon(engine::ui::Image* image, std::shared_ptr<const RewardDetailData> reward);
    static void SetPropertyNumText(engine::ui::Text* text, std::string_view propertyKey, std::int64_t num,
                                   const std::string& numFormat);
    // Shows the text's object and writes the entry's amount (a range as "min~max").
    static void SetRewardNumText(engine::ui::Text* text, const RewardDetailData& reward, const std::string& numFormat);
    // Whether the event a prop belongs to is on show; true for props of no event.
    static bool IsPropActivityOnline(std::string_view propertyName);
    // What the player owns of a prop; 0 for event props whose data has not arrived.
    static std::int64_t GetPropOwnNum(const std::string& propertyName, std::int32_t subKey);

    // The localised text of a key; a pattern filled without throwing.
    static std::string GetText(const std::string& key);
    template <class... A>
    static std::string Fill(const std::string& pattern, const A&... args);
};

}  // namespace game

#include "core/KTDebug.h"
#include "core/StringUtils.h"

namespace game {

template <class... A>
std::string PropertyUtils::Fill(const std::string& pattern, const A&... args) {
    try {
        return StringUtils::Format(pattern, args...);
    } catch (const std::exception& e) {
        KTDebug::LogException("PropertyUtils", e);
        return pattern;
    }
}

}  // namespace game
