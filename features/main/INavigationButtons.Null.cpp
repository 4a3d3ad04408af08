#include "features/main/INavigationButtons.h"

#include "core/Services.h"

namespace game {

namespace {

class NullNavigationButtons final : public INavigationButtons {
public:
    std::optional<engine::Vector3> ButtonPosition(NavigationPageIndex) override {
        Services::LogMissing(ServiceName, "ButtonPosition");
        return std::nullopt;
    }
};

}  // namespace

INavigationButtons& INavigationButtons::Null() {
    static NullNavigationButtons null;
    return null;
}
ISLAND_SERVICE(INavigationButtons);

}  // namespace game
