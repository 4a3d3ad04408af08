#include "ui/IRewards.h"

#include "core/Services.h"

namespace game {

namespace {

class NullRewards final : public IRewards {
public:
    std::string GetPropertyNameText(const std::string&, int) override {
        Services::LogMissing(ServiceName, "GetPropertyNameText");
        return {};
    }
    engine::Routine SetPropertyIcon(engine::ui::Image*, std::string) override {
        Services::LogMissing(ServiceName, "SetPropertyIcon");
        co_return;
    }
};

}  // namespace

IRewards& IRewards::Null() {
    static NullRewards null;
    return null;
}
ISLAND_SERVICE(IRewards);

}  // namespace game
