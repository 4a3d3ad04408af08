#include <vector>

#include "features/guide/GuideBase.h"
#include "features/guide/GuideRegistry.h"

namespace game {

engine::Routine GuideStory::MainGuide() { co_await ShowDialogListOnMask(_listDialog); }

// The first argument is the list of dialog ids; without one nothing starts.
void RegisterGuide_Story() {
    GuideRegistry::Register(GuideID::Story, [](const std::vector<std::any>& args) -> std::shared_ptr<GuideBase> {
        if (args.empty()) return nullptr;
        const auto& ids = std::any_cast<const std::vector<int>&>(args[0]);
        return GuideBase::Make<GuideStory>(ids);
    });
}

}  // namespace game
