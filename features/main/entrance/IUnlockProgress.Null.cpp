/*
 * Answers for the feature unlock while nothing provides it: no next feature, no table and no
 * running guide, and a tap has no effect.
 */
#include "features/main/entrance/IUnlockProgress.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullUnlockProgress final : public NullService<IUnlockProgress> {
public:
    std::optional<NextUnlock> CurFucUnlockItemData() override {
        return Missing<std::optional<NextUnlock>>("CurFucUnlockItemData");
    }
    bool IsConfigBack() override { return Missing("IsConfigBack", false); }
    // True, unlike the other flags, because it means that nothing is left to unlock.
    bool AllUnlock() override { return Missing("AllUnlock", true); }
    bool HasFucInGuideing() override { return Missing("HasFucInGuideing", false); }
    void OnUnlockBtnClick() override { Missing("OnUnlockBtnClick"); }
};

}  // namespace

IUnlockProgress& IUnlockProgress::Null() { return NullInstance<NullUnlockProgress>(); }

ISLAND_SERVICE(IUnlockProgress);

}  // namespace game
