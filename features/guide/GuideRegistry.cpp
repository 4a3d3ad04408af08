/*
 * Keeps one table of builders by guide id, filled by the registration functions when Builders is
 * first asked.
 */
#include "features/guide/GuideRegistry.h"

#include "core/ProcessState.h"

namespace game {

namespace {

std::map<GuideID, GuideRegistry::Builder>& Table() {
    static std::map<GuideID, GuideRegistry::Builder> table;
    // The reset empties the table; the one in Builders clears the flag, so the next call fills it
    // again.
    [[maybe_unused]] static const bool joined = ProcessState::Join("GuideRegistry", [] { table.clear(); });
    return table;
}

}  // namespace

const std::map<GuideID, GuideRegistry::Builder>& GuideRegistry::Builders() {
    // The story's guides register on first use, and again after a reset.
    static bool filled = false;
    [[maybe_unused]] static const bool joined = ProcessState::Join("GuideRegistry story", [] { filled = false; });
    if (!filled) {
        // Set before registering, so a nested call to Builders would not register again.
        filled = true;
        RegisterGuide_Story();
    }
    return Table();
}

// A second registration for an id replaces the first.
void GuideRegistry::Register(GuideID id, Builder builder) { Table()[id] = std::move(builder); }

}  // namespace game
