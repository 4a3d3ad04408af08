/*
 * Gives IFucUnlock its fallback: the query ignores its arguments and hands Missing false, the
 * locked answer.
 */
#include "assets/IFucUnlock.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullFucUnlock final : public NullService<IFucUnlock> {
public:
    bool IsActOpen(std::string_view, bool) override { return Missing("IsActOpen", false); }
};

}  // namespace

IFucUnlock& IFucUnlock::Null() { return NullInstance<NullFucUnlock>(); }
ISLAND_SERVICE(IFucUnlock);

}  // namespace game
