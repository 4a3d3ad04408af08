#pragma once
// What the layers below the feature unlock ask of it: whether a gated feature is open.
// The asset layer's pre-downloader is the lowest that asks. Until the feature unlock
// provides it, every feature reads as locked.

#include <string_view>

namespace game {

class IFucUnlock {
public:
    static constexpr std::string_view ServiceName = "IFucUnlock";
    static IFucUnlock& Null();
    virtual ~IFucUnlock() = default;

    // The player may enter the feature of that id; a locked one opens the lock window
    // when asked to.
    virtual bool IsActOpen(std::string_view id, bool needShowLockUI) = 0;
};

}  // namespace game
