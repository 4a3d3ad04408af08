/*
 * Stands in for the boss raid until a real service is provided; a request to open its help list is
 * only reported through Missing.
 */
#include "core/NullService.h"
#include "features/chat/IChatDungeon.h"

namespace game {

namespace {

class NullChatDungeon final : public NullService<IChatDungeon> {
public:
    void OpenDungeonHelp() override { Missing("OpenDungeonHelp"); }
};

}  // namespace

IChatDungeon& IChatDungeon::Null() { return NullInstance<NullChatDungeon>(); }

ISLAND_SERVICE(IChatDungeon);

}  // namespace game
