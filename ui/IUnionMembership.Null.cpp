/*
 * Answers that the player has no union while no union feature is there, and reports the call as
 * missing.
 */
#include "ui/IUnionMembership.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullUnionMembership final : public NullService<IUnionMembership> {
public:
    bool IsHaveUnion() override { return Missing("IsHaveUnion", false); }
};

}  // namespace

IUnionMembership& IUnionMembership::Null() { return NullInstance<NullUnionMembership>(); }
ISLAND_SERVICE(IUnionMembership);

}  // namespace game
