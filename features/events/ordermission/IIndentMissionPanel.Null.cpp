/*
 * Gives callers a do-nothing panel that reports it does not exist, so code that asks Exists()
 * first skips its refreshes.
 */
#include "features/events/ordermission/IIndentMissionPanel.h"

#include "core/ProcessState.h"
#include "core/Services.h"

namespace game::ordermission {

namespace {

// No order window: nothing to refresh.
class NullIndentMissionPanel final : public IIndentMissionPanel {
public:
    bool Exists() override { return false; }
    void RefreshPanel() override {}
    void RefreshNewBatch() override {}
};

}  // namespace

IIndentMissionPanel& IIndentMissionPanel::Null() {
    static NullIndentMissionPanel panel;
    // Being static, this runs on the first call alone, so the reset is joined once however often
    // Null() is called.
    [[maybe_unused]] static const bool joined = ProcessState::Join("IIndentMissionPanel::Null", [] { panel = {}; });
    return panel;
}

ISLAND_SERVICE(IIndentMissionPanel);

}  // namespace game::ordermission
