#include "core/IGameStateSwitches.h"

#include "core/Services.h"

namespace game {

namespace {
class NullGameStateSwitches final : public IGameStateSwitches {
public:
    bool InputEnabled() override {
        Services::LogMissing(ServiceName, "InputEnabled");
        return true;
    }
    bool ContentEnabled() override {
        Services::LogMissing(ServiceName, "ContentEnabled");
        return true;
    }
};
}  // namespace

IGameStateSwitches& IGameStateSwitches::Null() {
    static NullGameStateSwitches null;
    return null;
}
ISLAND_SERVICE(IGameStateSwitches);

}  // namespace game
