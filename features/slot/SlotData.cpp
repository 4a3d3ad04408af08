/*
 * Rebuilds the reels from the configuration, counts auto-play spins to decide when fast ones run,
 * and draws how the last result stops. The draw reads the reels and the fast counter as they
 * stand, so both must be up to date before it. Without a result there is nothing to draw.
 */
#include "features/slot/SlotData.h"

#include <algorithm>
#include <limits>

#include "features/slot/SlotConfig.h"
#include "table.pb.h"

namespace game::slot {

namespace {
// Values too large for the signed field are capped, not wrapped: 3000000000 becomes 2147483647.
std::int32_t ToInt32(std::uint32_t v) {
    return static_cast<std::int32_t>(std::min<std::uint32_t>(v, std::numeric_limits<std::int32_t>::max()));
}
}  // namespace

void SlotData::ApplyEnergyConfig(const pb::PlanetTiliItem& tili) {
    MaxEnergyNormal = ToInt32(tili.max());
    RecoverNormal = ToInt32(tili.recover());
    AutoRecoverTime = ToInt32(tili.time());
}

SlotReelItemData SlotData::CreateSlotItemData(const SlotConfig& config, int index,
                                              const CanShowIcon& canShowIcon) const {
    static const std::vector<std::string> none;
    const std::vector<std::string>* icons = config.GetIconsList(index);
    const std::vector<std::string>* letters = config.GetLetterList(index);
    return SlotReelItemData(icons ? *icons : none, letters ? *letters : none, index,
                            [&](const std::string& name) { return !canShowIcon || canShowIcon(name); });
}

void SlotData::UpdateSlotReelItemData(const SlotConfig& config, const CanShowIcon& canShowIcon) {
    ReelItemDataList.clear();
    for (int i = 0; i < ReelCount; ++i) ReelItemDataList.push_back(CreateSlotItemData(config, i, canShowIcon));
}

void SlotData::FreshFastModeInfo(const SlotConfig& config, bool isAutoPlay, std::int32_t energy,
                                 std::int32_t multiple) {
    if (!isAutoPlay) {
        _autoTimes = _leftFastRotateTimes = _noTriggerLeftTimes = 0;
        return;
    }
    ++_autoTimes;
    // Both counters step together, so the smaller runs below zero. With num 3 and restnum 5 they
    // reach -2 and 0 after five spins, and the next spin may trigger again.
    if (_leftFastRotateTimes > 0 || _noTriggerLeftTimes > 0) {
        --_leftFastRotateTimes;
        --_noTriggerLeftTimes;
        return;
    }
    if (!resultData) return;
    const pb::SlotFastConfig* mode = config.TriggerFastMode(resultData->item, _autoTimes);
    if (!mode) return;
    _noTriggerLeftTimes = mode->restnum();
    // Levels are chosen by how many spins the energy pays for: 50 at multiple 5 gives 10. A level
    // of min 5 and max 10 refuses it, since max is exclusive; one of min 10 and max 0 takes it, 0
    // being no limit.
    const std::int32_t affordable = multiple > 0 ? energy / multiple : energy;
    for (const pb::SlotFastLevel& level : mode->level()) {
        if (level.min() <= affordable && (level.max() == 0 || level.max() > affordable)) {
            _leftFastRotateTimes = level.num();
            return;
        }
    }
}

void SlotData::GetDeckInfo(const SlotConfig& config) {
    ResultDeckData.reset();
    if (!resultData) return;
    ReelContents reels;
    for (const SlotReelItemData& reel : ReelItemDataList) reels.push_back(reel.letterList);
    ResultDeckData = config.GetResultPerform(resultData->item, reels, IsInFastMode());
}

}  // namespace game::slot
