#include "core/Services.h"
#include "features/chat/IChatDungeon.h"

namespace game {

namespace {

class NullChatDungeon final : public IChatDungeon {
public:
    void OpenDungeonHelp() override { Services::LogMissing(ServiceName, "OpenDungeonHelp"); }
};

}  // namespace

IChatDungeon& IChatDungeon::Null() {
    static NullChatDungeon instance;
    return instance;
}

ISLAND_SERVICE(IChatDungeon);

}  // namespace game
