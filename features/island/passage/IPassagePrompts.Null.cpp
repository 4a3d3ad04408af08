/*
 * Answers the passage's closing calls when nothing provides them: each one reports its own name
 * through Missing and returns, so a caller needs no check of its own.
 */
#include "features/island/passage/IPassagePrompts.h"

#include "core/NullService.h"

namespace game::island {

namespace {

class NullPassagePrompts final : public NullService<IPassagePrompts> {
public:
    void CompleteFindNewIsland() override { Missing("CompleteFindNewIsland"); }
    void ShowRatePanel() override { Missing("ShowRatePanel"); }
    void ShowAchieveGiftBagPanel() override { Missing("ShowAchieveGiftBagPanel"); }
};

}  // namespace

IPassagePrompts& IPassagePrompts::Null() { return NullInstance<NullPassagePrompts>(); }

ISLAND_SERVICE(IPassagePrompts);

}  // namespace game::island
