#include "core/Services.h"
#include "features/chat/message/IDungeonMessages.h"

namespace game {

namespace {

class NullDungeonMessages final : public IDungeonMessages {
public:
    void MarkDungeonInvite() override { Services::LogMissing(ServiceName, "MarkDungeonInvite"); }
    void EnterDungeon(std::int32_t) override { Services::LogMissing(ServiceName, "EnterDungeon"); }
};

}  // namespace

IDungeonMessages& IDungeonMessages::Null() {
    static NullDungeonMessages instance;
    return instance;
}
ISLAND_SERVICE(IDungeonMessages);

}  // namespace game
