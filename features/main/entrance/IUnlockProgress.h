#pragma once
// What the unlock entrance reads of the feature unlock, which sits above the main screen:
// the feature to unlock next, whether the unlock table is in, whether a feature's own
// guide runs, and the entrance's tap. Unprovided: nothing to show and nothing to change,
// a tap does nothing.

#include <optional>
#include <string>
#include <string_view>

namespace game {

// The feature the entrance shows: its id (the name of its icon) and whether the player
// may unlock it now.
struct NextUnlock {
    std::string Id;
    bool IsReachUnlockCondition = false;
};

class IUnlockProgress {
public:
    static constexpr std::string_view ServiceName = "IUnlockProgress";
    static IUnlockProgress& Null();
    virtual ~IUnlockProgress() = default;

    // FucUnlockMgr.CurFucUnlockItemData, as it is now: the first feature still locked.
    virtual std::optional<NextUnlock> CurFucUnlockItemData() = 0;
    virtual bool IsConfigBack() = 0;
    virtual bool AllUnlock() = 0;
    virtual bool HasFucInGuideing() = 0;
    // Starts FucUnlockMgr.OnUnlockBtnClick.
    virtual void OnUnlockBtnClick() = 0;
};

}  // namespace game
