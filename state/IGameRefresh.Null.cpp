#include "state/IGameRefresh.h"

#include "core/Services.h"

namespace game {

namespace {

class NullGameRefresh final : public IGameRefresh {
public:
    engine::Routine UpdateGame() override {
        Services::LogMissing(ServiceName, "UpdateGame");
        co_return;
    }
};

}  // namespace

IGameRefresh& IGameRefresh::Null() {
    static NullGameRefresh null;
    return null;
}
ISLAND_SERVICE(IGameRefresh);

}  // namespace game
