#include "assets/IFucUnlock.h"

#include "core/Services.h"

namespace game {

namespace {

class NullFucUnlock final : public IFucUnlock {
public:
    bool IsActOpen(std::string_view, bool) override {
        Services::LogMissing(ServiceName, "IsActOpen");
        return false;
    }
};

}  // namespace

IFucUnlock& IFucUnlock::Null() {
    static NullFucUnlock null;
    return null;
}
ISLAND_SERVICE(IFucUnlock);

}  // namespace game
