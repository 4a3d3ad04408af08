#pragma once
// The new player's hint before the shortcut chain's first offer: out of energy on the
// build page, it sends the player to the wheel; out of coins on the wheel page, to
// building. Each hint shows once per player (the counters "Guide2Wheel" and
// "Guide2Island"). Optional: a page change, a sliding page or disabled content ends it.

#include <any>
#include <cstdint>
#include <vector>

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"
#include "state/INavigation.h"

namespace game {

class NewUserWheelAndBuildGuide : public OptionalGuideBase {
public:
    static constexpr std::int32_t ToWheel = 1;
    static constexpr std::int32_t ToBuilding = 2;
    // Line DialogBase + type.
    static constexpr int DialogBase = 221;

    // The argument is the first activation argument; one that is not a whole number ends
    // the guide at once.
    explicit NewUserWheelAndBuildGuide(const std::vector<std::any>& args);

    engine::Routine MainGuide() override;
    bool IsPause() override;

    // The per-player counters of the two hints shown.
    static std::int32_t Guide2Island();
    static void set_Guide2Island(std::int32_t value);
    static std::int32_t Guide2Wheel();
    static void set_Guide2Wheel(std::int32_t value);

    // The shortcut chain's check before its offers, once it knows no guide runs: on the
    // build page with energy, the wheel hint; on the wheel page with something to build,
    // the building hint; each only once. True when a hint was started (the chain stops).
    static bool TryShowBeforeOffers();

    static void Register();

private:
    void OnSelectedPageChange(const SelectPageChangeParam& param);

    std::int32_t type = 0;
    bool _valid = false;
};

}  // namespace game
