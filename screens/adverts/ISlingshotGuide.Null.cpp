#include "screens/adverts/ISlingshotGuide.h"

#include "core/Services.h"

namespace game {

namespace {

class NullSlingshotGuide final : public ISlingshotGuide {
public:
    bool NeedGuidePlay() override {
        Services::LogMissing(ServiceName, "NeedGuidePlay");
        return false;
    }
};

}  // namespace

ISlingshotGuide& ISlingshotGuide::Null() {
    static NullSlingshotGuide null;
    return null;
}
ISLAND_SERVICE(ISlingshotGuide);

}  // namespace game
