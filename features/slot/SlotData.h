#pragma once
// The player's slot state: the icons of the three reels, the last result and the stop
// pattern drawn for it, the island's energy figures and the fast-spin counters of
// auto-play. What the spin manager and the spin button know (which icons may show,
// auto-play, energy and multiple) is passed in.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/slot/SlotRecords.h"

namespace pb {
class PlanetTiliItem;
}  // namespace pb

namespace game {
class StealCashKingInfo;
}

namespace game::slot {

class SlotConfig;

class SlotData {
public:
    static constexpr int ReelCount = 3;
    using CanShowIcon = std::function<bool(const std::string& iconName)>;

    std::vector<SlotReelItemData> ReelItemDataList;
    std::optional<SlotResultData> resultData;
    std::optional<SlotPlayResultData> ResultDeckData;
    std::int32_t nextEnergyTime = 0;
    std::int32_t MaxEnergyNormal = 0;
    std::int32_t RecoverNormal = 0;
    std::int32_t AutoRecoverTime = 0;
    // The richest player offered as a raid target; null until the detail names one.
    std::shared_ptr<const StealCashKingInfo> cashKing;
    // The detail's cash king while the player is in the tutorial (which shows its own).
    std::shared_ptr<const StealCashKingInfo> guideCashking;

    std::int32_t MaxEnergy() const { return MaxEnergyNormal; }
    std::int32_t Recover() const { return RecoverNormal; }
    bool IsInFastMode() const { return _leftFastRotateTimes > 0; }
    std::int32_t LeftFastRotateTimes() const { return _leftFastRotateTimes; }
    std::int32_t NoTriggerLeftTimes() const { return _noTriggerLeftTimes; }
    std::int32_t AutoTimes() const { return _autoTimes; }

    // The island's energy settings.
    void ApplyEnergyConfig(const pb::PlanetTiliItem& tili);
    // Rebuilds the three reels from the configuration's strips.
    void UpdateSlotReelItemData(const SlotConfig& config, const CanShowIcon& canShowIcon);
    SlotReelItemData CreateSlotItemData(const SlotConfig& config, int index, const CanShowIcon& canShowIcon) const;
    // The counters after a successful spin reply.
    void FreshFastModeInfo(const SlotConfig& config, bool isAutoPlay, std::int32_t energy, std::int32_t multiple);
    // Draws the stop pattern for resultData.
    void GetDeckInfo(const SlotConfig& config);

private:
    std::int32_t _leftFastRotateTimes = 0;
    std::int32_t _noTriggerLeftTimes = 0;
    std::int32_t _autoTimes = 0;
};

}  // namespace game::slot
