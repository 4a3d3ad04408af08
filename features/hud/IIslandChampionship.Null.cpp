#include "features/hud/IIslandChampionship.h"

#include "core/Services.h"

namespace game {

namespace {

class NullIslandChampionship final : public IIslandChampionship {
public:
    engine::Routine Enter() override {
        Services::LogMissing(ServiceName, "Enter");
        co_return;
    }
};

}  // namespace

IIslandChampionship& IIslandChampionship::Null() {
    static NullIslandChampionship null;
    return null;
}
ISLAND_SERVICE(IIslandChampionship);

}  // namespace game
