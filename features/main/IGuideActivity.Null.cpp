#include "features/main/IGuideActivity.h"

#include "core/Services.h"

namespace game {

namespace {

class NullGuideActivity final : public IGuideActivity {
public:
    bool IsGuideing() override {
        Services::LogMissing(ServiceName, "IsGuideing");
        return false;
    }
};

}  // namespace

IGuideActivity& IGuideActivity::Null() {
    static NullGuideActivity null;
    return null;
}
ISLAND_SERVICE(IGuideActivity);

}  // namespace game
