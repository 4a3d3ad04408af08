#include "assets/IActivity.h"

#include "core/Services.h"

namespace game {

namespace {

class NullActivity final : public IActivity {
public:
    bool HasActivity(std::string_view) override {
        Services::LogMissing(ServiceName, "HasActivity");
        return false;
    }
    bool IsActivityShow(std::string_view, bool) override {
        Services::LogMissing(ServiceName, "IsActivityShow");
        return false;
    }
};

}  // namespace

IActivity& IActivity::Null() {
    static NullActivity null;
    return null;
}
ISLAND_SERVICE(IActivity);

}  // namespace game
