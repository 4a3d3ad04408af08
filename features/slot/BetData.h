#pragma once
// The bet multiple: the configured multiples ("SlotBetMultiple.bytes") with their
// energy bands, and the player's choice, held for this game and saved
// ("custom_multiple"). The multiple is the energy a spin costs and the factor the server
// applies to it.
//
// It is the choice only. A spin takes the choice from the bet selector when it starts
// and carries it (`SlotSpin`, in `SlotRecords.h`), so what a spin in flight or just
// played was bet is its own record's (`SlotResultData::spin`), never read back here.

#include <cstdint>
#include <memory>
#include <vector>

namespace pb {
class SlotBetMultipleConfigAry;
}  // namespace pb

namespace game::slot {

struct MultipleConfItem {
    std::int32_t Multiple = 0;
    std::int32_t MinEnergy = 0;
    std::int32_t MaxEnergy = 0;
    // MinEnergy <= BetData::ValidEnergy() <= MaxEnergy.
    bool CanUse() const;
};

class BetData {
public:
    static constexpr const char* LogTag = "BetData";
    static constexpr const char* SavedMultipleKey = "custom_multiple";

    // A new instance read from the configuration centre's table, at the current energy.
    static void Init();
    // The same from a given table (null: not loaded) and energy.
    static void Init(const pb::SlotBetMultipleConfigAry* table, std::int32_t energy);
    // Drops the instance and the current multiple (tests, a new game).
    static void Reset();

    static std::int32_t Multiple();
    static std::int32_t SavedMultiple();
    static void SetSavedMultiple(std::int32_t value);
    static std::int32_t ValidEnergy();
    static bool Inited();
    static std::int32_t UnlockIsland() { return 0; }
    // The feature "bet" is unlocked.
    static bool IsUnlocked();
    static std::int32_t MaxMultiple();
    static std::int32_t UnlockedMultiple();
    static std::int32_t UnlockedIndex();
    static bool EnergyMoreOrEqualMulti();

    static void SetMultiple(std::int32_t value);
    static void SetUseableMultiples(std::int32_t energy);
    // The usable multiple `delta` steps from the current one, wrapping; 1 while the
    // feature is locked or nothing is usable.
    static std::int32_t GetMultiple(std::int32_t delta);

    // Opens the multiple's gain icon (window UIBetGainAnim) when the multiple is above 1.
    static void OpenGainAnim();

private:
    std::vector<MultipleConfItem> _listConfig;
};

}  // namespace game::slot
