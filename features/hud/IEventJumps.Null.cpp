#include "features/hud/IEventJumps.h"

#include "core/Services.h"

namespace game {

namespace {

class NullEventJumps final : public IEventJumps {
public:
    engine::Routine DoJump(JumpType, std::any) override {
        Services::LogMissing(ServiceName, "DoJump");
        co_return;
    }
};

}  // namespace

IEventJumps& IEventJumps::Null() {
    static NullEventJumps null;
    return null;
}
ISLAND_SERVICE(IEventJumps);

}  // namespace game
