/*
 * Gives IActivity its fallback: both queries hand Missing their own name and false, the answer
 * that fits having no activity.
 */
#include "assets/IActivity.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullActivity final : public NullService<IActivity> {
public:
    bool HasActivity(std::string_view) override { return Missing("HasActivity", false); }
    bool IsActivityShow(std::string_view, bool) override { return Missing("IsActivityShow", false); }
};

}  // namespace

IActivity& IActivity::Null() { return NullInstance<NullActivity>(); }
ISLAND_SERVICE(IActivity);

}  // namespace game
