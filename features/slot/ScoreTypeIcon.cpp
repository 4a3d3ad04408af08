/*
 * Finds a score type's icon by trying the pet icons, then the wheel event icons, then the slot
 * machine's own.
 */
#include "features/slot/ScoreTypeIcon.h"

#include <algorithm>
#include <utility>

#include "assets/GlobalAssets.h"
#include "assets/SpriteAssets.h"
#include "assets/SpriteCache.h"
#include "features/slot/Slot.h"
#include "features/slot/SlotRecords.h"
#include "state/Global.h"

namespace game::slot {

namespace {

// The pet types that score, with their pet icon.
constexpr std::pair<std::string_view, int> kPetIcons[] = {
    {"shark", 6}, {"electricEel", 2}, {"octopus", 4}, {"goldFish", 1}};

}  // namespace

// A type that is also a wheel item skips the pet table, so its icon comes from the event set or
// the machine.
TypeIcon GetTypeIconSprite(std::string_view scoreType) {
    const auto& wheel = SlotResultType::WheelItemTypes;
    const bool wheelItem = std::find(wheel.begin(), wheel.end(), scoreType) != wheel.end();
    if (!wheelItem)
        for (const auto& [type, icon] : kPetIcons)
            if (type == scoreType) {
                PetAndPropSpriteAssets* pets = Global::Assets().PetPropIconAsset();
                // The search ends here for a pet type: if its icon set is absent, the sprite is
                // null and the later sets are not tried.
                return {pets ? pets->GetSprite(icon) : nullptr, 1};
            }
    if (SpriteCache* events = Global::Assets().WheelEventIconSpriteAsset())
        if (auto sprite = events->Get(scoreType)) return {std::move(sprite), 1};
    const Slot* machine = Slot::Instance();
    // Last resort, asking for the unblurred icon; without a machine the sprite is null.
    return {machine ? machine->GetItemIconSprite(scoreType, false) : nullptr, 1};
}

}  // namespace game::slot
