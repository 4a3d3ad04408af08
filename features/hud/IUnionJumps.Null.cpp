/*
 * Stands in for the union when nothing provides it. It denies that the union's window is open, so
 * a tab jump goes on to EnterUnion, which is reported as missing.
 */
#include "features/hud/IUnionJumps.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullUnionJumps final : public NullService<IUnionJumps> {
public:
    bool IsUnionPanel() override { return Missing("IsUnionPanel", false); }
    engine::Routine EnterUnion() override { return MissingRoutine("EnterUnion"); }
    void ShowOwnUnionInfo() override { Missing("ShowOwnUnionInfo"); }
};

}  // namespace

IUnionJumps& IUnionJumps::Null() { return NullInstance<NullUnionJumps>(); }
ISLAND_SERVICE(IUnionJumps);

}  // namespace game
