/*
 * Answers property name and icon requests while no reward feature does, reporting each call by
 * name through the NullService helpers and leaving the image untouched.
 */
#include "ui/IRewards.h"

#include "core/NullService.h"

namespace game {

namespace {

class NullRewards final : public NullService<IRewards> {
public:
    std::string GetPropertyNameText(const std::string&, int) override {
        return Missing<std::string>("GetPropertyNameText");
    }
    engine::Routine SetPropertyIcon(engine::ui::Image*, std::string) override {
        return MissingRoutine("SetPropertyIcon");
    }
};

}  // namespace

IRewards& IRewards::Null() { return NullInstance<NullRewards>(); }
ISLAND_SERVICE(IRewards);

}  // namespace game
