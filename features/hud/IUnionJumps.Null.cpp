#include "features/hud/IUnionJumps.h"

#include "core/Services.h"

namespace game {

namespace {

class NullUnionJumps final : public IUnionJumps {
public:
    bool IsUnionPanel() override {
        Services::LogMissing(ServiceName, "IsUnionPanel");
        return false;
    }
    engine::Routine EnterUnion() override {
        Services::LogMissing(ServiceName, "EnterUnion");
        co_return;
    }
    void ShowOwnUnionInfo() override { Services::LogMissing(ServiceName, "ShowOwnUnionInfo"); }
};

}  // namespace

IUnionJumps& IUnionJumps::Null() {
    static NullUnionJumps null;
    return null;
}
ISLAND_SERVICE(IUnionJumps);

}  // namespace game
