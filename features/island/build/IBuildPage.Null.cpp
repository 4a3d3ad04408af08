/*
 * Stands in for the build page with slide calls that just pass their names to Missing, while
 * GetBuildItem keeps the interface's default and returns null.
 */
#include "features/island/build/IBuildPage.h"

#include "core/NullService.h"

namespace game::island {

namespace {

class NullBuildPage final : public NullService<IBuildPage> {
public:
    void HandleBuildPartVisibility(bool, bool) override { Missing("HandleBuildPartVisibility"); }
    void HandleProgressVisibility(bool, bool) override { Missing("HandleProgressVisibility"); }
};

}  // namespace

IBuildPage& IBuildPage::Null() { return NullInstance<NullBuildPage>(); }
ISLAND_SERVICE(IBuildPage);

}  // namespace game::island
