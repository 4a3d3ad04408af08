#pragma once
// The activity records whose answers come from features that lie beside the activity
// centre, not below it: the union's ("family") and the friends' ("friend"). The game
// controller registers them with the factory when it adds the registry.

#include "core/Owner.h"
#include "features/activity/ActivityData.h"

namespace game {

// The union entrance: shown once the union is unlocked, marked by any union dot.
class ActDataUnion : public activity::ActivityData {
public:
    using activity::ActivityData::ActivityData;
    bool IsShowAble() const override;
    bool IsShowNotice() const override;
};

// The friends' entrance: marked while free spins wait or a friend's chat is new.
class ActDataFriend : public activity::ActivityData {
public:
    using activity::ActivityData::ActivityData;
    bool IsShowNotice() const override;
};

// Registers both kinds with the activity factory, held for `owner`.
void RegisterSocialActivityKinds(Owner owner);

}  // namespace game
