#include "core/IForceGuide.h"

#include "core/Services.h"

namespace game {

namespace {
class NullForceGuide final : public IForceGuide {
public:
    bool IsForcePetGuide() override {
        Services::LogMissing(ServiceName, "IsForcePetGuide");
        return false;
    }
};
}  // namespace

IForceGuide& IForceGuide::Null() {
    static NullForceGuide null;
    return null;
}
ISLAND_SERVICE(IForceGuide);

}  // namespace game
