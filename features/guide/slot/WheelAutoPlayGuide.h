#pragma once
// The optional auto-play guide: a long-press hint on the spin button until the player
// has tried auto-play. Each showing that ends in auto-play, without energy or past the
// time limit counts once in the player's preferences; after the configured number it is
// reported finished. It gives way as soon as the wheel page goes, a popup opens over a
// single spin, or a spin brings an outcome of its own.

#include <any>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/Routine.h"
#include "features/guide/GuideBase.h"
#include "features/slot/WheelButtonMgr.h"

namespace game {

namespace slot {
class IAutoPlayGuide;
}

class WheelAutoPlayGuide : public OptionalGuideBase {
public:
    explicit WheelAutoPlayGuide(const std::any& param);

    engine::Routine MainGuide() override;
    bool IsPause() override;
    void OnGuideExit() override;
    void OnExitDone() override;

    // Without settings: one completion ends it, and no time limit.
    std::int32_t MaxDurationSeconds() const {
        return _hasGuideTimes > 0 && _config ? _config->guideDurationSeconds : std::numeric_limits<std::int32_t>::max();
    }
    std::int32_t MaxGuideTimes() const { return _config ? _config->guideMaxTimes : 1; }
    std::int32_t HasGuideTimes() const { return _hasGuideTimes; }

    // Unix seconds of the first guide object since the app started; -1 before.
    static std::int64_t BeginGuideTimestamp();

    static void Register();
    // What the spin button manager asks of the guide (its start and whether it runs).
    static slot::IAutoPlayGuide& Starter();

private:
    void OnCompleteGuide();
    void OnEventTrigger(const std::string& args);

    std::optional<slot::WheelAutoPlayGuideConfigData> _config;
    std::int32_t _hasGuideTimes = 0;
    bool _forcePause = false;
    // The spin-statistics listener, from the long press to the guide's exit; a guide
    // dropped before its exit finished (a logout) leaves none behind.
};

}  // namespace game
