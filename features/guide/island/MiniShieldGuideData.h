#pragma once
// The count behind the mini-shield guide: the windows ask CanGuide before they start it,
// and placing a mini shield ("InsetMiniShield") counts it as shown for good and reports
// it, again on every later placement. GuideData holds the one record; the count is the
// signed-in player's, read from their preferences each time, and the placement is heard
// again after a login clears the event bus.

#include <cstdint>
#include <string>

#include "core/Owner.h"
#include "core/PlainSingleton.h"

namespace game {

class MiniShieldGuideData {
public:
    static constexpr std::int32_t MaxGuideCount = 2;
    static constexpr const char* GuideCountKey = "minishield_guide4";

    MiniShieldGuideData();
    MiniShieldGuideData(const MiniShieldGuideData&) = delete;
    MiniShieldGuideData& operator=(const MiniShieldGuideData&) = delete;

    // Below the count and no forced guide runs.
    bool CanGuide() const;
    void GuideFinish();
    std::int32_t GuideCount() const;

private:
    void Subscribe();

    std::int32_t _maxGuideCount = MaxGuideCount;
    std::string _userPrefsGuideCountKey = GuideCountKey;
    OwnerToken _owner{this};  // last: its listener goes before the state it reads
};

// The holder of the guide records, made on first use.
class GuideData : public PlainSingleton<GuideData, Handout::Reference> {
public:
    MiniShieldGuideData MiniShieldData_;
};

}  // namespace game
