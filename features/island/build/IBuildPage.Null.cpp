#include "features/island/build/IBuildPage.h"

#include "core/Services.h"

namespace game::island {

namespace {

class NullBuildPage final : public IBuildPage {
public:
    void HandleBuildPartVisibility(bool, bool) override { Services::LogMissing(ServiceName, "HandleBuildPartVisibility"); }
    void HandleProgressVisibility(bool, bool) override { Services::LogMissing(ServiceName, "HandleProgressVisibility"); }
};

}  // namespace

IBuildPage& IBuildPage::Null() {
    static NullBuildPage null;
    return null;
}
ISLAND_SERVICE(IBuildPage);

}  // namespace game::island
