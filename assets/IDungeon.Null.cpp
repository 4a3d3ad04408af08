#include "assets/IDungeon.h"

#include "core/Services.h"

namespace game {

namespace {

class NullDungeon final : public IDungeon {
public:
    bool HasBattleView() override {
        Services::LogMissing(ServiceName, "HasBattleView");
        return false;
    }
    bool IsGuiding() override {
        Services::LogMissing(ServiceName, "IsGuiding");
        return false;
    }
};

}  // namespace

IDungeon& IDungeon::Null() {
    static NullDungeon null;
    return null;
}
ISLAND_SERVICE(IDungeon);

}  // namespace game
