/*
 * Answers for the page buttons while no bar provides them; the empty result tells callers there is
 * no position to fly to.
 */
#include "features/main/INavigationButtons.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullNavigationButtons final : public NullService<INavigationButtons> {
public:
    std::optional<engine::Vector3> ButtonPosition(NavigationPageIndex) override {
        return Missing("ButtonPosition", std::nullopt);
    }
};

}  // namespace

INavigationButtons& INavigationButtons::Null() { return NullInstance<NullNavigationButtons>(); }
ISLAND_SERVICE(INavigationButtons);

}  // namespace game
