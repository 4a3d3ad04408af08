#include "features/guide/island/IIdleGuide.h"

#include "core/Services.h"

namespace game {

namespace {

class NullIdleGuide final : public IIdleGuide {
public:
    void CheckIdleGuide(bool) override { Services::LogMissing(ServiceName, "CheckIdleGuide"); }
};

}  // namespace

IIdleGuide& IIdleGuide::Null() {
    static NullIdleGuide null;
    return null;
}
ISLAND_SERVICE(IIdleGuide);

}  // namespace game
