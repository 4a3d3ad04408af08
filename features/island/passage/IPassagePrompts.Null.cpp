#include "features/island/passage/IPassagePrompts.h"

#include "core/Services.h"

namespace game::island {

namespace {

class NullPassagePrompts final : public IPassagePrompts {
public:
    void CompleteFindNewIsland() override { Services::LogMissing(ServiceName, "CompleteFindNewIsland"); }
    void ShowAchieveGiftBagPanel() override { Services::LogMissing(ServiceName, "ShowAchieveGiftBagPanel"); }
};

}  // namespace

IPassagePrompts& IPassagePrompts::Null() {
    static NullPassagePrompts null;
    return null;
}

ISLAND_SERVICE(IPassagePrompts);

}  // namespace game::island
